/*
 * Checks the text that write_unv_results produces for a single element, in the element pressures
 * of dataset 57 and the heads of dataset 55. A hand-built element supplies the arrays, a string
 * stream takes the output, and the tests cut out the part they compare. Expected element records
 * go through the same Fortran formatter as fixed-width text, so layout and rounding count as much
 * as the values.
 */
#include "output/unv_results.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/fortran_format.h"
#include "common/records.h"

using namespace zirf;

namespace {

// One element of NDIM node words 1..NDIM (domain word 1) with nodal pressures
// 1, 2, 3, ... at nodes 1, 2, 3, ...
struct OneElement {
  int ndim;
  std::vector<int32_t> nel;
  std::vector<double> gnode, zeros;
  // The extra word in nel holds the domain. Each node has 22 doubles in gnode, so node 3 keeps its
  // pressure at index 22 * 2 + 7 = 51.
  explicit OneElement(int n) : ndim(n), nel(n + 1), gnode(22 * n, 0.0), zeros(3 * n, 0.0) {
    for (int k = 1; k <= n; ++k) {
      nel[k - 1] = k;
      gnode[22 * (k - 1) + 7] = k;  // current pressure
    }
    nel[n] = 1;
  }
  // The result points into this object and at presel, so both must outlive it. One zero array
  // stands in for four arguments.
  StepFields fields(int netip, double penalt, int idprit, const double* presel) const {
    return {gnode.data(),
            "HEAD",
            0.5,
            3,
            1,
            ndim,
            1,
            1,
            nel.data(),
            presel,
            zeros.data(),
            zeros.data(),
            ndim,
            netip,
            penalt,
            idprit,
            zeros.data(),
            zeros.data()};
  }
};

std::string write(const StepFields& s) {
  std::ostringstream os;
  // ILANG is a global that outlasts a test; setting it here keeps an earlier value out of the
  // text.
  ILANG = 1;
  write_unv_results(os, s);
  return os.str();
}

// The element records of dataset 57 (what follows its time line up to its closing frame).
std::string dataset57_records(const std::string& text) {
  const size_t open = text.find("    -1\n    57\n");
  const size_t time = text.find("     5.00E-01\n", open);
  const size_t close = text.find("    -1\n", time);
  // The time line is 14 characters with its newline. With no element records the closing frame
  // follows at once and the result is empty.
  return text.substr(time + 14, close - time - 14);
}

std::string records(int nodes, const std::vector<double>& values) {
  std::string r = fformat("(6I10)", {1, 1, nodes, 6});
  for (double v : values) r += fformat("(6(1PE13.5))", {v, 0.0, 0.0, 0.0, 0.0, 0.0});
  return r;
}

TEST(Dataset57, ElementPressuresByPressureForm) {
  const double table[4] = {1.0, 2.0, 3.0, 4.0};  // q1..q4 of the element's pressure row
  // Through q1..q4 at (r, s) = (+g, +g), (+g, -g), (-g, +g), (-g, -g): the
  // field 2.5 - b r - b s / 2.
  const double b = 1.0 / 0.5773502588272095;
  struct Case {
    const char* what;
    int ndim, netip;
    double penalt;
    int idprit;
    const double* presel;
    std::string expected;
  };
  // Expected values go round the element, corner and mid-side in turn. Mid-side nodes hold their
  // own numbers as pressures, so a mean such as (1 + 2) / 2 = 1.5 cannot be mistaken for the
  // stored 5.
  const Case cases[] = {
      {"penalty, 9-node rows: the field through the points at corners and mid-sides", 9, 2, 1.0e8,
       4, table,
       records(8, {2.5 - 1.5 * b, 2.5 - b / 2, 2.5 + b / 2, 2.5 + b, 2.5 + 1.5 * b, 2.5 + b / 2,
                   2.5 - b / 2, 2.5 - b})},
      {"penalty, 8-node rows: the first value at every node", 8, 3, 2.0, 1, table,
       records(8, {1, 1, 1, 1, 1, 1, 1, 1})},
      {"penalty, 9-node hexahedra: the empty pressure row reads as zeros", 9, 3, 2.0, 0, nullptr,
       records(8, {0, 0, 0, 0, 0, 0, 0, 0})},
      {"mixed, 2D 9-node rows: corners and mid-side means of the nodal pressures", 9, 2, 0.5, 2,
       table, records(8, {1, 1.5, 2, 2.5, 3, 3.5, 4, 2.5})},
      {"mixed, 2D 4-node rows", 4, 2, 1.0, 2, table, records(4, {1, 2, 3, 4})},
      {"mixed, 21-node rows: corners and edge means", 21, 3, 0.0, 2, table,
       records(20, {1, 1.5, 2, 2.5, 3, 3.5, 4, 2.5, 3, 4, 5, 6, 5, 5.5, 6, 6.5, 7, 7.5, 8, 6.5})},
      {"penalty factor exactly 1.0 with 8-node hexahedra: no element records", 8, 3, 1.0, 2, table,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OneElement el(c.ndim);
    EXPECT_EQ(dataset57_records(write(el.fields(c.netip, c.penalt, c.idprit, c.presel))),
              c.expected);
  }
}

// IANAL 2 and KIND 2 change the head of the first dataset; the translations keep their title.
TEST(Dataset55, AnalysisTypeAndKindShapeTheHeads) {
  OneElement el(8);
  const std::vector<double> presel(1, 0.0);
  StepFields s = el.fields(3, 1.0e8, 1, presel.data());
  s.IANAL = 2;
  s.KIND = 2;
  const std::string text = write(s);
  // The head ends where the record of node 1 begins.
  EXPECT_EQ(text.substr(0, text.find("         1\n")),
            "    -1\n    55\n" + std::string("HEAD") + std::string(76, ' ') +
                "\n"
                "NODAL ACCELERATIONS AND ANGLE ACCELERATIONS\n"
                "DATE AND TIME\nEMPTY\nLOAD CASE         :         3\n"
                "         1         4         3        12         3         3\n"
                "         2         1         3         3\n"
                "  5.00000E-01\n");
  const size_t last = text.rfind("    -1\n    55\n");
  // Skips the two frame lines (14 characters) and the title padded to 80 plus its newline (81).
  EXPECT_EQ(text.substr(last + 14 + 81, 33), "NODAL TRANSLATIONS AND ROTATIONS\n");
  // Searching from the last dataset keeps an earlier head from satisfying the check.
  EXPECT_NE(text.find("         1         4         3         8         3         6\n"
                      "         2         1         3         3\n",
                      last),
            std::string::npos);
}

}  // namespace
