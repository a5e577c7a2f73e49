#pragma once
// The element-pressure matrix of a pressure-correction scheme on 4-node
// quadrilaterals with one constant pressure per element: the discrete
// divergence of every element and P = D W^-1 D^T, D mapping the free velocity
// unknowns to the element divergences and W the caller's diagonal weight of
// each velocity unknown. P goes into the symmetric skyline form of SKYLDL,
// one equation per element in element order. The planar pressure-correction
// loop calls it at its pressure sub-steps.
#include <cstdint>

namespace zirf {

struct PCMAT2DARGS {
  const double* GNODE;  // node values; the current level is the shape routine's element vector
  const int32_t* NEL;   // element rows, NDIM + 1 words
  const int32_t* ID;    // IDROW rows: a positive word 1 (2) is the equation of a free u (v)
  const double* CORD;   // coordinates, 3 per node
  int NBREL = 0;        // out: the element of the divergence pass, NET + 1 on return
  double* S;            // out: P by columns, diagonal first, zero tops dropped
  int64_t LENS = 0;     // room of S; a longer matrix stops the run
  int32_t* MAXA;        // out: NET + 1 diagonal addresses, MAXA(NET + 1) = NWK + 1
  int NGAUS = 2;        // integration order per direction; the divergence takes NGAUS - 1
  int IUNIT = 0;        // listing channel: the "MAXA(NE1) =" lines, shape-routine messages
  int NDIM = 4;         // nodes per element: 4 only
  int NET = 0;
  int INDAX = 0;
  const double* W;  // 2 per node: the weight of u and of v
  double* DIVEL;    // out: 8 per element, Dx of the 4 nodes, then Dy
  int NWK = 0;      // out: terms of S
  // Passed to the shape routine as the element loops pass them.
  double GUSM = 0.0, AKT = 0.0, AMI = 0.0, PENALT = 0.0;
};

// Dx(e, a) = sum over the points of w dN_a/dx h_1 (Dy likewise), then for
// every column J = 1 .. NET and row I <= J
//   P(I, J) = sum over the nodes a of J and b of I with the same free
//             equation of u: Dx(J, a) Dx(I, b) / W(1, node a), and of v alike,
// stored at S(MAXA(J) + J - I). Every column keeps its diagonal; zero entries
// above the top non-zero one are dropped, zeros inside a column stay. For
// J >= 2 the line "MAXA(NE1) =", J, MAXA(J) goes to IUNIT. NDIM other than
// 4, or a zero weight of a free velocity unknown, stops the run with a
// message.
void PCMAT2D(PCMAT2DARGS& a);

}  // namespace zirf
