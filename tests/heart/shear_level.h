#pragma once
// Shear curves of one level, as the heart tables hold them, for the tests of
// the shear stress.
#include <cstdint>
#include <vector>

#include "common/records.h"
#include "heart/heart_tables.h"

namespace zirf::testing {

// One shear level with NCS components of at most three points; component k
// holds the points given for it.
struct ShearLevel {
  std::vector<double> curv;
  std::vector<int32_t> npt;
  HeartTables T{};
  explicit ShearLevel(const std::vector<std::vector<double>>& curves) {
    HEARTC.NLEVELSH = 1;
    HEARTC.NCOMPONSH = static_cast<int>(curves.size());
    HEARTC.NPTMAXSH = 3;
    curv.assign(curves.size() * 3 * 2, 0.0);
    npt.assign(curves.size(), 0);
    for (size_t k = 0; k < curves.size(); ++k) {
      const int K = static_cast<int>(k) + 1;
      npt[shrnpt_at(1, K)] = static_cast<int>(curves[k].size() / 2);
      for (size_t i = 0; i < curves[k].size() / 2; ++i) {
        curv[shrcurv_at(1, K, static_cast<int>(i) + 1, 1)] = curves[k][2 * i];
        curv[shrcurv_at(1, K, static_cast<int>(i) + 1, 2)] = curves[k][2 * i + 1];
      }
      double xy[6];
      copy_shear_curve(curv.data(), 1, K, npt[k], xy);
      SHEAR0(1, K) = zero_shear_stress(xy, npt[k]);
    }
    T.SHRCURV = curv.data();
    T.SHRNPT = npt.data();
  }
};

}  // namespace zirf::testing
