/*
 * Finds the fluid element whose convection most outweighs its viscosity and prints advice about
 * it. One pass over the element rows takes each row's material, its fastest velocity node and the
 * row's extent along that node's direction, and keeps the row with the largest number. The report
 * works from that result alone, so a result left at its defaults prints nothing.
 */
#include "control/element_reynolds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/card_places.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "elements/fluid_material.h"

namespace zirf {

namespace {

// The node words of a row that carry velocities: all but its extra node.
int velocity_words(int NETIP, int NDIM) {
  // A spatial row of 9 gives 8 words, a planar row of 9 keeps all 9.
  return extra_node_kind(NETIP, NDIM).empty() ? NDIM : NDIM - 1;
}

}  // namespace

ElementReynolds largest_element_reynolds(const double* GNODE, const double* CCORD,
                                         const int32_t* NEL, int NET, int NDIM, int NETIP, int NP) {
  ElementReynolds largest;
  const int words = velocity_words(NETIP, NDIM);
  for (int J = 1; J <= NET; ++J) {
    const int32_t* row = NEL + static_cast<int64_t>(J - 1) * (NDIM + 1);
    const int m = domain_word(NEL, NDIM, J);
    const int mat = m == 0 ? 1 : m;
    // The material number is tested against both bounds before it is used to read the material
    // tables.
    if (solid_row(m) || mat > FLUMTAB.NMATT || mat > MAXFLUMAT) continue;
    const FluidMaterial fluid = material_words(mat);
    const double rho = fluid.GUSM, mu = fluid.AMI;
    // Written as negations so that a NaN is passed over too; past this line the division by mu is
    // defined.
    if (!(rho > 0.0) || !(mu > 0.0)) continue;
    auto valid = [NP](int n) { return n >= 1 && n <= NP; };
    // The fastest node of the row gives the speed and the direction.
    double speed = 0.0, e[3] = {0.0, 0.0, 0.0};
    for (int w = 0; w < words; ++w) {
      if (!valid(row[w])) continue;
      const double v[3] = {CURVAL(GNODE, 1, row[w]), CURVAL(GNODE, 2, row[w]),
                           CURVAL(GNODE, 3, row[w])};
      const double s = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      if (!(s > speed)) continue;
      speed = s;
      for (int k = 0; k < 3; ++k) e[k] = v[k] / s;
    }
    // A row at rest has no flow direction to measure along.
    if (speed == 0.0) continue;
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (int w = 0; w < words; ++w) {
      if (!valid(row[w])) continue;
      double along = 0.0;
      for (int k = 1; k <= 3; ++k) along += XYZ(CCORD, k, row[w]) * e[k - 1];
      lo = std::min(lo, along);
      hi = std::max(hi, along);
    }
    // Density 1000, speed 0.5, extent 0.02 and viscosity 0.001 give 10000.
    const double RE = rho * speed * (hi - lo) / mu;
    // On a tie the first element stays.
    if (RE > largest.RE) largest = {RE, J, speed, hi - lo};
  }
  return largest;
}

void report_element_reynolds(std::ostream& os, const ElementReynolds& R) {
  if (!(R.RE > kLargeElementReynolds)) return;
  fwrite(os,
         "(' AT THE LAST ITERATION THE LARGEST ELEMENT REYNOLDS NUMBER (DENSITY * SPEED * LENGTH',"
         "' ALONG THE FLOW / VISCOSITY) IS',1PE10.3,', IN ELEMENT',I9,' (SPEED',E10.3,', LENGTH',"
         "E10.3,')')",
         {R.RE, R.ELEMENT, R.SPEED, R.LENGTH});
  const std::string place = element_card_place(R.ELEMENT);
  if (!place.empty()) os << place << '\n';
  fwrite(
      os,
      "(' ABOVE',I4,' AN ELEMENT''S CONVECTION OUTWEIGHS ITS VISCOSITY SO FAR THAT THE',"
      "' ITERATIONS MAY NOT CONVERGE: REFINE THE MESH THERE ALONG THE FLOW, OR RAISE THE LOAD',"
      "' (THE PRESCRIBED VELOCITIES OR PRESSURES) OVER MORE STEPS BY A TIME FUNCTION, EACH STEP',"
      "' STARTING FROM THE FLOW OF THE LAST')",
      {static_cast<int>(kLargeElementReynolds)});
}

}  // namespace zirf
