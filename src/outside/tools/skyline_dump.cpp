/*
 * Writes one sparse matrix twice, as three column files and as a Harwell-Boeing file. SKYDUMPHB
 * first counts the kept entries and checks them against the field widths, then indexes the lower
 * ones by column. A single walk over the columns next writes the three files and collects
 * pointers, rows and values in memory. The Harwell-Boeing file comes last because its header needs
 * line counts that depend on the whole collection.
 */
#include "outside/tools/skyline_dump.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "outside/tools/tool_outputs.h"
#include "tools/tool_checks.h"

namespace zirf {

namespace {

constexpr int kCol = 78, kPoint = 79, kValues = 80, kHB = 81;
constexpr double kDropped = 1.0E-12;
constexpr int kMaxEquations = 9999;  // rows of the index block, I4
constexpr int kMaxPointer = 99999;   // pointers, I5

// An entry of exactly 1.0E-12 is dropped, and so is a NaN, since the comparison is false for it.
bool kept(double v) { return std::fabs(v) > kDropped; }

// The value as "VALUES.TXT" holds it: 13 significant digits. The Harwell-Boeing
// block is written from these, as it would be when read back from the file.
double as_written(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.12e", v);
  return std::strtod(text, nullptr);
}

// A left-justified text field of WIDTH characters.
std::string field(const std::string& text, size_t width) {
  // TEXT must not be longer than WIDTH, as the unsigned difference would wrap to a huge length.
  return text + std::string(width - text.size(), ' ');
}

template <typename T>
void write_block(int channel, const char* format, const std::vector<T>& items, size_t per_line) {
  std::vector<FArg> line;
  for (size_t at = 0; at < items.size(); at += per_line) {
    line.assign(items.begin() + at, items.begin() + std::min(items.size(), at + per_line));
    fwrite(channel, format, line);
  }
}

// Rounds up, matching the records write_block makes: 45 items at 20 per line are 3 lines.
int64_t lines(int64_t n, int per_line) { return (n + per_line - 1) / per_line; }

}  // namespace

void SKYDUMPHB(const double* ALOW, const double* AUPP, const double* RHS, const int32_t* MAXA,
               int NEQ) {
  if (NEQ > kMaxEquations)
    tool_refuse("SKYDUMPHB", std::to_string(NEQ) + " equations: the files hold at most " +
                                 std::to_string(kMaxEquations));
  // With MAXA = 1, 3, 6 column 3 occupies addresses 4-6, which hold its rows 1-3.
  auto column_start = [MAXA](int j) { return j == 1 ? 1 : MAXA[j - 2] + 1; };
  // Lower entries (k, j) by their column j, rows ascending: counted and placed
  // in one pass over the profiles instead of a scan of every later column.
  // lower_count[j] ends as the number of kept lower entries in columns 1..j.
  std::vector<int32_t> lower_count(static_cast<size_t>(std::max(NEQ, 0)) + 1, 0);
  int64_t nnz = 0;
  for (int k = 1; k <= NEQ; ++k)
    for (int a = column_start(k); a <= MAXA[k - 1]; ++a) {
      nnz += kept(AUPP[a - 1]);
      // The diagonal is taken from AUPP alone, so it is not counted twice. Off the diagonal,
      // address a of profile k in ALOW is entry (k, j): with k = 3, MAXA(3) = 6 and a = 4, j is 3
      // - 2 = 1.
      if (a < MAXA[k - 1] && kept(ALOW[a - 1])) {
        ++nnz;
        ++lower_count[k - (MAXA[k - 1] - a)];
      }
    }
  // The closing pointer is nnz + 1, so that is the number that must fit the field.
  if (nnz + 1 > kMaxPointer)
    tool_refuse("SKYDUMPHB", std::to_string(nnz) + " kept entries: the pointers hold at most " +
                                 std::to_string(kMaxPointer - 1));
  // Running sums turn counts into ranges: column counts 2, 1, 0 become 2, 3, 3, so column 2 owns
  // slot 2, counted from 0.
  for (int j = 1; j <= NEQ; ++j) lower_count[j] += lower_count[j - 1];
  std::vector<int32_t> lower_row(lower_count[NEQ]), lower_addr(lower_count[NEQ]);
  {
    // A copy serves as the moving fill position of each column, because lower_count is still
    // needed for the column bounds. Rows come out ascending since k rises.
    std::vector<int32_t> next(lower_count.begin(), lower_count.end());
    for (int k = 1; k <= NEQ; ++k)
      for (int a = column_start(k); a < MAXA[k - 1]; ++a)
        if (kept(ALOW[a - 1])) {
          const int j = k - (MAXA[k - 1] - a);
          lower_row[next[j - 1]] = k;
          lower_addr[next[j - 1]++] = a;
        }
  }

  tool_open("SKYDUMPHB", kCol, "COL.TXT");
  tool_open("SKYDUMPHB", kPoint, "POINT.TXT");
  tool_open("SKYDUMPHB", kValues, "VALUES.TXT");
  tool_open("SKYDUMPHB", kHB, "HB.TXT");
  std::vector<int32_t> pointers, rows;
  std::vector<double> values;
  int wide_addresses = 0;
  auto keep = [&](int row, double v) {
    rows.push_back(row);
    values.push_back(as_written(v));
    fwrite(kValues, "(1P,D20.12)", {v});
  };
  for (int j = 1; j <= NEQ; ++j) {
    pointers.push_back(static_cast<int32_t>(rows.size()) + 1);
    fwrite(kPoint, "(I5)", {pointers.back()});
    for (int a = column_start(j); a <= MAXA[j - 1]; ++a) {
      if (!kept(AUPP[a - 1])) continue;
      const int row = j - (MAXA[j - 1] - a);
      fwrite(kCol, "(2I5)", {row, a});
      // Addresses also count the dropped entries, so they can pass 99999 though the kept entries
      // fit.
      wide_addresses += a > kMaxPointer;
      keep(row, AUPP[a - 1]);
    }
    // Lower rows all exceed j, so writing them after the diagonal keeps the rows of a column
    // ascending.
    for (int i = lower_count[j - 1]; i < lower_count[j]; ++i) {
      fwrite(kCol, "(I5)", {lower_row[i]});
      keep(lower_row[i], ALOW[lower_addr[i] - 1]);
    }
  }
  pointers.push_back(static_cast<int32_t>(rows.size()) + 1);
  fwrite(kPoint, "(I5)", {pointers.back()});
  if (wide_addresses > 0)
    console()
        << " SKYDUMPHB: " << wide_addresses
        << " addresses above 99999 do not fit their field of \"COL.TXT\" and show as asterisks"
        << std::endl;

  const int64_t NNZ = static_cast<int64_t>(rows.size());
  const int64_t ptrcrd = lines(NEQ + 1, 16), indcrd = lines(NNZ, 20), valcrd = lines(NNZ, 6),
                rhscrd = lines(NEQ, 6);
  fwrite(kHB, "(A72,A8)", {field("Jedan primer za HB format", 72), "SPARSKIT"});
  fwrite(kHB, "(5I14)", {ptrcrd + indcrd + valcrd + rhscrd, ptrcrd, indcrd, valcrd, rhscrd});
  fwrite(kHB, "(A3,11X,3I14)", {"rua", NEQ, NEQ, NNZ});
  fwrite(kHB, "(2A16,2A20)",
         {field("(16I5)", 16), field("(20I4)", 16), field("(6D12.6)", 20), field("(6D12.6)", 20)});
  fwrite(kHB, "(A3,11X,2I14)", {field("F", 3), 1, 0});
  write_block(kHB, "(16I5)", pointers, 16);
  write_block(kHB, "(20I4)", rows, 20);
  write_block(kHB, "(6D12.6)", values, 6);
  write_block(kHB, "(6D12.6)", std::vector<double>(RHS, RHS + std::max(NEQ, 0)), 6);
  for (int c : {kCol, kPoint, kValues, kHB}) close_chan(c);
}

}  // namespace zirf
