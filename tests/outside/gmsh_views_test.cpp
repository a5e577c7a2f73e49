/*
 * Checks the Gmsh view writers by calling them on small meshes held in flat arrays with 1-based
 * node numbers, then reading their files back. Where the meaning of a view matters, the fixture's
 * read() has Gmsh merge the file and save it again, and the parsed records are compared with
 * values computed from the mesh. Where the layout matters, the tests read the written text
 * directly. The writers' files, the Gmsh script and its results are opened by relative name, so
 * the current directory is shared state, and a writer must run before its file is read.
 */
#include "outside/output/gmsh_views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "output/hex_model.h"

using namespace zirf;
using zirf::testing::read_file;

namespace {

// A final newline adds no empty entry, so a view without records counts as two lines: its head and
// its closing line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Eight-word rows: one hexahedron, two tetrahedra (word 5 empty) and two
// prisms (words 3 and 4 equal, 7 and 8 equal), on 21 nodes.
struct TubeMesh {
  // NDIM counts the node words only. A row of NEL is NDIM + 1 = 9 words long, the last one not
  // being a node, so row e starts at 9 (e - 1).
  static constexpr int NP = 21, NET = 5, NDIM = 8;
  // Node n starts at 3 (n - 1) in the three-component arrays and at 22 (n - 1) in GNODE.
  std::vector<double> CORD = std::vector<double>(3 * NP), GNODE = std::vector<double>(22 * NP),
                      WSHEAR = std::vector<double>(3 * NP), NDVEC = std::vector<double>(3 * NP);
  std::vector<int32_t> NEL = {1,  2,  3,  4,  5,  6,  7,  8,  1,  // hexahedron
                              9,  10, 11, 12, 0,  0,  0,  0,  1,  // tetrahedra
                              10, 11, 12, 13, 0,  0,  0,  0,  1,
                              14, 15, 16, 16, 17, 18, 19, 19, 1,  // prisms
                              15, 16, 20, 20, 18, 19, 21, 21, 1};
  std::vector<int32_t> MARK = std::vector<int32_t>(11 * NP);
  TubeMesh() {
    const double cube[8][3] = {{1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1},
                               {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}};
    const double rest[13][3] = {{2, 0, 0}, {3, 0, 0}, {2, 1, 0}, {2, 0, 1}, {3, 1, 1},
                                {4, 0, 0}, {5, 0, 0}, {4, 1, 0}, {4, 0, 1}, {5, 0, 1},
                                {4, 1, 1}, {5, 1, 0}, {5, 1, 1}};
    // Nodes 1 to 8 come from the cube and nodes 9 to 21 from the second table, so i = 8 takes
    // rest[0] and i = 20 takes rest[12].
    for (int i = 0; i < NP; ++i)
      for (int a = 0; a < 3; ++a) CORD[3 * i + a] = i < 8 ? cube[i][a] : rest[i - 8][a];
    for (int n = 1; n <= NP; ++n) {
      double* g = &GNODE[22 * (n - 1)];
      // The squared speed is 0.25 n^2 + 0.0625 n^2 + 1 = 0.3125 n^2 + 1, which the tube test uses
      // as its expected value. Node 10 gets (5, -2.5, 1).
      g[1] = 0.5 * n, g[3] = -0.25 * n, g[5] = 1.0;                      // velocity
      g[7] = 10.0 + n;                                                   // pressure
      g[9] = 300.0 - n;                                                  // temperature
      WSHEAR[3 * (n - 1)] = 3.0 * n, WSHEAR[3 * (n - 1) + 2] = 4.0 * n;  // length 5 n
      // The vector's length is 2 n, so the greatest wall force expected later is 42, at node 21.
      NDVEC[3 * (n - 1) + 1] = -2.0 * n;
    }
    // These two follow the loop because they overwrite pressures it has set. All other pressures
    // lie between 11 and 31, so nodes 3 and 12 give the extremes of the pressure view.
    GNODE[22 * 2 + 7] = 1.0e120;    // node 3: beyond two exponent digits
    GNODE[22 * 11 + 7] = 1.0e-150;  // node 12
  }
  double p(int n) const { return GNODE[22 * (n - 1) + 7]; }
};

// What Gmsh makes of a view file: the views it holds, their extremes, and
// view 0 saved again in the parsed format, one record line per element.
struct GmshRead {
  // The defaults match no expected result: if the log lacks a line, -1 fails the count of views,
  // and NAN fails each comparison of extremes.
  int views = -1;
  double min = NAN, max = NAN;
  std::vector<std::string> records;
  std::vector<std::vector<double>> values;  // per record, the numbers after "){"
  std::string log;
  // The values of the records by their token ("SS(", ...), in saved order.
  std::map<std::string, std::vector<std::vector<double>>> by_type() const {
    std::map<std::string, std::vector<std::vector<double>>> out;
    // records and values run in parallel, one entry each per record line. The first three
    // characters are the key, and push_back keeps the saved order within a type.
    for (size_t i = 0; i < records.size(); ++i) out[records[i].substr(0, 3)].push_back(values[i]);
    return out;
  }
};

GmshRead gmsh_read(const std::string& file) {
  {
    // The stream lives in an inner block, so its destructor flushes and closes the script before
    // Gmsh opens it.
    std::ofstream geo("check.geo");
    // %.17g prints enough digits for a double to survive the trip through the log unchanged.
    geo << "Merge \"" << file << "\";\n"
        << "Printf(\"NBVIEWS %g\", PostProcessing.NbViews);\n"
        << "Printf(\"EXTREMES %.17g %.17g\", View[0].Min, View[0].Max);\n"
        << "Save View[0] \"saved.pos\";\n";
  }
  // One test calls this several times in the same folder. Without the removal, a run that saved
  // nothing would pass off the previous view's records as its own.
  std::filesystem::remove("saved.pos");
  GmshRead r;
  // The option -0 makes Gmsh run the script and exit without meshing. Both output streams go to
  // the log, which is parsed below and shown when a check fails.
  const int rc = std::system("gmsh -nopopup check.geo -0 > gmsh.log 2>&1");
  r.log = read_file("gmsh.log");
  EXPECT_EQ(rc, 0) << r.log;
  for (const std::string& line : lines_of(r.log)) {
    std::istringstream ls(line);
    std::string word;
    ls >> word;
    if (word == "NBVIEWS") ls >> r.views;
    if (word == "EXTREMES") ls >> r.min >> r.max;
  }
  for (const std::string& line : lines_of(read_file("saved.pos"))) {
    // Only record lines have the coordinates' closing bracket directly followed by the values'
    // opening brace, so other lines are skipped.
    const size_t open = line.find("){");
    if (open == std::string::npos) continue;
    r.records.push_back(line);
    std::vector<double> v;
    // The length leaves out the two characters of "){". With open = 10 and the brace at 19, the
    // seven characters from 12 to 18 remain, as in "1,2,3,4".
    std::string numbers = line.substr(open + 2, line.find('}', open) - open - 2);
    for (char& c : numbers)
      if (c == ',') c = ' ';
    std::istringstream ns(numbers);
    for (double x; ns >> x;) v.push_back(x);
    r.values.push_back(v);
  }
  return r;
}

// Five digits written: half a unit of the fifth digit of 0.1xxxx.
bool close(double a, double b) { return std::abs(a - b) <= 5e-5 * std::abs(b) + 1e-300; }

// GoogleTest builds a new fixture for each test, so marks set in m_ do not reach the next one. The
// tests that compare whole directory listings need a current directory that holds no other files.
class GmshViews : public zirf::testing::OutputFolder {
 protected:
  // Reads a view file with Gmsh and checks what every reader must see.
  GmshRead read(const std::string& file, size_t elements) {
    // These checks are not fatal, so the result is returned even after a failure. Callers that
    // index into it rely on the element count being right.
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    GmshRead r = gmsh_read(file);
    EXPECT_EQ(r.views, 1) << file << "\n" << r.log;
    EXPECT_EQ(r.records.size(), elements) << file << "\n" << r.log;
    EXPECT_EQ(r.log.find("Error"), std::string::npos) << file << "\n" << r.log;
    return r;
  }
  TubeMesh m_;
};

TEST_F(GmshViews, TubeViewsReadBackThroughGmsh) {
  GMSHPRESTUBE(m_.GNODE.data(), m_.NEL.data(), m_.NET, m_.NDIM, m_.CORD.data(), 7);
  GmshRead p = read("Pressure 0007.pos", 5);
  // Values as their own nodes carry them: the hexahedron's eight corners, each
  // tetrahedron's four, each prism's words 1, 2, 3, 5, 6, 7. Gmsh saves the
  // records grouped by element type, each group in row order.
  const std::map<std::string, std::vector<std::vector<int>>> nodes = {
      {"SH(", {{1, 2, 3, 4, 5, 6, 7, 8}}},
      {"SS(", {{9, 10, 11, 12}, {10, 11, 12, 13}}},
      {"SI(", {{14, 15, 16, 17, 18, 19}, {15, 16, 20, 18, 19, 21}}}};
  const auto pressures = p.by_type();
  ASSERT_EQ(pressures.size(), nodes.size());
  for (const auto& [token, rows] : nodes) {
    ASSERT_EQ(pressures.at(token).size(), rows.size()) << token;
    for (size_t e = 0; e < rows.size(); ++e) {
      const std::vector<double>& values = pressures.at(token)[e];
      ASSERT_EQ(values.size(), rows[e].size()) << token;
      // The pressures of an element's nodes all differ by far more than the tolerance, so
      // comparing place by place also checks the node order.
      for (size_t k = 0; k < rows[e].size(); ++k)
        EXPECT_TRUE(close(values[k], m_.p(rows[e][k]))) << token << " " << e << " " << k;
    }
  }
  // Node 3 is the hexahedron's third corner and node 12 the first tetrahedron's fourth. Exact
  // comparison works because a power of ten loses nothing in five digits.
  EXPECT_EQ(pressures.at("SH(")[0][2], 1.0e120);
  EXPECT_EQ(pressures.at("SS(")[0][3], 1.0e-150);
  EXPECT_EQ(p.max, 1.0e120);
  EXPECT_EQ(p.min, 1.0e-150);

  GMSHEFFVTUBE(m_.GNODE.data(), m_.NEL.data(), m_.NET, m_.NDIM, m_.CORD.data(), 7);
  const auto speeds = read("EffectiveVelocity 0007.pos", 5).by_type();
  auto speed = [](int n) { return std::sqrt(0.3125 * n * n + 1.0); };
  // A tetrahedron carries one speed at all four corners, the mean of its nodal speeds. For nodes 9
  // to 12 that is about 5.955, while the nodal speeds run from 5.13 to 6.78, so nodal values would
  // fail.
  const double mean = 0.25 * (speed(9) + speed(10) + speed(11) + speed(12));
  for (double v : speeds.at("SS(")[0]) EXPECT_TRUE(close(v, mean));
  EXPECT_TRUE(close(speeds.at("SI(")[0][5], speed(19)));  // a prism keeps its nodal speeds
  EXPECT_TRUE(close(speeds.at("SH(")[0][7], speed(8)));

  GMSHSHEAR(m_.WSHEAR.data(), m_.NEL.data(), m_.NET, m_.NDIM, m_.CORD.data(), 12);
  GmshRead t = read("ShearStress 0012.pos", 5);
  // Every node belongs to some row, so the extremes are those of nodes 1 and 21: 5 * 1 and 5 * 21.
  EXPECT_TRUE(close(t.min, 5.0));
  EXPECT_TRUE(close(t.max, 105.0));
  GMSHTEMP(m_.GNODE.data(), m_.NEL.data(), m_.NET, m_.NDIM, m_.CORD.data(), 12);
  GmshRead T = read("Temperature 0012.pos", 5);
  // Temperature falls with the node number: 300 - 21 = 279 is the least and 300 - 1 = 299 the
  // greatest.
  EXPECT_TRUE(close(T.min, 279.0));
  EXPECT_TRUE(close(T.max, 299.0));
}

TEST_F(GmshViews, OtherViewsReadBackThroughGmsh) {
  const double* g = m_.GNODE.data();
  const int32_t* nel = m_.NEL.data();
  const double* x = m_.CORD.data();
  GMSHVELVEC(g, nel, m_.NET, m_.NDIM, x, 1);
  GmshRead v = read("VectorVelocity 0001.pos", 5);  // the tetrahedra of words 1-4 of every row
  // Four nodes with three components each make 12 numbers. The second node's components therefore
  // start at index 3.
  ASSERT_EQ(v.values[1].size(), 12u);
  EXPECT_TRUE(close(v.values[1][3], 5.0));     // VX of node 10, the second node of row 2
  EXPECT_TRUE(close(v.values[1][4], -2.5));    // VY
  GMSHVELVEC5(g, nel, m_.NET, m_.NDIM, x, 2);  // four per row with a word 5: hexahedron, prisms
  read("VectorVelocity 0002.pos", 12);
  GMSHEFFVEL(g, nel, m_.NET, m_.NDIM, x);  // words 1, 2, 3, 8
  // Only the hexahedron and the two prisms have a word 8 that is not zero, hence three records
  // from five rows.
  read("EffectiveVelocity.pos", 3);
  GMSHPRES5(g, nel, m_.NET, m_.NDIM, x);
  GmshRead p5 = read("Pressure.pos", 3);
  // Node 5 has pressure 10 + 5 = 15, which five digits hold exactly.
  for (double p : p5.values[0]) EXPECT_EQ(p, 15.0);  // row 1: the pressure of word 5 at all four
  GMSHWFORCE(m_.NDVEC.data(), nel, m_.NET, m_.NDIM, x);
  GmshRead w = read("WallForce.pos", 3);
  EXPECT_TRUE(close(w.max, 42.0));
  // With every node marked, each of the five rows finds a face to write, so five triangles are
  // expected.
  for (int n = 1; n <= TubeMesh::NP; ++n) m_.MARK[11 * (n - 1) + 10] = 1;
  GMSHTEMPHRT(g, nel, m_.NET, m_.NDIM, x, 3, m_.MARK.data());
  read("Temperature Heart 0003.pos", 5);
}

TEST_F(GmshViews, NumberFieldsAndRecordLengths) {
  const std::vector<double> cord = {1.5, -0.001234, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1,
                                    2,   2,         2, 3, 3, 3, 4, 4, 4, 5, 5, 5};
  std::vector<double> gnode(22 * 8);
  // Written with a mantissa from 0.1 up to 1, these become 0.10000E+101 and -0.10000E-100. Both
  // need three exponent digits, and the field must still be 13 characters wide.
  gnode[7] = 1.0e100, gnode[22 + 7] = -1.0e-101, gnode[44 + 7] = 1.5;
  const std::vector<int32_t> tet = {1, 2, 3, 4, 1};
  GMSHPRESTUBE(gnode.data(), tet.data(), 1, 4, cord.data(), 5);
  GMSHVELVEC(gnode.data(), tet.data(), 1, 4, cord.data(), 5);
  const std::vector<int32_t> prism = {1, 2, 3, 3, 5, 6, 7, 7, 1},
                             hexa = {1, 2, 3, 4, 5, 6, 7, 8, 1};
  GMSHTEMP(gnode.data(), prism.data(), 1, 8, cord.data(), 5);
  GMSHWFORCE(gnode.data(), hexa.data(), 1, 8, cord.data());
  std::vector<int32_t> mark(11 * 8);
  // Exactly the nodes of words 1, 2 and 3 are marked, so the tetrahedron yields one triangle.
  for (int n = 1; n <= 3; ++n) mark[11 * (n - 1) + 10] = 1;
  GMSHTEMPHRT(gnode.data(), tet.data(), 1, 4, cord.data(), 5, mark.data());
  // A record of N numbers takes 13 N characters, commas within its two lists, and 3 + 2 + 2 for
  // the token, "){" and "};", which is 14 N + 5. The tetrahedron's pressure has 12 coordinates and
  // 4 values, so 14 * 16 + 5 = 229; the marked triangle has 9 + 3, so 173.
  const std::pair<const char*, size_t> files[] = {{"Pressure 0005.pos", 229},
                                                  {"VectorVelocity 0005.pos", 341},
                                                  {"Temperature 0005.pos", 341},
                                                  {"WallForce.pos", 453},
                                                  {"Temperature Heart 0005.pos", 173}};
  for (const auto& [name, length] : files) {
    const auto lines = lines_of(read_file(name));
    ASSERT_EQ(lines.size(), 3u) << name;
    EXPECT_EQ(lines[1].size(), length) << name;
    // Every number takes 13 characters; only commas stand between them.
    const size_t brace = lines[1].find("){");
    // This one must be fatal, since the position found is used in the substring lengths below.
    ASSERT_NE(brace, std::string::npos);
    // The two parts are the coordinates after the token and the values. The 4 taken off the second
    // length is "){" before the values and "};" after them.
    for (std::string part :
         {lines[1].substr(3, brace - 3), lines[1].substr(brace + 2, lines[1].size() - brace - 4)}) {
      std::istringstream fields(part);
      for (std::string field; std::getline(fields, field, ',');)
        EXPECT_EQ(field.size(), 13u) << name << ": [" << field << "]";
    }
    EXPECT_EQ(lines[1].substr(lines[1].size() - 2), "};");
    EXPECT_EQ(lines[2], "};");
  }
  const std::string pressure = read_file("Pressure 0005.pos");
  EXPECT_EQ(
      pressure,
      " View \"PressureTube\" {\n"
      "SS(  0.15000E+01, -0.12340E-02,  0.00000E+00,  0.00000E+00,  0.10000E+01,  0.00000E+00,"
      "  0.00000E+00,  0.00000E+00,  0.10000E+01,  0.10000E+01,  0.10000E+01,  0.10000E+01)"
      "{ 0.10000E+101,-0.10000E-100,  0.15000E+01,  0.00000E+00};\n"
      "};\n");
}

TEST_F(GmshViews, EmptyGroupsGiveHeadAndClosingLines) {
  // A row count of zero still creates the files, each a head and a closing line. Rows too short
  // for a writer, by contrast, leave no file at all.
  GMSHOUT(m_.GNODE.data(), m_.NEL.data(), 0, 8, m_.CORD.data(), m_.WSHEAR.data(), 4);
  EXPECT_EQ(read_file("Pressure 0004.pos"), " View \"PressureTube\" {\n};\n");
  EXPECT_EQ(read_file("EffectiveVelocity 0004.pos"), " View \"EffectiveVelocityTube\" {\n};\n");
  EXPECT_EQ(read_file("Temperature 0004.pos"), " View \"Temperature\" {\n};\n");
  EXPECT_EQ(read_file("ShearStress 0004.pos"), " View \"ShearStress\" {\n};\n");
}

std::set<std::string> files_here() {
  std::set<std::string> names;
  for (const auto& f : std::filesystem::directory_iterator(".")) names.insert(f.path().filename());
  return names;
}

TEST_F(GmshViews, GmshoutChoosesItsViewsByTheRowLength) {
  const struct {
    // Row length 10 gets neither temperature nor shear stress, and length 21 gets an effective
    // velocity file without a step number.
    int ndim;
    std::set<std::string> files;
  } cases[] = {
      {4,
       {"VectorVelocity 0009.pos", "Pressure 0009.pos", "Temperature 0009.pos",
        "ShearStress 0009.pos"}},
      {5,
       {"VectorVelocity 0009.pos", "Pressure 0009.pos", "Temperature 0009.pos",
        "ShearStress 0009.pos"}},
      {8,
       {"EffectiveVelocity 0009.pos", "Pressure 0009.pos", "Temperature 0009.pos",
        "ShearStress 0009.pos"}},
      {10, {"EffectiveVelocity 0009.pos", "Pressure 0009.pos"}},
      {21,
       {"EffectiveVelocity.pos", "Pressure 0009.pos", "Temperature 0009.pos",
        "ShearStress 0009.pos"}},
  };
  std::vector<int32_t> rows(22, 0);
  // One buffer serves all the row lengths. The words cycle through 1 to 8, so every node word is
  // non-zero and lies within the mesh.
  for (int k = 0; k < 21; ++k) rows[k] = 1 + k % 8;
  for (const auto& c : cases) {
    // The folder is emptied before each call, so the listing afterwards shows what this row length
    // alone produced.
    for (const auto& f : files_here()) std::filesystem::remove(f);
    GMSHOUT(m_.GNODE.data(), rows.data(), 1, c.ndim, m_.CORD.data(), m_.WSHEAR.data(), 9);
    EXPECT_EQ(files_here(), c.files) << c.ndim;
  }
}

TEST_F(GmshViews, TubeRowsByTheirWords) {
  // (words, row length) -> record token of the pressure view.
  const struct {
    std::vector<int32_t> row;
    const char* token;
  } cases[] = {
      {{1, 2, 3, 3, 1}, "SS("},                     // four words: never a prism
      {{1, 2, 3, 3, 5, 6, 1}, "SS("},               // six words: never a prism
      {{1, 2, 3, 3, 5, 6, 7, 1}, "SI("},            // seven words reach the top triangle
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}, "SS("},  // ten-node tetrahedron
      {{1, 2, 3, 4, 0, 0, 0, 0, 1}, "SS("},         // tetrahedron in an eight-word row
      {{1, 2, 3, 4, 5, 6, 7, 8, 1}, "SH("},         // hexahedron
  };
  for (const auto& c : cases) {
    // The last word of a row is not a node, so the row length passed on is one less than the
    // vector's size.
    const int ndim = static_cast<int>(c.row.size()) - 1;
    GMSHPRESTUBE(m_.GNODE.data(), c.row.data(), 1, ndim, m_.CORD.data(), 1);
    const auto lines = lines_of(read_file("Pressure 0001.pos"));
    // All cases write the same file name, so three lines also show that a call replaces the file
    // instead of appending to it.
    ASSERT_EQ(lines.size(), 3u) << ndim;
    EXPECT_EQ(lines[1].substr(0, 3), c.token) << ndim;
  }
}

