#pragma once
// The cross-bridge model at the integration points of muscle elements: one
// state per point and element with a backup of the state at the start of the
// load step, the calcium of an interval, and the active fibre stress and
// tangent added to an element.
#include <cstdint>
#include <vector>

#include "outside/heart/crossbridge_model.h"

namespace zirf {

// Fibre kinematics of the point, filled by the calling element routine.
struct XbFibK {
  double FLAMN;       // fibre stretch at the end of the step
  double FSC1, FSC2;  // scale factors whose product divides stress and stiffness
  double FLAMO;       // fibre stretch at the start of the step
};
extern XbFibK XBFIBK;

// The working states and their backups, (point, element) each, for the two
// modes; sized by their owner.
struct XbStore {
  int NGP = 0, NE = 0;
  std::vector<XbState> WORK1, BACK1, WORK2, BACK2;
  void size(int points, int elements);
};
extern XbStore XBSTORE;

// One point over a step: INIT 1 starts its state, IREPEAT non-zero restores
// the state saved at the start of the step (a repeated iteration), otherwise
// the state is saved; then the integration to CAEND, LAMEND. MODE 2 uses the
// second pair of arrays. Returns false when the integration failed. IP or IEL
// outside the store stops the run.
bool XBPOINT(double CASTART, double CAEND, double LAMSTART, double LAMEND, double DT, int INIT,
             double& STRESS, double& STIFF, int IEL, int IP, int IREPEAT, int MODE);

// Whole-store copies of working array 1 (2) into its backup, and back.
void XBSAVE1(int NE, int NGP);
void XBSAVE2(int NE, int NGP);
void XBREST1(int NE, int NGP);
void XBREST2(int NE, int NGP);

// Calcium of material MAT (function number in PROPS(5 MAT + 1), rows of five
// reals) at the end (TIME) and the start (TIME - DT) of the interval into
// SOLPTR.MYOF1 and MYOF2; no function gives 0, a time outside its table the
// value of its nearer end.
void CALCVAL(const double* PROPS, const double* CATAB, const int32_t* NPTS, double TIME, double DT,
             int MAT, int IUNIT);

// Active fibre stress of point IP of element IEL along the fibre of MUSCWRK:
// KE (NDOF x NDOF by columns) += WT B^T D B and FE += WT' B^T sigma over the
// flagged degrees of freedom (WT' = -WT for model 16). BMAT has 6 rows. A
// failed integration, or FSC1 FSC2 of 0, stops the run naming the point.
void XBFIBRE(double* FE, double* KE, const double* BMAT, const int32_t* IFLG, int IEL, int INIT,
             int IP, int IREPEAT, double DT, double WT, int NDOF, int MODEL);

// The tangent DMAT (6 x 6) and stress SIG (6) of a given fibre STRESS and
// STIFF, without the model and without assembly.
void XBFIBRE2(double* DMAT, double* SIG, double STRESS, double STIFF);

}  // namespace zirf
