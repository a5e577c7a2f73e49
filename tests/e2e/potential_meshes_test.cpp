// The generated potential-problem meshes put in heat-only decks: a check-only
// run reads every node, element and prescribed value back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/run_stop.h"
#include "support/run_program.h"
#include "tools/test_meshes.h"

namespace {

namespace fs = std::filesystem;
using namespace zirf::testsupport;

// The generated rows as raw text, sorted by section, so that the same lines can be pasted into a
// deck and later compared with what the program read.
struct Sections {
  std::vector<std::string> nodes, elements, potentials;
};

// Runs a mesh generator against channel 47 and splits its file at the section marks. The process
// number in the file name keeps test processes running at the same time apart.
template <class F>
Sections generate(F f) {
  const fs::path path = fs::temp_directory_path() / ("zirf_potmesh_" + std::to_string(::getpid()));
  EXPECT_TRUE(zirf::open_output(47, path.string()));
  try {
    // A generator may end by throwing RunStop. Catching it here lets the test go on to read the
    // file, and a status other than kStopNormal fails the test.
    f();
  } catch (const zirf::RunStop& s) {
    EXPECT_EQ(s.status, zirf::kStopNormal);
  }
  Sections out;
  std::ifstream in(path);
  std::vector<std::string>* into = nullptr;
  for (std::string l; std::getline(in, l);) {
    // A mark only switches the target and is not stored. Lines before the first mark are dropped,
    // since into is still null.
    if (l == " C NODES") into = &out.nodes;
    else if (l == " C ELEMENTS") into = &out.elements;
    else if (l == " C POTENTIAL") into = &out.potentials;
    else if (into) into->push_back(l);
  }
  fs::remove(path);
  return out;
}

// Reads up to the first field that is not a number, so a row with trailing text gives only its
// leading values.
std::vector<double> numbers(const std::string& line) {
  std::istringstream s(line);
  std::vector<double> v;
  for (double x; s >> x;) v.push_back(x);
  return v;
}

// Every row gets its own line end, which is why deck() puts the next card straight after a
// section.
std::string lines(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& l : v) s += l + "\n";
  return s;
}

// The counts come from the sections, so the cards agree with the rows pasted in. Fields have fixed
// widths, and blanks count.
std::string deck(const Sections& s, int NETIP, int nodes_per_element) {
  std::ostringstream d;
  char basic[120];
  std::snprintf(basic, sizeof basic,
                "%10zu    1    1    1    1    1    2    0    0    0    0    0    0    0    0    0",
                s.nodes.size());
  char group[64];
  // For NETIP 3 and 125 elements this gives "    3       125    0    0    0".
  std::snprintf(group, sizeof group, "%5d%10zu    0    0    0", NETIP, s.elements.size());
  char data[64];
  std::snprintf(data, sizeof data, "    1    0%5d       0.0", nodes_per_element);
  char count[32];
  std::snprintf(count, sizeof count, "%5zu         0    0", s.potentials.size());
  d << "C  Heat-only check deck around generated sections\n"
    << "POTENTIAL MESH CHECK\n"
    << "    2\n"
    << basic << "\n"
    << "    1    0    0    0        0.        0.    0    0    0    0    0       0.8\n"
    << "    0    0\n"
    << "    1     1.0D0\n"
    << lines(s.nodes) << group << "\n"
    << data << "\n"
    << lines(s.elements) << "       1.0    0        0.        0.\n"
    << "       1.0\n"
    << "       1.0\n"
    << "        0.        0.        0.      0.01        0.        0.\n"
    << count << "\n"
    << lines(s.potentials) << "        0.        0.        0.        0.        0.\n"
    << "    1    2\n"
    << "    1    2\n"
    << "       0.0       1.0\n"
    << "     100.0       1.0\n"
    << "STOP\n";
  return d.str();
}

