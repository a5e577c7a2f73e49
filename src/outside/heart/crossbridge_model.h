#pragma once
// Myofilament cross-bridge model of active muscle force: four kinetic states
// of the bridges (N non-permissive, U permissive and detached, R attached
// before the power stroke, Q attached after it), half-sarcomere kinematics and
// a nonlinear series element. This file holds the parameters, the state of one
// material point and its steady start.

namespace zirf {

struct XbParam {
  double DTAU;    // sub-step of the time integration
  double NIT;     // iteration limit per sub-step
  double SLR;     // reference sarcomere length of the length dependence
  double SL0;     // initial sarcomere length
  double LM;      // half length of the thick filament
  double LA;      // length of the thin filament
  double LB;      // bare zone
  double ND;      // cross-bridge density
  double XS;      // power-stroke distance
  double KC;      // calcium constant of the regulatory activation
  double F0, F1;  // N -> U rate at no and at full activation
  double G0, G1;  // U -> N rate at no and at full activation
  double KR;      // detachment R -> U
  double KP;      // power stroke R -> Q
  double KB;      // reverse stroke Q -> R
  double KQ;      // detachment Q -> U
  double GAMMA;   // cooperativity
  double EPSF;    // strain coefficient of the regulatory rates
  double EPSA;    // strain coefficient of the attachment rates
  double KAPL;    // length coefficient of attachment and detachment
  double KXB;     // cross-bridge stiffness
  double ALPHAN;  // exponent of the Q detachment for strains up to XS
  double ALPHAP;  // exponent of the Q detachment for strains above XS
  double TOL;     // residual tolerance of the force balance
  double SB;      // linear coefficient of the series element
  double SA;      // quadratic coefficient of the series element
  double SC;      // constant term of the series element
  double K0, K1;  // attachment U -> R at no and at full calcium
  double NH;      // Hill exponent of the attachment
  double CH;      // Hill constant of the attachment
};

// The parameter set as exact doubles (the time integrator) and as the
// single-precision values widened to double (the start and the second
// integrator). Both can be changed; reset_crossbridge_parameters restores them.
extern XbParam XBPARAM;
extern XbParam XBPARAMS;
void reset_crossbridge_parameters();

// State of one material point, 31 reals.
struct XbState {
  double XST[4];         // N, U, R, Q at the end of the last sub-step
  double XPREV[4];       // the same at the end of the sub-step before
  double C[11];          // rate coefficients of the last sub-step
  double S, SPREV;       // contractile shortening of the half sarcomere, and before
  double X1, X1PREV;     // mean strain of the R bridges, and before (-9999 at the start)
  double A1;             // rate term of X1
  double X2, X2PREV;     // mean strain of the Q bridges, and before
  double D2;             // rate term of X2
  double LAMOLD, CAOLD;  // fibre stretch and calcium at the end of the last interval
  double STRESS, STIFF;  // active stress and stiffness of the last interval
};
static_assert(sizeof(XbState) == 31 * sizeof(double));

// The start marker of X1PREV.
constexpr double kXbStart = -9999.0;

// Derived quantities of a parameter set.
double xb_activation(const XbParam& p, double c);        // c / (c + Kc)
double xb_attachment(const XbParam& p, double c);        // k0 + (k1 - k0) c^nH / (cH^nH + c^nH)
double xb_overlap(const XbParam& p, double SL);          // filament overlap
double xb_bridges(const XbParam& p, double SL);          // available cross-bridges Nxb
double xb_series_force(const XbParam& p, double V);      // sa V^2 + sb V + sc
double xb_series_extension(const XbParam& p, double F);  // the root of Fse(V) = F

// Steady state of a point at fibre stretch LAM and calcium CA, with the
// single-precision parameters: fractions that solve the kinetic system with
// the conservation row, shortening S that carries the start force.
void XBINIT(double LAM, double CA, XbState& st);

// Inverse of a 4 x 4 matrix (by columns) through its adjugate; IFLAG -1, or 0
// with a zero inverse when |det| <= 1.0E-10.
void INV4(const double* A, double* AINV, int& IFLAG);

}  // namespace zirf
