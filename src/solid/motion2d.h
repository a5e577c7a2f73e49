#pragma once
// Prescribed motion of the walls, inflow lines and nodes of a 2D fluid mesh,
// chosen by the motion code MOTCODE of MOVBND. Positions are functions of the
// input coordinates CORD, the time and the step number only, and so is the
// mesh velocity: the velocity of the law at the time of the step where the
// motion gives its walls that velocity (codes 2 and 5), and the law's
// displacement over the step over DT under codes 1 and 11. Codes 2, 5 and 11
// give a wall velocity only where no prescribed value gives it (an inlet's
// profile, a sliding lid), as the 3D motion does. Every iteration of a step
// writes the same mesh velocity, and a restart from an initial state takes
// the law up where the state left it.
//
// Fields of MOVBND by their roles here: TPERIO = MOTPER, VAMPL = MOTVOL,
// XWALL = MOTD12, RARC = MOTR, MODSCL = MOTI8; NCOLN = MOTI4, NARC = MOTI5,
// PARC = MOTD17, YARC0 = MOTD18, DSURF = MOTD19, ITABV = MOTI7; ANGIN = MOTD02,
// NBIN = MOTI1, VIN1, VIN2, PHIN1, PHIN2 = MOTD04 .. MOTD07.
#include <cstdint>
#include <string>

namespace zirf {

// Which velocity components of a node are prescribed: IDROW words 1 and 2
// (11 words per node, 0: no equation) or, under the split-step scheme whose
// numbering clears them, the velocity flags IDSPL (3 words per node).
struct VelocityCodes {
  const int32_t* words;
  int per_node;
  bool both_fixed(int node) const {
    const int32_t* w = words + static_cast<int64_t>(node - 1) * per_node;
    return w[0] == 0 && w[1] == 0;
  }
};

// What the motion routines read and write. TIME is the time of the step and
// NSTAC the word of the parameter list: motion code 2 changes them for the
// rest of the run.
struct Motion2DArgs {
  double* GNODE;       // node values: current VX, VY written (code 2 also VX of step 1's level 1)
  const double* CORD;  // input positions
  double* CCORD;       // current positions, written
  VelocityCodes codes;
  double& TIME;
  int NP;
  double* VMESH;  // mesh velocity, components 1 and 2 written
  double DT;
  int& NSTAC;
  const double* ZADVR;  // factors of the prescribed values (code 1, tabulated inflow)
  double ANU;           // kinematic viscosity
  int KKORAK;           // step number
  // A run restarted from an initial state past the run's start (INITST 1,
  // t0 not 0) goes on with the law where the state left it: code 2's start
  // from rest (its steady first step and the clock set back) lies behind it,
  // and code 11, whose law counts steps, is KSTART steps into its cycles
  // before the run's first step.
  bool RESTART = false;
  int KSTART = 0;
  // The prescribed-value entries (node, DOF kind, time function each): a
  // velocity one of them gives keeps its value where a motion gives its
  // walls the law's velocity.
  const int32_t* NZAD = nullptr;
  int NUMZAD = 0;
};

// The motion of MOVBND.MOTCODE: 11 cyclic wall, 0 and 4 none, 3 parabolic
// inflow lines, 5 arc-featured channel, 2 growing surface columns; 1 (and any
// other code) periodic scaling or tabulated inflow. No motion depends on
// NSTAC; code 2 sets it.
void MOTION2D(Motion2DArgs& a);

// The branches, callable on their own.
void WALLCYC2D(Motion2DArgs& a);   // code 11
void SURFGROW2D(Motion2DArgs& a);  // code 2, without the code test
void ARCWALL2D(Motion2DArgs& a);   // code 5, reads "CONST.TXT"
void INFLOW2D(double* GNODE, const double* CORD, double TIME, int NP);  // code 3

// Distance of (x1, y1) and (x2, y2).
double DIST2D(double x1, double y1, double x2, double y2);

// The four constants of the wall law of code 5, each at the start of one of
// the first four lines of the file; a missing file or a short one stops the
// run naming the file and the line.
void read_wall_constants(const std::string& path, double C[4]);

}  // namespace zirf
