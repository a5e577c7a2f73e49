#pragma once
// A box of tetrahedra with the arrays the input phase and the step driver
// hand to the tetrahedral loops (each box owns its arrays, so several can live
// side by side), so that the tests call the loops with the list the driver
// builds and solve the assembled system on every solver path.
//
// Every cube of an nx x ny x nz grid is cut into the six tetrahedra around its
// main diagonal (conforming across cubes). Kinds of 5 and 11 functions get a
// bubble node at the centroid of each element, kinds of 10 and 11 a node at the
// middle of every edge, kinds of 8 a node at the centroid of every face. Every
// element is numbered with the same orientation: corner determinant
// det(P2 - P1, P3 - P1, P4 - P1) positive, or negative when asked.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "common/records.h"
#include "elements/tet_shape_family.h"
#include "fluid_tet/tet_cells.h"
#include "fluid_tet/tetcoup.h"
#include "support/model_3d.h"
#include "support/sparse_system.h"

namespace zirf::tettest {

enum class Solver { NONSYM, SYM, SPARSE };

class TetBox : public testsupport::OwnedModel3D {
 public:
  int NX, NY, NZ;
  double L1, L2, L3;
  int NVERT = 0;
  std::vector<std::array<int32_t, 3>> boundary_faces;  // vertex triples of the box surface

  // NDIM = n functions per element.
  TetBox(int n, int nx, int ny, int nz, double l1, double l2, double l3, bool negative = false)
      : OwnedModel3D(n), NX(nx), NY(ny), NZ(nz), L1(l1), L2(l2), L3(l3) {
    build(negative);
  }

  int vertex(int i, int j, int k) const { return 1 + i + (NX + 1) * (j + (NY + 1) * k); }
  bool on_box_surface(int n) const {
    const double eps = 1e-12;
    for (int c = 1; c <= 3; ++c) {
      const double L = c == 1 ? L1 : (c == 2 ? L2 : L3);
      if (std::abs(x(n, c)) < eps || std::abs(x(n, c) - L) < eps) return true;
    }
    return false;
  }

  // Lists the given vertex triples as loaded faces (element found by search).
  void list_faces(const std::vector<std::array<int32_t, 3>>& faces) {
    MAXSIL = static_cast<int>(faces.size());
    NGPSIL = ints(8 * std::max(1, MAXSIL));
    int k = 0;
    for (const auto& f : faces) {
      int owner = 0;
      for (int e = 1; e <= NET && owner == 0; ++e) {
        int hits = 0;
        for (int v = 0; v < 4; ++v)
          for (int32_t m : f) hits += row(e)[v] == m;
        if (hits == 3) owner = e;
      }
      int32_t* rec = NGPSIL + 8 * k++;
      rec[0] = owner;
      rec[1] = f[0];
      rec[2] = f[1];
      rec[3] = f[2];
    }
  }

  // Equation numbers: every DOF kind 1-5 that fixed(n, kind) leaves free, the
  // velocities of all nodes first, then kind 5, then the pressures (a pressure
  // equation never comes before the velocities it couples to, as the skyline
  // solvers do not pivot). Kinds the element does not use are fixed.
  void number(const std::function<bool(int, int)>& fixed, Solver solver = Solver::NONSYM) {
    std::vector<bool> has_pressure(NP + 1, false);
    for (int e = 1; e <= NET; ++e)
      for (int q = 1; q <= (NDIM == 11 ? 11 : 4); ++q) has_pressure[row(e)[q - 1]] = true;
    for (int n = 1; n <= NP; ++n)
      for (int k = 1; k <= 11; ++k) IDROW(ID, k, n) = 0;
    NEQ = 0;
    for (int kinds : {0, 1, 2})
      for (int n = 1; n <= NP; ++n)
        for (int k = 1; k <= 5; ++k) {
          const int group = k <= 3 ? 0 : (k == 5 ? 1 : 2);
          if (group != kinds) continue;
          if (k == 4 && !has_pressure[n]) continue;
          if (!fixed(n, k)) IDROW(ID, k, n) = ++NEQ;
        }
    solver_ = solver;
    size_system(6, solver == Solver::SYM);
  }

  LOOPARGSTET args(double PENALT, int ITER = 0, int NSTAC = 1, double DT = 1.0, double ALFA = 1.0) {
    return LOOPARGSTET{Model3D::args(PENALT, NSTAC, 1.0, DT), ALFA, ikeepk,
                       solver_ == Solver::SYM ? 1 : 0,        ITER, 0};
  }
  int ikeepk = 0;

