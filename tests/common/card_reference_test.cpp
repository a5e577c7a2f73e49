// The card reference (docs/input-cards.md) against the layouts the readers
// decode their cards by: every layout has its table, in the order of the
// file, with its field list and, item by item, the columns, the format and
// the name; and every card table of the reference is a layout's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/card_layouts.h"

using namespace zirf;

namespace {

struct Row {
  std::string item, columns, format, name;
  bool operator==(const Row&) const = default;
};

void PrintTo(const Row& r, std::ostream* os) {
  *os << "| " << r.item << " | " << r.columns << " | " << r.format << " | " << r.name << " |";
}

struct DocCard {
  std::string title, format;
  std::vector<Row> rows;
};

std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string cell;
  std::getline(in, cell, '|');  // before the first bar
  while (std::getline(in, cell, '|')) {
    const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
    out.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
  }
  return out;
}

// The cards of the reference: a heading, its field list ("Field list `(...)`"
// or "Free format") and the table that follows.
std::vector<DocCard> doc_cards(const std::string& text) {
  std::vector<DocCard> cards;
  std::istringstream in(text);
  std::string line, title, format;
  bool in_table = false;
  while (std::getline(in, line)) {
    if (line.rfind("#", 0) == 0) {
      title = line.substr(line.find_first_not_of('#'));
      title = title.substr(title.find_first_not_of(' '));
      format.clear();
      in_table = false;
      continue;
    }
    if (line.rfind("Field list `", 0) == 0) format = line.substr(12, line.find('`', 12) - 12);
    if (line.rfind("Free format", 0) == 0) format = "*";
    if (line.rfind("| item | columns | format | name |", 0) == 0) {
      cards.push_back({title, format, {}});
      in_table = true;
      continue;
    }
    if (!in_table) continue;
    if (line.rfind("|", 0) != 0) {
      in_table = false;
      continue;
    }
    const std::vector<std::string> c = cells(line);
    if (c.size() < 4 || c[0].rfind("---", 0) == 0) continue;
    cards.back().rows.push_back({c[0], c[1], c[2], c[3]});
  }
  return cards;
}

// The rows a layout's table must have.
std::vector<Row> layout_rows(const CardLayout& l) {
  std::vector<Row> rows;
  std::vector<FieldSpan> spans;
  if (!l.free_format()) spans = field_spans(l.format);
  int k = 0;
  for (const CardField& f : l.fields) {
    const int last = k + f.items;
    std::string item = std::to_string(k + 1), name(f.name);
    if (f.items > 1) {
      item += "-" + std::to_string(last);
      name = name + std::to_string(f.first) + "-" + name + std::to_string(f.first + f.items - 1);
    }
    if (l.free_format()) {
      rows.push_back({item, "free", f.kind == 'I' ? "integer" : "real", name});
    } else {
      EXPECT_LE(static_cast<size_t>(last), spans.size()) << l.title << ": more items than fields";
      if (static_cast<size_t>(last) > spans.size()) break;
      // Every item of a run of numbered items has the same descriptor.
      for (int i = k; i < last; ++i) EXPECT_EQ(spans[i].descriptor, spans[k].descriptor) << name;
      rows.push_back({item,
                      std::to_string(spans[k].first) + "-" + std::to_string(spans[last - 1].last),
                      spans[k].descriptor, name});
    }
    k = last;
  }
  return rows;
}

TEST(CardReference, EveryLayoutHasItsTableInTheOrderOfTheFile) {
  const std::filesystem::path path =
      std::filesystem::path(ZIRF_SOURCE_DIR) / "docs" / "input-cards.md";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::stringstream text;
  text << in.rdbuf();
  const std::vector<DocCard> cards = doc_cards(text.str());

  std::vector<std::string> doc_titles, code_titles;
  for (const DocCard& c : cards) doc_titles.push_back(c.title);
  for (const CardLayout& l : card_layouts()) code_titles.emplace_back(l.title);
  EXPECT_EQ(doc_titles, code_titles);

  for (const CardLayout& l : card_layouts()) {
    SCOPED_TRACE(std::string(l.title));
    const DocCard* doc = nullptr;
    for (const DocCard& c : cards)
      if (c.title == l.title) doc = &c;
    if (doc == nullptr) continue;  // reported above
    EXPECT_EQ(doc->format, l.free_format() ? "*" : std::string(l.format));
    EXPECT_EQ(doc->rows, layout_rows(l));
  }
}

}  // namespace
