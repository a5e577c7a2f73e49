#pragma once
// Where an element loop puts each element's matrix and vector. A loop builds
// one AssemblyTarget per call from the solver switches of the iteration, then
// ends every element with one assemble_element call:
//
//   sparse solver (ISPARS 1)         matrix into the sparse assembler, vector into RHSX
//   kept matrix (IKEEPK 1, ITER > 0) vector only: the factors of iteration 0 serve again
//   symmetric skyline (ISYMSK 1)     packed upper triangle into SKYA (ADDSKY)
//   otherwise                        nonsymmetric skyline SKYA / SKYL (ADDSTF)
//
// With ISYMSK 1 the element matrix is first replaced, in place, by its
// symmetric part, on every path. A loop that cannot serve a path says so in the
// dispatch table (catalogue/loop_catalogue.h), which refuses such models at input.
#include <cstddef>
#include <cstdint>

namespace zirf {

// RHS(LM(i)) += FE(i) for i = 1..ND with LM(i) > 0.
void ADDRHS(double* RHS, const double* FE, const int32_t* LM, int ND);

// K := (K + K^T) / 2, N x N, in place.
void symmetric_part(double* K, int N);

enum class AssemblyPath { SPARSE, KEPT_MATRIX, SYMMETRIC_SKYLINE, SKYLINE };

// The solver switches that choose the path.
struct AssemblySwitches {
  int ISPARS;  // 1 sparse solver
  int IKEEPK;  // 1 matrix of iteration 0 kept
  int ISYMSK;  // 1 symmetric skyline solver
  int ITER;    // iteration, from 0
};

struct AssemblyTarget {
  AssemblyPath path;
  bool symmetric;  // ISYMSK 1: the symmetric part of each element matrix is assembled
  double* SKYA;    // upper skyline with the diagonal, or the symmetric skyline
  double* SKYL;    // lower skyline of the nonsymmetric solver
  double* RHSX;
  const int32_t* MAXA;

  bool sparse() const { return path == AssemblyPath::SPARSE; }
};

// The target of this iteration's system. On the sparse path it starts the
// sparse assembler's matrix (sparse_init), so build it once per loop call.
AssemblyTarget begin_assembly(const AssemblySwitches& s, double* SKYA, double* SKYL, double* RHSX,
                              const int32_t* MAXA);

// The target of a loop whose element matrices go in as formed, by their
// upper triangle: the sparse assembler (ISPARS 1, started here) or the
// symmetric skyline SKYA, with no symmetric part taken.
AssemblyTarget begin_symmetric_assembly(int ISPARS, double* SKYA, double* RHSX,
                                        const int32_t* MAXA);

// Reals of the work area that assemble_element needs for an N x N element.
constexpr size_t assembly_work_size(int N) { return static_cast<size_t>(N) * (N + 1) / 2; }

// Adds the N x N column-major element matrix K and the vector F at the
// equations LM (0 entries skipped) into the target. K is symmetrised in place
// when the target is symmetric; `work` holds assembly_work_size(N) reals.
//
// The fluid loops list an element's equations (ELEMLM) in this block order:
// x velocity (IDROW word 1) of nodes 1..N, y velocity (word 2), z velocity
// (word 3, 3D only), NPP pressure entries (word 4), temperature (word 5) of
// nodes 1..N. NPP is 4 (the corners) for planar quadrilaterals and tetrahedra
// of 4 to 10 functions, 8 for 8-node hexahedra and the moving-mesh and
// split-step hexahedra, 1 (the centre node) for FLUHEX9, 11 for 11-function
// tetrahedra.
void assemble_element(const AssemblyTarget& T, double* K, const double* F, const int32_t* LM, int N,
                      double* work);

}  // namespace zirf
