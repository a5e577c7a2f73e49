// Time of one moving-mesh loop iteration (ALE2D, with COUP2D beside it for
// scale) and of one split-step time step (SPLIT2D: four passes and the
// pressure solve) on square meshes of 4-node elements up to 100 x 100, with
// every boundary side listed as a surface record: the time per element should
// not grow with the mesh, apart from the cache misses of a larger skyline.
#include <chrono>
#include <cstdio>
#include <sstream>

#include "common/channels.h"
#include "common/records.h"
#include "fluid_planar/ale2d.h"
#include "fluid_planar/coup2d.h"
#include "fluid_planar/planar_model.h"
#include "fluid_planar/split_model.h"
#include "support/fluid_material.h"

using namespace zirf;
using namespace zirf::planar_test;

namespace {

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A driven cavity: walls held, the lid moving, one pressure and every
// temperature held; every boundary side a surface record.
PlanarModel cavity(int n) {
  testsupport::set_fluid_material(1, 1.0, 1.0E-2, 0.0, 0.0);
  PlanarModel m = make_grid(4, n, n, 1.0, 1.0);
  m.GUSM = 1.0, m.AMI = 1.0E-2, m.NSTAC = 0, m.DT = 1.0E-3;
  for (int p = 1; p <= m.NP; ++p) {
    m.code(5, p) = 1;
    const bool wall = near(m.x(p), 0) || near(m.x(p), 1) || near(m.y(p), 0) || near(m.y(p), 1);
    if (wall) m.code(1, p) = m.code(2, p) = 1;
    if (near(m.y(p), 1)) m.cur(1, p) = 1.0;
  }
  m.code(4, 1) = 1;
  for (int e = 0; e < m.NET; ++e) {
    const int32_t* row = &m.NEL[5 * e];
    for (int a = 0; a < 4; ++a) {
      const int p = row[a], q = row[(a + 1) % 4];
      const bool side =
          (near(m.x(p), 0) && near(m.x(q), 0)) || (near(m.x(p), 1) && near(m.x(q), 1)) ||
          (near(m.y(p), 0) && near(m.y(q), 0)) || (near(m.y(p), 1) && near(m.y(q), 1));
      if (side) m.NGPSIL.insert(m.NGPSIL.end(), {e + 1, p, q, 1, 1, 0, 0, 0});
    }
  }
  return m;
}

// Node-by-node numbering (u, v, p of a node together): a narrow profile.
void number_by_node(PlanarModel& m) {
  int neq = 0;
  for (int p = 1; p <= m.NP; ++p)
    for (int k = 1; k <= 11; ++k)
      m.code(k, p) = (k == 1 || k == 2 || k == 4) && m.code(k, p) == 0 ? ++neq : 0;
  m.NEQ = neq;
  m.NDES = 3 * m.N + 4;
  m.MAXA.assign(neq + 1, 0);
  m.MHT.assign(neq + 1, 0);
  testsupport::size_skyline(m.MAXA.data(), m.MHT.data(), m.ID.data(), m.NP, m.NEL.data(), m.NET,
                            m.N, neq, m.NWK, 5, false);
  m.SKYA.assign(m.NWK + 1, 0.0);
  m.SKYL.assign(m.NWK + 1, 0.0);
  m.RHS.assign(neq + 1, 0.0);
  m.SKE.assign(m.NDES * m.NDES, 0.0);
}

void moving_mesh_iteration(int n) {
  PlanarModel m = cavity(n);
  number_by_node(m);
  std::vector<double> CORDST = m.CCORD, VMESH0(3 * m.NP, 0.0), VPREV(3 * m.NP, 0.0);
  for (int p = 1; p <= m.NP; ++p) XYZ(m.VMESH.data(), 2, p) = 0.1 * m.x(p);
  auto t0 = std::chrono::steady_clock::now();
  (void)ALE2D(make_args(m),
              {m.VMESH.data(), m.CCORD.data(), CORDST.data(), VMESH0.data(), VPREV.data()});
  const double ale = seconds_since(t0);
  std::fill(m.SKYA.begin(), m.SKYA.end(), 0.0);
  std::fill(m.SKYL.begin(), m.SKYL.end(), 0.0);
  t0 = std::chrono::steady_clock::now();
  (void)COUP2D(make_args(m), m.VMESH.data(), 1, 1.0, m.INDEL.data(), 0, 0);
  const double coup = seconds_since(t0);
  std::printf(
      "ALE2D    %3d x %-3d  elements %6d  records %4zu  %.3f s  %.2f us/element"
      "  (COUP2D IALE 1: %.2f us/element)\n",
      n, n, m.NET, m.NGPSIL.size() / 8, ale, 1e6 * ale / m.NET, 1e6 * coup / m.NET);
}

void split_step(int n) {
  SplitModel s(cavity(n));
  PlanarModel& m = s.m;
  s.number();
  const auto t0 = std::chrono::steady_clock::now();
  SPLIT2D(make_args(m),
          {s.XMASS.data(), m.VMESH.data(), m.CCORD.data(), s.FNOD.data(), s.IDSPL.data()});
  const double time = seconds_since(t0);
  std::printf("SPLIT2D  %3d x %-3d  elements %6d  records %4zu  %.3f s  %.2f us/element\n", n, n,
              m.NET, m.NGPSIL.size() / 8, time, 1e6 * time / m.NET);
}

}  // namespace

int main() {
  std::ostringstream quiet;
  set_console(&quiet);
  attach_output(56, quiet);
  for (const int n : {25, 50, 100}) {
    reset_records();
    moving_mesh_iteration(n);
  }
  for (const int n : {25, 50, 100}) {
    reset_records();
    split_step(n);
  }
  close_chan(56);
  set_console(nullptr);
}
