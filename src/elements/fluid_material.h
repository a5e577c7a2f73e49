#pragma once
// Which element rows of a fluid group are fluid, and their material: one rule
// for every family of element loops.
#include <cstdint>

#include "common/records.h"

namespace zirf {

// Domain word (the word after the NDIM node words) of element row J.
inline int domain_word(const int32_t* NEL, int NDIM, int J) {
  return NEL[static_cast<int64_t>(J - 1) * (NDIM + 1) + NDIM];
}

// A solid element of a fluid-solid problem: the fluid passes skip it.
inline bool solid_row(int m) { return ELCTL.INDFL == 3 && m == 2; }

// What a domain word of 0 means to a family: rows whose cards can lack the word
// (9-node planar, 21-node spatial) keep 0 there; families whose rows always
// carry it read 0 as a wrong material.
enum class ZeroDomainWord { MATERIAL_1, WRONG };

// The material words of the element loops' lists: density, specific heat,
// conductivity and viscosity.
struct FluidMaterial {
  double GUSM = 0.0;
  double CC = 0.0;
  double AKT = 0.0;
  double AMI = 0.0;
};

// The words of fluid material `mat` of FLUMTAB.
FluidMaterial material_words(int mat);

// Fluid material of a fluid row with domain word m (0 by the family's rule). The input refuses
// fluid rows whose word lies outside 1..NMATT; should one reach an element loop, the run stops with
// a message naming element J (on the console and channel IUNIT) instead of reading past the
// material table.
int fluid_material(int m, int J, int IUNIT, ZeroDomainWord zero = ZeroDomainWord::MATERIAL_1);

}  // namespace zirf
