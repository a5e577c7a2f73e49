/*
 * Writes the part of a mesh lying in a plane of constant z as a universal file. PLANEUNV opens the
 * file, then writes nodes, elements and nodal results in that order for height 0, and closes it.
 * Nodes are chosen by their z coordinate, elements by how many of their nodes PLANENODSEL finds in
 * the plane.
 */
#include "outside/output/plane_unv.h"

#include <cmath>
#include <ostream>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "output/result_io.h"
#include "output/step_results.h"
#include "outside/output/section_results.h"
#include "outside/output/side_channel.h"

namespace zirf {
namespace {

bool node_on_plane(const double* CORD, int n, double H) {
  return std::abs(node_xyz(CORD, n)[2] - H) <= 1.0e-8;
}

std::vector<int> plane_nodes(const double* CORD, int N1, int N2, double H) {
  std::vector<int> nodes;
  // Both ends of the range count, and the numbers come out ascending.
  for (int i = N1; i <= N2; ++i)
    if (node_on_plane(CORD, i, H)) nodes.push_back(i);
  return nodes;
}

std::vector<int> plane_elements(const int32_t* NEL, int NDIMROW, const double* CORD, int E1, int E2,
                                double H) {
  std::vector<int> elements;
  // PLANENODSEL stores without a bounds check, so the list must hold a full row of node words.
  std::vector<int32_t> list(std::max(NDIMROW, 0));
  for (int e = E1; e <= E2; ++e) {
    int count = 0;
    PLANENODSEL(NEL, NDIMROW, CORD, H, list.data(), count, e);
    // The same threshold as in PLANEELEM, so the results cover the elements written there.
    if (count >= 4) elements.push_back(e);
  }
  return elements;
}

}  // namespace

void PLANENODSEL(const int32_t* NEL, int NDIMROW, const double* CORD, double H, int32_t* LIST,
                 int& COUNT, int IEL) {
  COUNT = 0;
  for (int k = 1; k <= NDIMROW; ++k) {
    const int32_t n = row_node(NEL, NDIMROW, IEL, k);
    if (n > 0 && std::abs(node_xyz(CORD, n)[2] - H) < 1.0e-5) LIST[COUNT++] = n;
  }
  // Hits arrive in word order. For the hexahedron side with words 1, 2, 5, 6 the exchange gives 1,
  // 2, 6, 5, which runs round the face instead of crossing it.
  if (COUNT == 4) std::swap(LIST[2], LIST[3]);
}

void PLANENODES(const double* CORD, int N1, int N2, int IUNIT, double H) {
  std::ostream& os = chan(IUNIT);
  unv_open(os, 15);
  for (int i : plane_nodes(CORD, N1, N2, H)) {
    const double* x = node_xyz(CORD, i);
    fwrite(os, "(4I10,3E13.5)", {i, 0, 0, 8, x[0], x[1], x[2]});
  }
  unv_frame(os);
}

void PLANEELEM(const int32_t* NEL, int NDIM, int E1, int E2, int IUNIT, int NDIMROW, double H,
               const double* CORD) {
  std::ostream& os = chan(IUNIT);
  unv_open(os, 71);
  std::vector<int32_t> list(std::max(NDIMROW, 0));
  std::vector<FArg> nodes;
  for (int e = E1; e <= E2; ++e) {
    int count = 0;
    PLANENODSEL(NEL, NDIMROW, CORD, H, list.data(), count, e);
    if (count < 4) continue;
    nodes.clear();
    // NDIM below 8 forces the four-node form even with more hits; PLANEUNV passes 4 and so always
    // comes here.
    if (count == 4 || NDIM < 8) {
      for (int k = 0; k < 4; ++k) nodes.emplace_back(list[k]);
      fwrite(os, "(8I10)", {e, 27, 44, 1, 1, 8, 4});
    } else {
      // Corners and mid-sides alternate round the edge. The words come from the row itself, the
      // hit list having served only for the count, so NDIMROW must be at least 8.
      for (int k : {1, 5, 2, 6, 3, 7, 4, 8}) nodes.emplace_back(row_node(NEL, NDIMROW, e, k));
      fwrite(os, "(8I10)", {e, 28, 45, 1, 1, 8, 8});
    }
    fwrite(os, "(8I10)", nodes);
  }
  unv_frame(os);
}

void STAGUNV2(const double* GNODE, std::string_view HEAD, double TIME, int KKORAK, int IANAL,
              int IUNIT, int KIND, const int32_t* NEL, const double* PRESEL, const double* CORD,
              int N1, int N2, int E1, int E2, int NDIMROW, int NETIP, int IDPRIT, double PENALT,
              double H) {
  write_section_results(
      chan(IUNIT), {HEAD, TIME, KKORAK, IANAL, KIND, PRESEL, IDPRIT, PENALT},
      plane_nodes(CORD, N1, N2, H),
      [&](int n, std::vector<double>& out) {
        out.insert(out.end(), {node_value(GNODE, n, 1), node_value(GNODE, n, 2)});
      },
      [&](int n, std::vector<double>& out) {
        // Kinds above NETIP are filled with 0, so each node supplies six values: NETIP 4 gives
        // four values and two zeros.
        for (int a = 1; a <= 6; ++a) out.push_back(a <= NETIP ? node_value(GNODE, n, a) : 0.0);
      },
      plane_elements(NEL, NDIMROW, CORD, E1, E2, H));
}

void PLANEUNV(const double* GNODE, const int32_t* NEL, const double* CORD, double TIME, int KKORAK,
              const double* PRESEL, std::string_view HEAD, int NDIMROW, int IDPRIT, int NETIP,
              double PENALT, int NPT, int NET) {
  const int channel = side_channel(31);
  open_result_file(channel, "PLANE" + NUMTXT4(KKORAK) + ".UNV");
  // The three writers share this channel and append in turn, so their order is the order of the
  // file.
  PLANENODES(CORD, 1, NPT, channel, 0.0);
  PLANEELEM(NEL, 4, 1, NET, channel, NDIMROW, 0.0, CORD);
  STAGUNV2(GNODE, HEAD, TIME, KKORAK, 1, channel, 1, NEL, PRESEL, CORD, 1, NPT, 1, NET, NDIMROW,
           NETIP, IDPRIT, PENALT, 0.0);
  close_chan(channel);
}

}  // namespace zirf
