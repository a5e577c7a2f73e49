// Every result writer read back as a post-processor reads it, against the
// nodal tables of the listing: the VTK step file (through meshio), the
// universal step file and the results appended to the graphics file
// (datasets 55 and 57), for every element family the analysis runs and every
// analysis kind it takes (INDFL 0 flow and heat, 1 flow, 2 heat only with
// the velocities held, 3 fluid-solid). Each node's velocities, temperature
// and pressure are the listing's. The VTK file alone shows, at the nodes that
// carry no pressure of their own (the mid-side and centre nodes of 9-node
// quadrilaterals and the bubble node of 5-function tetrahedra, mixed form),
// the value their element's corner pressures give there.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fluid_hex/hex_deck.h"
#include "fluid_hex/hex_fsi_deck.h"
#include "fluid_planar/planar_deck.h"
#include "fluid_tet/tet_deck.h"
#include "support/meshio_file.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::testsupport;

namespace {

enum class Family { kQuad4, kQuad9, kQuad9Penalty, kHex8, kHex9, kTet4, kTet5, kTet10, kSplit8 };
enum class Writer { kVtk, kUnvStep, kGraphics };

// A model of a family as the test needs it besides its deck.
struct Model {
  std::string deck;
  int NP = 0, NETIP = 3, NET = 0;
  int steps = 1;
  // What the element records of dataset 57 hold: the element pressure table
  // (PENALT > 1), the corner pressures of quadrilaterals (planar, otherwise),
  // nothing (spatial rows, otherwise).
  enum class Records { kNone, kTable, kCorners } records = Records::kNone;
  std::vector<std::vector<int>> rows;  // node numbers of every element
  // Row positions (0-based) without a pressure of their own, each with the
  // corners whose mean the VTK file shows there.
  std::map<int, std::vector<int>> between;
  // The displacement of each node where it is known (the listing has none):
  // 0 but in fluid-solid runs, whose solid nodes move as a confined layer.
  std::vector<std::optional<std::array<double, 3>>> displacement;
};

Model model(std::string deck, int NP, int NETIP, int NET) {
  Model m;
  m.deck = std::move(deck);
  m.NP = NP, m.NETIP = NETIP, m.NET = NET;
  m.displacement.assign(NP, std::array<double, 3>{0.0, 0.0, 0.0});
  return m;
}

// The writer's switches of a deck: NPRINT 1 for step files, 0 for the
// graphics file; INDVTK 1 for VTK files.
template <class Deck>
void set_writer(Deck& d, Writer w) {
  d.NPRINT = w == Writer::kGraphics ? 0 : 1;
  d.INDVTK = w == Writer::kVtk ? 1 : 0;
}

// The corners of a 9-node quadrilateral between which its mid-side nodes
// (5-8) and its centre node lie.
const std::map<int, std::vector<int>> kQuad9Between = {
    {4, {0, 1}}, {5, {1, 2}}, {6, {2, 3}}, {7, {3, 0}}, {8, {0, 1, 2, 3}}};

// A channel 2 long and 1 wide, 3 x 2 four-node (penalty form) or 2 x 3
// nine-node elements (mixed form unless PENALTY); the 4-node one along x, the
// 9-node one along y. Inlet profile 4 q (1 - q) across it, walls at rest, open outlet;
// with heat the walls and the inlet hold T = 1 - q. Heat alone holds the
// profile at every node.
Model planar(int N, int INDFL, Writer w, bool penalty_form = false) {
  using namespace zirf::planar_test;
  const bool along_y = N == 9;
  PlanarDeck d;
  d.heading = "planar result files";
  d.N = N, d.INDFL = INDFL;
  set_writer(d, w);
  d.NX = along_y ? 2 : 3, d.NY = along_y ? 3 : 2;
  d.LX = along_y ? 1.0 : 2.0, d.LY = along_y ? 2.0 : 1.0;
  d.AMI = 0.1, d.CONDUC = 0.5, d.SPECH = 2.0, d.EPSTR = 1.0E-8;
  const bool penalty = (N == 4 || penalty_form) && INDFL != 2;
  if (penalty) d.IPENAL = 1, d.PENALT = 1.0E6, d.MBAND = 0;
  d.build();
  auto q_of = [along_y](double x, double y) { return along_y ? x : y; };
  auto s_of = [along_y](double x, double y) { return along_y ? y : x; };
  auto bounds = [&](double x, double y) {  // the walls and the inlet
    return on_line(q_of(x, y), 0) || on_line(q_of(x, y), 1) || on_line(s_of(x, y), 0);
  };
  auto held = [&](double x, double y) { return INDFL == 2 || bounds(x, y); };
  d.fix(along_y ? 2 : 1, held,
        [&](double x, double y) { return 4.0 * q_of(x, y) * (1.0 - q_of(x, y)); });
  d.fix(along_y ? 1 : 2, held);
  if (INDFL != 1) d.fix(5, bounds, [&](double x, double y) { return 1.0 - q_of(x, y); });
  Model m = model(d.text(), d.NP(), 2, static_cast<int>(d.elements.size()));
  m.records = penalty ? Model::Records::kTable : Model::Records::kCorners;
  m.rows = d.elements;
  if (N == 9 && !penalty) m.between = kQuad9Between;
  return m;
}

// The fluid box under an elastic block of the fluid-solid tests, one step:
// the block's nodes move as a confined layer, the fluid mesh is not checked.
Model fluid_solid(int NDIM, Writer w) {
  zirf::hextest::HexFsiDeck d;
  set_writer(d, w);
  d.NDIM = NDIM;
  const std::string text = d.text();
  const int net = d.N * d.N * d.NZ();
  Model m = model(text, d.grid_nodes() + (NDIM == 9 ? net : 0), 3, net);
  if (NDIM == 8) m.records = Model::Records::kTable;
  for (auto& u : m.displacement) u.reset();
  for (int i = 0; i <= d.N; ++i)
    for (int j = 0; j <= d.N; ++j)
      for (int k = d.NZF; k <= d.NZ(); ++k)
        m.displacement[d.node(i, j, k) - 1] =
            std::array<double, 3>{0.0, 0.0, d.interface_rise() * (1.0 - (d.z(k) - 1.0) / d.T)};
  return m;
}

// A channel of 3 x 2 x 2 hexahedra, 1.5 long, between walls 1 apart (the
// 8-node one along x, the 9-node one along y): inlet profile 4 q (1 - q),
// slip side walls, open outlet; with heat the walls and the inlet hold
// T = 1 - q. The 8-node channel with heat runs two steps in time.
Model hexahedra(int NDIM, int INDFL, Writer w) {
  if (INDFL == 3) return fluid_solid(NDIM, w);
  zirf::hextest::HexDeck d;
  d.heading = "hexahedral result files";
  d.NDIM = NDIM, d.INDFL = INDFL;
  set_writer(d, w);
  d.AXIS = NDIM == 9 ? 1 : 0;
  d.NX = 3, d.NY = 2, d.NZ = 2;
  d.LX = 1.5, d.LY = 1.0, d.LZ = 1.0;
  d.AMI = 0.1, d.CONDUC = 0.5, d.SPECH = 2.0;
  if (NDIM == 9 || INDFL == 2) d.IPENAL = 0, d.PENALT = 0.0;
  if (NDIM == 8 && INDFL == 0) d.NSTAC = 0, d.periods = {{2, 0.5}};
  const int one = d.constant_function(1.0);
  d.codes = [&d, INDFL](int i, int j, int k) {
    const int bound = (i == 0 || k == 0 || k == d.NZ) ? 1 : 0;  // the walls and the inlet
    const int held = (INDFL == 2 || bound) ? 1 : 0;
    const int side = (held || j == 0 || j == d.NY) ? 1 : 0;
    return std::array<int, 5>{held, side, held, 0, (INDFL != 1 && bound) ? 1 : 0};
  };
  d.for_each_node([&](int i, int, int k, int n) {
    const double q = d.z(k);
    const bool bound = i == 0 || k == 0 || k == d.NZ;
    const bool held = INDFL == 2 || bound;
    if (held && q > 0.0 && q < 1.0) d.prescribed.push_back({n, 1 + d.AXIS, one, 4 * q * (1 - q)});
    if (INDFL != 1 && bound && q < 1.0) d.prescribed.push_back({n, 5, one, 1.0 - q});
  });
  Model m = model(d.text(), d.NP() + (NDIM == 9 ? d.NET() : 0), 3, d.NET());
  m.steps = d.NSTAC == 0 ? 2 : 1;
  if (d.PENALT > 1.0) m.records = Model::Records::kTable;
  return m;
}

// A unit box of 2 x 2 x 2 cells cut into tetrahedra of N functions (penalty
// form but for the 5-function mixed one), solved by the sparse solver, the
// flow along z between walls x = 0 and x = 1: inlet profile 4 x (1 - x), slip
// walls y = 0 and 1, open outlet; with heat the walls and the inlet hold
// T = 1 - x. Split-row decks (8 node words, a prism layer and tetrahedra) run
// two segregated steps.
Model tetrahedra(int N, int INDFL, Writer w) {
  using namespace zirf::tettest;
  TetDeck d = box_deck(N == 8 ? 4 : N, 2, 2, 2, 1.0, 1.0, 1.0);
  d.heading = "tetrahedral result files";
  d.INDFL = INDFL;
  set_writer(d, w);
  d.AMI = 0.1, d.CONDUC = 0.5, d.SPECH = 2.0;
  if (N != 5 && INDFL != 2) d.IPENAL = 1, d.PENALT = 1.0E3;
  d.ISPARS = 1;
  for (int n = 1; n <= d.NP(); ++n) {
    const auto& x = d.node(n).x;
    const auto at = [](double a, double b) { return std::abs(a - b) < 1e-12; };
    const bool bound = at(x[0], 0) || at(x[0], 1) || at(x[2], 0);  // the walls and the inlet
    const bool held = INDFL == 2 || bound;
    if (held || at(x[1], 0) || at(x[1], 1)) d.prescribe(n, 2, 0.0);
    if (INDFL != 1 && bound) d.prescribe(n, 5, 1.0 - x[0]);
    if (!held) continue;
    d.prescribe(n, 1, 0.0);
    d.prescribe(n, 3, 4.0 * x[0] * (1.0 - x[0]));
  }
  Model m;
  if (N == 8) {
    d.PENALT = 1.0, d.MBAND = 0;
    TetDeck s = split_box_deck(d, 2, 2, 2, 1);
    s.METOD = 4;
    s.periods = {{2, 0.01}};
    m = model(s.text(), s.NP(), 3, static_cast<int>(s.elements.size()));
    m.steps = 2;
  } else {
    m = model(d.text(), d.NP(), 3, static_cast<int>(d.elements.size()));
  }
  if (d.PENALT > 1.0) m.records = Model::Records::kTable;
  if (N == 5) {
    m.rows = d.elements;
    m.between = {{4, {0, 1, 2, 3}}};
  }
  return m;
}

Model model_of(Family f, int INDFL, Writer w) {
  switch (f) {
    case Family::kQuad4:
      return planar(4, INDFL, w);
    case Family::kQuad9:
      return planar(9, INDFL, w);
    case Family::kQuad9Penalty:
      return planar(9, INDFL, w, true);
    case Family::kHex8:
      return hexahedra(8, INDFL, w);
    case Family::kHex9:
      return hexahedra(9, INDFL, w);
    case Family::kTet4:
      return tetrahedra(4, INDFL, w);
    case Family::kTet5:
      return tetrahedra(5, INDFL, w);
    case Family::kTet10:
      return tetrahedra(10, INDFL, w);
    case Family::kSplit8:
      return tetrahedra(8, INDFL, w);
  }
  return {};
}

// The confined layer's displacements (6.1E-4 at the interface) are exact
// for trilinear hexahedra; the fluid's pressure holds them to 1E-4 of themselves.
constexpr double kDisplacementTolerance = 1e-7;

// Listing values are printed in D13.5: five digits after "0.".
double listing_tolerance(double v) { return 5.1e-5 * std::abs(v) + 1e-9; }

struct Listing {
  std::vector<double> v[6];                   // DOF kinds 1..6
  std::vector<std::vector<double>> elements;  // the element pressure table

