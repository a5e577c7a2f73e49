#pragma once
// Lumped circulation: a compliant ball joined by a tube to the flow on the
// mesh. The ball pressure follows its volume through a linear compliance, the
// box around it varies sinusoidally, and the tube pressure is their
// difference; the tube velocity comes from the nodal velocities. These models
// belong to particular meshes whose node numbers they name.
#include <cstdint>

namespace zirf {

struct HrtLump {
  double VOLT;   // ball volume
  double PBALL;  // ball pressure
  double VSR;    // mean tube velocity
  double PBOX;   // box pressure
  double PTUBE;  // tube pressure
};

struct HrtLump2 {
  double VOLT2, PBALL2, VSR2, PTUBE2;
};

// The six marker points of the two-ball model and their nearest nodes.
struct LumpPts {
  double X[6], Y[6], Z[6];
  double DMIN[6];
  int NODE[6];
  double DLAST[6];
};

extern HrtLump HRTLUMP;
extern HrtLump2 HRTLUMP2;
extern LumpPts LUMPPTS;

// VSR from the time-centred second velocity components of nodes N1..N2
// (GNODE, 22 reals per node), averaged over the nodes that move.
void LUMPVAVG(const double* GNODE, int N1, int N2);

// VSR = half the time-centred second velocity component of node N.
void LUMPVCTR(const double* GNODE, int N);

// Distance between nodes I and J of CORD (3 reals per node).
double NODEDIST(int I, int J, const double* CORD);

struct LumpBallArgs {
  const double* CORD = nullptr;  // 3 reals per node; the tube radius is x of node 1359
  int NP = 0;
  double DT = 0.0, TIME = 0.0;
  int KOR = 0;   // step number
  int ITER = 0;  // iteration counter
  int IUNIT = 0;
};

// Advances the single ball at iteration 0 of a step and prints its row on
// IUNIT; later iterations return the same tube pressure. Returns PTUBE.
// A mesh without node 1359, DT <= 0 or a zero tube radius stops the run.
double LUMPBALL(const LumpBallArgs& a);

struct LumpBall2Args {
  const double* GNODE = nullptr;
  double* XMOV = nullptr;        // 3 reals per node, moved with the nodal velocities
  const double* CORD = nullptr;  // geometry of the radii and the nearest nodes
  int NP = 0;
  double DT = 0.0, TIME = 0.0;
  int KOR = 0, ITER = 0, IUNIT = 0;
};

// Advances both balls at iteration 0 of a step, prints their rows and tracks
// the six marker points. A node the model names beyond NP, DT <= 0 or a zero
// tube radius stops the run.
void LUMPBALL2(const LumpBall2Args& a);

}  // namespace zirf
