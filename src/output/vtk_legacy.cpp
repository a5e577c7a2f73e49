#include "output/vtk_legacy.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "output/result_io.h"

namespace zirf {
namespace {

// VTK cell types of the element kinds the program knows.
enum VtkType : int {
  kPolyVertex = 2,
  kTriangle = 5,
  kQuad = 9,
  kTetra = 10,
  kHexahedron = 12,
  kWedge = 13,
  kQuadraticQuad = 23,
  kQuadraticTetra = 24,
  kBiquadraticQuad = 28,
};

struct Cell {
  int type;
  std::vector<int32_t> nodes;  // node numbers as the row holds them
};

// Six times the volume of the tetrahedron a, b, c, d at the points X.
double tetra_volume6(const double* X, const std::vector<int32_t>& n) {
  const double* a = node_xyz(X, n[0]);
  double e[3][3];
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 3; ++c) e[k][c] = node_xyz(X, n[k + 1])[c] - a[c];
  return (e[0][1] * e[1][2] - e[0][2] * e[1][1]) * e[2][0] +
         (e[0][2] * e[1][0] - e[0][0] * e[1][2]) * e[2][1] +
         (e[0][0] * e[1][1] - e[0][1] * e[1][0]) * e[2][2];
}

// The VTK cells of element e: the row's own kind, taken from its node words.
// Eight-corner rows tell tetrahedra (word 5 empty) and wedges (words 3 and 4
// equal) apart as the universal writer does; 5-node rows are the four
// tetrahedra of the corner faces with the inner node 5, each turned to a
// positive volume at the points X (a row may list its vertices either way).
void cells_of_row(const int32_t* NEL, int NDIM, int NDIMROW, int NETIP, int e, const double* X,
                  std::vector<Cell>& out) {
  out.clear();
  auto words = [&](std::initializer_list<int> ks, int type) {
    Cell c{type, {}};
    for (int k : ks) c.nodes.push_back(row_node(NEL, NDIMROW, e, k));
    out.push_back(std::move(c));
  };
  auto first = [&](int n, int type) {
    Cell c{type, {}};
    for (int k = 1; k <= n; ++k) c.nodes.push_back(row_node(NEL, NDIMROW, e, k));
    out.push_back(std::move(c));
  };
  auto loose_points = [&]() {
    Cell c{kPolyVertex, {}};
    for (int k = 1; k <= NDIM; ++k)
      if (int32_t n = row_node(NEL, NDIMROW, e, k); n != 0) c.nodes.push_back(n);
    out.push_back(std::move(c));
  };
  if (NETIP == 2) {
    if (NDIM >= 9) first(9, kBiquadraticQuad);
    else if (NDIM == 8) first(8, kQuadraticQuad);
    else if (NDIM >= 4) first(4, kQuad);
    else if (NDIM == 3) first(3, kTriangle);
    else loose_points();
    return;
  }
  switch (NDIM) {
    case 4:
      first(4, kTetra);
      return;
    case 5:
      words({1, 2, 3, 5}, kTetra);
      words({1, 2, 4, 5}, kTetra);
      words({1, 3, 4, 5}, kTetra);
      words({2, 3, 4, 5}, kTetra);
      for (Cell& c : out)
        if (tetra_volume6(X, c.nodes) < 0.0) std::swap(c.nodes[0], c.nodes[1]);
      return;
    case 6:
      first(6, kWedge);
      return;
    case 10:
    case 11:
      first(10, kQuadraticTetra);  // the bubble node of 11-node rows has no VTK place
      return;
    case 8:
    case 9:
    case 20:
    case 21:
      if (row_node(NEL, NDIMROW, e, 5) == 0) words({1, 2, 3, 4}, kTetra);
      else if (row_node(NEL, NDIMROW, e, 3) == row_node(NEL, NDIMROW, e, 4))
        words({1, 2, 3, 5, 6, 7}, kWedge);
      else
        // The row's first face (nodes 1-4, t = +1) turns counter-clockwise about
        // +t, away from the opposite face; VTK wants its base face to turn
        // towards the opposite one, so the two faces swap places.
        words({5, 6, 7, 8, 1, 2, 3, 4}, kHexahedron);
      return;
    default:
      loose_points();
      return;
  }
}

int digits(int64_t v) {
  int d = v < 0 ? 2 : 1;
  for (v = v < 0 ? -v : v; v >= 10; v /= 10) ++d;
  return d;
}

// An Iw descriptor for v: w when v fits, else wide enough for v and a
// separating blank, so no count or index ever turns into asterisks.
std::string iw(int64_t v, int w) {
  const int d = digits(v);
  return "I" + std::to_string(d <= w ? w : d + 1);
}

// One line of reals in F15.8 fields. A value that F15.8 cannot hold with a
// blank in front (a full field would run into its neighbour, a wider one
// turns into asterisks) gets an exponent field with a leading blank instead.
void write_reals(std::ostream& os, std::initializer_list<double> values) {
  constexpr size_t kWidth = 15;
  std::vector<FArg> items(values.begin(), values.end());
  std::string line = fformat("(3F15.8)", items);
  auto separated = [](std::string_view field) {
    return field[0] == ' ' && field.find('*') == std::string_view::npos;
  };
  bool fits = true;
  for (size_t at = 0; at + kWidth < line.size(); at += kWidth)
    fits = fits && separated(std::string_view(line).substr(at, kWidth));
  if (fits) {
    os << line;
    return;
  }
  line.clear();
  for (double v : values) {
    std::string field = fformat("(F15.8)", {v});
    if (!separated(field)) field = fformat("(1PE17.8E3)", {v});
    field.pop_back();  // the record's newline
    line += field;
  }
  os << line << '\n';
}

// One point in E20.12 fields. E20.12 writes an exponent of three digits
// without its letter ("0.43226-118"), which a reader takes for another
// number: such a coordinate gets a field with the letter and a blank.
void write_coordinates(std::ostream& os, const double* x) {
  std::string line;
  for (int c = 0; c < 3; ++c) {
    std::string field = fformat("(E20.12)", {x[c]});
    if (field.find('E') == std::string::npos && x[c] != 0.0)
      field = fformat("(1X,E20.12E3)", {x[c]});
    field.pop_back();  // the record's newline
    line += field;
  }
  os << line << '\n';
}

// The CELLS and CELL_TYPES sections of the group, each row as the cells of its kind.
void write_cells(const int32_t* NEL, int NDIM, int NET, int IUNIT, int NETIP, int NDIMROW,
                 const double* X) {
  std::ostream& os = chan(IUNIT);
  // The counts of the CELLS line come first, so the rows are sized in a pass of their own.
  std::vector<Cell> cells;
  int64_t ncells = 0, nwords = 0;
  for (int e = 1; e <= NET; ++e) {
    cells_of_row(NEL, NDIM, NDIMROW, NETIP, e, X, cells);
    for (const Cell& c : cells) {
      ++ncells;
      nwords += 1 + static_cast<int64_t>(c.nodes.size());
    }
  }
  fwrite(os, "('CELLS '," + iw(ncells, 10) + "," + iw(nwords, 10) + ")", {ncells, nwords});
  std::vector<int> types;
  types.reserve(ncells);
  std::vector<FArg> items;
  for (int e = 1; e <= NET; ++e) {
    cells_of_row(NEL, NDIM, NDIMROW, NETIP, e, X, cells);
    for (const Cell& c : cells) {
      const int n = static_cast<int>(c.nodes.size());
      std::string format = "(" + iw(n, 1 + (n >= 10));
      items.assign(1, FArg(n));
      for (int32_t node : c.nodes) {
        format += "," + iw(node - 1, 7);  // VTK points count from 0
        items.emplace_back(node - 1);
      }
      fwrite(os, format + ")", items);
      types.push_back(c.type);
    }
  }
  fwrite(os, "('CELL_TYPES '," + iw(ncells, 5) + ")", {ncells});
  for (int t : types) fwrite(os, "(I2)", {t});
}

}  // namespace

