/*
 * Prints an array as a title record followed by one formatted write of its values. The entry
 * points differ in item type, field layout, channel and title width, and share the two helpers for
 * the work.
 */
#include "outside/common/array_prints.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"

namespace zirf {
namespace {

void trace(const char* name) {
  if (IDEBUG > 0) fline(console(), {name});
}

// Only width 5 selects A5, so other widths must be 4; "AB" at width 4 goes out with two blanks
// behind it.
void print_title(int iunit, std::string_view title, size_t width) {
  std::string t(title.substr(0, std::min(width, title.size())));
  t.resize(width, ' ');
  fwrite(iunit, width == 5 ? "(A5)" : "(A4)", {t});
}

// The format starts over when its fields are used up: ten reals under 4(1PD18.9) make lines of 4,
// 4 and 2.
template <class Item>
void print_values(int iunit, std::string_view format, const Item* a, int n) {
  std::vector<FArg> items;
  items.reserve(std::max(n, 0));
  for (int i = 0; i < n; ++i) items.emplace_back(a[i]);
  fwrite(iunit, format, items);
}

}  // namespace

void WRR(const double* A, int N, std::string_view TITLE, int IUNIT) {
  trace(" WRR   ");
  print_title(IUNIT, TITLE, 5);
  print_values(IUNIT, "(4(1PD18.9))", A, N);
}

void WRRL(const double* A, int N, std::string_view TITLE) {
  trace(" WRR");
  print_title(WRKFILE.IPRTU, TITLE, 4);
  print_values(WRKFILE.IPRTU, "(4(1PD18.9))", A, N);
}

void IWRR(const int32_t* IA, int N, std::string_view TITLE) {
  trace(" IWRR");
  print_title(WRKFILE.IPRTU, TITLE, 4);
  print_values(WRKFILE.IPRTU, "(7I10)", IA, N);
}

void IWRRU(const int32_t* IA, int N, std::string_view TITLE, int IUNIT) {
  print_title(IUNIT, TITLE, 5);
  print_values(IUNIT, "(14I5)", IA, N);
}

}  // namespace zirf
