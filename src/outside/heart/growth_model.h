#pragma once
// Heart-wall growth (hypertrophy): its material card, the nodal growth state
// advanced at the end of a load step, the split of a deformation gradient into
// growth and elastic parts, and the table of generated volumes and masses. The
// growth law that would fill the accumulators is not part of the program.
#include <cstdint>

namespace zirf {

struct HypGrow {
  int IHYP;                                       // 1 or more: the model is on
  double TETMHYPC, TAUHYPC, GAMAHYPC, PCRHYPC;    // concentric deposition
  double TETMHYPE, TAUHYPE, GAMAHYPE, ALAMCRHYP;  // eccentric deposition
  int LHYP1, LHYP2;       // growth arrays: previous, current multiplier, accumulator per node
  int LHYPCNT;            // contributions per node
  double TETMC1, TETME1;  // TETMHYPC - 1, TETMHYPE - 1
  int LHYPVOL;            // generated volume per node
  double GUSTH;           // density of the generated material
};

extern HypGrow HYPGROW;

// With IHYP 1 or more reads the growth card (9F10.2) from IUNIT, echoes it on
// LIST and reserves LHYP1, LHYP2 (3 NP reals each), LHYPVOL (NP reals) and
// LHYPCNT (NP integers) from LMAX (limit LIMIT); otherwise reads nothing and
// all four pointers are LMAX.
void HYPINPUT(int IHYP, int& LMAX, int IUNIT, int NP, int LIMIT, int LIST);

// End of a load step on the growth arrays G1, G2 (3 reals per node), the
// volumes VOL and counts CNT of NP nodes: start (NOSHIFT 0, ISTART 1, and
// KSTEP 0 or KFLAG 1) sets all multipliers and accumulators to 1 and the
// counts to 1; NOSHIFT 0 moves current multipliers to previous; MODE 1 or 3
// averages G1, 2 or 3 averages G2 (current = accumulator / count, accumulator
// 0; a node without contributions keeps its multiplier); counts and volumes
// then return to 0.
void HYPSTEP(double* G1, double* G2, double* VOL, int32_t* CNT, int NP, int NOSHIFT, int ISTART,
             int KSTEP, int KFLAG, int MODE);

// Elastic stretches along the unit directions A, B, C of Fe = F Fg^-1 with the
// growth tensor Fg = I + (TH1 - 1) b b + (TH2 - 1) a a (F, 3 x 3 by columns),
// each mirrored about 1 below 1 - 1.0E-6 with its flag set.
void HYPSTRETCH(const double* F, double TH1, double TH2, const double* A, const double* B,
                const double* C, double& ALA, double& ALB, double& ALC, int& ICA, int& ICB,
                int& ICC, int IUNIT);

// The nodal volumes and masses (VOL x DENS) of NP nodes, five nodes a line.
void HYPPRINT(const double* VOL, double DENS, int NP, int IUNIT);

}  // namespace zirf
