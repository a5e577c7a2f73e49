#pragma once
// Fluid material values that leave the first iteration's matrix singular on
// any mesh, refused at the card that gives them.
#include <cstdint>
#include <string>

namespace zirf {

// The name under which the card KIND ("density", "conduction", "gravity and
// viscosity") of fluid material I is noted (common/card_places.h).
std::string fluid_material_card(const char* KIND, int I);

// Refuses a negative density, viscosity or conduction coefficient, a
// viscosity of 0 in a flow model (INDFL 0, 1, 3, 4) that is steady (NSTAC 1)
// or has no density, and a conduction coefficient of 0 in a heat model
// (INDFL 0, 2) that is steady or has no heat capacity: the first iteration
// starts from rest, so nothing else gives those unknowns a term. The zero
// values are refused only where some node of the NP rows of ID (numbered by
// the node cards, 0 where prescribed) has such an unknown. The values are those of FLUMTAB,
// material by material. In a fluid-solid run (INDFL 3) of hexahedra (NETIP 3, NDIM 8 or 9) the
// solid elements take their modulus ESOLID from the last material's density card: 0 or less is
// refused there. Under motion code 2 of 2D meshes, whose surface grows with the kinematic
// viscosity AMI / DENS, a density of 0 is refused.
void check_fluid_materials(int INDFL, int NSTAC, int NETIP, int NDIM, const int32_t* ID, int NP);

}  // namespace zirf
