#pragma once
// Scratch record of the heart-wall material at one integration point, shared
// by the element routines and the stress routines; valid during one point.
namespace zirf {

constexpr int kHeartNodesMax = 8;

struct HolzWrk {
  double Q0[9];                       // reference rotation, rows fibre, sheet, normal; by columns
  double FREF[3], SREF[3], NREF[3];   // reference unit directions of the point
  double BL[9 * 3 * kHeartNodesMax];  // local strain rows: 1-3 normal, 3 + k shear pair k; stride 9
  double DL[10];                      // local moduli: normal, six shears, bulk factor
  double SL[9];                       // local stresses: normal, six shears
};

extern HolzWrk HOLZWRK;

// Shear pair k = 1..6 of the material axes (i, j): 12, 21, 23, 32, 13, 31.
constexpr int kShearPairFirst[6] = {1, 2, 2, 3, 1, 3};
constexpr int kShearPairSecond[6] = {2, 1, 3, 2, 3, 1};

// The pair number k of axes (i, j), 0 when (i, j) is not a pair.
constexpr int shear_pair(int i, int j) {
  for (int k = 0; k < 6; ++k)
    if (kShearPairFirst[k] == i && kShearPairSecond[k] == j) return k + 1;
  return 0;
}

}  // namespace zirf
