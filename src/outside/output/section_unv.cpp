/*
 * Writes sections of a stacked mesh as flat universal files, each in a frame taken from one of its
 * own elements. SECTUNV walks through consecutive node and element ranges, while BIFURCUNV uses
 * three fixed ones and writes the mesh without results. Both call section_fits before a file is
 * opened; it also delivers the frame vectors VE and VN. The mesh is written next, and in SECTUNV
 * STAGUNV1 then adds the results on the same channel, turning velocities into the same frame.
 */
#include "outside/output/section_unv.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "output/graphics_mesh.h"
#include "output/result_io.h"
#include "output/step_results.h"
#include "outside/output/section_results.h"
#include "outside/output/side_channel.h"

namespace zirf {
namespace {

// The section writers' name of UNVELEM2D.
inline constexpr auto& UNVELEM2D3 = UNVELEM2D;

// Node and element numbers are 1-based and both ends are included.
struct Range {
  int N1, N2, E1, E2;
};

// Checks a section's ranges and frame before its file is made; prints why not.
bool section_fits(const char* routine, const std::string& section, const Range& r,
                  int frame_element, const int32_t* NEL, int NDIMROW, const double* CORD, int NP,
                  int NET, double* VE, double* VN, bool& past_the_mesh) {
  // The flag tells a range outside the mesh from a bad frame, since SECTUNV stops at the first and
  // only skips the section at the second.
  past_the_mesh = r.N1 < 1 || r.N2 > NP || r.N2 < r.N1 || r.E1 < 1 || r.E2 > NET || r.E2 < r.E1;
  if (past_the_mesh) {
    fline(console(), {routine, ": NO FILE FOR SECTION ", section, ": NODES", r.N1, " TO", r.N2,
                      " OF", NP, ", ELEMENTS", r.E1, " TO", r.E2, " OF", NET});
    return false;
  }
  // SECTFRAME looks up the coordinates of these three nodes without a check of its own, so they
  // must be tested first.
  for (int k = 1; k <= 3; ++k) {
    const int32_t n = row_node(NEL, NDIMROW, frame_element, k);
    if (n < 1 || n > NP) {
      fline(console(), {routine, ": NO FILE FOR SECTION ", section, ": FRAME ELEMENT",
                        frame_element, " NAMES NODE", n, " OF", NP});
      return false;
    }
  }
  if (SECTFRAME(NEL, NDIMROW, frame_element, CORD, VE, VN) == 0.0) {
    fline(console(), {routine, ": NO FILE FOR SECTION ", section, ": THE FRAME OF ELEMENT",
                      frame_element, " HAS A NORMAL OF ZERO LENGTH"});
    return false;
  }
  return true;
}

// Nodes and elements of a section on a freshly opened file.
void section_mesh(int channel, const Range& r, const int32_t* NEL, const double* CORD, int NDIMROW,
                  int IWORD, const double* VN) {
  // The nodes have to go first: TGRAFCSEC rewinds the channel, so anything written before it would
  // be lost.
  TGRAFCSEC(CORD, r.N1, r.N2, channel, VN);
  UNVELEM2D3(NEL, 4, r.E1, r.E2, IWORD, channel, nullptr, NDIMROW);
}

// A velocity (u, v, w) in the section frame: (e1 . V, w, n . V).
void section_velocity(const double* VN, const double* VE, double u, double v, double w, double* R) {
  R[0] = VE[0] * u + VE[1] * v + VE[2] * w;
  R[1] = w;
  R[2] = VN[0] * u + VN[1] * v + VN[2] * w;
}

// Gives an empty list when last is below first.
std::vector<int> span_of(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

}  // namespace

// With P1 = (0,0,0), P2 = (2,0,0) and P3 = (0,0,3) the cross product is (0,6,0): VE = (1,0,0), VN
// = (0,1,0), and 6 is returned. The result is twice the area of the triangle, so its size depends
// on the mesh and only zero marks a frame that cannot be used.
double SECTFRAME(const int32_t* NEL, int NDIMROW, int IEL, const double* CORD, double* VE,
                 double* VN) {
  const double* p1 = node_xyz(CORD, row_node(NEL, NDIMROW, IEL, 1));
  const double* p2 = node_xyz(CORD, row_node(NEL, NDIMROW, IEL, 2));
  const double* p3 = node_xyz(CORD, row_node(NEL, NDIMROW, IEL, 3));
  const double a[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  const double b[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
  const double n[3] = {b[1] * a[2] - b[2] * a[1], b[2] * a[0] - b[0] * a[2],
                       b[0] * a[1] - b[1] * a[0]};
  const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  const double ln = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (int i = 0; i < 3; ++i) {
    // The two lengths are guarded separately: three distinct points on one line give a zero VN
    // beside a unit VE.
    VE[i] = la > 0.0 ? a[i] / la : 0.0;
    VN[i] = ln > 0.0 ? n[i] / ln : 0.0;
  }
  return ln;
}

void SECTVEC(int N, const double* VN, const double* VE, double* R, const double* V) {
  // Six reals per node, of which the second of each pair is taken: node 3 starts at index 12, so
  // 13, 15 and 17 are read.
  const double* row = V + 6 * static_cast<int64_t>(N - 1);
  section_velocity(VN, VE, row[1], row[3], row[5], R);
}

void SECTXY(int N, const double* CORD, const double* VN, double* R) {
  const double* x = node_xyz(CORD, N);
  R[0] = VN[1] * x[0] + VN[0] * x[1];
  R[1] = -VN[0] * x[0] + VN[1] * x[1];
}

void TGRAFCSEC(const double* CORD, int N1, int N2, int IUNIT, const double* VN) {
  if (IDEBUG > 0) fline(console(), {"TGRAFC"});
  rewind_channel(IUNIT);
  std::ostream& os = chan(IUNIT);
  unv_open(os, 15);
  for (int i = N1; i <= N2; ++i) {
    double xy[2];
    SECTXY(i, CORD, VN, xy);
    // Only the first section coordinate is used. Z becomes the second coordinate and the third is
    // 0.0, which lays the section flat.
    fwrite(os, "(4I10,3E13.5)", {i, 0, 0, 8, xy[0], node_xyz(CORD, i)[2], 0.0});
  }
  unv_frame(os);
}

void STAGUNV1(const double* GNODE, std::string_view HEAD, double TIME, int KKORAK, int IANAL,
              int IUNIT, int KIND, const double* PRESEL, int N1, int N2, int E1, int E2,
              const double* VN, const double* VE, int IDPRIT, double PENALT) {
  auto velocity = [&](int n, double* r) {
    section_velocity(VN, VE, node_value(GNODE, n, 1), node_value(GNODE, n, 2),
                     node_value(GNODE, n, 3), r);
  };
  // The braces fill SectionResults by position, so their order must follow its fields.
  write_section_results(
      chan(IUNIT), {HEAD, TIME, KKORAK, IANAL, KIND, PRESEL, IDPRIT, PENALT}, span_of(N1, N2),
      [&](int n, std::vector<double>& out) {
        double r[3];
        velocity(n, r);
        out.insert(out.end(), {r[0], r[1], r[2]});
      },
      [&](int n, std::vector<double>& out) {
        double r[3];
        velocity(n, r);
        // The last dataset keeps only the velocity along the normal, in the third of its six
        // places.
        out.insert(out.end(), {0.0, 0.0, r[2], 0.0, 0.0, 0.0});
      },
      span_of(E1, E2));
}

void SECTUNV(const double* GNODE, const int32_t* NEL, const double* CORD, double TIME, int KKORAK,
             const double* PRESEL, std::string_view HEAD, int NDIMROW, int IDPRIT, int IWORD,
             double PENALT, int NSEC, int& NNODE, int NELSEC, int ISW, int NP, int NET) {
  int N2 = 0, E2 = 0;
  for (int k = 1; k <= NSEC; ++k) {
    int count = 66;
    if (ISW == 1 && k == 11) count = 71;
    if (ISW == 1 && k >= 12) count = 72;
    NNODE = count;
    const Range r{N2 + 1, N2 + count, E2 + 1, E2 + NELSEC};
    // The ends advance before the checks, so a section skipped for its frame still uses up its
    // numbers. With ISW 1, sections 1 to 10 take nodes 1 to 660, section 11 takes 661 to 731 and
    // section 12 takes 732 to 803.
    N2 = r.N2;
    E2 = r.E2;
    double VE[3], VN[3];
    bool past = false;
    if (!section_fits(" SECTUNV", std::to_string(k), r, r.E2, NEL, NDIMROW, CORD, NP, NET, VE, VN,
                      past)) {
      // Later sections lie at higher numbers still, so none of them could fit either.
      if (past) return;
      continue;
    }
    const int channel = side_channel(65 + k);
    open_result_file(channel, "S" + NUMTXT4(KKORAK) + "C" + NUMTXT4(k) + ".UNV");
    section_mesh(channel, r, NEL, CORD, NDIMROW, IWORD, VN);
    STAGUNV1(GNODE, HEAD, TIME, KKORAK, 1, channel, 1, PRESEL, r.N1, r.N2, r.E1, r.E2, VN, VE,
             IDPRIT, PENALT);
    close_chan(channel);
  }
}

void BIFURCUNV(const int32_t* NEL, const double* CORD, int NDIMROW, int IWORD, int NP, int NET) {
  struct Section {
    const char* letter;
    int channel;
    // Each range spans 66 nodes and 50 elements. They are sections 11, 21 and 31 of an even stack
    // of that size: 10 * 66 + 1 = 661 and 10 * 50 + 1 = 501.
    Range r;
  } static constexpr kSections[] = {{"A", 31, {661, 726, 501, 550}},
                                    {"B", 32, {1321, 1386, 1001, 1050}},
                                    {"C", 33, {1981, 2046, 1501, 1550}}};
  for (const Section& s : kSections) {
    double VE[3], VN[3];
    bool past = false;
    // The frame comes from the first element of the range here, not from the last as in SECTUNV.
    if (!section_fits(" BIFURCUNV", s.letter, s.r, s.r.E1, NEL, NDIMROW, CORD, NP, NET, VE, VN,
                      past))
      continue;
    const int channel = side_channel(s.channel);
    open_result_file(channel, std::string("BIFURCA.") + s.letter);
    section_mesh(channel, s.r, NEL, CORD, NDIMROW, IWORD, VN);
  }
}

}  // namespace zirf
