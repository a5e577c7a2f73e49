/*
 * Tests the fluid values that FLUMAT left in FLUMTAB and ends the run at the first one refused.
 * The node equations must be numbered before, because a zero viscosity or conduction coefficient
 * is refused only where a free unknown depends on it. Each refusal finds its card through the name
 * noted while reading, so it can give file and line.
 */
#include "input/material_checks.h"

#include "common/card_input.h"
#include "common/card_layouts.h"
#include "common/card_places.h"
#include "common/node_rows.h"
#include "common/records.h"

namespace zirf {
namespace {

// The item is the 1-based position of the value on its card, in the order FLUMAT reads them: 4 is
// AMI on the gravity card, 3 is ESOLID on the density card. The card word must be one that FLUMAT
// noted.
[[noreturn]] void refuse(const char* card, int I, CardKind kind, int item, double value,
                         const std::string& rule) {
  const CardPlace p = named_card(fluid_material_card(card, I));
  refuse_at(p.file, p.line,
            card_layout(kind).item_label(item) + " = " + value_text(value) + " of fluid material " +
                std::to_string(I) + " " + rule);
}

// Whether some node has an equation of a DOF kind from FIRST to LAST (the
// node cards leave ID numbered, 0 where prescribed).
bool any_free(const int32_t* ID, int NP, int FIRST, int LAST) {
  for (int n = 1; n <= NP; ++n)
    for (int k = FIRST; k <= LAST; ++k)
      if (IDROW(ID, k, n) != 0) return true;
  return false;
}

}  // namespace

std::string fluid_material_card(const char* KIND, int I) {
  return std::string(KIND) + " card of fluid material " + std::to_string(I);
}

void check_fluid_materials(int INDFL, int NSTAC, int NETIP, int NDIM, const int32_t* ID, int NP) {
  const bool flow = INDFL == 0 || INDFL == 1 || INDFL == 3 || INDFL == 4;
  const bool heat = INDFL == 0 || INDFL == 2;
  // With every such unknown prescribed there is no row to leave empty.
  const bool free_velocity = flow && any_free(ID, NP, 1, 3);
  const bool free_temperature = heat && any_free(ID, NP, 5, 5);
  for (int I = 1; I <= FLUMTAB.NMATT; ++I) {
    const double DENS = FLUMTAB.DENS[I], AMI = FLUMTAB.AMI[I];
    const double CONDUC = FLUMTAB.CONDUC[I], SPECH = FLUMTAB.SPECH[I];
    if (DENS < 0.0) refuse("density", I, CardKind::FLUID_DENSITY, 1, DENS, "is negative");
    // The surface's growth rate divides by the density.
    if (NETIP == 2 && MOVBND.MOTCODE == 2 && DENS == 0.0)
      refuse("density", I, CardKind::FLUID_DENSITY, 1, DENS,
             "gives no kinematic viscosity AMI / DENS, with which motion code 2 (element group "
             "card) grows its surface height as sqrt(x0^2 + 2 D nu t): give the fluid its "
             "density");
    if (flow && AMI < 0.0)
      refuse("gravity and viscosity", I, CardKind::FLUID_GRAVITY, 4, AMI, "is negative");
    // Without a density a transient run has no mass terms either.
    if (free_velocity && AMI == 0.0 && (NSTAC != 0 || DENS == 0.0))
      refuse("gravity and viscosity", I, CardKind::FLUID_GRAVITY, 4, AMI,
             "leaves the velocities without a term in the first iteration's matrix (the run "
             "starts from rest and is steady, or the fluid has no density), which is then "
             "singular: give the fluid its viscosity");
    // FLUMAT reads no conduction or specific-heat card for the other models, so there is nothing
    // of theirs to test.
    if (!heat) continue;
    if (CONDUC < 0.0) refuse("conduction", I, CardKind::FLUID_CONDUCTION, 1, CONDUC, "is negative");
    // In a transient run, DENS 1000 and SPECH 0 give the product 0, so CONDUC 0 is refused; with
    // SPECH 4 the capacity term remains and it passes.
    if (free_temperature && CONDUC == 0.0 && (NSTAC != 0 || DENS * SPECH == 0.0))
      refuse("conduction", I, CardKind::FLUID_CONDUCTION, 1, CONDUC,
             "leaves the temperatures without a term in the first iteration's matrix (the run "
             "starts from rest and is steady, or the fluid has no heat capacity DENS x SPECH), "
             "which is then singular: give the fluid its conduction coefficient");
  }
  const bool hexahedral_solid = INDFL == 3 && NETIP == 3 && (NDIM == 8 || NDIM == 9);
  // ESOLID holds what the last density card gave, hence the card of material NMATT. The negated
  // test also catches a NaN.
  if (hexahedral_solid && !(SOLPTR.ESOLID > 0.0))
    refuse("density", FLUMTAB.NMATT, CardKind::FLUID_DENSITY, 3, SOLPTR.ESOLID,
           "is the Young's modulus of the hexahedral solid elements of this fluid-solid run, "
           "which must be positive: the solid system would be singular");
}

}  // namespace zirf