  // Clears the system (and the nodal forces) and calls TETCOUP once.
  void assemble(double PENALT, int ITER = 0, int NSTAC = 1, double DT = 1.0, double ALFA = 1.0) {
    SOLPTR.ISPARS = solver_ == Solver::SPARSE ? 1 : 0;
    std::fill(SKYA, SKYA + std::max(1, NWK), 0.0);
    std::fill(SKYL, SKYL + std::max(1, NWK), 0.0);
    std::fill(RHSX, RHSX + std::max(1, NEQ), 0.0);
    std::fill(NDVEC, NDVEC + 3 * NP, 0.0);
    keep(TETCOUP(args(PENALT, ITER, NSTAC, DT, ALFA), 1, 0));
  }

  // Solves the assembled system and adds the increments to the current values.
  void solve_and_update() {
    if (solver_ == Solver::SPARSE) {
      testsupport::solve_sparse(NEQ, RHSX);
    } else {
      testsupport::solve_skyline(SKYA, SKYL, RHSX, MAXA, NEQ, NWK, solver_ == Solver::SYM);
    }
    update();
  }

  // Newton iterations of the coupled scheme (ITER from 0).
  void iterate(double PENALT, int count) {
    for (int it = 0; it < count; ++it) {
      assemble(PENALT, it);
      solve_and_update();
    }
  }

  // Term (r, c) of the assembled matrix (0 outside the profile).
  double term(int r, int c) const {
    return testsupport::skyline_term(SKYA, SKYL, MAXA, r, c, solver_ == Solver::SYM);
  }

  // Sets the current value of every node by f(x, y, z) for DOF kind k.
  void set(int k, const std::function<double(double, double, double)>& f) {
    for (int n = 1; n <= NP; ++n) CURVAL(GNODE, k, n) = f(x(n, 1), x(n, 2), x(n, 3));
  }

 private:
  Solver solver_ = Solver::NONSYM;

  void build(bool negative) {
    NVERT = (NX + 1) * (NY + 1) * (NZ + 1);
    NET = 6 * NX * NY * NZ;
    // Corner tetrahedra of every cube, then the extra nodes of the kind.
    std::vector<std::array<int, 4>> corners;
    std::vector<std::array<double, 3>> pos(NVERT + 1);
    for (int k = 0; k <= NZ; ++k)
      for (int j = 0; j <= NY; ++j)
        for (int i = 0; i <= NX; ++i)
          pos[vertex(i, j, k)] = {L1 * i / NX, L2 * j / NY, L3 * k / NZ};
    auto position = [&](int n) -> const std::array<double, 3>& { return pos[n]; };
    auto grid = [this](int i, int j, int k) { return vertex(i, j, k); };
    for (int k = 0; k < NZ; ++k)
      for (int j = 0; j < NY; ++j)
        for (int i = 0; i < NX; ++i)
          for (const auto& t : cell_tetrahedra(i, j, k, grid, position, negative))
            corners.push_back(t);
    // Extra nodes.
    std::map<std::pair<int, int>, int> edge_node;
    std::map<std::array<int, 3>, int> face_node;
    std::vector<std::vector<int32_t>> rows;
    int next = NVERT;
    auto centroid = [&](std::initializer_list<int32_t> nodes) {
      std::array<double, 3> c{0, 0, 0};
      for (int32_t m : nodes)
        for (int a = 0; a < 3; ++a) c[a] += pos[m][a] / nodes.size();
      return c;
    };
    for (const auto& t : corners) {
      std::vector<int32_t> r(t.begin(), t.end());
      if (NDIM == 8)
        for (const auto& f : kTetFaces) {
          std::array<int, 3> key = {t[f[0]], t[f[1]], t[f[2]]};
          std::sort(key.begin(), key.end());
          auto [it, fresh] = face_node.try_emplace(key, next + 1);
          if (fresh) {
            ++next;
            pos.push_back(centroid({t[f[0]], t[f[1]], t[f[2]]}));
          }
          r.push_back(it->second);
        }
      if (NDIM == 10 || NDIM == 11)
        for (const auto& e : kTetEdges) {
          auto key = std::minmax(t[e[0]], t[e[1]]);
          auto [it, fresh] = edge_node.try_emplace({key.first, key.second}, next + 1);
          if (fresh) {
            ++next;
            pos.push_back(centroid({t[e[0]], t[e[1]]}));
          }
          r.push_back(it->second);
        }
      if (NDIM == 5 || NDIM == 11) {
        ++next;
        pos.push_back(centroid({t[0], t[1], t[2], t[3]}));
        r.push_back(next);
      }
      rows.push_back(r);
    }
    NP = next;
    allocate_arrays(true);
    for (int n = 1; n <= NP; ++n)
      for (int a = 1; a <= 3; ++a) XYZ(CCORD, a, n) = pos[n][a - 1];
    for (int e = 1; e <= NET; ++e) {
      for (int i = 0; i < NDIM; ++i) row(e)[i] = rows[e - 1][i];
      row(e)[NDIM] = 1;
    }
    // Surface triangles: faces of exactly one element.
    boundary_faces = single_faces(corners);
  }
};

}  // namespace zirf::tettest
