/*
 * Writes wall surfaces of a hexahedral mesh as four-node shells. UNVWALLFACE picks element faces
 * by the constraints of their nodes and appends them to a channel that is already open.
 * NEWCOORDUNV unrolls the wall of a layered tube into a plane and adds the shear stresses, in a
 * file of its own. It derives the layout from the first element row alone, computes and checks the
 * node numbers of the layers, and opens the file only after that, so a mesh that does not fit
 * leaves a console message and no file.
 */
#include "outside/output/wall_unv.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "elements/hex_face.h"
#include "output/result_io.h"
#include "outside/output/side_channel.h"

namespace zirf {
namespace {

// One node record of a dataset 55: the number in (6I10), then the values.
void unv_node_values(std::ostream& os, int node, std::string_view format,
                     std::initializer_list<double> values) {
  fwrite(os, "(6I10)", {node});
  std::vector<FArg> items(values.begin(), values.end());
  fwrite(os, format, items);
}

void shell_record(std::ostream& os, int label, const int32_t (&nodes)[4]) {
  fwrite(os, "(8I10)", {label, 5, 94, 1, 1, 7, 4});
  fwrite(os, "(8I10)", {nodes[0], nodes[1], nodes[2], nodes[3]});
}

// The wall nodes of one layer of the tube, in unrolling order: three runs
// that step by d, and where each run ends and the next begins.
struct LayerRuns {
  std::vector<int64_t> nodes;
  int64_t last1 = 0, first2 = 0, last2 = 0, first3 = 0;
};

// C is the number of nodes in the layers below, d the step within a run. For C = 0 and d = 2 the
// runs are 1, 3, 5, then 11, 13, 15, then 19, 21, which gives last1 = 5, first2 = 11, last2 = 15
// and first3 = 19.
LayerRuns layer_runs(int64_t C, int64_t d) {
  LayerRuns r;
  const int64_t starts[3] = {C + 1, C + 4 * d * d - 3 * d + 1, C + 8 * d * d - 7 * d + 1};
  for (int i = 1; i <= 3; ++i) {
    const int64_t start = starts[i - 1];
    const int64_t end = start - 1 + (2 * d * d - d + 1) - i * (d - 1);
    if (i == 2) r.first2 = start;
    if (i == 3) r.first3 = start;
    int64_t last = start;
    for (int64_t m = start; m <= end; m += d) r.nodes.push_back(last = m);
    if (i == 1) r.last1 = last;
    if (i == 2) r.last2 = last;
  }
  return r;
}

void not_a_tube(const std::string& what) {
  fline(console(),
        {" NEWCOORDUNV: NO FILE, THE MESH IS NOT THE LAYERED TUBE ITS NUMBERING NEEDS: ", what});
}

}  // namespace

void UNVWALLFACE(const int32_t* NEL, int NET, int IUNIT, int NDIMROW, const int32_t* ID,
                 const double* CORD) {
  // The faces in the order and from the corners the file has always given them.
  static constexpr std::array<int, 4> kFaces[6] = {
      hex_face(4), hex_face(5, 0, true), hex_face(2), hex_face(3), hex_face(0), hex_face(1, 3)};
  // A wall node has zeros in the first three of its 11 ID words.
  auto wall = [&](int32_t n) {
    const int32_t* idrow = ID + 11 * static_cast<int64_t>(n - 1);
    return idrow[0] == 0 && idrow[1] == 0 && idrow[2] == 0;
  };
  auto on_cylinder = [&](int32_t n) {
    const double* x = node_xyz(CORD, n);
    // Accepts distances from the Z axis between 2.4E-4 and 2.6E-4, in the units of CORD.
    return std::abs(std::sqrt(x[0] * x[0] + x[1] * x[1]) - 2.5e-4) < 1.0e-5;
  };
  std::ostream& os = chan(IUNIT);
  // Two datasets follow each other: first all wall faces, then only those with all four nodes on
  // the cylinder. An element with several such faces repeats its label e.
  for (bool cylinder_only : {false, true}) {
    unv_open(os, 71);
    for (int e = 1; e <= NET; ++e)
      for (const auto& face : kFaces) {
        int32_t nodes[4];
        bool take = true;
        for (int k = 0; k < 4 && take; ++k) {
          nodes[k] = row_node(NEL, NDIMROW, e, face[k]);
          // The test for a positive number must stay in front, as both lambdas index arrays with n
          // - 1.
          take = nodes[k] > 0 && wall(nodes[k]) && (!cylinder_only || on_cylinder(nodes[k]));
        }
        if (take) shell_record(os, e, nodes);
      }
    unv_frame(os);
  }
}

void NEWCOORDUNV(const int32_t* NEL, const double* CORD, int NP, const double* SHEAR) {
  const int64_t K1 = NEL[0], K5 = NEL[4], K8 = NEL[7];
  // Rows 1, 5 and 8 of the first element fix the numbering: K1 = 101, K5 = 1 and K8 = 5 mean 100
  // nodes per layer and a step of 4, and NP = 1000 then gives ten layers.
  const int64_t d = K8 - K5, c = K1 - K5;
  const int64_t L = c >= 1 ? NP / c : 0;
  const std::string sizes = "C =" + std::to_string(c) + ", D =" + std::to_string(d) +
                            ", L =" + std::to_string(L) + ", NP =" + std::to_string(NP);
  // At least two layers are needed because dz divides by L - 1, and NP must be a whole number of
  // layers.
  if (c < 1 || d < 1 || L < 2 || NP % c != 0) return not_a_tube(sizes);
  auto outside = [&](int64_t n) { return n < 1 || n > NP; };
  for (int64_t k : {K1, K5, K8})
    if (outside(k)) return not_a_tube("FIRST ROW NODE " + std::to_string(k) + ", " + sizes);
  // Every node the file names, layer by layer, checked before the file is opened.
  std::vector<LayerRuns> layers;
  for (int64_t A = 1; A <= L; ++A) layers.push_back(layer_runs((A - 1) * c, d));
  // Checking the lowest and highest layer is enough, since the numbers in between differ only by
  // multiples of c.
  for (int64_t n : layers[0].nodes)
    for (int64_t m : {n, n + d, n + (L - 1) * c, n + (L - 2) * c + d + c})
      if (outside(m))
        return not_a_tube("NODE " + std::to_string(m) + " OUTSIDE 1.." + std::to_string(NP) + ", " +
                          sizes);
  const double* p5 = node_xyz(CORD, static_cast<int>(K5));
  const double* p8 = node_xyz(CORD, static_cast<int>(K8));
  // This one spacing in the XY plane serves as the step between all neighbouring wall nodes.
  const double G = std::sqrt((p8[0] - p5[0]) * (p8[0] - p5[0]) + (p8[1] - p5[1]) * (p8[1] - p5[1]));
  const double dz =
      node_xyz(CORD, static_cast<int>(1 + c * (L - 1)))[2] / static_cast<double>(L - 1);

  const int channel = side_channel(139);
  open_result_file(channel, "newcoord.unv");
  std::ostream& os = chan(channel);
  unv_open(os, 15);
  for (int64_t A = 1; A <= L; ++A) {
    // The arc length restarts in each layer and runs on across the three runs, so the first node
    // sits at G and the eighth at 8 G. Heights start at dz for layer 1.
    double s = 0.0;
    for (int64_t n : layers[A - 1].nodes) {
      s += G;
      fwrite(os, "(4I10,4E13.5)", {n, 0, 0, 8, s, static_cast<double>(A) * dz, 0.0});
    }
  }
  unv_frame(os);
  unv_open(os, 71);
  int label = 0;
  // Each quad reaches up into the next layer, so the last layer starts none.
  for (int64_t A = 1; A < L; ++A) {
    const LayerRuns& r = layers[A - 1];
    auto quad = [&](int64_t a, int64_t b) {
      // The corners go round the quad: with c = 100, nodes 1 and 3 give 1, 3, 103, 101.
      const int32_t nodes[4] = {static_cast<int32_t>(a), static_cast<int32_t>(b),
                                static_cast<int32_t>(b + c), static_cast<int32_t>(a + c)};
      shell_record(os, ++label, nodes);
    };
    for (int64_t m : r.nodes) quad(m, m + d);
    // These two quads close the gaps between the runs, where the numbering jumps by something
    // other than d.
    quad(r.last1, r.first2);
    quad(r.last2, r.first3);
  }
  unv_frame(os);
  // The 61 blanks and the 19 characters of the text fill the 80 columns of the heading.
  unv_dataset55_head(os, std::string(61, ' ') + "Pillar shear stress", " SHEAR STRESSES",
                     IdSet::kFixedEnglish, 1, {2, 1, 1, 12, 2, 3}, {1, 1, 1, 1}, 0.001,
                     "(1PE13.2)");
  for (const LayerRuns& r : layers)
    for (int64_t n : r.nodes) {
      // SHEAR is laid out like CORD, three reals per node, and is looked up by the mesh's own node
      // number.
      const double* t = node_xyz(SHEAR, static_cast<int>(n));
      unv_node_values(os, static_cast<int>(n), "(6(1PE13.5))", {t[0], t[1], t[2]});
    }
  unv_frame(os);
  close_chan(channel);
}

}  // namespace zirf
