/*
 * Finds out whether numbering the equations node by node would give a much shorter skyline without
 * leaving a pressure short of velocities, and if so writes a note. The skyline lengths are
 * compared first, and the costlier matching of pressures to velocities runs only when the gain is
 * large enough. That matching uses a node-to-rows list to collect the velocities around each
 * pressure. Nothing is renumbered: ID and the rows are only read.
 */
#include "input/pressure_order_note.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/channels.h"
#include "common/node_rows.h"
#include "solvers/skyline_heights.h"

namespace zirf {

namespace {

// The rows of NEL that hold each node, as offsets into one list.
struct NodeRows {
  std::vector<int64_t> first;  // NP + 2 offsets, node n's rows from first[n]
  std::vector<int32_t> rows;
};

// Counts, sums, then fills, with the same loop for counting and filling so that the two agree.
// Counts go one place up, so the running sum turns them into starts: node 1 in two rows and node 2
// in one give first = 0, 0, 2, 3. Words outside 1..NP are skipped.
NodeRows node_rows(const int32_t* NEL, int NET, int NDIM, int NP) {
  NodeRows r;
  r.first.assign(size_t(NP) + 2, 0);
  auto each = [&](auto f) {
    for (int E = 1; E <= NET; ++E)
      for (int k = 0; k < NDIM; ++k) {
        const int32_t n = NEL[int64_t{NDIM + 1} * (E - 1) + k];
        if (n >= 1 && n <= NP) f(n, E);
      }
  };
  each([&](int32_t n, int) { ++r.first[size_t(n) + 1]; });
  for (size_t n = 1; n < r.first.size(); ++n) r.first[n] += r.first[n - 1];
  r.rows.resize(size_t(r.first.back()));
  // Filling moves a cursor per node, so it works on a copy and leaves the offsets intact.
  std::vector<int64_t> at(r.first.begin(), r.first.end() - 1);
  each([&](int32_t n, int E) { r.rows[size_t(at[size_t(n)]++)] = E; });
  return r;
}

}  // namespace

bool pressures_follow_velocities(const int32_t* ID, int NP, const int32_t* NEL, int NET, int NDIM) {
  const NodeRows rows = node_rows(NEL, NET, NDIM, NP);
  // The velocity equations each pressure couples to, and the pressures in
  // the order of their equations.
  std::vector<std::pair<int32_t, int32_t>> pressures;  // (equation, node)
  // The highest equation number of kinds 1 to 4; it sizes the arrays that are indexed by velocity
  // equation.
  int32_t neq = 0;
  for (int n = 1; n <= NP; ++n) {
    for (int k = 1; k <= 4; ++k) neq = std::max(neq, IDROW(ID, k, n));
    if (IDROW(ID, 4, n) > 0) pressures.emplace_back(IDROW(ID, 4, n), n);
  }
  std::sort(pressures.begin(), pressures.end());
  std::vector<std::vector<int32_t>> couples(pressures.size());
  for (size_t p = 0; p < pressures.size(); ++p) {
    const int32_t n = pressures[p].second;
    std::vector<int32_t>& c = couples[p];
    for (int64_t i = rows.first[size_t(n)]; i < rows.first[size_t(n) + 1]; ++i)
      for (int k = 0; k < NDIM; ++k) {
        const int32_t m = NEL[int64_t{NDIM + 1} * (rows.rows[size_t(i)] - 1) + k];
        if (m < 1 || m > NP) continue;
        for (int K = 1; K <= 3; ++K)
          if (IDROW(ID, K, m) > 0) c.push_back(IDROW(ID, K, m));
      }
    // Neighbouring rows share nodes, so the same equation is collected several times. The
    // ascending order is also what lets the search below stop at the first equation past its
    // limit.
    std::sort(c.begin(), c.end());
    c.erase(std::unique(c.begin(), c.end()), c.end());
  }
  // A matching of the pressures met so far to distinct velocities before the
  // last of them, grown one pressure at a time by augmenting paths.
  std::vector<int32_t> owner(size_t(neq) + 1, -1);  // per velocity equation, its pressure
  // Holds the pressure whose search last tried the velocity. A new search has a new number, so the
  // array needs no clearing.
  std::vector<int32_t> seen(size_t(neq) + 1, -1);
  struct Frame {
    int32_t pressure;
    size_t next;
    int32_t via;
  };
  std::vector<Frame> path;
  for (size_t p = 0; p < pressures.size(); ++p) {
    // The limit is that of the pressure being added, also for those it displaces: with pressures
    // at equations 5 and 8, the one at 5 may move to velocity 7.
    const int32_t limit = pressures[p].first;
    path.assign(1, {int32_t(p), 0, 0});
    bool matched = false;
    while (!path.empty() && !matched) {
      Frame& f = path.back();
      const std::vector<int32_t>& c = couples[size_t(f.pressure)];
      while (f.next < c.size() && c[f.next] < limit && seen[size_t(c[f.next])] == int32_t(p))
        ++f.next;
      // No candidate is left for this pressure, so the search steps back to the one before it,
      // whose next already points past the choice that failed.
      if (f.next == c.size() || c[f.next] >= limit) {
        path.pop_back();
        continue;
      }
      const int32_t v = c[f.next++];
      seen[size_t(v)] = int32_t(p);
      // Has to be set before the push_back below, which may move the frames and leave f dangling.
      f.via = v;
      // A velocity without an owner ends the path. Otherwise its owner is put on the path and must
      // find another one.
      if (owner[size_t(v)] < 0) matched = true;
      else path.push_back({owner[size_t(v)], 0, 0});
    }
    if (!matched) return false;
    // Every pressure on the path takes the velocity it chose, so the displaced ones move on and
    // one more pressure is matched.
    for (const Frame& f : path) owner[size_t(f.via)] = f.pressure;
  }
  return true;
}

void note_node_by_node_order(const int32_t* NODE_BY_NODE, const int32_t* LAST, int NP,
                             const int32_t* NEL, int NET, int NDIM, int NEQ, int NDOF, int IIZLAZ) {
  if (NEQ <= 0) return;
  const int64_t last = skyline_terms(LAST, NEL, NET, NDIM, NEQ, NDOF);
  const int64_t node_by_node = skyline_terms(NODE_BY_NODE, NEL, NET, NDIM, NEQ, NDOF);
  // Lengths at or above this bound are not compared, and the product below is not formed from
  // them.
  if (last >= kSkylineTooLarge || node_by_node >= kSkylineTooLarge) return;
  // With the factor 3, a skyline of 900 terms against 300 gets the note; against 301 it does not.
  if (node_by_node * kShorterSkylineFactor > last) return;
  if (!pressures_follow_velocities(NODE_BY_NODE, NP, NEL, NET, NDIM)) return;
  const std::string note =
      " *** NOTE: WITH THE PRESSURE EQUATIONS LAST (MBAND 1) THE SKYLINE OF THIS MODEL HAS " +
      std::to_string(last) + " TERMS; NODE BY NODE (MBAND 0) IT WOULD HAVE " +
      std::to_string(node_by_node) +
      ", AND EVERY PRESSURE EQUATION WOULD STILL COME AFTER VELOCITY EQUATIONS IT COUPLES TO, "
      "WHICH IS ALL THE SKYLINE SOLVER NEEDS: SET MBAND 0 FOR A FASTER RUN";
  console() << note << '\n';
  if (chan_is_open(IIZLAZ)) chan(IIZLAZ) << note << '\n';
}

}  // namespace zirf
