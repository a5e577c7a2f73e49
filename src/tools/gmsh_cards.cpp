#include "tools/gmsh_cards.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/tool_checks.h"
#include "tools/tool_files.h"

namespace zirf {
namespace {

constexpr const char* kRoutine = "GMSH";

// An element kind of the program that Gmsh makes, and how its rows are
// built: the reference places of its nodes on Gmsh's reference element, in
// the order of the connectivity card, and the reflection of that element
// that turns a row of the other orientation round.
struct Kind {
  int gmsh_type;
  int dim;
  int ndim;          // node words per row (NP2DMX)
  bool added_node;   // a node of the row's own at its centroid, not in Gmsh's element
  const char* name;  // for messages and the file's head
  std::vector<std::array<double, 3>> places;
  std::vector<std::vector<int>> faces;  // corner positions (0-based) of each face or side
  std::array<int, 5> codes_mesh;        // codes of a node of Gmsh's (2D: Z held)
  std::array<int, 5> codes_added;       // codes of the added node
  std::vector<bool> pressure_held;      // per row position: no pressure of its own (code 1)
};

// Quadrilaterals: corner 1 at (+1, +1), counter-clockwise; mid-sides on 1-2,
// 2-3, 3-4, 4-1; the centre.
const std::vector<std::array<double, 3>> kQuadPlaces = {{1, 1, 0},  {-1, 1, 0}, {-1, -1, 0},
                                                        {1, -1, 0}, {0, 1, 0},  {-1, 0, 0},
                                                        {0, -1, 0}, {1, 0, 0},  {0, 0, 0}};
// Hexahedra: corners 1-4 counter-clockwise on the face t = +1 seen from
// outside, corner 4 + k under corner k.
const std::vector<std::array<double, 3>> kHexPlaces = {{1, 1, 1},    {-1, 1, 1}, {-1, -1, 1},
                                                       {1, -1, 1},   {1, 1, -1}, {-1, 1, -1},
                                                       {-1, -1, -1}, {1, -1, -1}};
// Tetrahedra: the vertices, then the middles of edges 1-2, 2-3, 1-3, 1-4, 2-4, 3-4.
const std::vector<std::array<double, 3>> kTetPlaces = {
    {0, 0, 0},     {1, 0, 0},   {0, 1, 0},   {0, 0, 1},     {0.5, 0, 0},
    {0.5, 0.5, 0}, {0, 0.5, 0}, {0, 0, 0.5}, {0.5, 0, 0.5}, {0, 0.5, 0.5}};

const std::vector<std::vector<int>> kQuadSides = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
const std::vector<std::vector<int>> kHexFaces = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                                 {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
const std::vector<std::vector<int>> kTetFaces = {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {0, 2, 3}};

std::vector<std::array<double, 3>> first(const std::vector<std::array<double, 3>>& p, size_t n) {
  return {p.begin(), p.begin() + static_cast<long>(n)};
}

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> k = {
      {3,
       2,
       4,
       false,
       "4-node quadrilaterals",
       first(kQuadPlaces, 4),
       kQuadSides,
       {0, 0, 1, 0, 1},
       {},
       std::vector<bool>(4, false)},
      {10,
       2,
       9,
       false,
       "9-node quadrilaterals",
       kQuadPlaces,
       kQuadSides,
       {0, 0, 1, 0, 1},
       {},
       {false, false, false, false, true, true, true, true, true}},
      {4,
       3,
       5,
       true,
       "5-function tetrahedra",
       first(kTetPlaces, 4),
       kTetFaces,
       {0, 0, 0, 0, 1},
       {0, 0, 0, 1, 1},
       std::vector<bool>(5, false)},
      {11,
       3,
       10,
       false,
       "10-node tetrahedra",
       kTetPlaces,
       kTetFaces,
       {0, 0, 0, 0, 1},
       {},
       std::vector<bool>(10, false)},
      {5,
       3,
       9,
       true,
       "9-node hexahedra",
       kHexPlaces,
       kHexFaces,
       {0, 0, 0, 1, 1},
       {1, 1, 1, 0, 1},
       std::vector<bool>(9, false)},
  };
  return k;
}

// The reflection of the reference element that turns a row round: s of the
// quadrilaterals, t of the hexahedra, r and s of the tetrahedra swapped.
std::array<double, 3> reflected(const Kind& k, std::array<double, 3> p) {
  if (k.gmsh_type == 4 || k.gmsh_type == 11) std::swap(p[0], p[1]);
  else p[k.dim - 1] = -p[k.dim - 1];
  return p;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string group_text(const GmshGroup& g) {
  return "PHYSICAL GROUP " + std::to_string(g.tag) + (g.name.empty() ? "" : " \"" + g.name + "\"") +
         " OF DIMENSION " + std::to_string(g.dim);
}

using Point = std::array<double, 3>;

struct Row {
  std::vector<int> nodes;  // node numbers of the cards
  int domain = 1;
};

struct Cards {
  const Kind* kind = nullptr;
  int NPM = 0;  // nodes of Gmsh's, numbered first
  std::vector<Point> xyz;
  std::vector<std::array<int, 5>> codes;
  std::vector<Row> rows;
  std::vector<std::array<double, 4>> values;  // node, DOF kind, function, factor
  std::vector<std::array<int, 5>> faces;      // element and up to four corners
};

// The Gmsh position of each row position of element type T, turned round or not.
std::vector<int> positions(const Kind& k, const GmshElementType& t, bool turned) {
  std::vector<int> at;
  for (const Point& place : k.places) {
    const Point p = turned ? reflected(k, place) : place;
    int found = -1;
    for (int j = 0; j < t.nodes && found < 0; ++j) {
      double d = 0.0;
      for (int c = 0; c < t.dim; ++c) d += std::fabs(t.local[size_t(t.dim * j + c)] - p[size_t(c)]);
      if (d < 1e-9) found = j;
    }
    if (found < 0)
      tool_refuse(kRoutine,
                  "GMSH'S " + t.name + " HAS NO NODE WHERE THE PROGRAM'S " + k.name + " HAVE ONE");
    at.push_back(found);
  }
  return at;
}

// The sign of the map of a row at its centre: the corners' places weight
// their coordinates (quadrilaterals and hexahedra), or the tetrahedron's
// triple product.
double orientation(const Kind& k, const std::vector<Point>& x) {
  double J[3][3] = {};
  if (k.dim == 3 && k.faces.size() == 4) {
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) J[r][c] = x[size_t(r + 1)][size_t(c)] - x[0][size_t(c)];
  } else {
    const size_t corners = k.dim == 2 ? 4 : 8;
    for (size_t n = 0; n < corners; ++n)
      for (int r = 0; r < k.dim; ++r)
        for (int c = 0; c < k.dim; ++c) J[r][c] += k.places[n][size_t(r)] * x[n][size_t(c)];
  }
  if (k.dim == 2) return J[0][0] * J[1][1] - J[0][1] * J[1][0];
  return J[0][0] * (J[1][1] * J[2][2] - J[1][2] * J[2][1]) -
         J[0][1] * (J[1][0] * J[2][2] - J[1][2] * J[2][0]) +
         J[0][2] * (J[1][0] * J[2][1] - J[1][1] * J[2][0]);
}

// The elements: the groups of the highest dimension, each element once, all
// of one kind the program runs.
void build_rows(const GmshMesh& m, int top, Cards& out, std::map<std::size_t, int>& number) {
  struct Element {
    const GmshBlock* block;
    size_t index;
    int domain;
  };
  std::vector<Element> elements;
  std::set<std::size_t> seen;
  std::map<int, std::string> types_met;  // type -> the first group holding it
  for (const GmshGroup& g : m.groups) {
    if (g.dim != top) continue;
    const int domain = lower(g.name) == "solid" ? 2 : 1;
    for (const GmshBlock& b : g.blocks) {
      types_met.emplace(b.type, group_text(g));
      for (size_t e = 0; e < b.tags.size(); ++e)
        if (seen.insert(b.tags[e]).second) elements.push_back({&b, e, domain});
    }
  }
  if (elements.empty())
    tool_refuse(kRoutine,
                "THE PHYSICAL GROUPS OF DIMENSION " + std::to_string(top) + " HOLD NO ELEMENT");
  if (types_met.size() > 1) {
    std::string list;
    for (const auto& [type, group] : types_met)
      list += (list.empty() ? "" : " AND ") + m.types.at(type).name + " (" + group + ")";
    tool_refuse(kRoutine, "THE MESH MIXES " + list +
                              ": THE PROGRAM RUNS ONE ELEMENT KIND IN ITS ELEMENT GROUP");
  }
  const int type = types_met.begin()->first;
  const GmshElementType& t = m.types.at(type);
  for (const Kind& k : kinds())
    if (k.gmsh_type == type) out.kind = &k;
  if (!out.kind)
    tool_refuse(kRoutine,
                "GMSH'S " + t.name + " (" + types_met.begin()->second +
                    ") ARE NO ELEMENT KIND OF THE PROGRAM: IT RUNS 4- AND 9-NODE QUADRILATERALS "
                    "(RECOMBINE THE SURFACES), 4- AND 10-NODE TETRAHEDRA AND 8-NODE HEXAHEDRA");
  const Kind& k = *out.kind;

  // Nodes no element uses are dropped; the rest keep the order of their tags.
  for (const Element& e : elements)
    for (int j = 0; j < t.nodes; ++j)
      number[e.block->nodes[e.index * size_t(t.nodes) + size_t(j)]] = 0;
  for (auto& [tag, n] : number) {
    const auto it = m.nodes.find(tag);
    if (it == m.nodes.end())
      tool_refuse(kRoutine,
                  "AN ELEMENT NAMES NODE " + std::to_string(tag) + ", WHICH THE FILE LACKS");
    n = ++out.NPM;
    out.xyz.push_back(it->second);
    out.codes.push_back(k.codes_mesh);
  }
  if (k.dim == 2) {
    double extent = 0.0;
    for (const Point& p : out.xyz) extent = std::max({extent, std::fabs(p[0]), std::fabs(p[1])});
    for (size_t i = 0; i < out.xyz.size(); ++i)
      if (std::fabs(out.xyz[i][2]) > 1e-9 * extent)
        tool_refuse(kRoutine, "A 2D MESH MUST LIE IN THE PLANE Z = 0; NODE " +
                                  std::to_string(i + 1) +
                                  " HAS Z = " + std::to_string(out.xyz[i][2]));
  }
  const std::vector<int> straight = positions(k, t, false), turned = positions(k, t, true);
  for (const Element& e : elements) {
    const std::size_t* tags = &e.block->nodes[e.index * size_t(t.nodes)];
    std::vector<Point> x;
    for (int at : straight) x.push_back(out.xyz[size_t(number.at(tags[at]) - 1)]);
    const std::vector<int>& order = orientation(k, x) < 0.0 ? turned : straight;
    Row r;
    r.domain = e.domain;
    for (int at : order) r.nodes.push_back(number.at(tags[at]));
    for (size_t j = 0; j < r.nodes.size(); ++j)
      if (k.pressure_held[j]) out.codes[size_t(r.nodes[j] - 1)][3] = 1;
    out.rows.push_back(std::move(r));
  }
  if (!k.added_node) return;
  for (Row& r : out.rows) {
    Point c{0, 0, 0};
    for (int n : r.nodes)
      for (int a = 0; a < 3; ++a)
        c[size_t(a)] += out.xyz[size_t(n - 1)][size_t(a)] / double(r.nodes.size());
    out.xyz.push_back(c);
    out.codes.push_back(k.codes_added);
    r.nodes.push_back(static_cast<int>(out.xyz.size()));
  }
}

// The element and its face (or side) by the face's sorted corners.
using FaceKey = std::vector<int>;
struct FaceOf {
  int element;
  std::vector<int> corners;
};

std::map<FaceKey, FaceOf> face_index(const Cards& c) {
  std::map<FaceKey, FaceOf> index;
  for (size_t e = 0; e < c.rows.size(); ++e)
    for (const std::vector<int>& f : c.kind->faces) {
      FaceOf of{static_cast<int>(e + 1), {}};
      for (int at : f) of.corners.push_back(c.rows[e].nodes[size_t(at)]);
      FaceKey key = of.corners;
      std::sort(key.begin(), key.end());
      index.emplace(key, of);
    }
  return index;
}

Point centre(const Cards& c, const std::vector<int>& nodes) {
  Point p{0, 0, 0};
  for (int n : nodes)
    for (int a = 0; a < 3; ++a)
      p[size_t(a)] += c.xyz[size_t(n - 1)][size_t(a)] / double(nodes.size());
  return p;
}

// The unit normal of a face or side, pointing into its element.
Point inward_normal(const Cards& c, const FaceOf& f) {
  auto x = [&](int k) { return c.xyz[size_t(f.corners[size_t(k)] - 1)]; };
  Point n;
  if (c.kind->dim == 2) {
    n = {-(x(1)[1] - x(0)[1]), x(1)[0] - x(0)[0], 0.0};
  } else {
    const Point a = x(0), b = x(1), d = x(2);
    const Point u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v{d[0] - a[0], d[1] - a[1], d[2] - a[2]};
    n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  }
  const Point in = centre(c, c.rows[size_t(f.element - 1)].nodes), on = centre(c, f.corners);
  double dot = 0.0, len = 0.0;
  for (int a = 0; a < 3; ++a) {
    dot += n[size_t(a)] * (in[size_t(a)] - on[size_t(a)]);
    len += n[size_t(a)] * n[size_t(a)];
  }
  const double s = (dot < 0.0 ? -1.0 : 1.0) / std::sqrt(len);
  return {n[0] * s, n[1] * s, n[2] * s};
}

// A boundary group: its faces (each a face of an element) and its nodes.
struct Boundary {
  std::vector<FaceOf> faces;
  std::set<int> nodes;
};

Boundary boundary_of(const GmshMesh& m, const GmshGroup& g,
                     const std::map<std::size_t, int>& number,
                     const std::map<FaceKey, FaceOf>& index) {
  Boundary b;
  for (const GmshBlock& block : g.blocks) {
    const GmshElementType& t = m.types.at(block.type);
    for (size_t e = 0; e < block.tags.size(); ++e) {
      FaceKey key;
      for (int j = 0; j < t.nodes; ++j) {
        const auto it = number.find(block.nodes[e * size_t(t.nodes) + size_t(j)]);
        const int n = it == number.end() ? 0 : it->second;
        if (j < t.corners) key.push_back(n);
        if (n > 0) b.nodes.insert(n);
      }
      std::sort(key.begin(), key.end());
      const auto f = index.find(key);
      if (f == index.end())
        tool_refuse(kRoutine, "ELEMENT " + std::to_string(block.tags[e]) + " (" + t.name + ") OF " +
                                  group_text(g) + " IS NO FACE OF THE MESH'S ELEMENTS");
      b.faces.push_back(f->second);
    }
  }
  return b;
}

void hold_velocities(Cards& c, const std::set<int>& nodes, int upto) {
  for (int n : nodes)
    for (int a = 0; a < upto; ++a) c.codes[size_t(n - 1)][size_t(a)] = 1;
}

// The boundary groups by their names.
void apply_boundaries(const GmshMesh& m, int top, const std::map<std::size_t, int>& number,
                      Cards& c) {
  const std::map<FaceKey, FaceOf> index = face_index(c);
  const int dim = c.kind->dim;
  std::set<int> walls;
  std::vector<std::pair<Boundary, Point>> inlets;
  for (const GmshGroup& g : m.groups) {
    if (g.dim != top - 1) continue;
    const Boundary b = boundary_of(m, g, number, index);
    const std::string name = lower(g.name);
    if (name == "wall") {
      walls.insert(b.nodes.begin(), b.nodes.end());
    } else if (name == "inlet") {
      Point n{0, 0, 0};
      for (const FaceOf& f : b.faces) {
        const Point u = inward_normal(c, f);
        for (int a = 0; a < 3; ++a) n[size_t(a)] += u[size_t(a)];
      }
      const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      if (!(len > 0.0)) tool_refuse(kRoutine, group_text(g) + " HAS NO INWARD DIRECTION");
      for (double& v : n) v /= len;
      inlets.emplace_back(b, n);
    } else if (name == "axis") {
      hold_velocities(c, b.nodes, 1);
    } else if (name != "outlet") {
      for (const FaceOf& f : b.faces) {
        std::array<int, 5> card{f.element, 0, 0, 0, 0};
        std::copy(f.corners.begin(), f.corners.end(), card.begin() + 1);
        c.faces.push_back(card);
      }
      // A face of tetrahedra that a card lists takes the pressure held at its nodes.
      if (c.kind->faces.size() == 4)
        for (int n : b.nodes) c.codes[size_t(n - 1)][3] = 1;
    }
  }
  for (const auto& [b, n] : inlets) {
    hold_velocities(c, b.nodes, dim);
    for (int node : b.nodes)
      if (!walls.count(node))
        for (int a = 0; a < dim; ++a)
          if (std::fabs(n[size_t(a)]) > 1e-12)
            c.values.push_back({double(node), double(a + 1), 1.0, n[size_t(a)]});
  }
  hold_velocities(c, walls, dim);
}

void write_cards(const Cards& c, const std::string& SOURCE, int U) {
  const Kind& k = *c.kind;
  const int NP = static_cast<int>(c.xyz.size()), NET = static_cast<int>(c.rows.size());
  const std::string head = "C  zirf-tools gmsh \"" + SOURCE + "\": " + k.name + ", NETIP " +
                           std::to_string(k.dim) + ", NP2DMX " + std::to_string(k.ndim);
  put(U, "(A)", {head});
  put(U, "(A,I10,A,I10,A,I10,A,I10)",
      {"C  NP", NP, "  NET", NET, "  NUMZAD", static_cast<int>(c.values.size()), "  NUMST",
       static_cast<int>(c.faces.size())});
  put(U, "(A)", {"C  NODE CARDS: N, CODES OF VX VY VZ P T, X, Y, Z"});
  for (int i = 0; i < NP; ++i) {
    const std::array<int, 5>& s = c.codes[size_t(i)];
    const Point& x = c.xyz[size_t(i)];
    put(U, "(I10,5I5,1P3E24.15)", {i + 1, s[0], s[1], s[2], s[3], s[4], x[0], x[1], x[2]});
  }
  put(U, "(A)", {"C  CONNECTIVITY CARDS"});
  for (int e = 0; e < NET; ++e) {
    const Row& r = c.rows[size_t(e)];
    std::vector<FArg> items{e + 1};
    if (k.ndim == 9 && k.dim == 2) {
      for (int j = 0; j < 5; ++j) items.emplace_back(r.nodes[size_t(j)]);
      put(U, "(13I10)", items);
      items.clear();
      for (int j = 4; j < 9; ++j) items.emplace_back(r.nodes[size_t(j)]);
      put(U, "(13I5)", items);
      continue;
    }
    for (int n : r.nodes) items.emplace_back(n);
    items.emplace_back(r.domain);
    put(U, "(13I10)", items);
  }
  put(U, "(A)", {"C  PRESCRIBED-VALUE CARDS: NODE, DOF KIND, TIME FUNCTION, FACTOR"});
  for (const std::array<double, 4>& v : c.values)
    put(U, "(I10,2I5,1PE24.15)", {int(v[0]), int(v[1]), int(v[2]), v[3]});
  put(U, "(A)", {k.dim == 2 ? "C  BOUNDARY-SIDE CARDS" : "C  BOUNDARY-FACE CARDS"});
  for (const std::array<int, 5>& f : c.faces) {
    if (k.dim == 2) put(U, "(8I10)", {f[0], f[1], f[2], 0, 0});
    else put(U, "(8I10)", {f[0], f[1], f[2], f[3], f[4], 0, 0, 0});
  }
}

}  // namespace

void GMSHCARDS(const GmshMesh& MESH, const std::string& SOURCE, int U) {
  if (MESH.groups.empty())
    tool_refuse(kRoutine, "\"" + SOURCE +
                              "\" HAS NO PHYSICAL GROUPS: GIVE THE ELEMENTS ONE, AND THE WALLS, "
                              "INLETS AND OUTLETS THEIRS, IN THE .geo FILE");
  int top = 0;
  for (const GmshGroup& g : MESH.groups)
    if (!g.blocks.empty()) top = std::max(top, g.dim);
  if (top < 2)
    tool_refuse(kRoutine, "\"" + SOURCE + "\" HAS NO PHYSICAL GROUP OF SURFACES OR VOLUMES");
  Cards c;
  std::map<std::size_t, int> number;
  build_rows(MESH, top, c, number);
  apply_boundaries(MESH, top, number, c);
  write_cards(c, SOURCE, U);
  end_tool_run();
}

}  // namespace zirf