  double value(int kind, int n) const { return v[kind - 1][n - 1]; }
};

// What the VTK file shows as the pressure of every node: the listing's, but
// at a node that is no corner of any element and lies between corners, the
// mean over its elements of the mean of their corner pressures.
std::vector<double> shown_pressures(const Model& m, const Listing& l) {
  std::vector<double> p(l.v[3]);
  if (m.between.empty()) return p;
  std::set<int> corners;
  for (const auto& row : m.rows)
    for (int k = 0; k < static_cast<int>(row.size()); ++k)
      if (!m.between.count(k)) corners.insert(row[k]);
  std::map<int, std::pair<double, int>> sums;
  for (const auto& row : m.rows)
    for (const auto& [k, between] : m.between) {
      if (corners.count(row[k])) continue;
      double mean = 0.0;
      for (int c : between) mean += l.value(4, row[c]) / between.size();
      sums[row[k]].first += mean;
      sums[row[k]].second += 1;
    }
  for (const auto& [n, s] : sums) p[n - 1] = s.first / s.second;
  return p;
}

void expect_vtk(const ProgramRun& run, const Model& m, const Listing& l, const std::string& file) {
  const MeshioFile f = meshio_read(run.dir, file);
  ASSERT_EQ(f.error, "");
  ASSERT_EQ(f.np(), static_cast<size_t>(m.NP));
  const auto vel = f.rows("Velocities");
  const auto T = f.rows("Temperatures");
  const auto p = f.rows("Pressures");
  const auto u = f.rows("Displacements");
  ASSERT_EQ(vel.size(), f.np());
  ASSERT_EQ(T.size(), f.np());
  ASSERT_EQ(p.size(), f.np());
  ASSERT_EQ(u.size(), f.np());
  ASSERT_EQ(f.rows("ShearStress").size(), f.np());
  const std::vector<double> shown = shown_pressures(m, l);
  // The file holds F15.8 values as 4-byte reals.
  auto near = [](double read, double want) {
    return std::abs(read - want) <= listing_tolerance(want) + 1e-7 * std::abs(want) + 6e-9;
  };
  int wrong_velocity = 0, wrong_temperature = 0, wrong_pressure = 0, wrong_displacement = 0;
  for (int n = 1; n <= m.NP; ++n) {
    for (int a = 1; a <= 3; ++a) {
      const double want = a <= m.NETIP ? l.value(a, n) : 0.0;
      if (!near(vel[n - 1][a - 1], want) && wrong_velocity++ < 3)
        ADD_FAILURE() << "velocity " << a << " of node " << n << ": file " << vel[n - 1][a - 1]
                      << ", listing " << want;
    }
    if (!near(T[n - 1][0], l.value(5, n)) && wrong_temperature++ < 3)
      ADD_FAILURE() << "temperature of node " << n << ": file " << T[n - 1][0] << ", listing "
                    << l.value(5, n);
    if (!near(p[n - 1][0], shown[n - 1]) && wrong_pressure++ < 3)
      ADD_FAILURE() << "pressure of node " << n << ": file " << p[n - 1][0] << ", listing "
                    << l.value(4, n) << ", expected " << shown[n - 1];
    for (int a = 0; a < 3 && m.displacement[n - 1]; ++a) {
      const double want = (*m.displacement[n - 1])[a];
      if (std::abs(u[n - 1][a] - want) > kDisplacementTolerance && wrong_displacement++ < 3)
        ADD_FAILURE() << "displacement " << a + 1 << " of node " << n << ": file " << u[n - 1][a]
                      << ", expected " << want;
    }
  }
  EXPECT_EQ(wrong_velocity + wrong_temperature + wrong_pressure + wrong_displacement, 0)
      << wrong_velocity << " velocities, " << wrong_temperature << " temperatures, "
      << wrong_pressure << " pressures, " << wrong_displacement << " displacements differ";
}

// The last dataset 55 of a universal file with the given title.
UnvNodalResults last_dataset55(const std::vector<UnvDataset>& sets, const std::string& title) {
  UnvNodalResults last;
  for (const UnvDataset& d : sets)
    if (d.number == 55 && d.lines.size() > 1 && d.lines[1].find(title) != std::string::npos)
      last = unv_nodal_results(d);
  return last;
}

// The element record of dataset 57 of a quadrilateral whose corners have
// the pressures C: 4 nodes, the corners; 9 nodes, corners and the means
// between them, in the order of the element's universal record.
std::vector<double> quad_record(int N, const std::array<double, 4>& c) {
  if (N == 4) return {c[0], c[1], c[2], c[3]};
  return {c[0], (c[0] + c[1]) / 2, c[1], (c[1] + c[2]) / 2,
          c[2], (c[2] + c[3]) / 2, c[3], (c[3] + c[0]) / 2};
}

void expect_universal(const std::string& text, const Model& m, const Listing& l) {
  std::vector<UnvDataset> sets;
  ASSERT_NO_THROW(sets = unv_datasets(text));
  struct Field {
    const char* title;
    std::vector<int> kinds;  // DOF kinds of the values; 0 a translation
    double digits;           // relative precision of the dataset's values
  };
  std::vector<int> velocity_kinds;
  for (int a = 1; a <= m.NETIP; ++a) velocity_kinds.push_back(a);
  const Field fields[] = {{"NODAL VELOCITIES AND ANGLE VELOCITIES", velocity_kinds, 1e-12},
                          {" NODAL TEMPERATURE", {5}, 5e-6},
                          {" PRESSURES AT NODES", {4}, 5e-6},
                          {"NODAL TRANSLATIONS AND ROTATIONS", {0, 0, 0, 0, 0, 0}, 5e-6}};
  for (const Field& field : fields) {
    SCOPED_TRACE(field.title);
    const UnvNodalResults r = last_dataset55(sets, field.title);
    ASSERT_EQ(r.nodes.size(), static_cast<size_t>(m.NP));
    int wrong = 0;
    for (int n = 1; n <= m.NP; ++n) {
      const auto& [node, values] = r.nodes[n - 1];
      ASSERT_EQ(node, n);
      ASSERT_EQ(values.size(), field.kinds.size());
      for (size_t a = 0; a < values.size(); ++a) {
        const int kind = field.kinds[a];
        if (kind == 0 && !m.displacement[n - 1]) continue;
        double want = 0.0, tolerance = kDisplacementTolerance;
        if (kind > 0) {
          want = l.value(kind, n);
          tolerance = listing_tolerance(want) + field.digits * std::abs(want);
        } else if (a < 3) {
          want = (*m.displacement[n - 1])[a];
        }
        if (std::abs(values[a] - want) > tolerance && wrong++ < 3)
          ADD_FAILURE() << "value " << a + 1 << " of node " << n << ": file " << values[a]
                        << ", listing " << want;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  // Dataset 57: under the penalty form each element's pressure at its nodes,
  // from its row of the element pressure table; the corner pressures of
  // quadrilaterals otherwise, nothing on spatial rows.
  std::vector<std::pair<int, std::vector<double>>> elements;
  for (const UnvDataset& d : sets) {
    if (d.number == 57) {
      ASSERT_NO_THROW(elements = unv_element_pressures(d));
    }
  }
  if (m.records == Model::Records::kNone) {
    EXPECT_TRUE(elements.empty());
    return;
  }
  ASSERT_EQ(elements.size(), static_cast<size_t>(m.NET));
  const bool table = m.records == Model::Records::kTable;
  if (table) {
    ASSERT_EQ(l.elements.size(), static_cast<size_t>(m.NET));
  }
  int wrong = 0;
  for (int e = 1; e <= m.NET; ++e) {
    const auto& [number, values] = elements[e - 1];
    ASSERT_EQ(number, e);
    std::vector<double> want;
    double slack = 0.0;  // what the rounding of the table's digits moves a value by
    if (table && m.NETIP == 2 && m.rows[e - 1].size() == 9) {
      // The element's own pressure at its corners and mid-sides, in record
      // order: the bilinear field through its 2 x 2 points (r outer, s inner,
      // each from +g to -g), whose weights at a corner add up to 3 in size.
      const std::vector<double>& q = l.elements[e - 1];
      ASSERT_EQ(q.size(), 4u);
      const double g = 0.5773502588272095;
      auto through = [&](double r, double s) {
        auto l1 = [g](double sign, double x) { return (1.0 + sign * x / g) / 2.0; };
        return q[0] * l1(1, r) * l1(1, s) + q[1] * l1(1, r) * l1(-1, s) +
               q[2] * l1(-1, r) * l1(1, s) + q[3] * l1(-1, r) * l1(-1, s);
      };
      const double node[8][2] = {{1, 1},   {0, 1},  {-1, 1}, {-1, 0},
                                 {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
      for (const auto& [r, s] : node) want.push_back(through(r, s));
      for (double v : q) slack = std::max(slack, 3 * listing_tolerance(v));
    } else if (table) {
      want.assign(values.size(), l.elements[e - 1].at(0));
    } else {
      const std::vector<int>& row = m.rows[e - 1];
      want = quad_record(static_cast<int>(row.size()), {l.value(4, row[0]), l.value(4, row[1]),
                                                        l.value(4, row[2]), l.value(4, row[3])});
    }
    ASSERT_EQ(values.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k)
      if (std::abs(values[k] - want[k]) > 2 * listing_tolerance(want[k]) + slack && wrong++ < 3)
        ADD_FAILURE() << "element " << e << " value " << k + 1 << ": file " << values[k]
                      << ", listing " << want[k];
  }
  EXPECT_EQ(wrong, 0);
}

struct Case {
  const char* name;
  Family family;
  int INDFL;
};

const Case kCases[] = {
    {"quad4_flow_heat", Family::kQuad4, 0}, {"quad4_flow", Family::kQuad4, 1},
    {"quad4_heat", Family::kQuad4, 2},      {"quad9_flow_heat", Family::kQuad9, 0},
    {"quad9_flow", Family::kQuad9, 1},      {"quad9_penalty_flow", Family::kQuad9Penalty, 1},
    {"quad9_heat", Family::kQuad9, 2},      {"hex8_flow_heat", Family::kHex8, 0},
    {"hex8_flow", Family::kHex8, 1},        {"hex8_heat", Family::kHex8, 2},
    {"hex8_fluid_solid", Family::kHex8, 3}, {"hex9_flow_heat", Family::kHex9, 0},
    {"hex9_flow", Family::kHex9, 1},        {"hex9_heat", Family::kHex9, 2},
    {"hex9_fluid_solid", Family::kHex9, 3}, {"tet4_flow_heat", Family::kTet4, 0},
    {"tet4_flow", Family::kTet4, 1},        {"tet4_heat", Family::kTet4, 2},
    {"tet5_flow_heat", Family::kTet5, 0},   {"tet5_flow", Family::kTet5, 1},
    {"tet5_heat", Family::kTet5, 2},        {"tet10_flow_heat", Family::kTet10, 0},
    {"tet10_flow", Family::kTet10, 1},      {"tet10_heat", Family::kTet10, 2},
    {"split8_flow", Family::kSplit8, 1},
};

const char* const kWriterNames[] = {"vtk", "unv_step", "graphics"};

// Test names and messages show the case and the writer by name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
void PrintTo(Writer w, std::ostream* os) { *os << kWriterNames[static_cast<int>(w)]; }

class ResultFiles : public ::testing::TestWithParam<std::tuple<Case, Writer>> {};

TEST_P(ResultFiles, EveryNodeShowsTheListingValues) {
  const auto& [c, w] = GetParam();
  const Model m = model_of(c.family, c.INDFL, w);
  const ProgramRun run = run_program(std::string("results_") + c.name, m.deck);
  ASSERT_EQ(run.status, 0) << run.console();
  const std::string lst = run.read("zirf.lst");
  Listing l;
  for (int kind = 1; kind <= 6; ++kind) {
    l.v[kind - 1] = listing_nodal_values(lst, kind, m.NP);
    ASSERT_EQ(l.v[kind - 1].size(), static_cast<size_t>(m.NP)) << "nodal table " << kind;
  }
  l.elements = element_pressure_table(lst, m.NET);
  char step[8];
  std::snprintf(step, sizeof step, "%04d", m.steps);
  switch (w) {
    case Writer::kVtk:
      expect_vtk(run, m, l, std::string("ZIRF") + step + ".vtk");
      break;
    case Writer::kUnvStep:
      expect_universal(run.read(std::string("ZIRF") + step + ".UNV"), m, l);
      break;
    case Writer::kGraphics:
      expect_universal(run.read("zirf.unv"), m, l);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, ResultFiles,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Writer::kVtk, Writer::kUnvStep,
                                                              Writer::kGraphics)),
                         [](const ::testing::TestParamInfo<ResultFiles::ParamType>& p) {
                           return std::string(std::get<0>(p.param).name) + "_" +
                                  kWriterNames[static_cast<int>(std::get<1>(p.param))];
                         });

}  // namespace
