#pragma once
// The split-step scheme on a small planar model, as the driver runs it.
#include <cstdint>
#include <utility>
#include <vector>

#include "fluid_planar/numsplit.h"
#include "fluid_planar/planar_model.h"
#include "fluid_planar/split2d.h"

namespace zirf::planar_test {

// A model of the split-step scheme: the ordinary numbering of the codes, then
// the split-step one, and the arrays of the scheme; steps run as the driver
// runs them (level copy, then the scheme).
struct SplitModel {
  PlanarModel m;
  std::vector<double> XMASS, FNOD;
  std::vector<int32_t> IDSPL;
  explicit SplitModel(PlanarModel model) : m(std::move(model)) {}
  void number() {
    int neq = 0;
    for (int n = 1; n <= m.NP; ++n)
      for (int k = 1; k <= 11; ++k) m.code(k, n) = m.code(k, n) == 0 && k <= 5 ? ++neq : 0;
    IDSPL.assign(3 * m.NP, 0);
    NUMSPLIT(IDSPL.data(), m.ID.data(), m.NP, m.NEQ);
    m.MAXA.assign(m.NEQ + 1, 0);
    m.MHT.assign(m.NEQ + 1, 0);
    testsupport::size_skyline(m.MAXA.data(), m.MHT.data(), m.ID.data(), m.NP, m.NEL.data(), m.NET,
                              m.N, m.NEQ, m.NWK, 5, false);
    m.SKYA.assign(m.NWK + 1, 0.0);
    m.SKYL.assign(m.NWK + 1, 0.0);
    m.RHS.assign(m.NEQ + 1, 0.0);
    m.SKE.assign(m.NDES * m.NDES, 0.0);
    XMASS.assign(m.NP, 0.0);
    FNOD.assign(3 * m.NP, 0.0);
  }
  void step() {
    for (int n = 1; n <= m.NP; ++n)
      for (int k = 1; k <= 6; ++k) m.prev(k, n) = m.cur(k, n);
    SPLIT2D(make_args(m),
            {XMASS.data(), m.VMESH.data(), m.CCORD.data(), FNOD.data(), IDSPL.data()});
  }
};

}  // namespace zirf::planar_test
