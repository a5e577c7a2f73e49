// Time of one pass of the segregated loops (element formation, the refresh of
// the prescribed values and skyline assembly of the first velocity component)
// per element: TETSEGR on boxes of 4-function tetrahedra, TETSPLIT8 on the
// same boxes written as split rows with half the cell layers prisms (a prism
// row counts as one element; both meshes hold the same tetrahedra), SEGR2D on
// squares of 9-node quadrilaterals. Every boundary node has its velocities
// prescribed, so the prescribed entries grow with the surface: a refresh that
// searched them per node would make the time per element grow with the mesh.
#include <chrono>
#include <cstdio>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "fluid_planar/planar_model.h"
#include "fluid_planar/segr2d.h"
#include "fluid_tet/split_box.h"
#include "fluid_tet/tet_box_mesh.h"
#include "fluid_tet/tetsegr.h"
#include "fluid_tet/tetsplit.h"
#include "support/fluid_material.h"
#include "support/segregated_step.h"

using namespace zirf;
using zirf::testsupport::PassSystem;

namespace {

template <class F>
double seconds(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void report(const char* loop, int cells, int elements, int NP, int NUMZAD, double s) {
  std::printf("%-9s cells %3d  elements %6d  nodes %6d  prescribed %6d  %.3f s  %.2f us/element\n",
              loop, cells, elements, NP, NUMZAD, s, 1e6 * s / elements);
}

// One pass of TETSEGR (4 functions, one pressure fixed) or TETSPLIT8 on the
// box of n^3 cells, velocities of the box surface prescribed.
void tet_pass(bool split, int n) {
  reset_records();
  FLUMTAB.NMATT = 1;
  tettest::TetBox box(4, n, n, n, 1.0, 1.0, 1.0);
  tettest::SplitBox rows(8, n, n, n, 1.0, 1.0, 1.0, n / 2);
  testsupport::Model3D& m = split ? static_cast<testsupport::Model3D&>(rows) : box;
  m.GUSM = 1.0;
  m.AMI = 0.1;
  for (int k = 1; k <= m.NP; ++k) {
    if (split || k == 1) rows.fix(k, 4);
    if (box.on_box_surface(k))
      for (int a = 1; a <= 3; ++a) rows.prescribe(k, a, a == 1 ? box.x(k, 2) : 0.0);
  }
  if (!split)
    for (int e = 1; e <= m.NET; ++e) m.row(e)[m.NDIM] = 0;  // no shared pressure node
  PassSystem P = testsupport::number_pass(m.ID, rows.ID2.data(), m.NP, m.NEL, m.NDIM, m.NET, 1);
  const double PENALT = split ? 1.0 : 0.0;
  LOOPARGSTET L = rows.args(P, PENALT);
  if (!split) {
    LOOPARGSTET B{box.Model3D::args(PENALT), 1.0, 0, 0, 0, P.IPMASK};
    testsupport::attach(B, P);
    B.NUMZAD = L.NUMZAD;
    B.NZAD = L.NZAD;
    B.ZADVR = L.ZADVR;
    L = B;
  }
  const double s = seconds([&] {
    if (split) TETSPLIT8(L, 1, 4, 4);
    else TETSEGR(L, 4, 4, rows.ID2.data());
  });
  report(split ? "TETSPLIT8" : "TETSEGR", n, m.NET, m.NP, L.NUMZAD, s);
}

// One pass of SEGR2D (penalty form) on n x n 9-node quadrilaterals, the
// velocities of the square's sides prescribed.
void planar_pass(int n) {
  using namespace zirf::planar_test;
  reset_records();
  PlanarModel m = make_grid(9, n, n, 1.0, 1.0);
  m.PENALT = 1.0;
  m.GUSM = 1.0;
  m.AMI = 0.1;
  testsupport::set_fluid_material(1, 1.0, 0.1, 0.0, 0.0);
  m.TABF = {0.0, 1.0, 1000.0, 1.0};
  m.ITFMAX = {2};
  std::vector<int32_t> ID2(11 * m.NP, 0), NZAD;
  std::vector<double> ZADVR;
  for (int k = 1; k <= m.NP; ++k) {
    for (int w : {3, 4, 5, 6, 7, 8, 9, 10, 11}) IDROW(ID2.data(), w, k) = 1;
    if (near(m.x(k), 0.0) || near(m.x(k), 1.0) || near(m.y(k), 0.0) || near(m.y(k), 1.0))
      for (int a = 1; a <= 2; ++a) {
        IDROW(ID2.data(), a, k) = 1;
        NZAD.insert(NZAD.end(), {k, a, 1});
        ZADVR.push_back(a == 1 && near(m.y(k), 1.0) ? 1.0 : 0.0);
      }
  }
  PassSystem P =
      testsupport::number_pass(m.ID.data(), ID2.data(), m.NP, m.NEL.data(), m.N, m.NET, 1);
  m.SKE.assign(m.NDES * m.NDES, 0.0);
  LOOPARGS2D L = make_args(m);
  testsupport::attach(L, P);
  L.NUMZAD = static_cast<int>(ZADVR.size());
  const double s = seconds([&] {
    SEGR2D(L, m.VMESH.data(), 0, 1.0, m.INDEL.data(), 0, 0, NZAD.data(), ZADVR.data(), 1, 4, 4);
  });
  report("SEGR2D", n, m.NET, m.NP, L.NUMZAD, s);
}

}  // namespace

int main() {
  std::ostringstream quiet;
  set_console(&quiet);
  for (const bool split : {false, true})
    for (const int n : {6, 10, 15}) tet_pass(split, n);
  for (const int n : {25, 50, 100}) planar_pass(n);
  set_console(nullptr);
}
