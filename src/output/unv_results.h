#pragma once
// The universal result datasets of one output step: dataset 55 of velocities,
// temperatures, wall shear, nodal pressures, wall forces and translations, and
// dataset 57 of the fluid pressures on elements.
#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace zirf {

// What one output step writes, with the step writer's argument names.
struct StepFields {
  const double* GNODE;    // 22 reals per node; level 2 is the current value
  std::string_view HEAD;  // problem heading
  double TIME;
  int KKORAK;
  int IANAL;
  int NP;
  int KIND;
  int NET;
  const int32_t* NEL;    // NDIM node words and the domain word per element
  const double* PRESEL;  // IDPRIT reals per element
  const double* CCORD;
  const double* CORD;
  int NDIM;
  int NETIP;
  double PENALT;
  int IDPRIT;
  const double* NDVEC;   // NETIP reals per node
  const double* WSHEAR;  // 3 reals per node
};

// The seven datasets in the step writer's order: velocities, element
// pressures, temperatures, shear stresses, nodal pressures, wall forces,
// translations.
void write_unv_results(std::ostream& os, const StepFields& s);

}  // namespace zirf
