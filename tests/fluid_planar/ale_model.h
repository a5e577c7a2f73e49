#pragma once
// A planar model with the nodal arrays of the moving-mesh loops, for a mesh
// at rest until a test moves it.
#include <algorithm>
#include <utility>
#include <vector>

#include "fluid_planar/ale2d.h"
#include "fluid_planar/planar_model.h"

namespace zirf::planar_test {

struct AleModel {
  PlanarModel m;
  std::vector<double> CORDST, VMESH0, VPREV;
  explicit AleModel(PlanarModel model) : m(std::move(model)) {
    CORDST = m.CCORD;
    VMESH0.assign(3 * m.NP, 0.0);
    VPREV.assign(3 * m.NP, 0.0);
  }
  AleArrays arrays() {
    return {m.VMESH.data(), m.CCORD.data(), CORDST.data(),
            VMESH0.data(),  VPREV.data(),   m.INDEL.data()};
  }
  // One assembly by LOOP as the driver clears before it.
  void assemble(FluidMaterial (*loop)(const LOOPARGS2D&, const AleArrays&) = ALE2D) {
    std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
    std::fill(m.SKYA.begin(), m.SKYA.end(), 0.0);
    std::fill(m.SKYL.begin(), m.SKYL.end(), 0.0);
    (void)loop(make_args(m), arrays());
  }
};

}  // namespace zirf::planar_test
