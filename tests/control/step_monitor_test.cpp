#include "control/step_monitor.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/node_rows.h"
#include "common/records.h"

using namespace zirf;

namespace {

constexpr int kList = 56;

struct Listing {
  std::ostringstream out;
  Listing() { attach_output(kList, out); }
  ~Listing() { close_chan(kList); }
};

TEST(Prestab, PrintsTheValuesOfEachFormulation) {
  reset_records();
  const double P[] = {1, 2, 3, 4, -5, 6, 7, 8};
  struct Case {
    int netip, ngaus, idprit;
    double penalt;
    const char* expect;
  };
  const Case cases[] = {
      {2, 3, 4, 1e4,
       "    ELEMENT     PRESSURE  \n"
       "         1  0.10000D+01  0.20000D+01  0.30000D+01  0.40000D+01\n"
       "         2 -0.50000D+01  0.60000D+01  0.70000D+01  0.80000D+01\n"},
      {2, 2, 4, 1e4,
       "    ELEMENT     PRESSURE  \n"
       "         1  0.10000D+01\n"
       "         2 -0.50000D+01\n"},
      {3, 2, 4, 0.5,
       "    ELEMENT     PRESSURE  \n"
       "         1  0.10000D+01\n"
       "         2 -0.50000D+01\n"},
      {2, 3, 4, 0.0, ""},
      {7, 2, 4, 1.0, "    ELEMENT     PRESSURE  \n"},
  };
  for (const auto& c : cases) {
    Listing l;
    PRESTAB(P, 2, c.netip, kList, c.ngaus, c.idprit, c.penalt);
    EXPECT_EQ(l.out.str(), c.expect) << c.netip << " " << c.ngaus << " " << c.penalt;
  }
}

TEST(Prestab, SilentUnderPrescribedMotionAndHeadingOnlyWithoutElements) {
  reset_records();
  const double P[] = {1};
  {
    Listing l;
    PRESTAB(P, 0, 3, kList, 2, 1, 1e6);
    EXPECT_EQ(l.out.str(), "    ELEMENT     PRESSURE  \n");
  }
  MOVBND.MOTCODE = 2;
  Listing l;
  PRESTAB(P, 1, 3, kList, 2, 1, 1e6);
  EXPECT_EQ(l.out.str(), "");
}

// One unit-square traction surface, nodes 1-4, and two nodes more for pressures.
struct MonitorModel {
  std::vector<double> cord = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 5, 5, 5, 6, 6, 6};
  std::vector<int32_t> ngpsil = {1, 1, 2, 3, 4, 0, 0, 0};
  std::vector<double> tabf = {0, 0, 10, 2};  // function 1: f = 0.2 t
  std::vector<int32_t> itfmax = {2};
  std::vector<double> gnode = std::vector<double>(6 * 22, 0.0);
  std::vector<int32_t> ntabf = {5};
  std::ostringstream ch777;
  // "vFAI.txt" is written in the working folder: one of its own per test
  // process, since the tests of this file run side by side.
  std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("zirf_stepmon_" + std::to_string(::getpid()) + "_" + std::to_string(++models));
  static inline int models = 0;
  MonitorModel() {
    reset_records();
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    attach_output(777, ch777);
    std::remove("vFAI.txt");
  }
  ~MonitorModel() {
    close_chan(777);
    close_chan(142);
    std::filesystem::current_path(home);
    std::filesystem::remove_all(folder);
  }
  double T0 = 0.0;  // the clock's start: a restart's
  void run(int kor, int ntabft = 1, int maxsil = 1) {
    STEPMON(tabf.data(), itfmax.data(), ntabft, kList, gnode.data(), 6, kor, ngpsil.data(),
            cord.data(), maxsil, ntabf.data(), T0);
  }
};

bool file_exists(const char* name) { return std::ifstream(name).good(); }

