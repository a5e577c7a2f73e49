#pragma once
// A fluid-solid model laid out in the work array as the input phase and the
// step driver leave it for the solid step and the mesh motion: a box grid
// whose lower layers are solid (domain word 2) and upper layers fluid
// (domain word 1), of 8-node hexahedra or of tetrahedra (six per cell; with 5
// node words each element gets a bubble node at its centroid). Codes, loads
// and positions are set by the tests.
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "common/node_rows.h"
#include "common/records.h"
#include "common/work_array.h"
#include "elements/hex_shape.h"
#include "fluid_tet/tet_cells.h"
#include "solid/mesh_motion.h"
#include "solid/solid_step.h"

namespace zirf::solidtest {

enum class Cells { HEX8, TET4, TET5 };

class SolidModel {
 public:
  static constexpr int kWords = 120'000'000;
  int NDIM = 0, NP = 0, NET = 0;
  std::vector<std::array<double, 3>> pos;
  int NX, NY, NZS, NZF;

  int32_t *ID2 = nullptr, *IDSW = nullptr, *NEL = nullptr, *MAXA = nullptr, *MHT = nullptr;
  double *CORD = nullptr, *CCORD = nullptr, *CCOLD = nullptr, *NDVEC = nullptr, *GNODE = nullptr,
         *VMESH = nullptr;
  int top = 0;  // the running top above the model's arrays

