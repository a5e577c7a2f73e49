#pragma once
// Nodal averages of heart results on 8-node hexahedra, for post-processing:
// at the eight points of the 2 x 2 x 2 rule the fibre, sheet and normal
// stretches, the curve factors and the local shears are added to the element
// node nearest to the point, and averaged once the caller's test says so.
#include <cstdint>

namespace zirf {

struct HrtNodArgs {
  const double* TRANS = nullptr;   // nodal translations, rows of LTR words
  const double* CORD = nullptr;    // x, y, z per node
  const int32_t* NEL = nullptr;    // element rows of NDIM + 1 words
  double* FIBSUM = nullptr;        // per node: sum of fibre stretches
  double* SHTSUM = nullptr;        // per node: sum of sheet stretches
  double* SHRSUM = nullptr;        // per node: sum of the mean local shear
  int32_t* COUNT = nullptr;        // per node: points added
  const double* FIBDIR = nullptr;  // nodal fibres, NFIB directions per node (node fastest)
  const double* NORMH = nullptr;   // nodal normals: x of all nodes, then y, then z
  double* FACSUM[3] = {};          // fibre, sheet, normal: rows of LFAC per node
  double* SHFSUM = nullptr;        // (2, NP, 6): local shear and its factor per component
  const int32_t* LEVS = nullptr;   // stretch levels: 3 words per node in rows of LTR
  const int32_t* LEVSH = nullptr;  // shear level per node
  int NE = 0, NP = 0;
  int NDIM = 8;        // node words per element row
  int LTR = 3;         // words per node of the translations and the stretch levels
  int C1 = 0, C2 = 0;  // the sums become averages when C1 >= C2
  int ILST = 56;
  int KPHASE = 0;  // step within the current phase of the heart cycle
  int LFAC = 0;    // row length of the factor sums
};

// Adds the points of every element (whatever its domain word) to the sums and
// averages them when C1 >= C2 (nodes reached more than once). Writes the fibre
// stretch of ELKIN and the fibre direction of MUSCWRK at every point.
// NCURVESTR above 6 or a factor row shorter than NCURVESTR + 1 stops the run.
void HRTNOD8(const HrtNodArgs& a);

// The element node nearest to point i = 1..8 of the 2 x 2 x 2 rule (r
// outermost, then s, then t, each from -g to +g).
inline constexpr int kHexPointNode[8] = {7, 3, 6, 2, 8, 4, 5, 1};

// Whether the curve factors of a model of hysteresis TYPE (1: hysteresis) are
// formed at the step KPHASE within the current phase: at its last step.
bool factor_step(int TYPE, int KPHASE);

// Checks the sizes the point work arrays of the nodal results hold.
void check_factor_rows(int LFAC, int ILST, const char* ROUTINE);

// Divides the sums of nodes reached more than once by their counts: the fibre
// sums always, with MOD16 also the sheet and shear sums, with STRETCHF NDIR
// factor tables of NROW rows, with SHEARF NSH shear components.
void average_nodal_sums(const HrtNodArgs& a, int NDIR, int NSH, bool MOD16, bool STRETCHF,
                        bool SHEARF);

}  // namespace zirf
