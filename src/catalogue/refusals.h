#pragma once
// Which models the program serves: the refusal of a model whose element loop,
// solver switches, scheme or analysis kind the step driver cannot run, naming
// its values and the reason.
#include <string>

#include "catalogue/loop_catalogue.h"

namespace zirf {

// The model values that decide whether the step driver can run a model.
struct DispatchKey {
  int NETIP;
  int NDIM;
  int METOD;
  double PENALT;
  int IALE;
  int ISPARS;      // 1 sparse solver
  int ISYMSK;      // 1 symmetric skyline solver
  int IKEEPK;      // 1 matrix of iteration 0 kept
  int INDFL;       // analysis kind
  int INDSC;       // 1 motion printout in place of the result files
  int MOTCODE;     // prescribed-motion code of MOVBND
  int MATMODEL;    // material model of element group 1
  int IPENAL = 0;  // 1: the node cards fix every pressure
  int NSTAC = 1;   // 0 transient, otherwise steady
  int IALFA = 1;   // 2 and 3 scale the matrix blocks by 1/2 and 2/3
};

// The key of the model whose records the input phase has filled.
DispatchKey dispatch_key(int NETIP, int NDIM, double PENALT, int IPENAL, int NSTAC);

// The refusal of a model, naming its values and the reason, in two lines for
// the listing and the console.
std::string refusal_text(const DispatchKey& k, const std::string& why);

// Why the loop of ROW cannot assemble the model (its node-word counts, the
// solver paths it serves), or empty.
std::string loop_refusal(const DispatchKey& k, const DispatchRow* row);

// The same for a loop of traits T that takes the node-word counts SERVES.
std::string loop_refusal(const DispatchKey& k, const LoopTraits& t, NdimSet serves);

// Why the element form of the model cannot work with LOOP: a penalty factor
// without pressure points, or tetrahedral or 4-node planar forms whose
// velocities and pressures do not constrain each other (the system is
// singular or unconstrained; heat-only models have neither), or empty.
std::string form_refusal(const DispatchKey& k, ElementLoop loop);

// Why the segregated scheme (METOD 4) cannot run a model with the loop of its
// row, or empty. A step blends 0.1 % of each pass's solution into the node
// values: that reaches the steady state of the loop's equations, so they must
// be a steady form whose fixed point is the flow.
std::string segregated_refusal(const DispatchKey& k, ElementLoop loop);

// Why the split-step or the moving-mesh hexahedral scheme, or the mixed form
// of the coupled 8-node loop, cannot run a model, or empty.
std::string hex_scheme_refusal(const DispatchKey& k, ElementLoop loop);

// Empty when the program serves the model; otherwise the reason, naming the
// values, in two lines for the listing and the console.
std::string dispatch_refusal(const DispatchKey& k);

}  // namespace zirf
