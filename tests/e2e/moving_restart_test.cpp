// A restart (restart card INITST 1: the time and temperatures of
// "INITIAL.UNV") of a run whose motion code moves its mesh or its walls goes
// on as the uninterrupted run: the motion is taken up at the state's time,
// the mesh where the law puts it then. The judge is the run itself: N steps
// against N/2 steps and a restart from the step file of the N/2-th, written
// out as a user does, and every file of both read back as a post-processor
// reads it.
//
// The state holds the temperatures alone and a restart's flow starts from
// rest, so the decks carry no memory in their velocities: either transient
// steps of a fluid of density 1e-9 (inertia 1e-9 of the viscous terms; the
// heat capacity DENS x SPECH of 1 keeps the temperatures' memory, which the
// restart reads), or steady steps in which the mesh velocity convects the
// flow (density 1).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fluid_hex/hex_deck.h"
#include "fluid_planar/planar_deck.h"
#include "support/case_name.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf::testsupport;
using zirf::planar_test::on_line;
using zirf::planar_test::PlanarDeck;

namespace {

struct Case {
  const char* name;
  int MOTCODE;
  int IALE;
  int N;                   // nodes per element
  bool steady;             // steady steps, density 1; else transient, density 1e-9
  int steps;               // of the uninterrupted run, DT 1
  bool tabulated = false;  // code 1 with tabulated inflow (ITABV 1)
};

// Code 5 reads its wall law's constants from the working folder.
const std::pair<std::string, std::string> kWallConstants{"CONST.TXT", "1.0\n2.0\n3.0\n4.0\n"};

// The unit square in 3 x 2 nine-node (mixed) or 6 x 4 four-node (penalty)
// rows, 7 nodes along
// x: u = 0 on x = 0; v = 0 on y = 0 but at the corner (0, 0), so that the
// first node with both velocities held, which sizes code 11's groups, is the
// end (1, y) of every row; the wall x = 1 slides at v = 0.1 (codes 5 and 11
// give it the velocities of their laws); the top y = 1 is open. T = 0 on
// y = 0, 1 on x = 1, conductivity 0.05. Code 3 holds the top row instead
// (its inflow lines end the node list) and opens x = 1; code 1 with
// tabulated inflow holds v at node 1 and at node NP - 1, which it drives.
PlanarDeck deck(const Case& c, int steps, int INITST) {
  PlanarDeck d;
  d.heading = std::string("RESTART OF ") + c.name;
  d.N = c.N;
  d.NX = c.N == 9 ? 3 : 6, d.NY = c.N == 9 ? 2 : 4;
  if (c.N == 4) d.IPENAL = 1, d.PENALT = 1.0E6;
  const double rho = c.steady ? 1.0 : 1.0E-9;
  d.INDFL = 0, d.CONDUC = 0.05, d.DENS = rho, d.SPECH = 1.0 / rho, d.AMI = 0.1;
  d.NSTAC = c.steady ? 1 : 0, d.IALE = c.IALE, d.MOTCODE = c.MOTCODE, d.INITST = INITST;
  // The iterations end at round-off: EPSTA not 0 lets EPSTR stand below 1e-10.
  d.EPSTA = 1.0, d.EPSTR = 1.0E-16, d.MAXIT = 40;
  d.periods = {{steps, 1.0}};
  const std::string blank_b = "    0\n";
  switch (c.MOTCODE) {
    case 1:  // T = 8, V = 0.5, both coordinates; or NCOLN 1 tabulated (ITABV 1)
      d.motion_cards = real10(8.0) + real10(0.5) + std::string(50, ' ') + "    0\n" +
                       (c.tabulated ? "    1" + std::string(65, ' ') + "    1\n" : blank_b);
      break;
    case 2:  // NCOLN 6, growth D nu = 0.01
      d.motion_cards = real10(8.0) + "\n" + int_field(6, 5) + "    0" + real10(0.0) + real10(0.0) +
                       real10(0.01 * rho / d.AMI) + "\n";
      break;
    case 3:  // T = 8, NBIN 3, amplitudes 0.1 and 0.05, phases 0 and 90
      d.motion_cards = real10(8.0) + "    0\n" + real10(0.0) + real10(0.0) + real10(0.0) +
                       "    3\n" + real10(0.1) + real10(0.05) + real10(0.0) + real10(90.0) + "\n";
      break;
    case 4:
      d.motion_cards = "\n" + blank_b;
      break;
    case 5:  // T = 8, V = 0.5, wall at 1, no arcs: the channel scales about the origin
      d.motion_cards = real10(8.0) + real10(0.5) + real10(1.0) + real10(0.1) + "\n" + blank_b;
      break;
  }
  d.build();
  auto left = [](double x, double) { return on_line(x, 0); };
  auto bottom = [](double x, double y) { return on_line(y, 0) && x > 0.1; };
  auto right = [](double x, double) { return on_line(x, 1); };
  auto top = [](double, double y) { return on_line(y, 1); };
  d.fix(1, left);
  d.fix(2, bottom);
  d.fix(5, [](double, double y) { return on_line(y, 0); });
  if (c.MOTCODE == 3) {
    d.fix(1, top);
    d.fix(2, top);
    d.fix(5, top, [](double, double) { return 1.0; });
  } else {
    d.fix(1, right);
    d.fix(2, right, [](double, double) { return 0.1; });
    d.fix(5, right, [](double, double) { return 1.0; });
  }
  if (c.tabulated) {
    d.nodes[0].codes[1] = 1;
    d.nodes[d.NP() - 2].codes[1] = 1;
  }
  return d;
}

// The initial-state file of a step file's temperatures at time t0, the run
// having made STEPS steps by then.
std::string initial_state(const VtkPointData& v, double t0, int steps) {
  std::string text = printf_text("%.17g %d\n", t0, steps);
  for (int n = 1; n <= v.np; ++n) text += printf_text("%10d\n%.17g\n", n, v.temperature()[n - 1]);
  return text;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::string step_file(int k) { return printf_text("ZIRF%04d.vtk", k); }

// The stream-function datasets of a graphics file, in step order.
std::vector<UnvDataset> stream_datasets(const std::string& text) {
  std::vector<UnvDataset> out;
  for (UnvDataset& d : unv_datasets(text))
    if (d.number == 55) out.push_back(std::move(d));
  return out;
}

// The step files write values with eight decimals, and the restart's
// temperatures come from them: the restart agrees to one unit of the last
// (1e-8 measured, every case; none differs by two).
constexpr double kValueDigits = 1.5E-8;

// A run of N steps, one of N / 2 and the restart from the state of that
// one's last step (its time from the monitor line, its temperatures from its
// step file, as a user writes them out), each ending with status 0. DECK
// gives the text of a deck of so many steps, with INITST.
struct Runs {
  ProgramRun whole, half, rest;
};

template <class Deck>
void run_with_restart(int N, const Deck& deck,
                      std::vector<std::pair<std::string, std::string>> files, Runs& r) {
  const int H = N / 2;
  r.whole = run_program("restart_whole", deck(N, 0), files);
  ASSERT_EQ(r.whole.status, 0) << r.whole.console();
  r.half = run_program("restart_half", deck(H, 0), files);
  ASSERT_EQ(r.half.status, 0) << r.half.console();
  const std::vector<std::string> half98 = lines(r.half.read("fort.98"));
  ASSERT_EQ(half98.size(), static_cast<size_t>(H));
  const double t0 = result_value(half98.back().substr(0, 13));
  files.push_back({"INITIAL.UNV", initial_state(read_vtk(r.half.read(step_file(H))), t0, H)});
  r.rest = run_program("restart_rest", deck(N - H, 1), files);
  ASSERT_EQ(r.rest.status, 0) << r.rest.console();
}

// The restart's step files and monitor lines are those of the uninterrupted
// run's steps past H: the points (the law's positions at the same time, to
// the bit), every array of point data, and each step's line of fort.98, its
// time first. MOVED and FLOW receive the largest move of a point from the
// first step's place and the largest velocity, which show that the
// agreement holds something.
void expect_second_half(const Runs& r, int N, int H, double& moved, double& flow) {
  moved = flow = 0.0;
  const std::vector<double> x1 = read_vtk_points(r.whole.read(step_file(1)));
  for (int k = 1; k <= N - H; ++k) {
    SCOPED_TRACE("restart step " + std::to_string(k));
    const std::string a = r.whole.read(step_file(H + k)), b = r.rest.read(step_file(k));
    const std::vector<double> xa = read_vtk_points(a), xb = read_vtk_points(b);
    ASSERT_EQ(xa.size(), xb.size());
    ASSERT_EQ(xa.size(), x1.size());
    ASSERT_FALSE(xa.empty());
    for (size_t i = 0; i < xa.size(); ++i) {
      EXPECT_EQ(xb[i], xa[i]) << "point coordinate " << i;
      moved = std::max(moved, std::abs(xa[i] - x1[i]));
    }
    const VtkPointData va = read_vtk(a), vb = read_vtk(b);
    ASSERT_EQ(va.arrays.size(), vb.arrays.size());
    for (const auto& [name, values] : va.arrays) {
      ASSERT_EQ(vb[name].size(), values.size()) << name;
      for (size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(vb[name][i], values[i], kValueDigits) << name << " " << i;
    }
    for (double u : va.velocity()) flow = std::max(flow, std::abs(u));
  }
  const std::vector<std::string> w98 = lines(r.whole.read("fort.98")),
                                 r98 = lines(r.rest.read("fort.98"));
  ASSERT_EQ(w98.size(), static_cast<size_t>(N));
  ASSERT_EQ(r98.size(), static_cast<size_t>(N - H));
  for (int k = 1; k <= N - H; ++k) EXPECT_EQ(r98[k - 1], w98[H + k - 1]) << k;
}

class MovingRestart : public ::testing::TestWithParam<Case> {};

TEST_P(MovingRestart, GoesOnAsTheUninterruptedRun) {
  const Case& c = GetParam();
  const int N = c.steps, H = N / 2;
  std::vector<std::pair<std::string, std::string>> files;
  if (c.MOTCODE == 5) files.push_back(kWallConstants);
  Runs r;
  ASSERT_NO_FATAL_FAILURE(run_with_restart(
      N, [&](int steps, int INITST) { return deck(c, steps, INITST).text(); }, files, r));
  const ProgramRun &whole = r.whole, &rest = r.rest;
  double moved = 0.0, flow = 0.0;
  ASSERT_NO_FATAL_FAILURE(expect_second_half(r, N, H, moved, flow));
  // The flow moves, and the mesh moves where the code moves it.
  EXPECT_GT(flow, 1.0E-3);
  const bool moves =
      c.MOTCODE == 2 || c.MOTCODE == 5 || c.MOTCODE == 11 || (c.MOTCODE == 1 && !c.tabulated);
  EXPECT_EQ(moved > 1.0E-3, moves) << moved;

  // The stream function of each step in the graphics file: the time and the
  // values (six digits) of the uninterrupted run's steps.
  const std::vector<UnvDataset> ws = stream_datasets(whole.read("zirf.unv"));
  const std::vector<UnvDataset> rs = stream_datasets(rest.read("zirf.unv"));
  ASSERT_EQ(ws.size(), static_cast<size_t>(N));
  ASSERT_EQ(rs.size(), static_cast<size_t>(N - H));
  for (int k = 1; k <= N - H; ++k) {
    const std::vector<std::string>& a = ws[H + k - 1].lines;
    const std::vector<std::string>& b = rs[k - 1].lines;
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 8u);
    EXPECT_EQ(b[7], a[7]) << "time of step " << k;
    for (size_t i = 9; i < a.size(); i += 2) {
      const double va = result_value(a[i]), vb = result_value(b[i]);
      EXPECT_NEAR(vb, va, 2e-5 * std::abs(va) + 1e-12) << "stream function, step " << k;
    }
  }

  // The listing's last tables (six digits) and the closing line, which gives
  // the time of the uninterrupted run's last step.
  const std::string wl = whole.read("zirf.lst"), rl = rest.read("zirf.lst");
  for (const int kind : {1, 2, 4, 5}) {
    const std::vector<double> a = listing_nodal_values(wl, kind, deck(c, N, 0).NP());
    const std::vector<double> b = listing_nodal_values(rl, kind, deck(c, N, 0).NP());
    ASSERT_EQ(a.size(), b.size()) << kind;
    ASSERT_FALSE(a.empty()) << kind;
    for (size_t i = 0; i < a.size(); ++i)
      EXPECT_NEAR(b[i], a[i], 2e-5 * std::abs(a[i]) + 1e-12)
          << "kind " << kind << " node " << i + 1;
  }
  const std::string wend = last_line(whole.console());
  const size_t at = wend.find("(TIME ");
  ASSERT_NE(at, std::string::npos) << wend;
  const std::string closing = " THE RUN ENDED AT STEP " + std::to_string(N - H) + " OF PERIOD 1 " +
                              wend.substr(at, wend.find(')', at) + 1 - at) +
                              ": THE LAST STEP WAS REACHED. EXIT STATUS 0";
  EXPECT_EQ(last_line(rest.console()), closing);
  EXPECT_EQ(last_line(rl), closing);
}

// In 3D every non-zero motion code scales the mesh about the origin by a
// law of the time (period 8, V 0.5), taken on the restart's clock. A channel
// of 4 x 2 x 1 eight-node hexahedra (penalty form) under IALE 1, held at its
// inlet x = 0 and its walls y = 0 (which the law moves) and y = 0.5 (which
// slides at u = 0.1, T = 1), open at x = 1, T = 0 on y = 0; the transient
// fluid of density 1e-9 of the planar cases.
TEST(MovingRestart3D, ScalingGoesOnAsTheUninterruptedRun) {
  auto deck = [](int steps, int INITST) {
    zirf::hextest::HexDeck d;
    d.NX = 4, d.NY = 2, d.NZ = 1;
    d.LX = 1.0, d.LY = 0.5, d.LZ = 0.25;
    d.INDFL = 0, d.IALE = 1, d.NSTAC = 0;
    d.DENS = 1.0E-9, d.SPECH = 1.0E9, d.CONDUC = 0.05, d.AMI = 0.1;
    d.INITST = INITST;
    d.MOTCODE = 1, d.motion_cards = real10(8.0) + real10(0.5) + "\n    0\n";
    d.periods = {{steps, 1.0}};
    d.EPSTR = 1.0E-10;
    d.codes = [&d](int i, int j, int) {
      const int held = j == 0 || j == d.NY || i == 0 ? 1 : 0;
      return std::array<int, 5>{held, held, 1, 0, j == 0 || j == d.NY ? 1 : 0};
    };
    d.functions.push_back({{0.0, 1.0}, {1000.0, 1.0}});
    for (int i = 0; i <= d.NX; ++i)
      for (int k = 0; k <= d.NZ; ++k) {
        d.prescribed.push_back({d.node(i, d.NY, k), 1, 1, 0.1});
        d.prescribed.push_back({d.node(i, d.NY, k), 5, 1, 1.0});
      }
    return d.text();
  };
  Runs r;
  ASSERT_NO_FATAL_FAILURE(run_with_restart(8, deck, {}, r));
  double moved = 0.0, flow = 0.0;
  ASSERT_NO_FATAL_FAILURE(expect_second_half(r, 8, 4, moved, flow));
  EXPECT_GT(flow, 1.0E-3);
  EXPECT_GT(moved, 1.0E-3);
}

// Code 11 counts the steps of its cycles from the run's start, and its
// wall's speed is the ramp over the step's DT. A run of 4 steps of DT 1 and
// 4 of 0.5 against its first 6 steps and a restart at t0 = 5 with two steps
// of 0.5: the restart takes up the law at the count its file gives (6), and
// its steps are the run's last two. Counted as t0 over the restart's DT it
// went on from step 10 of its cycles, its points 0.08 off.
TEST(MovingRestart, CyclicWallGoesOnAcrossAChangeOfStep) {
  const Case c{"cyclic wall across a change of step", 11, 1, 9, false, 8};
  auto deck_of = [&c](std::vector<std::pair<int, double>> periods, int INITST) {
    PlanarDeck d = deck(c, 1, INITST);
    d.periods = std::move(periods);
    return d.text();
  };
  Runs r;
  r.whole = run_program("restart_whole", deck_of({{4, 1.0}, {4, 0.5}}, 0));
  ASSERT_EQ(r.whole.status, 0) << r.whole.console();
  r.half = run_program("restart_half", deck_of({{4, 1.0}, {2, 0.5}}, 0));
  ASSERT_EQ(r.half.status, 0) << r.half.console();
  const std::vector<std::string> half98 = lines(r.half.read("fort.98"));
  ASSERT_EQ(half98.size(), 6u);
  const double t0 = result_value(half98.back().substr(0, 13));
  ASSERT_EQ(t0, 5.0);
  r.rest =
      run_program("restart_rest", deck_of({{2, 0.5}}, 1),
                  {{"INITIAL.UNV", initial_state(read_vtk(r.half.read(step_file(6))), t0, 6)}});
  ASSERT_EQ(r.rest.status, 0) << r.rest.console();
  double moved = 0.0, flow = 0.0;
  ASSERT_NO_FATAL_FAILURE(expect_second_half(r, 8, 6, moved, flow));
  EXPECT_GT(flow, 1.0E-3);
  EXPECT_GT(moved, 1.0E-3);
}

// Code 11 counts the steps of its cycles from the run's start: the time of
// a state past the start does not give the count once a run has changed its
// step, so a file that gives the time alone, or a count below 0, is refused
// at input on the console and in the listing, naming the file's line, the
// time and what the count serves; no step is run. A state at t0 = 0 has
// made no step and needs none.
TEST(MovingRestartRefusal, CyclicWallTakesUpTheCountTheFileGives) {
  const Case c{"cyclic wall", 11, 1, 9, false, 4};
  struct Refused {
    const char* line1;
    const char* said;
  };
  const std::string no_count =
      " gives no step count after its time; motion code 11 counts the steps of its cycles from "
      "there and would not know where its wall is: line 1 gives t0 and then the steps the run "
      "that wrote the state had made by t0 (";
  for (const auto& [line1, said] :
       {Refused{"4.5", "INPUT ERROR in file INITIAL.UNV, line 1: the initial state at t0 = 4.5"},
        Refused{"5", "INPUT ERROR in file INITIAL.UNV, line 1: the initial state at t0 = 5"},
        Refused{"-2", "INPUT ERROR in file INITIAL.UNV, line 1: the initial state at t0 = -2"},
        Refused{"5 -1",
                "INPUT ERROR in file INITIAL.UNV, line 1: the step count of the initial state = "
                "-1 is outside 0..1000000000"},
        Refused{"5 6.5",
                "READ ERROR in file INITIAL.UNV, line 1: item 2 ('6.5') cannot be read as an "
                "integer"}}) {
    SCOPED_TRACE(line1);
    const PlanarDeck d = deck(c, 4, 1);
    std::string state = std::string(line1) + "\n";
    for (int n = 1; n <= d.NP(); ++n) state += printf_text("%10d\n0.0\n", n);
    const ProgramRun r = run_program("restart_refused", d.text(), {{"INITIAL.UNV", state}});
    EXPECT_EQ(r.status, 2) << r.console();
    const bool counted = std::string(said).find("the initial state at") != std::string::npos;
    for (const std::string& text : {r.console(), r.read("zirf.lst")}) {
      EXPECT_NE(text.find(std::string(" *** ") + said), std::string::npos) << text;
      if (counted) {
        EXPECT_NE(text.find(no_count), std::string::npos) << text;
      }
    }
    EXPECT_FALSE(std::filesystem::exists(r.dir / step_file(1)));
  }
  const PlanarDeck d = deck(c, 4, 1);
  std::string state = "0\n";
  for (int n = 1; n <= d.NP(); ++n) state += printf_text("%10d\n0.0\n", n);
  const ProgramRun r = run_program("restart_at_start", d.text(), {{"INITIAL.UNV", state}});
  EXPECT_EQ(r.status, 0) << r.console();
}

// An initial-state file at t0 = 0 gives the initial temperatures of a run
// that starts as a fresh one: code 2 solves its first step steady and sets
// its clock back at the second (fort.98: 1, 0, 1, 2), as without the file.
// The steady first step leaves no trace of the initial values, so the twin
// is the run without the file: the file of the values that run starts from
// (the held temperatures, 0 elsewhere) and one of other free values give its
// mesh to the bit, its clock, and its values to the step files' last digit.
// Taken as a restart, the file gave every step in time on a clock 1, 2, 3, 4.
TEST(MovingRestart, AFileAtTheStartGivesTheInitialValuesOfAFreshRun) {
  const Case c{"growing columns from a file at t = 0", 2, 2, 9, false, 4};
  const PlanarDeck d = deck(c, 4, 1);
  std::vector<double> held(d.NP(), 0.0);
  for (const auto& p : d.prescribed)
    if (p.kind == 5) held[p.node - 1] = p.value;
  auto file_of = [&](double free_value) {
    std::string text = "0.0\n";
    for (int n = 1; n <= d.NP(); ++n)
      text +=
          printf_text("%10d\n%.17g\n", n, d.nodes[n - 1].codes[4] == 1 ? held[n - 1] : free_value);
    return text;
  };
  const ProgramRun fresh = run_program("start_fresh", deck(c, 4, 0).text());
  ASSERT_EQ(fresh.status, 0) << fresh.console();
  const std::vector<std::string> f98 = lines(fresh.read("fort.98"));
  ASSERT_EQ(f98.size(), 4u);
  const double times[] = {1.0, 0.0, 1.0, 2.0};
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(result_value(f98[k - 1].substr(0, 13)), times[k - 1]);
  for (const double free_value : {0.0, 0.5}) {
    SCOPED_TRACE("free temperatures of the file " + std::to_string(free_value));
    const ProgramRun r =
        run_program("start_from_file", d.text(), {{"INITIAL.UNV", file_of(free_value)}});
    ASSERT_EQ(r.status, 0) << r.console();
    const std::vector<std::string> r98 = lines(r.read("fort.98"));
    ASSERT_EQ(r98.size(), 4u);
    for (int k = 1; k <= 4; ++k) {
      SCOPED_TRACE("step " + std::to_string(k));
      EXPECT_EQ(r98[k - 1].substr(0, 13), f98[k - 1].substr(0, 13));
      const std::string a = fresh.read(step_file(k)), b = r.read(step_file(k));
      EXPECT_EQ(read_vtk_points(b), read_vtk_points(a));
      const VtkPointData va = read_vtk(a), vb = read_vtk(b);
      ASSERT_EQ(va.arrays.size(), vb.arrays.size());
      ASSERT_FALSE(va.temperature().empty());
      for (const auto& [name, values] : va.arrays) {
        ASSERT_EQ(vb[name].size(), values.size()) << name;
        for (size_t i = 0; i < values.size(); ++i)
          EXPECT_NEAR(vb[name][i], values[i], kValueDigits) << name << " " << i;
      }
    }
  }
}

// Codes 11 and 2 count steps (11 its cycle of 100 steps, 2 its steady first
// step and the clock it sets back at the second); codes 1, 3 and 5 are laws
// of the time; 4 moves nothing. Code 11's run of 44 steps takes the restart
// across its turn at phase 20 and to rest past phase 40. The steady cases
// see the mesh velocity, which a memoryless transient flow of so light a
// fluid does not.
INSTANTIATE_TEST_SUITE_P(
    EveryMotionCode, MovingRestart,
    ::testing::Values(Case{"cyclic wall, IALE 1", 11, 1, 9, false, 44},
                      Case{"cyclic wall, IALE 2", 11, 2, 9, false, 44},
                      Case{"cyclic wall, steady, IALE 1, penalty", 11, 1, 4, true, 8},
                      Case{"cyclic wall, steady, IALE 2", 11, 2, 9, true, 8},
                      Case{"growing columns, IALE 1, penalty", 2, 1, 4, false, 8},
                      Case{"growing columns, IALE 2", 2, 2, 9, false, 8},
                      Case{"scaling, IALE 1", 1, 1, 9, false, 8},
                      Case{"scaling, IALE 2", 1, 2, 9, false, 8},
                      Case{"scaling, steady, IALE 1, penalty", 1, 1, 4, true, 8},
                      Case{"tabulated inflow", 1, 0, 9, false, 8, true},
                      Case{"inflow lines", 3, 0, 9, false, 8},
                      Case{"no motion, wall shear code", 4, 0, 9, false, 8},
                      Case{"arc-featured channel without arcs", 5, 1, 9, false, 8}),
    [](const ::testing::TestParamInfo<Case>& i) { return case_name(i.param.name); });

}  // namespace