TEST_F(GmshViews, ShortRowsMakeNoFileWhereAWordIsMissing) {
  const std::vector<int32_t> tet = {1, 2, 3, 4, 1}, five = {1, 2, 3, 4, 5, 1};
  // Each call gets rows it cannot use: four words hold no word 5, and five words hold no word 8.
  // The potential writer, which takes four-word rows in the next test, makes nothing of five.
  GMSHPRES5(m_.GNODE.data(), tet.data(), 1, 4, m_.CORD.data());
  GMSHVELVEC5(m_.GNODE.data(), tet.data(), 1, 4, m_.CORD.data(), 1);
  GMSHEFFVEL(m_.GNODE.data(), five.data(), 1, 5, m_.CORD.data());
  GMSHWFORCE(m_.NDVEC.data(), five.data(), 1, 5, m_.CORD.data());
  GMSHPOTENT(m_.GNODE.data(), five.data(), 1, 5, m_.CORD.data(), 1);
  EXPECT_TRUE(files_here().empty());
}

TEST_F(GmshViews, PotentialRowsGoToHeartOrTorsoByDomainWord) {
  std::vector<int32_t> rows;
  // Six copies of one tetrahedron differ only in the word after the nodes. Domain 8 goes to
  // neither file, so 4 + 1 records come from six rows.
  for (int domain : {6, 7, 3, 8, 0, 5}) rows.insert(rows.end(), {9, 10, 11, 12, domain});
  GMSHPOTENT(m_.GNODE.data(), rows.data(), 6, 4, m_.CORD.data(), 2);
  const auto heart = lines_of(read_file("Heart 0002.pos"));
  const auto torso = lines_of(read_file("Torso 0002.pos"));
  EXPECT_EQ(heart.size(), 2u + 4);  // domains 7, 3, 0 and 5
  EXPECT_EQ(torso.size(), 2u + 1);  // domain 6
  EXPECT_EQ(heart[0], " View \"Potential\" {");
  EXPECT_EQ(torso[0], " View \"Potential\" {");
}

