// Time of one fluid-solid coupling (the solid step and the mesh motion) with
// the sparse solver on tubes of bubble tetrahedra of growing length, the
// largest of about 20,000 nodes: node kinds, numbering and the interface load
// are linear in the nodes, so the time per node should stay nearly flat apart
// from the factorisations.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "common/channels.h"
#include "common/records.h"
#include "e2e/fsi_deck.h"
#include "solid/solid_model.h"

using namespace zirf;

namespace {

double seconds_of(auto&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
  std::ostringstream quiet;
  set_console(&quiet);
  attach_output(56, quiet);
  for (const int nz : {10, 20, 40}) {
    reset_records();
    ELGRP.MATMODEL[1] = 1;
    SOLPTR.ISPARS = 1;
    const fsitest::FsiDeck d = fsitest::tube_deck(16, 3, 2, nz, 0.5, 0.6, 0.25 * nz);
    std::vector<std::array<double, 3>> pos;
    for (const auto& n : d.nodes) pos.push_back(n.x);
    solidtest::SolidModel m(pos, 5, d.elements, d.domains);
    m.set_codes(
        [&](int v) -> std::array<int, 3> {
          const auto& c = d.node(v).codes;
          const bool end = d.node(v).x[2] < 1e-12 || d.node(v).x[2] > d.H - 1e-12;
          if (end) return {1, 1, 1};
          return {c[5], c[6], c[7]};
        },
        [&](int v) -> std::array<int, 3> {
          const auto& nd = d.node(v);
          const bool held = nd.kind == fsitest::FsiNode::INTERFACE || nd.x[2] < 1e-12;
          return held ? std::array<int, 3>{1, 1, 1} : std::array<int, 3>{0, 0, 0};
        });
    // An outward load on the interface nodes, falling along the tube.
    for (int v = 1; v <= m.NP; ++v) {
      const auto& x = d.node(v).x;
      const double r = std::hypot(x[0], x[1]), p = 1.0e6 * (1.0 - x[2] / d.H);
      for (int k = 0; k < 2; ++k) XYZ(m.NDVEC, k + 1, v) = r > 0 ? p * x[k] / r : 0.0;
    }
    for (int w = 0; w < 3 * m.NP; ++w) m.CCOLD[w] = m.CCORD[w];
    const double solid = seconds_of([&] { SOLIDSTEP(m.step_args(1, 1)); });
    const double mesh = seconds_of([&] { MESHMOVE(m.mesh_args(1)); });
    std::printf(
        "nodes %6d  elements %6d  solid equations %6d  solid step %.3f s  mesh motion %.3f s"
        "  %.1f us/node\n",
        m.NP, m.NET, SOLPTR.NEQS, solid, mesh, 1e6 * (solid + mesh) / m.NP);
  }
  close_chan(56);
  set_console(nullptr);
}
