/*
 * Supplies reference profiles, initial values, mesh motion and equation numbering for a line of
 * nodes. Both initialisers go through set_profile, which writes the solution vector and the node
 * values together so that they agree. That step reads equation numbers from ID, so any renumbering
 * has to come before it.
 */
#include "outside/tools/burgers_1d.h"

#include <cmath>
#include <numeric>
#include <vector>

#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "outside/tools/tool_outputs.h"
#include "tools/tool_checks.h"

namespace zirf {

namespace {

constexpr double kPi = 3.141592653589793;

template <typename Profile>
void set_profile(double* U, const int32_t* ID, int NP, const double* CORD, double* GNODE,
                 Profile f) {
  for (int n = 1; n <= NP; ++n) {
    const int e = IDROW(ID, 1, n);
    // A node without an equation has no slot in U, and its node value is left as it is.
    if (e <= 0) continue;
    const double v = f(XYZ(CORD, 1, n));
    U[e - 1] = v;
    CURVAL(GNODE, 1, n) = v;
  }
}

}  // namespace

double EXACTAD(double x, double t) { return std::sin(2.0 * (x - t)) * std::exp(-4.0 * t); }

double EXACTBURG(double x, double t) {
  // At t = 0 both exponentials are 1 and the result is the profile INITBURG sets.
  const double e4 = std::exp(-39.47841760435743 * t);
  const double e1 = std::exp(-9.869604401089358 * t);
  return 2.0 * kPi * (e4 * std::sin(2.0 * kPi * x) + 0.25 * e1 * std::sin(kPi * x)) /
         (1.0 + 0.5 * e4 * std::cos(2.0 * kPi * x) + 0.25 * e1 * std::cos(kPi * x));
}

void INITBURG(double* U, const int32_t* ID, int NP, const double* CORD, double* GNODE) {
  set_profile(U, ID, NP, CORD, GNODE, [](double x) {
    return 2.0 * kPi * (std::sin(2.0 * kPi * x) + 0.25 * std::sin(kPi * x)) /
           (1.0 + 0.5 * std::cos(2.0 * kPi * x) + 0.25 * std::cos(kPi * x));
  });
}

void INITSTEP(double* U, const int32_t* ID, int NP, const double* CORD, double* GNODE) {
  set_profile(U, ID, NP, CORD, GNODE, [](double x) { return x <= 0.28 ? 1.0 : 0.0; });
}

void MOVE1D(int NP, double* CORD, double DT, int KSTEP, double* VMESH, double A, int NB) {
  if (NP - NB <= NB) return;
  // The negated test also refuses a NaN time step.
  if (!(DT > 0.0)) tool_refuse("MOVE1D", "time step " + tool_value(DT) + " is not positive");
  // A = 2 gives 0.03 per step. One call for each step carries the nodes out over steps 1 to 50 and
  // back by step 100.
  double d = 0.75 * A / 50.0;
  if (KSTEP > 50) d = -d;
  for (int n = NB + 1; n <= NP - NB; ++n) {
    XYZ(CORD, 1, n) += d;
    XYZ(VMESH, 1, n) = d / DT;
  }
}

void PRT1D(const double* CORD, const double* GNODE, int NP, int IUNIT) {
  for (int n = 1; n <= NP; n += 3)
    fwrite(IUNIT, "(1P,3E13.5)", {XYZ(CORD, 1, n), CURVAL(GNODE, 1, n)});
}

void NUMSORT(int32_t* ID, const double* SAVED, int NP, int K, double* CORD) {
  if (K < 1 || K > 3) tool_refuse("NUMSORT", "kind " + std::to_string(K) + " is not 1, 2 or 3");
  if (NP < 1) return;
  std::vector<double> value(NP);
  std::vector<int> tag(NP);
  for (int n = 1; n <= NP; ++n) value[n - 1] = XYZ(CORD, K, n);
  std::iota(tag.begin(), tag.end(), 1);
  // The exchange sort fixes which of two equal coordinates is numbered first;
  // a line of nodes is short, so its quadratic cost does not matter.
  for (int j = 0; j < NP - 1; ++j)
    for (int m = j + 1; m < NP; ++m)
      if (value[j] < value[m]) {
        // Value and tag are swapped together, so tag[j] still names the node that owns value[j].
        std::swap(value[j], value[m]);
        std::swap(tag[j], tag[m]);
      }
  int next = 0;
  for (int j = 0; j < NP; ++j) {
    int32_t& e = IDROW(ID, K, tag[j]);
    // For nodes at 0, 0.5 and 1 where the last has no equation, node 2 gets number 1 and node 1
    // gets 2.
    if (e != 0) e = ++next;
  }
  // CORD is overwritten last because the sort keys came from its old values.
  for (int n = 1; n <= NP; ++n) XYZ(CORD, K, n) = XYZ(SAVED, K, n);
}

void NUM1D(int32_t* ICODE, int NP, int& NEQ) {
  NEQ = 0;
  if (NP < 1) return;
  for (int n = 0; n < NP; ++n) {
    ICODE[3 * n] = 0;
    ICODE[3 * n + 1] = 1;
    ICODE[3 * n + 2] = 1;
  }
  ICODE[3 * (NP - 1)] = 1;
  // Codes turn into equation numbers in place: 0 takes the next number and 1 becomes 0. NP = 4
  // numbers the first three nodes 1, 2, 3 and returns NEQ = 3.
  for (int i = 0; i < 3 * NP; ++i) ICODE[i] = ICODE[i] == 0 ? ++NEQ : 0;
}

}  // namespace zirf
