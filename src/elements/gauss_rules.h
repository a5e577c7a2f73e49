#pragma once
// Gauss-Legendre rules of lines, quadrilaterals and hexahedra. The points and
// weights are the single-precision roundings of the exact values, widened to
// double: every element routine integrates with exactly these numbers, so they
// are written out, never recomputed.
#include <cstdint>

namespace zirf {

// The packed one-dimensional rules of orders 1 to 5 read by the hexahedral
// loops and passes. Order n starts after NOFF(n) = n(n-1)/2: its k-th point is
// XG(NOFF(n) + k), 1-based, points running from negative to positive.
struct GausPackTable {
  double XG[16];
  double WG[16];
  int32_t NOFF[6];
};

inline constexpr GausPackTable GAUSPACK = {
    {0.0,                                           // order 1
     -0.5773502588272095, 0.5773502588272095,       // order 2
     -0.7745966911315918, 0.0, 0.7745966911315918,  // order 3
     -0.8611363172531128, -0.3399810492992401, 0.3399810492992401, 0.8611363172531128,
     -0.9061798453330994, -0.5384693145751953, 0.0, 0.5384693145751953, 0.9061798453330994, 0.0},
    {2.0, 1.0, 1.0, 0.5555555820465088, 0.8888888955116272, 0.5555555820465088, 0.3478548526763916,
     0.6521451473236084, 0.6521451473236084, 0.3478548526763916, 0.2369268834590912,
     0.47862866520881653, 0.5688889026641846, 0.47862866520881653, 0.2369268834590912, 0.0},
    {0, 1, 3, 6, 10, 15}};

// Point k and weight k (1-based) of the packed rule of order n (1..5).
inline constexpr double gauss_point(int n, int k) {
  return GAUSPACK.XG[GAUSPACK.NOFF[n - 1] + k - 1];
}
inline constexpr double gauss_weight(int n, int k) {
  return GAUSPACK.WG[GAUSPACK.NOFF[n - 1] + k - 1];
}

// The order-by-point tables of the planar loops, orders 1 to 3: entry
// (order, point) of each 3 x 3 table is at gt2d(order, point). The order-2
// points run from positive to negative here, unlike GAUSPACK.
struct GausTab2DTable {
  double XR[9];   // points of the first local coordinate
  double XS[9];   // the same points for the second coordinate
  double WGT[9];  // weights
};

inline constexpr GausTab2DTable GAUSTAB2D = {
    {0.0, 0.5773502588272095, -0.7745966911315918, 0.0, -0.5773502588272095, 0.0, 0.0, 0.0,
     0.7745966911315918},
    {0.0, 0.5773502588272095, -0.7745966911315918, 0.0, -0.5773502588272095, 0.0, 0.0, 0.0,
     0.7745966911315918},
    {2.0, 1.0, 0.5555555820465088, 0.0, 1.0, 0.8888888955116272, 0.0, 0.0, 0.5555555820465088}};

inline constexpr int gt2d(int order, int point) { return order - 1 + 3 * (point - 1); }

// The order per direction that the analysis driver hands to the element loops:
// planar groups (NETIP 2) 2 for 4 nodes and 3 for 9; hexahedra (NETIP 3) 2 for
// 8 or 9 nodes and 3 for 21. Any other kind leaves NGAUSS as it was.
void set_ngauss(int NETIP, int NDIM, int& NGAUSS);

}  // namespace zirf