// The rows of a universal dataset (15 nodes, 71 elements): lines between its
// number and the closing -1.
std::vector<std::string> unv_dataset(const std::string& unv, const std::string& number) {
  std::istringstream in(unv);
  std::vector<std::string> rows;
  std::string l, prev;
  bool on = false;
  while (std::getline(in, l)) {
    if (on) {
      if (l == "    -1") break;
      rows.push_back(l);
    } else if (prev == "    -1" && l == number) {
      // The number counts only right after a -1 line, so a data row with the same text does not
      // open the set.
      on = true;
    }
    prev = l;
  }
  return rows;
}

// Returns void because the ASSERT macros need it; a failed one leaves only this helper.
void check_read_back(const Sections& s, const ProgramRun& run, int nodes_per_element) {
  ASSERT_TRUE(run.exited) << run.console();
  EXPECT_EQ(run.status, 0) << run.console();
  const std::string unv = run.read("zirf.unv");
  const auto nodes = unv_dataset(unv, "    15");
  ASSERT_EQ(nodes.size(), s.nodes.size());
  for (size_t n = 0; n < nodes.size(); ++n) {
    const auto want = numbers(s.nodes[n]), got = numbers(nodes[n]);
    ASSERT_GE(got.size(), 7u);
    EXPECT_EQ(got[0], want[0]);
    // Coordinates follow four leading fields in the dataset but six in the deck row. They are
    // compared exactly, without tolerance.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(got[4 + c], want[6 + c]) << n;
  }
  const auto elems = unv_dataset(unv, "    71");
  ASSERT_EQ(elems.size(), 2 * s.elements.size());
  for (size_t e = 0; e < s.elements.size(); ++e) {
    // Each element takes two rows, the second holding its nodes: element 2 (e = 1) is read from
    // row 3.
    const auto want = numbers(s.elements[e]), got = numbers(elems[2 * e + 1]);
    ASSERT_EQ(got.size(), static_cast<size_t>(nodes_per_element));
    std::vector<double> a(want.begin() + 1, want.begin() + 1 + nodes_per_element);
    // Both lists are sorted because only the set of nodes is compared, not their order around the
    // element.
    std::sort(a.begin(), a.end());
    std::vector<double> b = got;
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b) << "element " << e + 1;
  }
  const std::string lst = run.read("zirf.lst");
  const size_t at = lst.find("  IND: 1,2,3 - FLUID VELOCITIES");
  ASSERT_NE(at, std::string::npos);
  // The echo starts on the line after the heading and must list the values in deck order, one per
  // line.
  std::istringstream echo(lst.substr(lst.find('\n', at) + 1));
  for (const auto& p : s.potentials) {
    std::string l;
    std::getline(echo, l);
    const auto want = numbers(p), got = numbers(l);
    ASSERT_EQ(got.size(), 4u) << l;
    EXPECT_EQ(got[0], want[0]);
    EXPECT_EQ(got[1], 5);
    EXPECT_EQ(got[3], want[3]);
  }
  EXPECT_NE(lst.find("The control for input data is finished"), std::string::npos);
}

TEST(PotentialMeshes, AnnulusReadsBackInAPlanarHeatDeck) {
  ASSERT_TRUE(fs::exists(ZIRF_BINARY));
  // The generator must write to 47, the channel that generate() opens.
  const Sections s = generate([] { zirf::POTMESH2D(47); });
  ASSERT_EQ(s.nodes.size(), 110u);
  check_read_back(s, run_program("potmesh2d", deck(s, 2, 4)), 4);
}

TEST(PotentialMeshes, QuarterCylinderReadsBackInAHexahedralHeatDeck) {
  ASSERT_TRUE(fs::exists(ZIRF_BINARY));
  const Sections s = generate([] { zirf::POTMESH3D(47); });
  ASSERT_EQ(s.elements.size(), 125u);
  check_read_back(s, run_program("potmesh3d", deck(s, 3, 8)), 8);
}

}  // namespace
