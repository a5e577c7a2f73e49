#include "outside/fluid_planar/row_lists.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"

namespace zirf {

namespace {

constexpr int kListWords = 9;
constexpr int kListSlots = kListWords - 1;

inline int node_word(const int32_t* NEL, int N, int e, int l) {
  return NEL[static_cast<int64_t>(e - 1) * (N + 1) + (l - 1)];
}

}  // namespace

void ROWNUM2D(int32_t* ID, const int32_t* NEL, int N, int NP, int NET, int& NEQ) {
  std::fill(ID, ID + static_cast<int64_t>(kIdWords) * std::max(NP, 0), 0);
  std::vector<char> in_element(std::max(NP, 0) + 1, 0), corner(std::max(NP, 0) + 1, 0);
  for (int e = 1; e <= NET; ++e)
    for (int l = 1; l <= N; ++l) {
      const int n = node_word(NEL, N, e, l);
      if (n < 1 || n > NP) continue;
      in_element[n] = 1;
      if (l <= 4) corner[n] = 1;
    }
  NEQ = 0;
  for (int n = 1; n <= NP; ++n) {
    if (!in_element[n]) continue;
    IDROW(ID, 1, n) = ++NEQ;
    IDROW(ID, 2, n) = ++NEQ;
    if (corner[n]) IDROW(ID, 3, n) = ++NEQ;
    IDROW(ID, 4, n) = ++NEQ;
  }
}

void ELLIST2D(int32_t* LIST, int NROW, const int32_t* NEL, const int32_t* ID, int N, int NP,
              int NET) {
  std::fill(LIST, LIST + static_cast<int64_t>(kListWords) * std::max(NROW, 0), 0);
  if (NP < 1) return;
  // The elements of each node, ascending, an element once per node word that
  // names the node: the order in which the lists take them, found in one pass
  // over the elements instead of one per node.
  std::vector<int> start(NP + 2, 0), elems;
  for (int e = 1; e <= NET; ++e)
    for (int l = 1; l <= N; ++l) {
      const int n = node_word(NEL, N, e, l);
      if (n >= 1 && n <= NP) ++start[n + 1];
    }
  for (int n = 1; n <= NP; ++n) start[n + 1] += start[n];
  elems.resize(start[NP + 1]);
  std::vector<int> fill(start.begin(), start.end());
  for (int e = 1; e <= NET; ++e)
    for (int l = 1; l <= N; ++l) {
      const int n = node_word(NEL, N, e, l);
      if (n >= 1 && n <= NP) elems[fill[n]++] = e;
    }
  for (int i = 1; i <= NP; ++i) {
    for (int j = 1; j <= 4; ++j) {
      const int m = IDROW(ID, j, i);
      if (m == 0) continue;
      if (m < 1 || m > NROW) {
        fline(console(), {"ELEMENT LISTS: NODE", i, "HAS EQUATION", m, "OUTSIDE ROWS 1 TO", NROW});
        stop_run(kStopInput);
      }
      int32_t* row = LIST + static_cast<int64_t>(m - 1) * kListWords;
      for (int k = start[i]; k < start[i + 1]; ++k) {
        if (row[0] == kListSlots) {
          fline(console(), {"ELEMENT LISTS: NODE", i, "EQUATION", m, "LIES IN MORE THAN",
                            kListSlots, "ELEMENTS"});
          stop_run(kStopInput);
        }
        row[++row[0]] = elems[k];
      }
    }
  }
}

void LISTSIZE(const int32_t* LIST, int& ISUM, int N, int K) {
  int64_t sum = 0;
  for (int i = 1; i <= N; ++i)
    sum += static_cast<int64_t>(K) * LIST[static_cast<int64_t>(i - 1) * kListWords];
  if (sum > std::numeric_limits<int32_t>::max() || sum < std::numeric_limits<int32_t>::min()) {
    fline(console(), {"ELEMENT LISTS: SIZE", static_cast<long long>(sum),
                      "BEYOND THE RANGE OF A 4-BYTE INTEGER"});
    stop_run(kStopFailure);
  }
  ISUM = static_cast<int>(sum);
}

void SKYPRINT(const double* AUPP, const double* ALOW, const int32_t* MAXA) {
  const int n = VISC2D.NEQ;
  const int IUNIT = VISC2D.IUNIT;
  if (n < 1) return;
  // Column j holds rows top(j) .. j; the upper part of each row is gathered
  // from the columns once, by ascending column, instead of a scan of all
  // columns per row.
  auto top = [&](int j) { return j == 1 ? 1 : j - (MAXA[j - 1] - MAXA[j - 2] - 1); };
  std::vector<int64_t> start(n + 2, 0);
  for (int j = 1; j <= n; ++j)
    for (int i = top(j); i <= j; ++i) ++start[i + 1];
  for (int i = 1; i <= n; ++i) start[i + 1] += start[i];
  std::vector<int> cols(start[n + 1]);
  std::vector<int64_t> fill(start.begin(), start.end());
  for (int j = 1; j <= n; ++j)
    for (int i = top(j); i <= j; ++i) cols[fill[i]++] = j;
  auto put = [&](int row, int col, double v) {
    if (std::fabs(v) > 1.0E-12) fline(IUNIT, {row, col, v});
  };
  for (int i = 1; i <= n; ++i) {
    // Left of the diagonal from the lower array, then the rest from the upper.
    for (int r = top(i); r < i; ++r) put(i, r, ALOW[MAXA[i - 1] - (i - r) - 1]);
    for (int64_t k = start[i]; k < start[i + 1]; ++k) {
      const int j = cols[k];
      put(i, j, AUPP[MAXA[j - 1] - (j - i) - 1]);
    }
  }
}

}  // namespace zirf