TEST(Stepmon, WritesTheIndexAtTheLastStepOfTheFirstPeriod) {
  MonitorModel m;
  CURVAL(m.gnode.data(), 4, 5) = -10.0;
  CURVAL(m.gnode.data(), 4, 6) = 3.0;
  m.run(1);
  EXPECT_EQ(PVTAB.PMAX1, 10.0);
  m.run(3);  // not the last step: nothing
  EXPECT_EQ(m.ch777.str(), "");
  EXPECT_FALSE(file_exists("vFAI.txt"));
  // DP = 25 - 5 = 20 = 2 PMAX1, so the curve is the line A x with A = PMAX1 / F1
  // = 10 / 0.2 = 50 and its mean over [0, 4000] is 100000.
  PREVVAL(m.gnode.data(), 4, 6) = -5.0;
  CURVAL(m.gnode.data(), 4, 6) = 25.0;
  m.run(5);
  close_chan(142);
  EXPECT_EQ(m.ch777.str(),
            "  0.20000E+00  0.10000E+01  0.10000E+01\n"
            "  0.20000E+00  0.10000E+01\n"
            "  0.10000E+02  0.20000E+02  0.10000E+06\n");
  std::ifstream in("vFAI.txt");
  double index = 0.0;
  ASSERT_TRUE(in >> index);
  EXPECT_NEAR(index, 1.0 - 100000.0 / 133320.0, 1e-9);
}