  // A box [0, L1] x [0, L2] x [0, L3 + H] of nx x ny x (nzs + nzf) cells: the
  // nzs layers below z = L3 are solid, the nzf layers above are fluid.
  SolidModel(Cells cells, int nx, int ny, int nzs, int nzf, double L1, double L2, double L3,
             double H)
      : NX(nx), NY(ny), NZS(nzs), NZF(nzf) {
    const int nz = nzs + nzf;
    auto z_of = [&](int k) { return k <= nzs ? L3 * k / nzs : L3 + H * (k - nzs) / nzf; };
    for (int k = 0; k <= nz; ++k)
      for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) pos.push_back({L1 * i / nx, L2 * j / ny, z_of(k)});
    std::vector<std::vector<int>> rows;
    std::vector<int> domain;
    auto vertex = [&](int i, int j, int k) { return 1 + i + (nx + 1) * (j + (ny + 1) * k); };
    auto position = [&](int n) { return pos[n - 1]; };
    for (int k = 0; k < nz; ++k)
      for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
          const int d = k < nzs ? 2 : 1;
          if (cells == Cells::HEX8) {
            std::vector<int> r;
            for (int c = 0; c < 8; ++c)
              r.push_back(vertex(i + (1 + HEX_CORNER[0][c]) / 2, j + (1 + HEX_CORNER[1][c]) / 2,
                                 k + (1 + HEX_CORNER[2][c]) / 2));
            rows.push_back(r);
            domain.push_back(d);
            continue;
          }
          for (const auto& t : tettest::cell_tetrahedra(i, j, k, vertex, position)) {
            std::vector<int> r(t.begin(), t.end());
            if (cells == Cells::TET5) {
              std::array<double, 3> c{};
              for (int v : t)
                for (int a = 0; a < 3; ++a) c[a] += pos[v - 1][a] / 4;
              pos.push_back(c);
              r.push_back(static_cast<int>(pos.size()));
            }
            rows.push_back(r);
            domain.push_back(d);
          }
        }
    layout(cells == Cells::HEX8 ? 8 : cells == Cells::TET4 ? 4 : 5, rows, domain);
  }

  // Any mesh: node positions, rows of NDIM node numbers and their domain words.
  SolidModel(std::vector<std::array<double, 3>> positions, int ndim,
             const std::vector<std::vector<int>>& rows, const std::vector<int>& domain)
      : pos(std::move(positions)), NX(0), NY(0), NZS(0), NZF(0) {
    layout(ndim, rows, domain);
  }

  int32_t* row(int e) { return NEL + static_cast<int64_t>(e - 1) * (NDIM + 1); }
  double x(int n, int a) const { return pos[n - 1][a - 1]; }
  int vertex(int i, int j, int k) const { return 1 + i + (NX + 1) * (j + (NY + 1) * k); }
  int NVERT() const { return (NX + 1) * (NY + 1) * (NZS + NZF + 1); }

  // The nodes of solid rows and of fluid rows (all node words).
  std::vector<bool> in_domain(int d) {
    std::vector<bool> in(NP + 1, false);
    for (int e = 1; e <= NET; ++e)
      if (row(e)[NDIM] == d)
        for (int w = 0; w < NDIM; ++w) in[row(e)[w]] = true;
    return in;
  }

  // Solid codes (ID2 words 6-8) and velocity codes (words 1-3) of every node;
  // then the input's solid numbering IDS and the step sum USOL of its size.
  void set_codes(const std::function<std::array<int, 3>(int)>& solid,
                 const std::function<std::array<int, 3>(int)>& velocity) {
    for (int n = 1; n <= NP; ++n) {
      const auto s = solid(n), v = velocity(n);
      for (int k = 1; k <= 3; ++k) {
        IDROW(ID2, 5 + k, n) = s[k - 1];
        IDROW(ID2, k, n) = v[k - 1];
      }
      IDROW(ID2, 11, n) = 1;
    }
    int32_t* ids = A.ints(SOLPTR.LSOLEQ);
    int NEQS = 0;
    for (int n = 1; n <= NP; ++n)
      for (int k = 1; k <= 3; ++k)
        ids[3 * (n - 1) + k - 1] = IDROW(ID2, 5 + k, n) == 0 ? ++NEQS : 0;
    SOLPTR.NEQS = NEQS;
    RESERV(SOLPTR.LSOLRHS, top, NEQS, 2, kWords, 56);
  }

  // The arrays in the work array, as the input phase leaves them.
  void layout(int ndim, const std::vector<std::vector<int>>& rows, const std::vector<int>& domain) {
    NDIM = ndim;
    NP = static_cast<int>(pos.size());
    NET = static_cast<int>(rows.size());

    A.allocate(kWords);
    top = 1001;
    auto reals = [&](int n) {
      int L = 0;
      RESERV(L, top, n, 2, kWords, 56);
      return A.reals(L);
    };
    auto ints = [&](int n, int& L) {
      RESERV(L, top, n, 1, kWords, 56);
      return A.ints(L);
    };
    int L = 0;
    ID2 = ints(11 * NP, L);
    IDSW = ints(3 * NP, L);
    NEL = ints((NDIM + 1) * NET, L);
    MAXA = ints(3 * NP + 1, L);
    MHT = ints(3 * NP + 1, L);
    CORD = reals(3 * NP);
    CCORD = reals(3 * NP);
    CCOLD = reals(3 * NP);
    NDVEC = reals(3 * NP);
    GNODE = reals(22 * NP);
    VMESH = reals(3 * NP);
    for (int n = 1; n <= NP; ++n)
      for (int a = 1; a <= 3; ++a) XYZ(CORD, a, n) = XYZ(CCORD, a, n) = pos[n - 1][a - 1];
    for (int e = 1; e <= NET; ++e) {
      for (int w = 0; w < NDIM; ++w) row(e)[w] = rows[e - 1][w];
      row(e)[NDIM] = domain[e - 1];
    }
    for (int* p : {&SOLPTR.LSOLV1, &SOLPTR.LSOLV2, &SOLPTR.LSOLV3, &SOLPTR.LSOLV4, &SOLPTR.LSOLV5})
      RESERV(*p, top, 3 * NP, 2, kWords, 56);
    int32_t* flags = ints(NP, SOLPTR.LNODFLG);
    ints(3 * NP, SOLPTR.LSOLEQ);
    for (int e = 1; e <= NET; ++e)
      if (row(e)[NDIM] != 1)
        for (int w = 0; w < NDIM; ++w) flags[row(e)[w] - 1] = 1;
  }

  SOLIDSTEPARGS step_args(int KKORAK, int ISPARS, int MAXIT = 10, double EPSTR = 1e-3,
                          double DT = 0.1) {
    const int NDIMS = NDIM == 9 ? 8 : NDIM == 5 ? 4 : NDIM;
    return SOLIDSTEPARGS{.GNODE = GNODE,
                         .ID2 = ID2,
                         .IDSW = IDSW,
                         .CORD = CORD,
                         .CCORD = CCORD,
                         .NEL = NEL,
                         .MAXA = MAXA,
                         .NP = NP,
                         .NET = NET,
                         .NDIMS = NDIMS,
                         .MHT = MHT,
                         .NDVEC = NDVEC,
                         .NETIP = 3,
                         .LMAX = top,
                         .NTOT = kWords,
                         .FTIME = 1.0,
                         .NDIM = NDIM,
                         .IIZLAZ = 56,
                         .KKORAK = KKORAK,
                         .EPSTR = EPSTR,
                         .MAXIT = MAXIT,
                         .TIME = DT * KKORAK,
                         .DT = DT,
                         .ISPARS = ISPARS};
  }

  MESHMOVEARGS mesh_args(int ISPARS, double DT = 0.1) {
    const int NDIMS = NDIM == 9 ? 8 : NDIM == 5 ? 4 : NDIM;
    return MESHMOVEARGS{.ID2 = ID2,
                        .IDSW = IDSW,
                        .CORD = CORD,
                        .CCORD = CCORD,
                        .CCOLD = CCOLD,
                        .NEL = NEL,
                        .MAXA = MAXA,
                        .MHT = MHT,
                        .NP = NP,
                        .NET = NET,
                        .NDIMS = NDIMS,
                        .NETIP = 3,
                        .NDIM = NDIM,
                        .LMAX = top,
                        .NTOT = kWords,
                        .VMESH = VMESH,
                        .DT = DT,
                        .IUNIT = 56,
                        .ISPARS = ISPARS};
  }
};

}  // namespace zirf::solidtest