TEST_F(GmshViews, HeartSurfaceTakesTheFirstMarkedFace) {
  const std::vector<int32_t> row = {9, 10, 11, 12, 1};
  const struct {
    std::vector<int> marked;  // row words whose nodes are marked
    // With all four nodes marked, several faces qualify and 123 wins. Two marked nodes make no
    // face, and the file then has only its head and closing line.
    std::string face;         // row words of the triangle written, or none
  } cases[] = {{{1, 2, 3, 4}, "123"},
               {{1, 3, 4}, "134"},
               {{2, 3, 4}, "234"},
               {{1, 2, 4}, "124"},
               {{1, 2}, ""}};
  for (const auto& c : cases) {
    std::fill(m_.MARK.begin(), m_.MARK.end(), 0);
    // A row word is turned into its node first: word 2 is node 10, whose mark is at 11 * 9 + 10 =
    // 109.
    for (int w : c.marked) m_.MARK[11 * (row[w - 1] - 1) + 10] = 1;
    GMSHTEMPHRT(m_.GNODE.data(), row.data(), 1, 4, m_.CORD.data(), 1, m_.MARK.data());
    const auto lines = lines_of(read_file("Temperature Heart 0001.pos"));
    ASSERT_EQ(lines.size(), c.face.empty() ? 2u : 3u) << c.face;
    if (c.face.empty()) continue;
    // The triangle's nodes, told by their temperatures (300 - node).
    std::string values = lines[1].substr(lines[1].find("){") + 2);
    for (char& ch : values)
      if (ch == ',' || ch == '}' || ch == ';') ch = ' ';
    std::istringstream vs(values);
    std::vector<double> t;
    for (double v; vs >> v;) t.push_back(v);
    ASSERT_EQ(t.size(), 3u);
    // The digit character becomes an index into the row: '3' gives row[2] = 11, so the expected
    // temperature is 289. The order of the three corners is checked as well.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(t[k], 300.0 - row[c.face[k] - '1']) << c.face;
  }
}

}  // namespace
