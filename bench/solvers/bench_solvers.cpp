// Times one solution cycle of the flow system of an n x n x n mesh of 8-node
// bricks, phase by phase: the sparse assembler (tree assembly, count, write of
// "sparse.bin", kill), the read back, the MUMPS jobs, and for small meshes the
// skyline path (sizing, ADDSTF, UACTCL).
//
//   bench_solvers [dofs per node, default 4] [n ...,  default 10 20 30 40]
//                 [--skyline-up-to N, default 20]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/run_stop.h"
#include "solvers/skyline_heights.h"
#include "solvers/skyline_nonsym.h"
#include "solvers/sparse_assembler/sparse_assembler.h"
#include "solvers/sparse_solver.h"

using namespace zirf;

namespace {

using Clock = std::chrono::steady_clock;
double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Node numbers in nel and equation numbers in id count from 1, so each lookup subtracts 1 from the
// node. An element takes 9 words of nel, the ninth being its domain.
struct BrickMesh {
  int n, dofs, nnodes, neq, ne;
  std::vector<int32_t> id;   // 11 words per node, equations node by node
  std::vector<int32_t> nel;  // 8 nodes + domain word per element
};

BrickMesh brick_mesh(int n, int dofs) {
  BrickMesh m{n, dofs, (n + 1) * (n + 1) * (n + 1), 0, n * n * n, {}, {}};
  m.id.assign(static_cast<size_t>(m.nnodes) * kIdRowWords, 0);
  // No node is held, so every DOF gets an equation and neq = nnodes * dofs; n = 10 with 4 DOFs
  // gives 1331 nodes and 5324 equations.
  for (int node = 0; node < m.nnodes; ++node)
    for (int d = 0; d < dofs; ++d) m.id[static_cast<size_t>(node) * kIdRowWords + d] = ++m.neq;
  // i runs fastest, then j, then k: with n = 10, a step in i adds 1 to the node number, a step in
  // j adds 11 and a step in k adds 121.
  const auto node_of = [n](int i, int j, int k) { return 1 + i + (n + 1) * (j + (n + 1) * k); };
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const int corner[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                  {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
        for (const auto& c : corner) m.nel.push_back(node_of(i + c[0], j + c[1], k + c[2]));
        m.nel.push_back(1);
      }
  return m;
}

// Location vector in the element layout of the flow loops: DOF kind d of
// local node a at position a + 8 d.
void location_vector(const BrickMesh& m, int e, int32_t* lm) {
  // The DOF kinds form blocks of eight: with 4 DOFs per node, kind 1 of local node 2 lands at
  // lm[10]. The caller must supply 8 * dofs entries.
  for (int a = 0; a < 8; ++a) {
    const int node = m.nel[static_cast<size_t>(e) * 9 + a];
    for (int d = 0; d < m.dofs; ++d)
      lm[a + 8 * d] = m.id[static_cast<size_t>(node - 1) * kIdRowWords + d];
  }
}

// A nonsymmetric, diagonally dominant element matrix.
std::vector<double> element_matrix(int nd) {
  std::vector<double> ske(static_cast<size_t>(nd) * nd);
  uint32_t s = 12345;
  // The unsigned product wraps modulo 2^32, so the fixed seed gives the same matrix on every run.
  // The top 24 bits, scaled, put each entry in [-0.5, 0.5).
  for (auto& x : ske) {
    s = s * 1664525u + 1013904223u;
    x = (static_cast<double>(s >> 8) / 16777216.0) - 0.5;
  }
  // Adding nd secures the dominance: for nd = 32 a diagonal term is at least 31.5, while the other
  // 31 terms of its row sum to at most 15.5 in magnitude.
  for (int i = 0; i < nd; ++i) ske[static_cast<size_t>(i) * nd + i] += nd;
  return ske;
}

struct Row {
  int n, neq;
  long long terms;
  int nz;
  double assemble, count, write, kill, read, init, fact, solve, end;
  // Negative values mean that the skyline path was skipped; main tests sky_fact to choose between
  // numbers and dashes.
  double sky_size = -1, sky_assemble = -1, sky_fact = -1, sky_solve = -1;
  double residual_gap = -1;
};

Row run(int n, int dofs, int skyline_up_to) {
  const BrickMesh m = brick_mesh(n, dofs);
  const int nd = 8 * dofs;
  const std::vector<double> ske = element_matrix(nd);
  std::vector<double> fe(nd, 1.0);
  std::vector<int32_t> lm(nd);
  // The casts to long long come first so that the product is not formed in int. For n = 10 and 4
  // DOFs it is 1000 * 32 * 32 = 1,024,000 terms, counted before duplicates merge.
  Row r{n, m.neq, static_cast<long long>(m.ne) * nd * nd, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

  auto t = Clock::now();
  sparse_init(0);
  for (int e = 0; e < m.ne; ++e) {
    location_vector(m, e, lm.data());
    sparse_add(nd, lm.data(), ske.data());
  }
  r.assemble = seconds_since(t);
  t = Clock::now();
  // The count fills r.nz, which SPSINIT and SPSREAD take below, so it has to come before both.
  sparse_count(r.nz);
  r.count = seconds_since(t);
  t = Clock::now();
  sparse_write();
  r.write = seconds_since(t);
  t = Clock::now();
  sparse_kill();
  r.kill = seconds_since(t);

  std::vector<double> rhs(m.neq, 0.0);
  for (int i = 0; i < m.neq; ++i) rhs[i] = 1.0 + (i % 7);
  // The solve overwrites its argument with the solution, so it works on a copy and rhs stays
  // intact for the skyline path.
  std::vector<double> x = rhs;
  t = Clock::now();
  SPSINIT(m.neq, r.nz);
  r.init = seconds_since(t);
  t = Clock::now();
  SPSREAD(r.nz);
  r.read = seconds_since(t);
  t = Clock::now();
  SPSFACT(MUMPSID);
  r.fact = seconds_since(t);
  t = Clock::now();
  SPSSOLVE(x.data());
  r.solve = seconds_since(t);
  t = Clock::now();
  SPSKILL();
  r.end = seconds_since(t);

  if (n <= skyline_up_to) {
    t = Clock::now();
    std::vector<int32_t> maxa(m.neq + 1), mht(m.neq + 1);
    int nwk = 0;
    MAXATE(maxa.data(), mht.data(), m.id.data(), m.nel.data(), m.ne, 8, m.neq, nwk, 6, 9);
    // The profile size nwk is known only after MAXATE. Allocating and zeroing the two triangles is
    // counted in the sizing time.
    std::vector<double> aupp(nwk, 0.0), alow(nwk, 0.0), b(m.neq, 0.0);
    r.sky_size = seconds_since(t);
    t = Clock::now();
    for (int e = 0; e < m.ne; ++e) {
      location_vector(m, e, lm.data());
      ADDSTF(aupp.data(), b.data(), alow.data(), ske.data(), fe.data(), maxa.data(), lm.data(), nd,
             1);
    }
    r.sky_assemble = seconds_since(t);
    // Assembly also added the element vectors fe into b; replacing it with rhs gives both solvers
    // the same right-hand side.
    b = rhs;
    t = Clock::now();
    // The last argument picks the phase: 1 factors aupp and alow in place, 2 then solves with
    // those factors and leaves the solution in b.
    UACTCL(aupp.data(), alow.data(), b.data(), maxa.data(), m.neq, 1);
    r.sky_fact = seconds_since(t);
    t = Clock::now();
    UACTCL(aupp.data(), alow.data(), b.data(), maxa.data(), m.neq, 2);
    r.sky_solve = seconds_since(t);
    double gap = 0.0, ref = 0.0;
    // This compares the two solutions with each other, not A x with the right-hand side: the
    // largest difference divided by the largest skyline component.
    for (int i = 0; i < m.neq; ++i) {
      gap = std::max(gap, std::abs(b[i] - x[i]));
      ref = std::max(ref, std::abs(b[i]));
    }
    r.residual_gap = gap / ref;
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  int dofs = 4, skyline_up_to = 20;
  std::vector<int> sizes;
  for (int a = 1; a < argc; ++a) {
    // The DOF count is read only from the first position; every later plain number is a mesh size.
    // If the option comes first, dofs keeps its default of 4.
    if (std::strcmp(argv[a], "--skyline-up-to") == 0 && a + 1 < argc)
      skyline_up_to = std::atoi(argv[++a]);
    else if (a == 1) dofs = std::atoi(argv[a]);
    else sizes.push_back(std::atoi(argv[a]));
  }
  if (sizes.empty()) sizes = {10, 20, 30, 40};
  // The program's console lines go to standard error, the table to standard output.
  set_console(&std::cerr);

  std::printf("8-node bricks, %d DOFs per node (element matrix %dx%d), times in seconds\n", dofs,
              8 * dofs, 8 * dofs);
  std::printf(
      "%3s %8s %11s %10s | %8s %6s %6s %6s %6s %9s | %6s %8s %6s %6s | %7s %6s | %7s %8s %8s %7s\n",
      "n", "NEQ", "terms", "NZ", "assemble", "count", "write", "kill", "read", "Mterms/s", "init",
      "fact", "solve", "end", "other", "share", "sky-size", "ADDSTF", "UACTCL1", "UACTCL2");
  for (int n : sizes) {
    Row r;
    try {
      r = run(n, dofs, skyline_up_to);
    } catch (const RunStop&) {
      std::printf("%3d: the run stopped (see the console lines)\n", n);
      return 1;
    }
    // The share printed is that of the assembler phases plus the read back in the whole sparse
    // cycle; the skyline times stay out of both sums.
    const double other = r.assemble + r.count + r.write + r.kill + r.read;
    const double mumps = r.init + r.fact + r.solve + r.end;
    std::printf(
        "%3d %8d %11lld %10d | %8.3f %6.3f %6.3f %6.3f %6.3f %9.1f | %6.3f %8.3f %6.3f %6.3f | "
        "%7.3f %5.1f%% |",
        r.n, r.neq, r.terms, r.nz, r.assemble, r.count, r.write, r.kill, r.read,
        r.terms / r.assemble / 1e6, r.init, r.fact, r.solve, r.end, other,
        100.0 * other / (other + mumps));
    if (r.sky_fact >= 0)
      std::printf(" %7.3f %8.3f %8.3f %7.3f  (max gap to MUMPS %.1e)\n", r.sky_size, r.sky_assemble,
                  r.sky_fact, r.sky_solve, r.residual_gap);
    else std::printf(" %7s %8s %8s %7s\n", "-", "-", "-", "-");
    // Flushing after each size shows finished rows while a larger mesh is still running.
    std::fflush(stdout);
  }
  set_console(nullptr);
  return 0;
}
