/*
 * Writes a mesh held in memory as fixed-layout cards and then ends the run. The writers that index
 * by node words check them first, then each puts its cards on a channel in mesh order. SECTCENT
 * and SECTCENTF share their output through write_centroid_sections: they first settle the
 * constraint codes in ID, which that helper reads back as it writes, so the codes must be final
 * before the call. Nodes, elements and words count from 1 throughout, and the small accessors turn
 * them into array offsets.
 */
#include "tools/input_section_writers.h"

#include <cmath>
#include <vector>

#include "common/channels.h"
#include "tools/mesh_checks.h"
#include "tools/tool_checks.h"
#include "tools/tool_files.h"

namespace zirf {
namespace {

constexpr int kSectionChannel = 45;
constexpr int kMirrorChannel = 777;
constexpr int kBoxChannel = 69;
// Eleven blocks of 1200 rows: the last row CIRCEDGE reads is 1200 * 10 + 1200.
constexpr int kCircleRows = 13200;

// Component j (1..3) of node n: x_of(CORD, 2, 3) reads CORD[7]. The int64_t keeps the product from
// overflowing int on a large mesh; the two accessors below do the same.
double x_of(const double* CORD, int j, int n) { return CORD[3 * int64_t{n - 1} + (j - 1)]; }
int32_t id_of(const int32_t* ID, int k, int n) { return ID[11 * int64_t{n - 1} + (k - 1)]; }
// A row is M node words and a domain word, so k = M + 1 gives the domain word of element e.
int32_t word_of(const int32_t* NEL, int M, int e, int k) {
  return NEL[int64_t{M + 1} * (e - 1) + (k - 1)];
}

// 1 when the numbered word has no equation.
int code_of(const int32_t* ID, int k, int n) { return id_of(ID, k, n) == 0 ? 1 : 0; }

// Node cards of the centroid writers, each node's coordinates scaled by 0.25
// in place; then one centroid node per element and the element rows. With
// COSINES a direction-cosine card (fibre along Y, normal along Z) follows
// every node card.
void write_centroid_sections(double* CORD, int NP, const int32_t* ID, const int32_t* NEL, int M,
                             int NET, bool cosines) {
  constexpr const char* card = "(I10,8I5,3E13.5)";
  auto direction = [&] {
    if (cosines) put(kSectionChannel, "(I10,6E13.5)", {1, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0});
  };
  put_line(kSectionChannel, {"NODES"});
  for (int I = 1; I <= NP; ++I) {
    double* x = CORD + 3 * int64_t{I - 1};
    // This changes the caller's array, and the centroids below rely on it: they average
    // coordinates already scaled and apply no factor of their own.
    for (int j = 0; j < 3; ++j) x[j] *= 0.25;
    put(kSectionChannel, card,
        {I, id_of(ID, 1, I), id_of(ID, 2, I), id_of(ID, 3, I), id_of(ID, 4, I), id_of(ID, 5, I),
         id_of(ID, 6, I), id_of(ID, 7, I), id_of(ID, 8, I), x[0], x[1], x[2]});
    direction();
  }
  for (int J = 1; J <= NET; ++J) {
    const int t = word_of(NEL, M, J, M + 1);
    // The mean of the M node words; a node named twice in the row weighs twice.
    double c[3] = {0.0, 0.0, 0.0};
    for (int k = 1; k <= M; ++k)
      for (int j = 0; j < 3; ++j) c[j] += x_of(CORD, j + 1, word_of(NEL, M, J, k)) / M;
    // Codes 1 to 3 of a centroid node are free in a fluid element (domain word 1) and prescribed
    // in a solid one; codes 4 to 8 are 1 in both.
    const int u = t == 1 ? 0 : 1;
    put(kSectionChannel, card, {NP + J, u, u, u, 1, 1, 1, 1, 1, c[0], c[1], c[2]});
    direction();
  }
  put_line(kSectionChannel, {"ELEMENTS"});
  for (int J = 1; J <= NET; ++J) {
    // M + 3 integers: the element, its M nodes, its centroid node NP + J and the domain word. With
    // M = 4 they fill the seven fields of the layout exactly.
    std::vector<FArg> items{J};
    for (int k = 1; k <= M; ++k) items.emplace_back(word_of(NEL, M, J, k));
    items.emplace_back(NP + J);
    items.emplace_back(word_of(NEL, M, J, M + 1));
    put(kSectionChannel, "(7I10)", items);
  }
}

}  // namespace

void SECTTEMP(const double* CORD, int NP, const int32_t* ID) {
  open_tool_file(kSectionChannel, "INPUT.DAT");
  // Strictly within 1.0e-4 of the plane: X = 0.0051 is on it, X = 0.0052 is not.
  auto on_plane = [&](int I) { return std::fabs(x_of(CORD, 1, I) - 0.005062) < 1.0e-4; };
  for (int I = 1; I <= NP; ++I) {
    // code_of gives 0 or 1, so OR with p forces codes 1, 2 and 5 to 1 on the plane and leaves them
    // as they are elsewhere. Codes 3 and 4 are written as 1 whatever ID holds.
    const int p = on_plane(I) ? 1 : 0;
    put(kSectionChannel, "(I5,5(3X,I2),3(1P,E10.3),2I2)",
        {I, code_of(ID, 1, I) | p, code_of(ID, 2, I) | p, 1, 1, code_of(ID, 5, I) | p,
         x_of(CORD, 1, I), x_of(CORD, 2, I), x_of(CORD, 3, I)});
  }
  put_line(kSectionChannel, {"C NNODE, INDPR, ITIMF, VALUE"});
  // The same test as above picks the nodes, so a value card is written exactly for those whose
  // temperature code was forced to 1.
  for (int J = 1; J <= NP; ++J)
    if (on_plane(J)) put(kSectionChannel, "(3I5,1P,E10.3)", {J, 5, 2, 1.0});
  close_chan(kSectionChannel);
  end_tool_run();
}

void SECTFIB4(const double* CORD, int NP, const int32_t* ID) {
  open_tool_file(kSectionChannel, "INPUT.DAT");
  for (int I = 1; I <= NP; ++I) {
    // The factor 4 is applied to the printed values only; CORD stays as it was.
    put(kSectionChannel, "(I10,8(3X,I2),3(3X,1P,E13.5),2I2)",
        {I, id_of(ID, 1, I), id_of(ID, 2, I), id_of(ID, 3, I), id_of(ID, 4, I), id_of(ID, 5, I),
         id_of(ID, 6, I), id_of(ID, 7, I), id_of(ID, 8, I), 4.0 * x_of(CORD, 1, I),
         4.0 * x_of(CORD, 2, I), 4.0 * x_of(CORD, 3, I)});
    put(kSectionChannel, "(I10,6E13.5)", {1, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0});
  }
  close_chan(kSectionChannel);
  end_tool_run();
}

void CIRCEDGE(const double* CORD, const int32_t* NEL, int M, int NP, int NET) {
  // The row width and count come first because the range check itself reads four words of 13200
  // rows; rows beyond those are not looked at.
  tool_needs("CIRCEDGE", "node words per element row", 4, M);
  tool_needs("CIRCEDGE", "elements", kCircleRows, NET);
  require_nodes_in_range("CIRCEDGE", NEL, M, kCircleRows, 4, NP);
  open_tool_file(kSectionChannel, "INPUT.DAT");
  for (int k = 1; k <= 3; ++k) {
    const double yc = 0.0005 * k;
    for (int l = 0; l <= 10; ++l) {
      const double xc = 0.0005 * l;
      // Block l of 1200 rows is tested only against the three circles centred at X = 0.0005 l, so
      // the result depends on the element numbering: rows 1201 to 2400 meet only X = 0.0005.
      for (int e = 1200 * l + 1; e <= 1200 * l + 1200; ++e) {
        int found[4];
        int n_found = 0;
        for (int w = 1; w <= 4; ++w) {
          const int n = word_of(NEL, M, e, w);
          const double dx = x_of(CORD, 1, n) - xc, dy = x_of(CORD, 2, n) - yc;
          // The tolerance is on the squared distance, which must lie between 3.0e-8 and 5.0e-8: a
          // node about 0.000173 to 0.000224 from the centre counts as on the circle.
          if (std::fabs(dx * dx - 4.0e-8 + dy * dy) < 1.0e-8) found[n_found++] = n;
        }
        // A row with one, three or four nodes on the circle gives no card. The two nodes keep
        // their order in the row.
        if (n_found == 2) put(kSectionChannel, "(6I5)", {e, found[0], found[1], 3});
      }
    }
  }
  close_chan(kSectionChannel);
  end_tool_run();
}

void MIRRORY(const double* CORD, const int32_t* NEL, int M, int NP, int NET, const int32_t* ID) {
  tool_needs("MIRRORY", "node words per element row", 8, M);
  // Each node gets a copy numbered NP + I, one at Y = 0 too, so the copy shares no node with the
  // mesh.
  for (int I = 1; I <= NP; ++I)
    put(kMirrorChannel, "(I10,5I5,3E13.5)",
        {NP + I, code_of(ID, 1, I), code_of(ID, 2, I), code_of(ID, 3, I), 1, 1, x_of(CORD, 1, I),
         -x_of(CORD, 2, I), x_of(CORD, 3, I)});
  // A reflection turns a hexahedron inside out: each face is listed the other
  // way round (w1, w4, w3, w2 and w5, w8, w7, w6), which keeps the faces on
  // their sides and the volume positive.
  for (int J = 1; J <= NET; ++J) {
    // The same shift as on the node cards: with NP = 100, node word 5 becomes 105.
    auto w = [&](int k) { return word_of(NEL, M, J, k) + NP; };
    put(kMirrorChannel, "(10I10)", {NET + J, w(1), w(4), w(3), w(2), w(5), w(8), w(7), w(6), 1});
  }
  end_tool_run();
}

void SECTCENT(double* CORD, int NP, int32_t* ID, const int32_t* NEL, int M, int NET) {
  // The node words also index ID for writing below, so they must be in range before the first mark
  // is set.
  require_nodes_in_range("SECTCENT", NEL, M, NET, M, NP);
  require_fluid_or_solid("SECTCENT", NEL, M, NET);
  // Word 11 of the node's ID row, by reference, so that the passes below can mark it.
  auto state = [&](int n) -> int32_t& { return ID[11 * int64_t{n - 1} + 10]; };
  // The box is taken before write_centroid_sections scales CORD, so it is in unscaled coordinates.
  // With NP = 0 these starting values are what is written.
  double lo[3] = {1.0e10, 1.0e10, 1.0e10}, hi[3] = {-1.0e10, -1.0e10, -1.0e10};
  for (int I = 1; I <= NP; ++I) {
    for (int j = 0; j < 3; ++j) {
      lo[j] = std::fmin(lo[j], x_of(CORD, j + 1, I));
      hi[j] = std::fmax(hi[j], x_of(CORD, j + 1, I));
    }
    state(I) = 0;
  }
  const char* labels[6] = {"xmin= ", "xmax= ", "ymin= ", "ymax= ", "zmin= ", "zmax= "};
  for (int j = 0; j < 3; ++j) {
    put_line(kBoxChannel, {labels[2 * j], lo[j]});
    put_line(kBoxChannel, {labels[2 * j + 1], hi[j]});
  }
  open_tool_file(kSectionChannel, "INPUT.DAT");
  // Membership: 1 fluid only, 2 solid only, 3 on the interface, 0 in neither.
  for (int J = 1; J <= NET; ++J)
    if (word_of(NEL, M, J, M + 1) == 1)
      for (int k = 1; k <= M; ++k) state(word_of(NEL, M, J, k)) = 1;
  // This pass must follow the fluid one, which sets 1 without looking at the old mark. A node
  // already 1 becomes 3, an unmarked one 2, and 2 or 3 stay when further solid elements name the
  // node.
  for (int J = 1; J <= NET; ++J)
    if (word_of(NEL, M, J, M + 1) == 2)
      for (int k = 1; k <= M; ++k) {
        int32_t& s = state(word_of(NEL, M, J, k));
        if (s == 1) s = 3;
        else if (s == 0) s = 2;
      }
  for (int I = 1; I <= NP; ++I) {
    int32_t* id = ID + 11 * int64_t{I - 1};
    // Codes not set here keep the caller's values: a fluid node gets free pressure and prescribed
    // solid velocities, a solid node has codes 1 to 5 prescribed, an interface node only has its
    // pressure freed, and a node in no element is left alone.
    switch (state(I)) {
      case 1:
        id[3] = 0;
        id[5] = id[6] = id[7] = 1;
        break;
      case 2:
        for (int k = 0; k < 5; ++k) id[k] = 1;
        break;
      case 3:
        id[3] = 0;
        break;
      default:
        break;
    }
  }
  write_centroid_sections(CORD, NP, ID, NEL, M, NET, false);
  end_tool_run();
}

void SECTCENTF(double* CORD, int NP, int32_t* ID, const int32_t* NEL, int M, int NET) {
  require_nodes_in_range("SECTCENTF", NEL, M, NET, M, NP);
  require_fluid_or_solid("SECTCENTF", NEL, M, NET);
  open_tool_file(kSectionChannel, "INPUT.DAT");
  // The last element holding a node decides its pressure code.
  for (int J = 1; J <= NET; ++J) {
    // A node in fluid element 3 and solid element 8 ends with 1. Only code 4 is changed; the
    // others are written as the caller gave them.
    const int p = word_of(NEL, M, J, M + 1) == 1 ? 0 : 1;
    for (int k = 1; k <= M; ++k) ID[11 * int64_t{word_of(NEL, M, J, k) - 1} + 3] = p;
  }
  write_centroid_sections(CORD, NP, ID, NEL, M, NET, true);
  end_tool_run();
}

}  // namespace zirf