void TGRAFC_VTK(const double* CCORD, int NP, int IUNIT) {
  if (IDEBUG > 0) fline(console(), {"TGRAFC_VTK"});
  rewind_channel(IUNIT);
  std::ostream& os = chan(IUNIT);
  os << "# vtk DataFile Version 3.0\n"
     << "Example VTK\n"
     << "ASCII\n"
     << "DATASET UNSTRUCTURED_GRID\n";
  // The points carry twelve digits and the fields eight decimals: declared
  // float, a reader would keep seven.
  fwrite(os, "('POINTS '," + iw(NP, 5) + ",' double')", {NP});
  for (int i = 1; i <= NP; ++i) {
    const double* x = CCORD + 3 * static_cast<int64_t>(i - 1);
    write_coordinates(os, x);
  }
}

void VTKCELLS(const int32_t* NEL, int NDIM, int NET, int /*IGRP*/, int IUNIT, int NETIP,
              int NDIMROW, const double* CCORD) {
  if (NETIP == 2 || NETIP == 3) write_cells(NEL, NDIM, NET, IUNIT, NETIP, NDIMROW, CCORD);
}

namespace {

// A node of a row that has no pressure unknown in the mixed form, at row
// position k, and the positions of the corners between which it lies.
struct BetweenCorners {
  int k;
  int count;
  int corners[4];
};

// 9-node quadrilaterals: the mid-sides between their two corners, the centre
// between all four. 5-node rows in 3D: the bubble node inside its vertices.
constexpr BetweenCorners kQuad9Between[] = {
    {5, 2, {1, 2}}, {6, 2, {2, 3}}, {7, 2, {3, 4}}, {8, 2, {4, 1}}, {9, 4, {1, 2, 3, 4}}};
constexpr BetweenCorners kBubbleBetween[] = {{5, 4, {1, 2, 3, 4}}};

std::span<const BetweenCorners> between_corners(int NETIP, int NDIM) {
  if (NETIP == 2 && NDIM == 9) return kQuad9Between;
  if (NETIP == 3 && NDIM == 5) return kBubbleBetween;
  return {};
}

// The pressures the file shows: the current values, but a node that is no
// corner of any row and lies between corners (see between_corners) shows the
// mean over its rows of the value their corner pressures give there, so that
// a viewer interpolating over the cell draws the element's pressure and not a
// fall to 0. Under the penalty form (PENALT > 1) every node already holds the
// mean of its elements' pressures.
std::vector<double> shown_pressures(const double* GNODE, int NP, int NETIP, const int32_t* NEL,
                                    int NDIM, int NET, double PENALT) {
  std::vector<double> p(NP);
  for (int i = 1; i <= NP; ++i) p[i - 1] = node_value(GNODE, i, 4);
  const std::span<const BetweenCorners> between = between_corners(NETIP, NDIM);
  if (PENALT > 1.0 || between.empty()) return p;
  auto is_between = [&](int k) {
    return std::any_of(between.begin(), between.end(),
                       [k](const BetweenCorners& b) { return b.k == k; });
  };
  std::vector<bool> corner(NP + 1, false);
  for (int e = 1; e <= NET; ++e)
    for (int k = 1; k <= NDIM; ++k)
      if (!is_between(k)) corner[row_node(NEL, NDIM, e, k)] = true;
  std::vector<double> sum(NP + 1, 0.0);
  std::vector<int> rows(NP + 1, 0);
  for (int e = 1; e <= NET; ++e)
    for (const BetweenCorners& b : between) {
      const int32_t node = row_node(NEL, NDIM, e, b.k);
      if (corner[node]) continue;
      double mean = 0.0;
      for (int c = 0; c < b.count; ++c)
        mean += node_value(GNODE, row_node(NEL, NDIM, e, b.corners[c]), 4) / b.count;
      sum[node] += mean;
      ++rows[node];
    }
  for (int i = 1; i <= NP; ++i)
    if (rows[i] > 0) p[i - 1] = sum[i] / rows[i];
  return p;
}

}  // namespace

