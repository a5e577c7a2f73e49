/*
 * Writes nodal fields as Gmsh views, one record per element row. A writer collects the node words
 * of a row, leaves the row out when a word names no node, fetches the nodal values and hands both
 * to put_record for formatting. tube_view holds the choice of shape for the pressure, speed, shear
 * and temperature views, while the other writers name their words directly. Several writers use
 * the same channel, so each view must be closed before the next one opens on it; write_view does
 * this around the record loop.
 */
#include "outside/output/gmsh_views.h"

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "output/result_io.h"
#include "output/step_results.h"
#include "outside/output/side_channel.h"

namespace zirf {
namespace {

// The channels the view files are known by.
constexpr int kViewChannel = 14;
// GMSHPOTENT also uses this channel for its heart file while the torso file is open, so it must
// differ from kTorsoChannel.
constexpr int kTemperatureChannel = 15;
constexpr int kShearChannel = 19;
constexpr int kTorsoChannel = 0;

std::string numbered(std::string_view prefix, int KKORAK) {
  return std::string(prefix) + NUMTXT4(KKORAK) + ".pos";
}

// Leaves the view's brace open: the caller must call end_view on the returned stream and then
// close_view on the channel, in that order.
std::ostream& open_view(int channel, const std::string& name, std::string_view title) {
  open_result_file(side_channel(channel), name);
  std::ostream& os = chan(side_channel(channel));
  os << " View \"" << title << "\" {\n";
  return os;
}

void end_view(std::ostream& os) { os << "};\n"; }

void close_view(int channel) { close_chan(side_channel(channel)); }

// One view file: head line, the records that `body` writes, closing line.
template <class Body>
void write_view(int channel, const std::string& name, std::string_view title, Body body) {
  std::ostream& os = open_view(channel, name, title);
  body(os);
  end_view(os);
  close_view(channel);
}

// One number of a record: E13.5. An exponent of three digits pushes out the
// letter E in the run-time's field ("0.10000+101"), which Gmsh would read as
// a sum; the letter stays and the leading blank gives way to it.
void put_number(std::string& line, double v) {
  std::string f = fformat("(E13.5)", {v});
  f.pop_back();  // the record's newline
  // An ordinary field such as "  0.10000E+01" has the E at position 9 and is left alone. "
  // 0.10000+101" has its sign there between two digits and becomes " 0.10000E+101", still 13 wide.
  // A negative number of this form begins with one blank, so the character erased is never its
  // sign.
  if (f.size() == 13 && (f[9] == '+' || f[9] == '-') &&
      std::isdigit(static_cast<unsigned char>(f[8])) &&
      std::isdigit(static_cast<unsigned char>(f[10]))) {
    f.insert(9, "E");
    f.erase(0, 1);
  }
  line += f;
}

// A record line: token, the coordinates of the nodes, then the values.
void put_record(std::ostream& os, const char* token, const double* CORD,
                const std::vector<int32_t>& nodes, const std::vector<double>& values) {
  std::string line = token;
  // Room for 16 characters per number, more than a 13-wide field and its comma need: a tetrahedron
  // with four values has 16 numbers and reserves 264.
  line.reserve(16 * (3 * nodes.size() + values.size()) + 8);
  bool first = true;
  for (int32_t n : nodes)
    for (int a = 0; a < 3; ++a) {
      if (!first) line += ',';
      first = false;
      put_number(line, node_xyz(CORD, n)[a]);
    }
  line += "){";
  // The value list starts afresh, without a leading comma.
  first = true;
  for (double v : values) {
    if (!first) line += ',';
    first = false;
    put_number(line, v);
  }
  line += "};\n";
  os << line;
}

// The node words k of row e; false when one of them names no node.
bool row_nodes(const int32_t* NEL, int NDIM, int e, std::initializer_list<int> ks,
               std::vector<int32_t>& nodes) {
  // The order of ks becomes the corner order of the record. After a false return the list holds
  // just the nodes met before the bad word, so it must not be used.
  nodes.clear();
  for (int k : ks) {
    const int32_t n = row_node(NEL, NDIM, e, k);
    if (n <= 0) return false;
    nodes.push_back(n);
  }
  return true;
}

// Magnitude of the velocity, whose components are DOF kinds 1 to 3.
double speed(const double* GNODE, int n) {
  const double u = node_value(GNODE, n, 1), v = node_value(GNODE, n, 2),
               w = node_value(GNODE, n, 3);
  return std::sqrt((u * u + v * v) + w * w);
}

// Works on an array laid out like CORD, three reals per node, so node_xyz can address the shear
// and force vectors too.
double length3(const double* array, int n) {
  const double* c = node_xyz(array, n);
  return std::sqrt((c[0] * c[0] + c[1] * c[1]) + c[2] * c[2]);
}

bool hexahedral_row(int NDIM) { return NDIM == 8 || NDIM == 9 || NDIM == 20 || NDIM == 21; }

// The record of a row in the tube views, with per-node values; a tetrahedron
// of the effective-speed view carries the mean of its four values.
template <class Value>
void tube_view(int channel, const std::string& name, std::string_view title, const int32_t* NEL,
               int NET, int NDIM, const double* CORD, Value value, bool tetra_mean = false) {
  write_view(channel, name, title, [&](std::ostream& os) {
    std::vector<int32_t> nodes;
    std::vector<double> values;
    for (int e = 1; e <= NET; ++e) {
      // Words 3 and 4 are read before the shape is known, so rows need at least four node words.
      const int32_t w3 = row_node(NEL, NDIM, e, 3), w4 = row_node(NEL, NDIM, e, 4);
      const char* token = "SS(";
      bool whole;
      // The wedge test must precede the hexahedral one, or a wedge stored in an 8-word row would
      // go out as a hexahedron with coinciding corners. Words 4 and 8 are dropped as repeats. If
      // words 3 and 4 are both 0, row_nodes rejects the row.
      if (NDIM >= 7 && w3 == w4) {
        token = "SI(";
        whole = row_nodes(NEL, NDIM, e, {1, 2, 3, 5, 6, 7}, nodes);
      } else if (hexahedral_row(NDIM) && row_node(NEL, NDIM, e, 5) != 0) {
        token = "SH(";
        whole = row_nodes(NEL, NDIM, e, {1, 2, 3, 4, 5, 6, 7, 8}, nodes);
      } else {
        // Also reached by hexahedral rows whose word 5 is 0 and by 10-word rows, of which the
        // first four words are used.
        whole = row_nodes(NEL, NDIM, e, {1, 2, 3, 4}, nodes);
      }
      if (!whole) continue;
      values.clear();
      for (int32_t n : nodes) values.push_back(value(n));
      // Wedges and hexahedra keep their separate nodal values. With the mean asked for, speeds 1,
      // 2, 3 and 6 put 3 on all four corners.
      if (tetra_mean && nodes.size() == 4)
        values.assign(4, 0.25 * (((values[0] + values[1]) + values[2]) + values[3]));
      put_record(os, token, CORD, nodes, values);
    }
  });
}

void velocity_record(std::ostream& os, const double* GNODE, const double* CORD,
                     const std::vector<int32_t>& nodes, std::vector<double>& values) {
  // The caller's vector is reused as scratch space. Three components per node follow, so a
  // tetrahedron carries 12 coordinates and 12 values.
  values.clear();
  for (int32_t n : nodes)
    for (int a = 1; a <= 3; ++a) values.push_back(node_value(GNODE, n, a));
  put_record(os, "VS(", CORD, nodes, values);
}

}  // namespace

void GMSHPRESTUBE(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD,
                  int KKORAK) {
  tube_view(kViewChannel, numbered("Pressure ", KKORAK), "PressureTube", NEL, NET, NDIM, CORD,
            [&](int n) { return node_value(GNODE, n, 4); });
}

void GMSHEFFVTUBE(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD,
                  int KKORAK) {
  // The final argument turns on the tetrahedron mean; the other tube views leave it off.
  tube_view(
      kViewChannel, numbered("EffectiveVelocity ", KKORAK), "EffectiveVelocityTube", NEL, NET, NDIM,
      CORD, [&](int n) { return speed(GNODE, n); }, true);
}

void GMSHSHEAR(const double* WSHEAR, const int32_t* NEL, int NET, int NDIM, const double* CORD,
               int KKORAK) {
  tube_view(kShearChannel, numbered("ShearStress ", KKORAK), "ShearStress", NEL, NET, NDIM, CORD,
            [&](int n) { return length3(WSHEAR, n); });
}

void GMSHTEMP(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD,
              int KKORAK) {
  tube_view(kTemperatureChannel, numbered("Temperature ", KKORAK), "Temperature", NEL, NET, NDIM,
            CORD, [&](int n) { return node_value(GNODE, n, 5); });
}

void GMSHVELVEC(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD,
                int KKORAK) {
  // No shape test is made here: a hexahedral row too yields a single tetrahedron from its first
  // four words.
  write_view(kViewChannel, numbered("VectorVelocity ", KKORAK), "VectorVelocity",
             [&](std::ostream& os) {
               std::vector<int32_t> nodes;
               std::vector<double> values;
               for (int e = 1; e <= NET; ++e)
                 if (row_nodes(NEL, NDIM, e, {1, 2, 3, 4}, nodes))
                   velocity_record(os, GNODE, CORD, nodes, values);
             });
}

void GMSHVELVEC5(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD,
                 int KKORAK) {
  // In a 4-word row the fifth word is the domain, not a node, so such rows must stop here, before
  // a file is opened.
  if (NDIM < 5) return;
  write_view(
      kViewChannel, numbered("VectorVelocity ", KKORAK), "VectorVelocity", [&](std::ostream& os) {
        std::vector<int32_t> nodes;
        std::vector<double> values;
        // Word 5 is joined to each triangle of words 1-4, and each tetrahedron is checked
        // separately: if only word 4 is 0, the one on words 1, 2, 3, 5 is still written.
        for (int e = 1; e <= NET; ++e)
          for (auto face :
               {std::initializer_list<int>{1, 2, 3, 5}, {1, 2, 4, 5}, {1, 3, 4, 5}, {2, 3, 4, 5}})
            if (row_nodes(NEL, NDIM, e, face, nodes))
              velocity_record(os, GNODE, CORD, nodes, values);
      });
}

void GMSHEFFVEL(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD) {
  if (NDIM < 8) return;
  // The name carries no step number, so calls for different steps name the same file.
  write_view(kViewChannel, "EffectiveVelocity.pos", "EffectiveVelocity", [&](std::ostream& os) {
    std::vector<int32_t> nodes;
    for (int e = 1; e <= NET; ++e)
      if (row_nodes(NEL, NDIM, e, {1, 2, 3, 8}, nodes))
        put_record(os, "SS(", CORD, nodes,
                   {speed(GNODE, nodes[0]), speed(GNODE, nodes[1]), speed(GNODE, nodes[2]),
                    speed(GNODE, nodes[3])});
  });
}

void GMSHPRES5(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD) {
  if (NDIM < 5) return;
  write_view(kViewChannel, "Pressure.pos", "PressureTube", [&](std::ostream& os) {
    std::vector<int32_t> nodes;
    for (int e = 1; e <= NET; ++e)
      if (row_nodes(NEL, NDIM, e, {1, 2, 3, 4, 5}, nodes)) {
        // Must be read before word 5 is taken off the list, which leaves the four corners
        // put_record is to draw.
        const double p = node_value(GNODE, nodes[4], 4);  // word 5's pressure at all four corners
        nodes.pop_back();
        put_record(os, "SS(", CORD, nodes, {p, p, p, p});
      }
  });
}

void GMSHWFORCE(const double* NDVEC, const int32_t* NEL, int NET, int NDIM, const double* CORD) {
  if (NDIM != 8) return;
  write_view(kViewChannel, "WallForce.pos", "Wall Force", [&](std::ostream& os) {
    std::vector<int32_t> nodes;
    std::vector<double> values;
    // A row with word 5 at 0 is left out here, whereas tube_view would draw it as a tetrahedron.
    for (int e = 1; e <= NET; ++e)
      if (row_nodes(NEL, NDIM, e, {1, 2, 3, 4, 5, 6, 7, 8}, nodes)) {
        values.clear();
        for (int32_t n : nodes) values.push_back(length3(NDVEC, n));
        put_record(os, "SH(", CORD, nodes, values);
      }
  });
}

void GMSHTEMPHRT(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD,
                 int KKORAK, const int32_t* MARK) {
  // The mark is the last of a node's 11 words: node 2 reads MARK[21]. Node numbers must be 1 or
  // more, which is why row_nodes stands before these tests below.
  auto marked = [&](int32_t n) { return MARK[11 * static_cast<int64_t>(n - 1) + 10] == 1; };
  write_view(
      kTemperatureChannel, numbered("Temperature Heart ", KKORAK), "Temperature",
      [&](std::ostream& os) {
        std::vector<int32_t> nodes;
        for (int e = 1; e <= NET; ++e)
          // The fourth face closes the surface where the first three leave a hole.
          for (auto face : {std::initializer_list<int>{1, 2, 3}, {1, 3, 4}, {2, 3, 4}, {1, 2, 4}})
            if (row_nodes(NEL, NDIM, e, face, nodes) && marked(nodes[0]) && marked(nodes[1]) &&
                marked(nodes[2])) {
              put_record(os, "ST(", CORD, nodes,
                         {node_value(GNODE, nodes[0], 5), node_value(GNODE, nodes[1], 5),
                          node_value(GNODE, nodes[2], 5)});
              // At most one triangle per row: with all four nodes marked, only the one on words 1,
              // 2, 3 is written.
              break;
            }
      });
}

void GMSHPOTENT(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD,
                int KKORAK) {
  if (NDIM != 4) return;
  // Both files stay open through one pass over the rows, so the open and close steps are called
  // directly instead of through write_view.
  std::ostream& heart = open_view(kTemperatureChannel, numbered("Heart ", KKORAK), "Potential");
  std::ostream& torso = open_view(kTorsoChannel, numbered("Torso ", KKORAK), "Potential");
  std::vector<int32_t> nodes;
  for (int e = 1; e <= NET; ++e) {
    // The stride 5 is four node words plus the domain word, valid because NDIM is 4 here; row 3
    // has its domain in NEL[14].
    const int32_t domain = NEL[static_cast<int64_t>(e - 1) * 5 + 4];
    // A null target skips the row; domain words of 0 or less count as heart.
    std::ostream* to = domain == 6 ? &torso : domain == 7 || domain <= 5 ? &heart : nullptr;
    if (to && row_nodes(NEL, NDIM, e, {1, 2, 3, 4}, nodes))
      put_record(*to, "SS(", CORD, nodes,
                 {node_value(GNODE, nodes[0], 5), node_value(GNODE, nodes[1], 5),
                  node_value(GNODE, nodes[2], 5), node_value(GNODE, nodes[3], 5)});
  }
  // Both views are closed off even when one of them received no record.
  end_view(heart);
  end_view(torso);
  close_view(kTemperatureChannel);
  close_view(kTorsoChannel);
}

void GMSHOUT(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD,
             const double* WSHEAR, int KKORAK) {
  // Rows of 21 words get speeds on words 1, 2, 3, 8, and rows of 4 or 5 words get vectors in place
  // of speeds. The remaining sizes go through the tube shapes.
  if (NDIM == 21) GMSHEFFVEL(GNODE, NEL, NET, NDIM, CORD);
  else if (NDIM == 4 || NDIM == 5) GMSHVELVEC(GNODE, NEL, NET, NDIM, CORD, KKORAK);
  else GMSHEFFVTUBE(GNODE, NEL, NET, NDIM, CORD, KKORAK);
  // Uses the same channel as the velocity view above, which has closed it by now.
  GMSHPRESTUBE(GNODE, NEL, NET, NDIM, CORD, KKORAK);
  // Ten-word rows get no temperature or shear view.
  if (NDIM == 10) return;
  GMSHTEMP(GNODE, NEL, NET, NDIM, CORD, KKORAK);
  GMSHSHEAR(WSHEAR, NEL, NET, NDIM, CORD, KKORAK);
}

}  // namespace zirf
