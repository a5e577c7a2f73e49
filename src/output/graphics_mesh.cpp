/*
 * Writes the mesh of a universal file as fixed-width text: motion parameters, nodes, constraint
 * flags and elements. TGRAFC has to come first on a channel because it rewinds it; the other
 * writers add their datasets at the position reached. unv_open and unv_frame put the closing and
 * opening marks around each dataset, and node numbers are read through row_node, which gives 0
 * past the end of a row. UNVELEM only chooses between the 2D and the 3D writer by NETIP.
 */
#include "output/graphics_mesh.h"

#include <ostream>
#include <span>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "output/result_io.h"

namespace zirf {
namespace {

// The motion parameters ahead of dataset 15, in the order the motion routines
// read them back (cards A and B for codes 1, 2, 4, 5; the three code-3 cards).
void write_motion_block(std::ostream& os) {
  // The first record tells the two layouts apart: 1 for codes 1, 2, 4 and 5, and 2 for code 3.
  // With any other code nothing is written and dataset 15 comes first in the file.
  const MovBnd& m = MOVBND;
  switch (m.MOTCODE) {
    case 1:
    case 2:
    case 4:
    case 5:
      fwrite(os, "(3I5)", {1});
      fwrite(os, "(5F10.7,2I5,F10.7,I5)",
             {m.MOTD12, m.MOTR, m.MOTD14, m.MOTD15, m.MOTD16, m.MOTI4, m.MOTI5, m.MOTD17, m.MOTI8});
      fwrite(os, "(F10.7,F10.3,F10.7,I5,2F10.3,E10.3,2I5)",
             {m.MOTD18, m.MOTD19, m.MOTVOL, m.MOTI3, m.MOTC, m.MOTPER, m.MOTD23, m.MOTI6, 0});
      fwrite(os, "(3I5)", {RSTDAT.NOUTF, RSTDAT.NOUTL, RSTDAT.NOUTIV});
      break;
    case 3:
      fwrite(os, "(3I5)", {2});
      fwrite(os, "(F10.3,I5,2F10.7,E10.3)", {m.MOTPER, m.MOTI3, m.MOTC, m.MOTD23, m.MOTD08});
      fwrite(os, "(3F10.7,2I5,3F10.7)",
             {m.MOTD01, m.MOTD02, m.MOTD03, m.MOTI1, m.MOTI2, m.MOTD09, m.MOTD10, m.MOTD11});
      fwrite(os, "(4F10.7)", {m.MOTD04, m.MOTD05, m.MOTD06, m.MOTD07});
      fwrite(os, "(3I5)", {RSTDAT.NOUTF});
      break;
    default:
      break;
  }
}

// Constraint flag of one IDROW word: 1 when it holds no equation number.
inline int fixed(int32_t equation) { return equation == 0 ? 1 : 0; }

// The last field, NODES, has to equal the count of numbers given to element_nodes next, as a
// reader takes that many from the following record.
void element_head(std::ostream& os, int label, int fe_id, int descriptor, int nodes) {
  fwrite(os, "(8I10)", {label, fe_id, descriptor, 1, 1, 8, nodes});
}

void element_nodes(std::ostream& os, std::span<const FArg> nodes) { fwrite(os, "(8I10)", nodes); }

void write_3d_elements(std::ostream& os, const int32_t* NEL, int NDIM, int NET, int NDIMROW) {
  // A 21-word row is written by its first eight nodes only, so it passes through the same
  // tetrahedron and wedge tests as an 8-node row.
  const int n = NDIM == 21 ? 8 : NDIM;
  std::vector<FArg> nodes;
  nodes.reserve(n);
  if (n == 5) {
    // The four tetrahedra of each face of corners 1-4 with node 5.
    static constexpr int kSub[4][4] = {{1, 2, 3, 5}, {1, 2, 4, 5}, {1, 3, 4, 5}, {2, 3, 4, 5}};
    // Labels count the tetrahedra, not the elements: element 3 gets labels 9 to 12.
    int label = 0;
    for (int e = 1; e <= NET; ++e)
      for (const auto& sub : kSub) {
        element_head(os, ++label, 19, 116, 4);
        nodes.clear();
        for (int k : sub) nodes.emplace_back(row_node(NEL, NDIMROW, e, k));
        element_nodes(os, nodes);
      }
    return;
  }
  for (int e = 1; e <= NET; ++e) {
    nodes.clear();
    int descriptor = 115;
    // Both special shapes are looked for only when eight nodes are to be written. A wedge row 10
    // 11 12 12 20 21 22 22 leaves as the six nodes 10 11 12 20 21 22.
    if (n == 8 && row_node(NEL, NDIMROW, e, 5) == 0) {
      descriptor = 116;  // a tetrahedron kept in an eight-word row
      for (int k = 1; k <= 4; ++k) nodes.emplace_back(row_node(NEL, NDIMROW, e, k));
    } else if (n == 8 && row_node(NEL, NDIMROW, e, 3) == row_node(NEL, NDIMROW, e, 4)) {
      descriptor = 117;  // a wedge: corners 3 and 4 (and 7 and 8) coincide
      for (int k : {1, 2, 3, 5, 6, 7}) nodes.emplace_back(row_node(NEL, NDIMROW, e, k));
    } else {
      if (n == 4) descriptor = 116;
      for (int k = 1; k <= n; ++k) nodes.emplace_back(row_node(NEL, NDIMROW, e, k));
    }
    // The head is written after the nodes are gathered, since the shape found above decides both
    // the descriptor and the count.
    element_head(os, e, 19, descriptor, static_cast<int>(nodes.size()));
    element_nodes(os, nodes);
  }
}

}  // namespace

void TGRAFC(const double* CORD, int NP, int IUNIT) {
  if (IDEBUG > 0) fline(console(), {"TGRAFC"});
  rewind_channel(IUNIT);
  // The stream is fetched after the rewind, because the rewind may open the channel's file again.
  std::ostream& os = chan(IUNIT);
  write_motion_block(os);
  unv_open(os, 15);
  for (int i = 1; i <= NP; ++i) {
    // The offset is computed in 64 bits so that a large node count cannot overflow an int; node 3
    // starts at CORD + 6.
    const double* x = CORD + 3 * static_cast<int64_t>(i - 1);
    fwrite(os, "(4I10,3E22.14)", {i, 0, 0, 8, x[0], x[1], x[2]});
  }
  unv_frame(os);
}

void TGRBFC(const double* /*CORD*/, int NP, int IUNIT, const int32_t* ID) {
  if (IDEBUG > 0) fline(console(), {"TGRBFC"});
  std::ostream& os = chan(IUNIT);
  unv_open(os, 757);
  fwrite(os, "(2I10,6I2)", {2});
  fline(os, {" DOF SET         2"});
  for (int i = 1; i <= NP; ++i) {
    // Only the first six of the row's eleven words are used; a word other than zero, negative ones
    // included, gives flag 0.
    const int32_t* idrow = ID + 11 * static_cast<int64_t>(i - 1);
    fwrite(os, "(2I10,6I2)",
           {i, 7, fixed(idrow[0]), fixed(idrow[1]), fixed(idrow[2]), fixed(idrow[3]),
            fixed(idrow[4]), fixed(idrow[5])});
  }
  unv_frame(os);
}

void UNVELEM(const int32_t* NEL, int NDIM, int NET, int IGRP, int IUNIT, int NETIP, int NDIMROW) {
  if (NETIP == 2) {
    UNVELEM2D(NEL, NDIM, 1, NET, IGRP, IUNIT, nullptr, NDIMROW);
    return;
  }
  if (NETIP == 3) UNVELEM3D(NEL, NDIM, NET, IGRP, IUNIT, NDIMROW);
}

void UNVELEM3D(const int32_t* NEL, int NDIM, int NET, int /*IGRP*/, int IUNIT, int NDIMROW) {
  std::ostream& os = chan(IUNIT);
  unv_open(os, 71);
  write_3d_elements(os, NEL, NDIM, NET, NDIMROW);
  unv_frame(os);
}

void UNVELEM2D(const int32_t* NEL, int NDIM, int IFIRST, int ILAST, int /*IGRP*/, int IUNIT,
               const int32_t* /*IWORK*/, int NDIMROW) {
  std::ostream& os = chan(IUNIT);
  unv_open(os, 71);
  const bool eight = NDIM >= 8;
  std::vector<FArg> nodes;
  // The label is the element number itself, so a call for elements 11 to 20 writes labels 11 to
  // 20. An empty range still leaves a framed dataset without records.
  for (int e = IFIRST; e <= ILAST; ++e) {
    nodes.clear();
    if (eight) {
      // Corners and mid-side nodes alternate; the centre node of 9-node rows is left out.
      for (int k : {1, 5, 2, 6, 3, 7, 4, 8}) nodes.emplace_back(row_node(NEL, NDIMROW, e, k));
      element_head(os, e, 28, 45, 8);
    } else {
      // Four nodes are written even for a shorter row: with NDIMROW 3 the fourth comes out as 0.
      for (int k = 1; k <= 4; ++k) nodes.emplace_back(row_node(NEL, NDIMROW, e, k));
      element_head(os, e, 27, 44, 4);
    }
    element_nodes(os, nodes);
  }
  unv_frame(os);
}

}  // namespace zirf
