#pragma once
// The solid element loops of the heart-wall material (solid material model
// 16): 4-node tetrahedra (HOLZTET4, points by HOLZEL4) and 8-node hexahedra
// (HOLZHEX8, points by HOLZEL8). At every point the deformation between CORD
// and the current positions CORD + TRANS gives the fibre, sheet and normal
// stretches of the local material frame; the stretch and shear curves give
// the stresses and moduli, which are integrated in the local strain space,
// with the deviatoric form or the penalty against volume change and the
// calcium-driven fibre stress when the options ask for them.
//
// The element matrix acts on the solid unknowns: velocity increments when
// ISOLVE is 0 (the matrix is then DT times the integrated stiffness, the
// penalty excepted), translations otherwise. The element vector is the
// out-of-balance force.
#include <cstdint>

#include "heart/heart_tables.h"
#include "solid/solid_loops.h"

namespace zirf {

// The run-wide words the element routines read.
struct HeartContext {
  HeartTables T;
  int ILST = 56;   // listing channel
  int ISOLVE = 0;  // 0 velocities, 1 translations
  double DT = 0.0;
  const int32_t* NEL = nullptr;  // element rows, for the kinematics' messages
  int NDIM = 0;
};

// One element's data and results; rebuilt for every element.
struct HeartElement {
  static constexpr int kMaxNodes = 8, kMaxDof = 24;
  int n = 0;                           // nodes: 4 or 8
  int NODE[kMaxNodes] = {};            // node numbers
  int32_t LM[kMaxDof] = {};            // solid equations, 0 fixed
  double X[21 * 3] = {};               // current positions, leading dimension 21
  double X0[8 * 3] = {};               // CORD, leading dimension 8
  double U[kMaxDof] = {};              // translations, node by node
  double V[kMaxDof] = {};              // velocities, node by node
  double FV[8 * 3] = {};               // fibres, leading dimension 8
  double NV[8 * 3] = {};               // normals, leading dimension 8
  int LEVSTR[3 * kMaxNodes] = {};      // stretch levels of fibre, sheet, normal per node
  int LEVSH[kMaxNodes] = {};           // shear level per node
  double SKE[kMaxDof * kMaxDof] = {};  // element matrix, leading dimension 3n
  double FE[kMaxDof] = {};             // element vector
  double KP[kMaxDof * kMaxDof] = {};   // penalty matrix of the element (never scaled by DT)
};

// The context of a loop call: tables of HOLZINPUT, CTLSOL.ISOLVE, the step's DT.
HeartContext heart_context(const SOLIDLOOPARGS& a);

// Gathers element IEL (a solid row) of a into E with N nodes.
void gather_heart_element(const SOLIDLOOPARGS& a, int IEL, int N, HeartElement& E);

// Point P (1..4) of the tetrahedron at volume coordinates (R, S, T), weight
// W: adds its matrix into E.SKE, its penalty matrix into E.KP and its force
// into E.FE.
void HOLZEL4(HeartElement& E, const HeartContext& C, double R, double S, double T, double W, int P,
             int IEL);

// Point P (1..8) of the hexahedron at (R, S, T) of [-1, 1]^3, weight W.
void HOLZEL8(HeartElement& E, const HeartContext& C, double R, double S, double T, double W, int P,
             int IEL);

// The whole element matrix and vector of a gathered element: every point, the
// DT scaling with ISOLVE 0 and the penalty.
void heart_tet_element(HeartElement& E, const HeartContext& C, int IEL);
void heart_hex_element(HeartElement& E, const HeartContext& C, int IEL);

// The solid loops of model 16 (solid_loops.h).
void HOLZTET4(SOLIDLOOPARGS& a);
void HOLZHEX8(SOLIDLOOPARGS& a);

}  // namespace zirf