void write_vtk_point_data(const double* GNODE, int NP, int IUNIT, int NETIP, const double* WSHEAR,
                          const double* CCORD, const double* CORD, const int32_t* NEL, int NDIM,
                          int NET, double PENALT) {
  std::ostream& os = chan(IUNIT);
  fwrite(os, "('POINT_DATA'," + iw(NP, 10) + ")", {NP});
  // Vectors always carry three components; those beyond NETIP are 0.
  auto component = [NETIP](int a, double v) { return a <= NETIP ? v : 0.0; };
  os << "VECTORS Velocities double \n";
  for (int i = 1; i <= NP; ++i)
    write_reals(os, {component(1, node_value(GNODE, i, 1)), component(2, node_value(GNODE, i, 2)),
                     component(3, node_value(GNODE, i, 3))});
  os << "SCALARS Temperatures double\nLOOKUP_TABLE default\n";
  for (int i = 1; i <= NP; ++i) write_reals(os, {node_value(GNODE, i, 5)});
  os << "VECTORS ShearStress double \n";
  for (int i = 1; i <= NP; ++i) {
    const double* w = WSHEAR + 3 * static_cast<int64_t>(i - 1);
    write_reals(os, {w[0], w[1], w[2]});
  }
  os << "SCALARS Pressures double\nLOOKUP_TABLE default\n";
  for (double p : shown_pressures(GNODE, NP, NETIP, NEL, NDIM, NET, PENALT)) write_reals(os, {p});
  os << "VECTORS Displacements double \n";
  for (int i = 1; i <= NP; ++i) {
    const int64_t at = 3 * static_cast<int64_t>(i - 1);
    write_reals(os, {component(1, CCORD[at] - CORD[at]), component(2, CCORD[at + 1] - CORD[at + 1]),
                     component(3, CCORD[at + 2] - CORD[at + 2])});
  }
}

}  // namespace zirf
