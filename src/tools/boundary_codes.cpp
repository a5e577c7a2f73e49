/*
 * Writes a card file of constraint codes, one card per mesh node, from flags or counts gathered in
 * the caller's IWORK. Each routine first checks the node numbers it will use as indices, then
 * fills IWORK from zero, then writes every card and closes the file. The routines that count
 * elements share count_elements and write_counted and differ in a small closure that turns a
 * node's count into its codes. OGRFACE finds the boundary by pairing faces, and OGRTEMP uses only
 * the prescribed values and ends the run.
 */
#include "tools/boundary_codes.h"

#include <array>
#include <cmath>
#include <vector>

#include "common/channels.h"
#include "common/near_points.h"
#include "elements/hex_face.h"
#include "tools/mesh_checks.h"
#include "tools/tool_checks.h"
#include "tools/tool_files.h"

namespace zirf {
namespace {

constexpr int kChannel = 100;
constexpr const char* kLayoutA = "(6I5,3F10.7,I5)";
// F10.5 leaves four characters before the decimal point where F10.7 leaves two, so coordinates of
// 100 and more still fit their field, at the price of two decimals.
constexpr const char* kLayoutB = "(6I5,3F10.5,I5)";

// Coordinate j (1..3) of node n, both counted from 1: j = 2, n = 3 is item 3 * 2 + 1 = 7. The
// 64-bit product keeps large meshes from overflowing.
double x_of(const double* CORD, int j, int n) { return CORD[3 * int64_t{n - 1} + (j - 1)]; }

// How many element rows hold each node among their NDIM words.
void count_elements(const int32_t* NEL, int NDIM, int NP, int NET, int32_t* IWORK) {
  for (int i = 0; i < NP; ++i) IWORK[i] = 0;
  for (int e = 1; e <= NET; ++e)
    for (int w = 1; w <= NDIM; ++w) {
      // A row is NDIM + 1 words long because the domain word follows the nodes; with NDIM = 8, row
      // 2 starts at item 9.
      const int32_t n = NEL[int64_t{NDIM + 1} * (e - 1) + (w - 1)];
      // An empty word would index IWORK[-1], so it is skipped.
      if (n != 0) ++IWORK[n - 1];
    }
}

struct CountRule {
  const char* layout;
  double scale[3];
};

// One card per node from the boundary flag b and the count.
template <class Codes>
void write_counted(const double* CORD, int NP, const int32_t* IWORK, const CountRule& r,
                   Codes codes) {
  open_tool_file(kChannel, "OGRANIC.DAT");
  for (int I = 1; I <= NP; ++I) {
    const std::array<int, 5> c = codes(I);
    put(kChannel, r.layout,
        {I, c[0], c[1], c[2], c[3], c[4], r.scale[0] * x_of(CORD, 1, I),
         r.scale[1] * x_of(CORD, 2, I), r.scale[2] * x_of(CORD, 3, I), IWORK[I - 1]});
  }
  close_chan(kChannel);
}

void check_rows(const char* routine, const int32_t* NEL, int NDIM, int NP, int NET) {
  require_nodes_in_range(routine, NEL, NDIM, NET, NDIM, NP, true);
}

}  // namespace

void OGRHEX8Z(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET, int32_t* IWORK,
              const int32_t* NZAD, const double* ZADVR, int NUMZAD) {
  check_rows("OGRHEX8Z", NEL, NDIM, NP, NET);
  // Nodes where a prescribed value above 1.0 frees the velocities.
  std::vector<char> driven(size_t(NP) + 1, 0);
  // One value above 1.0 is enough, whatever its kind, as the kind word is not read; exactly 1.0
  // does not count. Entries naming a node outside 1..NP are passed over.
  for (int J = 1; J <= NUMZAD; ++J) {
    const int32_t n = NZAD[3 * int64_t{J - 1}];
    if (n >= 1 && n <= NP && ZADVR[J - 1] > 1.0) driven[size_t(n)] = 1;
  }
  count_elements(NEL, NDIM, NP, NET, IWORK);
  write_counted(CORD, NP, IWORK, {kLayoutA, {1, 1, 1}}, [&](int I) {
    // A count of 4 or of 12 gives 1 and a count of 8 gives 0; the other count routines test for
    // fewer than 8 instead.
    const int b = (IWORK[I - 1] != 8 && !driven[size_t(I)]) ? 1 : 0;
    return std::array<int, 5>{b, b, b, 1, 1};
  });
}

void OGRFACE(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET, int32_t* IWORK) {
  tool_needs("OGRFACE", "node words per element row", 8, NDIM);
  require_nodes_in_range("OGRFACE", NEL, NDIM, NET, 8, NP);
  static constexpr std::array<int, 4> kFaces[6] = {hex_face_by_edges(0), hex_face_by_edges(1),
                                                   hex_face_by_edges(2), hex_face_by_edges(3),
                                                   hex_face_by_edges(4), hex_face_by_edges(5)};
  constexpr double tol = 9.999999974752427e-07;
  auto word = [&](int e, int k) { return NEL[int64_t{NDIM + 1} * (e - 1) + (k - 1)]; };
  // The key of a face: the sums (not means) of its corners' X, Y and Z. Two
  // faces of different elements whose keys agree within the tolerance match.
  std::vector<double> key(size_t(18) * NET);
  for (int e = 1; e <= NET; ++e)
    for (int f = 0; f < 6; ++f)
      for (int j = 1; j <= 3; ++j) {
        double s = 0.0;
        for (int k : kFaces[f]) s += x_of(CORD, j, word(e, k));
        // Six faces of three sums make 18 items a row: row 2, face 1, Z is item 18 + 3 + 2 = 23.
        key[size_t(18) * (e - 1) + size_t(3 * f + j - 1)] = s;
      }
  // Each face is one point, numbered 6 (e - 1) + f from 0, so that a / 6 gives back the element
  // and a % 6 the face.
  const NearPoints near(key.data(), 6 * NET, tol);
  for (int i = 0; i < NP; ++i) IWORK[i] = 0;
  open_tool_file(kChannel, "OGRANIC.DAT");
  for (int a = 0; a < 6 * NET; ++a) {
    bool matched = false;
    // The neighbours are only candidates, so the strict test on all three sums is made here.
    // Comparing the elements also rules out the face itself.
    near.for_each_near(a, [&](int b) {
      const double *p = &key[3 * size_t(a)], *q = &key[3 * size_t(b)];
      matched = matched || (b / 6 != a / 6 && std::fabs(p[0] - q[0]) < tol &&
                            std::fabs(p[1] - q[1]) < tol && std::fabs(p[2] - q[2]) < tol);
    });
    // A face without a partner marks all its corners; a = 13 is face 1 of element 3.
    if (!matched)
      for (int k : kFaces[a % 6]) IWORK[word(a / 6 + 1, k) - 1] = 1;
  }
  for (int I = 1; I <= NP; ++I) {
    const int b = IWORK[I - 1];
    put(kChannel, kLayoutA,
        {I, b, b, b, 1, 1, x_of(CORD, 1, I), x_of(CORD, 2, I), x_of(CORD, 3, I), b});
  }
  close_chan(kChannel);
}

void OGRHEX8T(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET, int32_t* IWORK) {
  // The last 1594 nodes of the mesh it was made for are the heated wall; a
  // smaller mesh would be heated throughout.
  constexpr int kHeatedNodes = 1594;
  tool_needs("OGRHEX8T", "nodes", kHeatedNodes, NP);
  check_rows("OGRHEX8T", NEL, NDIM, NP, NET);
  count_elements(NEL, NDIM, NP, NET, IWORK);
  // With NP = 2000 the temperature code is 1 for nodes 407 to 2000.
  write_counted(CORD, NP, IWORK, {kLayoutB, {1, 10, 1}}, [&](int I) {
    const int b = IWORK[I - 1] < 8 ? 1 : 0;
    return std::array<int, 5>{b, b, b, 1, I > NP - kHeatedNodes ? 1 : 0};
  });
}

void OGRTEMP(const double* CORD, int NP, int32_t* IWORK, const int32_t* NZAD, int NUMZAD) {
  require_listed_nodes_in_range("OGRTEMP", NZAD, NUMZAD, NP);
  for (int i = 0; i < NP; ++i) IWORK[i] = 0;
  // Word 2 of an entry is its kind; only kind 5 marks a node, and repeated entries do no harm.
  for (int J = 1; J <= NUMZAD; ++J)
    if (NZAD[3 * int64_t{J - 1} + 1] == 5) IWORK[NZAD[3 * int64_t{J - 1}] - 1] = 1;
  open_tool_file(kChannel, "OGRANIC.DAT");
  for (int I = 1; I <= NP; ++I)
    put(kChannel, kLayoutA,
        {I, 0, 0, 0, 1, IWORK[I - 1], x_of(CORD, 1, I), x_of(CORD, 2, I), x_of(CORD, 3, I)});
  close_chan(kChannel);
  end_tool_run();
}

void OGRHEX8S(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET, int32_t* IWORK) {
  check_rows("OGRHEX8S", NEL, NDIM, NP, NET);
  count_elements(NEL, NDIM, NP, NET, IWORK);
  // The factor 3 applies to the written coordinates only; the mesh in memory stays as it is.
  write_counted(CORD, NP, IWORK, {kLayoutA, {3, 3, 3}}, [&](int I) {
    const int b = IWORK[I - 1] < 8 ? 1 : 0;
    return std::array<int, 5>{b, b, b, 1, 0};
  });
}

void OGRQUAD4(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET, int32_t* IWORK) {
  check_rows("OGRQUAD4", NEL, NDIM, NP, NET);
  count_elements(NEL, NDIM, NP, NET, IWORK);
  write_counted(CORD, NP, IWORK, {kLayoutB, {1, 1, 1}}, [&](int I) {
    const int b = IWORK[I - 1] < 4 ? 1 : 0;
    return std::array<int, 5>{b, b, 1, 1, 1};
  });
}

}  // namespace zirf
