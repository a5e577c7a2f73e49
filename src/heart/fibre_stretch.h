#pragma once
// The local material frame of the heart wall at an integration point: the
// reference fibre, sheet and normal directions interpolated from the nodal
// fibre and fibre-normal vectors, their stretches under the deformation
// gradient, and the current orthonormal frame.
//
// FV and NV hold 8 nodes by 3 components (FV(k, c) at k - 1 + 8 (c - 1)). FF is
// the deformation-gradient array of ELKIN, FF(a, b) = dx_b/dX_a, that is F
// transposed.
namespace zirf {

// w = F v, the image of the material vector v: w_i = sum over a of FF(a, i) v_a.
inline void map_with_F(const double* FF, const double* v, double* w) {
  for (int i = 0; i < 3; ++i) w[i] = FF[3 * i] * v[0] + FF[3 * i + 1] * v[1] + FF[3 * i + 2] * v[2];
}

// Makes v a unit vector. A vector of no length against SCALE (the size of what
// it was formed from) has no direction: the run stops naming WHAT, the element
// and the point.
void unit_or_stop(double* v, double SCALE, const char* WHAT, int IEL, int IPT);

// v = the unit vector of the sum over M nodes of H_k V(k, .), V 8 x 3; stops as
// unit_or_stop when the sum has no length.
void interpolate_unit_vector(const double* V, const double* H, int M, double* v, const char* WHAT,
                             int IEL, int IPT);

// Compression rule of the heart material: a stretch below 1 by more than
// 1.0E-6 becomes (1 - lambda) + 1 with its flag 1; otherwise the flag is 0.
void mirror_stretch(double& lambda, int& flag);

// The rule on the three stretches of a frame, unless MODEL is 1.
void mirror_stretches(double& LF, double& LS, double& LN, int& IFF, int& IFS, int& IFN, int MODEL);

// c = unit(a x b) of unit vectors a and b; stops as unit_or_stop.
void unit_cross(const double* a, const double* b, double* c, const char* WHAT, int IEL, int IPT);

// The reference frame at a point over M nodes: the fibre and the normal
// interpolated, the sheet n x f.
struct FibreFrame {
  double f[3], s[3], n[3];
};
FibreFrame fibre_reference_frame(const double* FV, const double* NV, const double* H, int M,
                                 int IEL, int IPT);

// The images of the frame under F: a the mapped fibre made a unit vector, WS
// and WN the mapped sheet and normal, LF, LS, LN the three lengths.
void map_fibre_frame(const double* FF, const FibreFrame& r, double* a, double* WS, double* WN,
                     double& LF, double& LS, double& LN, int IEL, int IPT);

// Frame and stretches at a point of element IEL, point IPT (for messages), over
// the ELKIN.NNODFIB nodes with shape functions H. Stores the reference fibre,
// sheet and normal in HOLZWRK. Returns the current fibre a, sheet CS and
// normal CN (CN normal to a and the mapped sheet), the stretches of the
// mapped reference vectors and, unless MODEL is 1, the compression rule with
// its flags.
void FIBSTRETCH(const double* FV, const double* NV, const double* FF, const double* H, double* a,
                double* CS, double* CN, double& LF, double& LS, double& LN, int& IFF, int& IFS,
                int& IFN, int MODEL, int IEL, int IPT);

}  // namespace zirf
