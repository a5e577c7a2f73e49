#pragma once
// Element routine of the split-row loops: one linear tetrahedron cut from an
// element row, formed in the split-row form of tet_segregated_terms.h for the
// system of the iteration (or pass).
#include <cstdint>
#include <memory>

#include "common/loop_args.h"
#include "elements/prescribed_nodes.h"
#include "elements/surface_index.h"
#include "fluid_tet/tet_segregated_terms.h"
#include "solvers/element_assembly.h"
#include "solvers/element_loop.h"

namespace zirf {

struct TetElemWork;

// What the tetrahedra of one loop call share. Building it writes every
// prescribed value at LA.TIME into GNODE (the values the tetrahedra move to
// the right-hand side), indexes the surface list by row and starts the
// assembly by the solver switches (the sparse assembler when SOLPTR.ISPARS
// is 1). Reads of LA: as TETSEGR, with AKT and CC for the kind-5 block.
class TetElemCall {
 public:
  TetElemCall(const LOOPARGSTET& LA, int METOD);
  ~TetElemCall();
  TetElemCall(const TetElemCall&) = delete;
  TetElemCall& operator=(const TetElemCall&) = delete;

  const LOOPARGSTET& LA;
  TetSegrSettings S;
  AssemblyTarget target;
  PrescribedNodes fixed;
  SurfaceIndex faces;
  TetDetReport REP;
  std::unique_ptr<TetElemWork> W;
  double* packed;  // the assembly work area of a tetrahedron
};

// Forms the tetrahedron of the four node numbers NODES, cut from row IEL (the
// element of its surface records and messages): its system, to be assembled
// into C.target.
ElementSystem TETELEM(TetElemCall& C, int IEL, const int32_t* NODES);

}  // namespace zirf
