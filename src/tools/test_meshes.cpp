/*
 * Writes ready-made meshes as sections of text records: nodes, elements, then potentials or loaded
 * edges. Node numbers are not stored but computed from the loop indices, so the element loops
 * repeat the numbering of the node loops and the two must change together. Each generator leaves
 * through finish, which closes the channel and stops the run, so control does not come back to the
 * caller.
 */
#include "tools/test_meshes.h"

#include <cmath>
#include <random>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/run_stop.h"

namespace zirf {
namespace {

const char* const kNodeRecord = "(I10,5I5,3(1X,E13.5),I5)";

[[noreturn]] void finish(int IUNIT) {
  close_chan(IUNIT);
  stop_run(kStopNormal);
}

}  // namespace

void POTMESH2D(int IUNIT) {
  fline(IUNIT, {"C NODES"});
  double r = 1.0;
  for (int k = 0; k <= 10; ++k) {
    if (k > 0) r += 0.1;
    for (int j = 0; j <= 9; ++j) {
      const double t = j * 0.6283185307179586;
      const int inner = k == 0 ? 1 : 0, surface = k == 0 || k == 10 ? 1 : 0;
      fwrite(IUNIT, kNodeRecord,
             {10 * k + j + 1, 1, 1, 1, 1, inner, r * std::cos(t), r * std::sin(t), 0.0, surface});
    }
  }
  fline(IUNIT, {"C ELEMENTS"});
  for (int k = 0; k <= 9; ++k) {
    const int m = 10 * k;
    for (int j = 1; j <= 9; ++j)
      fwrite(IUNIT, "(6I10)", {m + j, m + j, m + j + 10, m + j + 11, m + j + 1, 1});
    // The tenth element closes the circle. The formula above would give it m + 21 and m + 11 as
    // its far side, one ring too far out; ring 0 gives 10, 20, 11, 1.
    fwrite(IUNIT, "(6I10)", {m + 10, m + 10, m + 20, m + 11, m + 1, 1});
  }
  fline(IUNIT, {"C POTENTIAL"});
  for (int n = 1; n <= 11; ++n) fwrite(IUNIT, "(3I5,E13.5)", {n, 5, 1, static_cast<double>(n)});
  finish(IUNIT);
}

void POTMESH3D(int IUNIT) {
  const double angle[6] = {0.0,
                           0.3141592653589793,
                           0.6283185307179586,
                           0.9424777960769379,
                           1.2566370614359172,
                           1.5707963267948966};
  fline(IUNIT, {"C NODES"});
  double r = 1.0;
  for (int k = 0; k <= 5; ++k) {
    if (k > 0) r += 0.2;
    double z = 0.0;
    for (int l = 0; l <= 5; ++l) {
      if (l > 0) z += 0.2;
      for (int j = 1; j <= 6; ++j) {
        const double t = angle[j - 1];
        const int inner = k == 0 ? 1 : 0, surface = k == 0 || k == 5 ? 1 : 0;
        fwrite(
            IUNIT, kNodeRecord,
            {36 * k + 6 * l + j, 1, 1, 1, 1, inner, r * std::cos(t), r * std::sin(t), z, surface});
      }
    }
  }
  fline(IUNIT, {"C ELEMENTS"});
  int e = 0;
  for (int k = 0; k <= 4; ++k)
    for (int l = 0; l <= 4; ++l)
      for (int j = 1; j <= 5; ++j) {
        // A step of 1 moves along the angle, 6 along the height and 36 along the radius: the first
        // element is 1, 7, 8, 2, 37, 43, 44, 38.
        const int n = 36 * k + 6 * l + j;
        fwrite(IUNIT, "(10I10)", {++e, n, n + 6, n + 7, n + 1, n + 36, n + 42, n + 43, n + 37, 1});
      }
  fline(IUNIT, {"C POTENTIAL"});
  for (int n = 1; n <= 36; ++n) fwrite(IUNIT, "(3I5,E13.5)", {n, 5, 1, static_cast<double>(n)});
  finish(IUNIT);
}

void STRIPMESH(int IUNIT, int32_t* MARK) {
  constexpr int kRows = 10000, kMarks = 110011;
  for (int i = 0; i < kMarks; ++i) MARK[i] = 0;
  // Any uniform generator will do; a default-seeded Mersenne twister makes
  // every run mark the same edges.
  std::mt19937 gen;
  // k runs from 1 to 50,000,000, and k = 5001 gives q = 1, remainder 1, so MARK[10] (element 11)
  // is set. The largest k has remainder 0, so q = 10000 marks nothing.
  for (int i = 0; i < 5000000; ++i) {
    const double r = gen() / 4294967296.0;
    const int k = static_cast<int>(r * 50000000.0 + 1.0);
    const int q = k / 5000;
    if (k % 5000 == 1) MARK[10 * q] = 1;
    if (k % 5000 == 10) MARK[10 * q + 9] = 2;
  }
  // Counts marked elements, not hits, since several draws can fall on one edge; the MAXSIL line
  // needs the total ahead of its records.
  int count = 0;
  for (int i = 0; i < 10 * kRows; ++i) count += MARK[i] != 0;

  fline(IUNIT, {"C NODES"});
  for (int r = 0; r <= kRows; ++r)
    for (int c = 0; c <= 10; ++c)
      fwrite(IUNIT, "(I10,5I5,3(1X,E13.5))",
             {11 * r + c + 1, 1, 1, 1, 1, 0, c * 0.01, r * 0.01, 0.0});
  fline(IUNIT, {"C ELEMENTS"});
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < 10; ++c) {
      const int b = 11 * r + c;
      fwrite(IUNIT, "(5I10)", {10 * r + c + 1, b + 1, b + 2, b + 13, b + 12});
    }
  fline(IUNIT, {"C MAXSIL", count});
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < 10; ++c) {
      const int e = 10 * r + c + 1, b = 11 * r + c;
      if (MARK[e - 1] == 1) fwrite(IUNIT, "(4I10)", {e, b + 1, b + 12, 1});
      if (MARK[e - 1] == 2) fwrite(IUNIT, "(4I10)", {e, b + 2, b + 13, 1});
    }
  finish(IUNIT);
}

}  // namespace zirf