// Function 1 read at 1.0 and at the step count as the prescribed values read
// it: a time on a point of its table takes that point's value (not the value
// an interval's strict interior would leave, 0 or the other time's), and a
// time past its last point takes the last value. A restart's clock starts at
// its initial state's time T0: the loads of its own steps, at T0 + 1.0 and
// T0 + the step count.
TEST(Stepmon, FunctionValuesOnTablePointsAndPastTheEnd) {
  struct Case {
    const char* name;
    std::vector<double> tabf;
    double T0;
    const char* first_line;
  } cases[] = {
      {"both times on points",
       {0, 0, 1, 0.5, 5, 2.5},
       0.0,
       "  0.50000E+00  0.25000E+01  0.10000E+01\n"},
      {"the step count past the end",
       {0, 0, 1, 0.5, 4, 2},
       0.0,
       "  0.50000E+00  0.20000E+01  0.10000E+01\n"},
      {"a restart at 2.0", {0, 0, 10, 2}, 2.0, "  0.60000E+00  0.14000E+01  0.10000E+01\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream con;
    set_console(&con);
    MonitorModel m;
    m.tabf = c.tabf;
    m.itfmax[0] = static_cast<int32_t>(c.tabf.size() / 2);
    m.T0 = c.T0;
    m.run(1);
    m.run(5);
    close_chan(142);
    set_console(nullptr);
    const std::string table = m.ch777.str();
    EXPECT_EQ(table.substr(0, table.find('\n') + 1), c.first_line);
    EXPECT_EQ(con.str().find("UNDEFINED"), std::string::npos) << con.str();
  }
}

TEST(Stepmon, OneStepRunOnlyRecordsAndNoFunctionDoesNothing) {
  MonitorModel m;
  m.ntabf[0] = 1;
  CURVAL(m.gnode.data(), 4, 2) = 4.0;
  m.run(1);
  EXPECT_EQ(PVTAB.PMAX1, 4.0);
  EXPECT_EQ(m.ch777.str(), "");
  EXPECT_FALSE(file_exists("vFAI.txt"));

  MonitorModel none;
  CURVAL(none.gnode.data(), 4, 2) = 4.0;
  none.run(1, 0);
  none.run(5, 0);
  EXPECT_EQ(PVTAB.PMAX1, 0.0);
  EXPECT_EQ(none.ch777.str(), "");
  EXPECT_FALSE(file_exists("vFAI.txt"));
}

// No traction surface (area 0), a function with the same value at both
// sample times (F1 = F2) or a zero value: the curve's coefficients have a
// zero divisor. The mean and the index are written as 0, and the console says
// once that the index means nothing for the model, and which of the causes it is.
TEST(Stepmon, ZeroDivisorWritesZeroAndSaysWhySoOnce) {
  struct Case {
    const char* name;
    int maxsil;
    std::vector<double> tabf;
    const char* mean_line;
    const char* cause;
    double T0 = 0.0;
  } cases[] = {
      {"no surface",
       0,
       {0, 0, 10, 2},
       "  0.10000E+02  0.20000E+02  0.00000E+00\n",
       " NO FACE CARRIES A SURFACE LOAD: THE LOADED AREA IS 0\n"},
      {"constant function",
       1,
       {0, 3, 10, 3},
       "  0.10000E+02  0.20000E+02  0.00000E+00\n",
       " LOADED AREA  1.00000E+00; TIME FUNCTION 1 IS  3.00000E+00 AT 1.0 AND  3.00000E+00 AT 5.0 "
       "(THE STEP COUNT OF PERIOD 1): THE INDEX NEEDS TWO DIFFERENT VALUES, NEITHER 0\n"},
      {"zero at the last step",
       1,
       {0, 1, 10, -1},
       "  0.10000E+02  0.20000E+02  0.00000E+00\n",
       " LOADED AREA  1.00000E+00; TIME FUNCTION 1 IS  8.00000E-01 AT 1.0 AND  0.00000E+00 AT 5.0 "
       "(THE STEP COUNT OF PERIOD 1): THE INDEX NEEDS TWO DIFFERENT VALUES, NEITHER 0\n"},
      {"a restart's constant function",
       1,
       {0, 3, 10, 3},
       "  0.10000E+02  0.20000E+02  0.00000E+00\n",
       " LOADED AREA  1.00000E+00; TIME FUNCTION 1 IS  3.00000E+00 AT  3.00000E+00 AND  "
       "3.00000E+00 AT  7.00000E+00 (THE RESTART'S TIME PLUS 1 AND PLUS THE STEP COUNT OF PERIOD "
       "1): THE INDEX NEEDS TWO DIFFERENT VALUES, NEITHER 0\n",
       2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream con;
    set_console(&con);
    MonitorModel m;
    m.tabf = c.tabf;
    m.T0 = c.T0;
    CURVAL(m.gnode.data(), 4, 5) = -10.0;
    m.run(1, 1, c.maxsil);
    PREVVAL(m.gnode.data(), 4, 6) = -5.0;
    CURVAL(m.gnode.data(), 4, 6) = 25.0;
    m.run(5, 1, c.maxsil);
    close_chan(142);
    set_console(nullptr);
    const std::string table = m.ch777.str();
    EXPECT_EQ(table.find("NaN"), std::string::npos) << table;
    EXPECT_EQ(table.find("Inf"), std::string::npos) << table;
    EXPECT_NE(table.find(c.mean_line), std::string::npos) << table;
    std::ifstream in("vFAI.txt");
    std::string index;
    ASSERT_TRUE(in >> index);
    EXPECT_EQ(std::stod(index), 0.0) << index;
    const std::string said = " THE MONITORED PRESSURE INDEX IS UNDEFINED FOR THIS MODEL";
    EXPECT_EQ(con.str().find(said), con.str().rfind(said)) << con.str();
    EXPECT_NE(con.str().find(said), std::string::npos) << con.str();
    EXPECT_NE(con.str().find(c.cause), std::string::npos) << con.str();
  }
}

TEST(Stepmon, TriangularFaceCountsItsOwnArea) {
  MonitorModel m;
  m.ngpsil = {1, 1, 2, 3, 0, 0, 0, 0};
  m.run(5);
  EXPECT_EQ(m.ch777.str().substr(0, 40), "  0.20000E+00  0.10000E+01  0.50000E+00\n");
}

}  // namespace
