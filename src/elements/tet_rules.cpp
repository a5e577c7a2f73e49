/*
 * Looks up single integration points of the tetrahedron and the triangle by number. Each rule is
 * built from groups of points that permute the same few values among the volume coordinates, the
 * last of which is only implied by the others. The functions keep no state, so points may be asked
 * for in any order.
 */
#include "elements/tet_rules.h"

namespace zirf {

void GAUSTET4(double& R, double& S, double& T, double& W, int K) {
  // The rule's coordinates as the decimal values it was tabulated with.
  constexpr double a = 0.1381966;
  // 3a + b = 1, so point 1 (a, a, a) has b as its fourth coordinate and the four points are
  // permutations of one another.
  constexpr double b = 0.5854102;
  W = 0.25;
  switch (K) {
    case 1:
      R = a;
      S = a;
      T = a;
      break;
    case 2:
      R = b;
      S = a;
      T = a;
      break;
    case 3:
      R = a;
      S = b;
      T = a;
      break;
    case 4:
      R = a;
      S = a;
      T = b;
      break;
    default:
      break;
  }
}

// The centroid carries a negative weight, balanced by the other points: -0.8 + 4 * 0.45 = 1.
void GAUSTET5(double& R, double& S, double& T, double& W, int K) {
  constexpr double c = 0.16666666666666666;
  switch (K) {
    case 1:
      R = 0.25;
      S = 0.25;
      T = 0.25;
      W = -0.8;
      break;
    case 2:
      R = 0.5;
      S = c;
      T = c;
      W = 0.45;
      break;
    case 3:
      R = c;
      S = 0.5;
      T = c;
      W = 0.45;
      break;
    case 4:
      R = c;
      S = c;
      T = 0.5;
      W = 0.45;
      break;
    // The fourth coordinate is 1 - 3/6 = 0.5, which completes the group of points 2 to 4.
    case 5:
      R = c;
      S = c;
      T = c;
      W = 0.45;
      break;
    default:
      break;
  }
}

void GAUSTET11(double& R, double& S, double& T, double& W, int K) {
  // Keast's degree-4 rule in single-precision values; weights sum to 1/6.
  constexpr double d = 0.0714285746216774;
  constexpr double e = 0.7857142686843872;
  // 2f + 2g = 1 to rounding: points 6 to 11 are the six ways to give f to two of the four
  // coordinates and g to the other two.
  constexpr double f = 0.39940357208251953;
  constexpr double g = 0.10059642046689987;
  constexpr double w1 = -0.013155555352568626;
  constexpr double w2 = 0.007622222416102886;
  // One centroid, four points with e and six with f: w1 + 4 w2 + 6 w3 = -0.013156 + 0.030489 +
  // 0.149333, about 1/6.
  constexpr double w3 = 0.024888888001441956;
  switch (K) {
    case 1:
      R = 0.25;
      S = 0.25;
      T = 0.25;
      W = w1;
      break;
    case 2:
      R = d;
      S = d;
      T = e;
      W = w2;
      break;
    case 3:
      R = d;
      S = e;
      T = d;
      W = w2;
      break;
    case 4:
      R = e;
      S = d;
      T = d;
      W = w2;
      break;
    case 5:
      R = d;
      S = d;
      T = d;
      W = w2;
      break;
    case 6:
      R = f;
      S = f;
      T = g;
      W = w3;
      break;
    case 7:
      R = f;
      S = g;
      T = f;
      W = w3;
      break;
    case 8:
      R = g;
      S = f;
      T = f;
      W = w3;
      break;
    case 9:
      R = g;
      S = g;
      T = f;
      W = w3;
      break;
    case 10:
      R = g;
      S = f;
      T = g;
      W = w3;
      break;
    case 11:
      R = f;
      S = g;
      T = g;
      W = w3;
      break;
    default:
      break;
  }
}

void GAUSTRI3(double& R, double& S, double& W, int K) {
  constexpr double p = 0.1666666666666667;
  // 2p + q = 1, so each point leans towards one corner, point 1 towards r = s = 0.
  constexpr double q = 0.6666666666666667;
  W = 0.3333333333333333;
  switch (K) {
    case 1:
      R = p;
      S = p;
      break;
    case 2:
      R = q;
      S = p;
      break;
    case 3:
      R = p;
      S = q;
      break;
    default:
      break;
  }
}

}  // namespace zirf
