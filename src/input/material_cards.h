#pragma once
// Material cards: the fluid material card groups, the solid material cards
// with the parameter sets of each model.
#include <cstdint>

namespace zirf {

struct Card;

// NMATT fluid material groups into FLUMTAB; the values of the last material
// are returned. CONDUC and SPECH are read only for INDFL 0 or 2. The echo of
// a 3D group (NETIP 3) says which axes the gravity components act along. Each
// card's place is noted for the checks of input/material_checks.h.
void FLUMAT(int IULAZ, int INDFL, int NETIP, double& DENS, int& INDAMI, double& CONDUC,
            double& SPECH, double& GX, double& GY, double& AMI, double& BETA, double& TETA0,
            int IIZLAZ);

// The NMATSET parameter sets of solid model MATNUM into BLOCK (set index
// fastest). A parameter count below the model's least stops the run; the
// message names MATCARD, the solid material card, when it is given.
void SOLMAT(double* BLOCK, int MATNUM, int NMATPAR, int NMATSET, int IULAZ, int IIZLAZ,
            const Card* MATCARD = nullptr);

// The NMATSOL solid material cards, each followed by the cards of its model;
// the parameter blocks are reserved from LMAX upward.
void SOLIDMATS(int IULAZ, int IIZLAZ, int& LMAX, int NTOT);

}  // namespace zirf
