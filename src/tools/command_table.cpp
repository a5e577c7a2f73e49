/*
 * Builds the table of mesh tool commands, in which an entry carries its help text, argument limits
 * and check, the files it reads and writes, its memory figures and the closure that runs it. A few
 * builder functions make the entries, so that commands of one shape act alike: a deck command
 * reads the deck, refuses unsuitable rows and only then calls its routine with the arrays of the
 * mesh. The closures copy what they need, as they outlive the builders. The table is made on the
 * first call of tool_commands and then stays unchanged.
 */
#include "tools/command_table.h"

#include <cctype>
#include <charconv>
#include <ostream>
#include <vector>

#include "common/channels.h"
#include "common/run_stop.h"
#include "tools/boundary_codes.h"
#include "tools/centre_node_lists.h"
#include "tools/compact_node_cards.h"
#include "tools/deck_mesh.h"
#include "tools/gmsh_cards.h"
#include "tools/gmsh_reader.h"
#include "tools/half_mesh.h"
#include "tools/hex_converters.h"
#include "tools/hex_splits.h"
#include "tools/input_section_writers.h"
#include "tools/node_merge.h"
#include "tools/surface_files.h"
#include "tools/test_grids.h"
#include "tools/test_meshes.h"
#include "tools/tool_files.h"
#include "tools/tube_layers.h"

namespace zirf {
namespace {

// Channels the commands open for the tools that write to a unit of their
// caller, and for the cards they read.
constexpr int kCommandFile = 47;
constexpr int kCardFile = 57;
// NODCRD writes to a channel number, so nodcrd attaches the console stream under this one before
// the call.
constexpr int kStandardOutput = 6;

// Argument I (0-based), or DEFLT when it is not given.
std::string arg_or(const ToolArgs& a, size_t i, const char* deflt) {
  // With DECK alone, argument 1 is missing and the default is taken; an argument given as an empty
  // string counts as given.
  return a.size() > i ? a[i] : std::string(deflt);
}

// An empty string means that the arguments are acceptable; any other text is the message of
// refusal.
std::string no_check(const ToolArgs&) { return {}; }

// Reads a[0] untested, so each command that uses it sets min_args to at least 1.
std::vector<std::string> first_argument(const ToolArgs& a) { return {a[0]}; }
// Without input files and without need_bytes, command_limit_mb counts no heap for the command,
// only the fixed room and its libraries.
std::vector<std::string> no_files(const ToolArgs&) { return {}; }

// The routine a command runs, as its messages name it: the command in upper case.
std::string routine_of(const std::string& name) {
  std::string r = name;
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a plain char can hold.
  for (char& ch : r) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return r;
}

// The help text of the mesh a command needs: the kinds of rows it takes and
// what else its routine assumes of the mesh.
std::string mesh_text(RowKinds kinds, const std::string& layout) {
  const std::string k = row_kinds_text(kinds);
  if (layout.empty()) return k;
  // Where any rows will do, naming the kinds adds nothing and the layout stands alone, as for
  // ogrtemp; ogrhex8t shows its row kind followed by "at least 1594 nodes".
  return kinds == kAnyRows ? layout : k + ", " + layout;
}

// Reads the mesh of DECK for the command NAME and refuses rows of a kind
// that is not in KINDS before anything is written.
DeckMesh read_mesh_for(const std::string& name, const std::string& DECK, RowKinds kinds) {
  DeckMesh m = read_deck_mesh(DECK);
  // The refusal names the routine, so the command must be the routine's name in lower case for the
  // message to be right.
  require_row_kind(routine_of(name), m, kinds);
  return m;
}

// A command of one argument, the main input file DECK, that writes the files
// FILES and runs RUN on the mesh read from it, which must hold rows of a kind
// in KINDS; LAYOUT tells what else the routine checks of the mesh.
ToolCommand deck_command(std::string name, std::string writes, RowKinds kinds, std::string layout,
                         std::vector<std::string> files, std::function<void(DeckMesh&)> run) {
  ToolCommand c;
  c.name = std::move(name);
  c.usage = "DECK";
  c.reads = "the main input file DECK";
  c.writes = std::move(writes);
  // The layout is help text only. The routine itself checks it, so text and check have to be
  // changed together.
  c.mesh = mesh_text(kinds, layout);
  c.min_args = c.max_args = 1;
  c.check = no_check;
  c.inputs = first_argument;
  // The list is copied into the closure, because the parameter is gone once the builder returns.
  c.outputs = [files](const ToolArgs&) { return files; };
  // The name is taken from c.name, since the parameter was moved from above. The mesh is local to
  // the call and not const, so a routine may change its arrays or its node count in place.
  c.run = [name = c.name, kinds, run](const ToolArgs& a) {
    DeckMesh m = read_mesh_for(name, a[0], kinds);
    run(m);
  };
  return c;
}

// The unit of a tool that writes to a unit of its caller's: FILE.
int open_unit(const std::string& FILE) {
  // Opens the file at once, which suits the generators: they read nothing that could still be
  // refused. Commands with an input use assign_tool_file after reading it.
  open_tool_file(kCommandFile, FILE);
  return kCommandFile;
}

// A command that writes to a file of its own, FILE (default DEFLT), argument
// FIRST (0-based), after the input file named first when FIRST is 1; RUN
// opens it when it has read what it needs.
ToolCommand file_command(std::string name, std::string usage, std::string reads, std::string writes,
                         std::string mesh, int first, const char* deflt,
                         std::function<void(const ToolArgs&, const std::string& FILE)> run) {
  ToolCommand c;
  c.name = std::move(name);
  c.usage = std::move(usage);
  c.reads = std::move(reads);
  c.writes = std::move(writes);
  c.mesh = std::move(mesh);
  // With first = 1 the command takes one or two arguments, the input and perhaps FILE; with first
  // = 0 it takes none or FILE alone.
  c.min_args = first;
  c.max_args = first + 1;
  c.check = no_check;
  // With first = 0 the only argument is the output, which must not be counted as an input when the
  // memory is estimated.
  c.inputs = first > 0 ? first_argument : no_files;
  const std::string d = deflt;
  // The name is found by the same rule here and in run below, so the file announced is the file
  // written.
  c.outputs = [first, d](const ToolArgs& a) {
    return std::vector<std::string>{arg_or(a, size_t(first), d.c_str())};
  };
  c.run = [first, d, run](const ToolArgs& a) { run(a, arg_or(a, size_t(first), d.c_str())); };
  return c;
}

// A command of the main input file DECK and a file of its own, FILE (default
// DEFLT), that runs RUN on the mesh read from DECK (rows of a kind in KINDS;
// LAYOUT as for deck_command) and the unit of FILE.
ToolCommand deck_file_command(std::string name, std::string writes, RowKinds kinds,
                              const std::string& layout, const char* deflt,
                              std::function<void(DeckMesh&, int unit)> run) {
  // The call below moves name away while the closure in the same argument list needs it too. The
  // order in which arguments are evaluated is not fixed, so the closure captures this copy.
  const std::string cmd = name;
  return file_command(std::move(name), "DECK [FILE]", "the main input file DECK", std::move(writes),
                      mesh_text(kinds, layout), 1, deflt,
                      [cmd, kinds, run](const ToolArgs& a, const std::string& file) {
                        // The deck is read and its rows are accepted before FILE is tied to the
                        // unit; a refused deck stops the command ahead of that step.
                        DeckMesh m = read_mesh_for(cmd, a[0], kinds);
                        assign_tool_file(kCommandFile, file);
                        run(m, kCommandFile);
                      });
}

// A generator of input sections that writes to FILE, named by the user
// (created, or rewritten from its start); GEN writes on the unit it is given,
// closes it and ends the run.
ToolCommand generator_command(std::string name, std::string writes, std::function<void(int)> GEN) {
  ToolCommand c;
  c.name = std::move(name);
  c.usage = "FILE";
  c.reads = "nothing";
  c.writes = "FILE: " + std::move(writes);
  c.mesh = "none";
  // The file has to be named, as there is no default for it.
  c.min_args = c.max_args = 1;
  c.check = no_check;
  c.inputs = no_files;
  // The first argument is the output here, not an input as in the deck commands.
  c.outputs = first_argument;
  c.run = [GEN](const ToolArgs& a) {
    open_tool_file(kCommandFile, a[0]);
    GEN(kCommandFile);
  };
  return c;
}

// C, a command that adds nodes to the mesh it reads and sorts them: its
// tables grow with the new nodes and rows, as measured, some three times
// what those that keep the mesh's nodes take.
ToolCommand new_nodes(ToolCommand C) {
  // The figure is bytes of heap per byte of input: a deck of 10 MB adds 300 MB to the limit that
  // command_limit_mb returns.
  C.memory_per_input_byte = 30.0;
  return C;
}

// NP: a positive whole number.
bool node_count(const std::string& s, int& NP) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, NP);
  // All three tests are needed: "12a" stops at the letter, so ptr is short of the end; a number
  // too large for an int sets ec; "0" and "-5" parse but are not positive. Leading blanks and a
  // plus sign are refused as well, as from_chars skips neither.
  return r.ec == std::errc() && r.ptr == end && NP > 0;
}

ToolCommand nodcrd_command() {
  ToolCommand c;
  c.name = "nodcrd";
  c.usage = "CARDS NP";
  c.reads = "NP compact node cards (I5,1X,3I2,2X,3F10.6) from the file CARDS";
  c.writes = "the numbered table on standard output";
  c.mesh = "none";
  c.min_args = c.max_args = 2;
  // The later closures parse NP again and ignore the result of node_count, so they rely on this
  // check having passed.
  c.check = [](const ToolArgs& a) -> std::string {
    int NP = 0;
    if (!node_count(a[1], NP)) return "NP must be a positive whole number, not \"" + a[1] + "\"";
    return {};
  };
  c.inputs = first_argument;
  c.outputs = no_files;
  // ID and CORD, three words of each a node.
  c.need_bytes = [](const ToolArgs& a) {
    // Replaces the estimate by file size, because the tables follow NP and not the length of
    // CARDS: 36 bytes a node, 36 MB for a million nodes. The factor 3.0 comes first, so the
    // product is formed in double and cannot overflow an int.
    int NP = 0;
    node_count(a[1], NP);
    return 3.0 * (sizeof(int32_t) + sizeof(double)) * NP;
  };
  c.run = [](const ToolArgs& a) {
    int NP = 0;
    node_count(a[1], NP);
    // The card file is opened before the tables are allocated, so a wrong name stops the run at
    // once with the input status.
    if (!open_input(kCardFile, a[0])) {
      console() << " CANNOT OPEN CARD FILE \"" << a[0] << "\"" << std::endl;
      stop_run(kStopInput);
    }
    // NP is widened before the multiplication; 3 * NP as an int would overflow above 715,827,882
    // nodes.
    std::vector<int32_t> ID(3 * static_cast<size_t>(NP));
    std::vector<double> CORD(3 * static_cast<size_t>(NP));
    attach_tool_stream(kStandardOutput, console(), "standard output");
    int NEQ = 0;
    NODCRD(ID.data(), CORD.data(), NP, kCardFile, kStandardOutput, 3, NEQ);
  };
  return c;
}

// What the tools assume of a mesh beyond the kind of its rows, as the help
// text describes it (tools/mesh_checks.h checks it).
constexpr RowKinds kHexahedra = kinds_of({RowKind::HEX8});
// Wider than kHexahedra: face3d and shellout also take the rows of 9 and 21 nodes.
constexpr RowKinds kAnyHexahedra = kinds_of({RowKind::HEX8, RowKind::HEX9, RowKind::HEX21});
// Fixes which face lies below, for routines that write faces. Hexahedron 101 is L = 2, e = 1: its
// w5-w8 lie among nodes 117 to 232 and its w1-w4 among 233 to 348.
const char* kLayeredFaces =
    "numbered layer by layer, 116 nodes and 100 hexahedra a layer: hexahedron 100 (L - 1) + e "
    "has its face w5-w8 on node layer L (nodes 116 (L - 1) + 1 .. 116 L) and w1-w4 116 node "
    "numbers above, on layer L + 1; at least 2 node layers";
// The looser form: either face of a hexahedron may be the lower one, as long as each corner has
// its partner 116 numbers away on the other layer.
const char* kLayered =
    "numbered layer by layer, 116 nodes and 100 hexahedra a layer: hexahedron 100 (L - 1) + e "
    "joins node layer L to layer L + 1, each corner on the one 116 node numbers from its edge's "
    "other end; at least 2 node layers";
// Fixes the size as well as the numbering: 101 * 116 = 11,716 nodes and 100 * 100 = 10,000 rows,
// so a tube with more or fewer layers does not fit.
const char* kTube =
    "the layered tube: 101 node layers of 116, 100 layers of 100 hexahedra (11,716 nodes, 10,000 "
    "rows), hexahedron 100 (L - 1) + e joining node layer L to layer L + 1, each corner on the one "
    "116 node numbers from its edge's other end";
const char* kFluidSolid = "domain words 1 (fluid) and 2 (solid)";

std::vector<ToolCommand> build_table() {
  using V = std::vector<std::string>;
  // Each closure below only unpacks the mesh into the pointers and counts its routine takes. An
  // entry's file list has to name what the routine opens, since the routine does not get it from
  // the table.
  std::vector<ToolCommand> t;
  // The splits, the converters and nodmerge all write under this one name.
  const V merge{"MERGE.DAT"};
  // Tetrahedra of hexahedra, no coordinates computed.
  t.push_back(deck_command(
      "hex5brick", "\"MERGE.DAT\": five-split tetrahedra in brick form (8 words)", kHexahedra, "",
      merge, [](DeckMesh& m) { HEX5BRICK(m.CORD.data(), m.NEL.data(), m.NDIM, m.NP, m.NET); }));
  t.push_back(deck_command("hex5tet4",
                           "\"MERGE.DAT\": five-split tetrahedra as connectivity cards of 4-node "
                           "tetrahedra (13I10: number, four corners, the hexahedron's domain word)",
                           kHexahedra, "", merge, [](DeckMesh& m) {
                             HEX5TET4(m.CORD.data(), m.NEL.data(), m.NDIM, m.NP, m.NET);
                           }));
  // The first layer is picked by number, nodes 1-116 and hexahedra 1-100, so the mesh must be
  // numbered layer by layer with a known lower face.
  t.push_back(deck_command("hex6tetp",
                           "\"MERGE.DAT\": six-split tetrahedra, pressures of nodes 1-116, face "
                           "triangles of hexahedra 1-100",
                           kHexahedra, kLayeredFaces, merge, [](DeckMesh& m) {
                             HEX6TETP(m.CORD.data(), m.NEL.data(), m.NDIM, m.NP, m.NET);
                           }));
  t.push_back(deck_command("hex6tet41",
                           "\"MERGE.DAT\": a node at the origin per tetrahedron and the six-split "
                           "tetrahedra with it (no bubble rows: see tetbubble)",
                           kHexahedra, "", merge, [](DeckMesh& m) {
                             HEX6TET41(m.CORD.data(), m.NEL.data(), m.NDIM, m.NP, m.NET);
                           }));
  t.push_back(deck_command("hex5tet41",
                           "\"MERGE.DAT\": a node at the origin per tetrahedron and the five-split "
                           "tetrahedra with it (no bubble rows: see tetbubble)",
                           kHexahedra, "", merge, [](DeckMesh& m) {
                             HEX5TET41(m.CORD.data(), m.NEL.data(), m.NDIM, m.NP, m.NET);
                           }));
  // Converted meshes.
  using Converter = void (*)(const double*, const int32_t*, int, int&, int, const int32_t*);
  // The converters share one signature, so a row of the table below can carry its routine. They
  // take the node count by reference and can change it in the mesh they are given.
  struct Conv {
    const char* name;
    const char* writes;
    Converter run;
  };
  const Conv converters[] = {
      {"hex5tet10", "quadratic five-split tetrahedra (10 nodes), first-layer pressures and faces",
       HEX5TET10},
      {"hex21gen", "21-node hexahedra, first- and last-layer pressures and faces", HEX21GEN},
      {"hex6tet10", "quadratic six-split tetrahedra (10 nodes), first-layer pressures and faces",
       HEX6TET10},
      {"hex6tet5", "six-split tetrahedra with centroid nodes, pressures, inlet and outlet faces",
       HEX6TET5},
      {"hex5tet5", "five-split tetrahedra with centroid nodes, first-layer pressures and faces",
       HEX5TET5},
      {"hex6tet8", "six-split tetrahedra with face-centroid nodes (8 nodes)", HEX6TET8},
      {"hex6tet11",
       "six-split tetrahedra of 11 nodes, pressures, faces, Z velocities of the plane Z = 0",
       HEX6TET11},
  };
  for (const Conv& c : converters) {
    // The closure keeps the function pointer by value; c refers to a local array that ends with
    // build_table.
    const Converter run = c.run;
    // HEX6TET8 writes no faces: either face of a hexahedron may lie below.
    t.push_back(new_nodes(deck_command(
        c.name, std::string("\"MERGE.DAT\": nodes sorted by Z, ") + c.writes, kHexahedra,
        run == HEX6TET8 ? kLayered : kLayeredFaces, merge, [run](DeckMesh& m) {
          // The codes come as m.ID itself, not through code_table as for sectfib4 or hextet5.
          run(m.CORD.data(), m.NEL.data(), m.NDIM, m.NP, m.NET, m.ID.data());
        })));
  }
  t.push_back(deck_command(
      "nodmerge",
      "\"MERGE.DAT\": nodes within 0.001 merged, elements and prescribed values renumbered",
      kDecodedRows, "", merge, [](DeckMesh& m) {
        // One word a node, the size merge_coincident_nodes needs for its numbers and marks.
        std::vector<int32_t> NEW(size_t(m.NP));
        NODMERGE(m.CORD.data(), m.NEL.data(), m.NDIM, m.NP, m.NET, NEW.data(), m.NZAD.data(),
                 m.ZADVR.data(), m.NUMZAD);
      }));
  // Boundary codes.
  const V ogranic{"OGRANIC.DAT"};
  // For the routines that need no more than the mesh and one work word a node. The outer closure
  // may hold t and ogranic by reference, since it is used only inside build_table; the stored
  // inner one copies the routine's pointer.
  auto counted = [&](const char* name, const char* test, RowKinds kinds, const char* layout,
                     void (*run)(const double*, const int32_t*, int, int, int, int32_t*)) {
    t.push_back(deck_command(name, std::string("\"OGRANIC.DAT\": node cards, boundary by ") + test,
                             kinds, layout, ogranic, [run](DeckMesh& m) {
                               // The work array lives for this one call. Its length is NP because
                               // the routines index it by node number less one.
                               std::vector<int32_t> work(size_t(m.NP));
                               run(m.CORD.data(), m.NEL.data(), m.NDIM, m.NP, m.NET, work.data());
                             }));
  };
  // Not made by counted, because this routine also reads the prescribed values and their nodes.
  t.push_back(deck_command("ogrhex8z",
                           "\"OGRANIC.DAT\": node cards, boundary by an element count other than 8 "
                           "unless a prescribed value above 1.0 lies there",
                           kHexahedra, "", ogranic, [](DeckMesh& m) {
                             std::vector<int32_t> work(size_t(m.NP));
                             OGRHEX8Z(m.CORD.data(), m.NEL.data(), m.NDIM, m.NP, m.NET, work.data(),
                                      m.NZAD.data(), m.ZADVR.data(), m.NUMZAD);
                           }));
  counted("ogrface", "unmatched hexahedron faces", kHexahedra, "", OGRFACE);
  // The 1594 in the texts repeats the constant in OGRHEX8T, which refuses smaller meshes; all of
  // them must change together.
  counted("ogrhex8t", "an element count below 8 (Y times 10, the last 1594 nodes heated)",
          kHexahedra, "at least 1594 nodes", OGRHEX8T);
  // Takes any rows because OGRTEMP never looks at the elements, only at nodes and prescribed
  // values.
  t.push_back(deck_command(
      "ogrtemp", "\"OGRANIC.DAT\": node cards, temperature held where one is prescribed", kAnyRows,
      "any, with prescribed temperatures (DOF kind 5)", ogranic, [](DeckMesh& m) {
        std::vector<int32_t> work(size_t(m.NP));
        OGRTEMP(m.CORD.data(), m.NP, work.data(), m.NZAD.data(), m.NUMZAD);
      }));
  counted("ogrhex8s", "an element count below 8 (coordinates times 3)", kHexahedra, "", OGRHEX8S);
  // The limit of 4 is the count at an inner node of a regular quadrilateral mesh, so no other kind
  // of row is let in.
  counted("ogrquad4", "an element count below 4", kinds_of({RowKind::QUAD4}), "", OGRQUAD4);
  t.push_back(deck_command("halfmesh", "\"OGRANIC.DAT\": the half at or above Z = 0, with counts",
                           kHexahedra, "", ogranic, [](DeckMesh& m) {
                             // HALFMESH gets two work words a node, where the routines above get
                             // one.
                             std::vector<int32_t> W(2 * size_t(m.NP));
                             HalfMeshCodes codes;
                             HALFMESH(m.CORD.data(), m.NEL.data(), m.NDIM, m.NP, m.NET, m.ID.data(),
                                      W.data(), m.NZAD.data(), m.ZADVR.data(), m.NUMZAD, codes);
                           }));
  // Flux, side faces and shells.
  t.push_back(deck_command("fluxcrd", "\"FLUX.DAT\": 300 X, 300 Y, 600 Z of every node", kAnyRows,
                           "", {"FLUX.DAT"}, [](DeckMesh& m) { FLUXCRD(m.CORD.data(), m.NP); }));
  t.push_back(deck_command("face3d", "\"3D.DAT\": side faces of the boundary", kAnyHexahedra,
                           "rows 1-2380 are scanned", {"3D.DAT"}, [](DeckMesh& m) {
                             // One work word a node; FACE3D gets no coordinates, only the rows.
                             std::vector<int32_t> work(size_t(m.NP));
                             FACE3D(m.NEL.data(), m.NDIM, m.NP, m.NET, work.data());
                           }));
  t.push_back(deck_command("shellout", "\"SHELL.DAT\": shell nodes and elements on the wall",
                           kAnyHexahedra, "", {"SHELL.DAT"}, [](DeckMesh& m) {
                             SHELLOUT(m.CORD.data(), m.NEL.data(), m.NDIM, m.NP, m.NET, m.ID.data(),
                                      m.NZAD.data(), m.NUMZAD);
                           }));
  // Main-input sections.
  const V input{"INPUT.DAT"};
  t.push_back(deck_command(
      "secttemp", "\"INPUT.DAT\": node cards and the temperatures of the plane X = 0.005062",
      kAnyRows, "", input, [](DeckMesh& m) { SECTTEMP(m.CORD.data(), m.NP, m.ID.data()); }));
  t.push_back(deck_command("sectfib4",
                           "\"INPUT.DAT\": node cards (coordinates times 4) with direction cosines",
                           kAnyRows, "", input, [](DeckMesh& m) {
                             // m.ID is turned into a table of codes first, and the routine works
                             // on that separate vector.
                             const std::vector<int32_t> codes = code_table(m.ID);
                             SECTFIB4(m.CORD.data(), m.NP, codes.data());
                           }));
  // Takes every decoded kind of row, but the row count has a lower bound that depends on the mesh.
  t.push_back(deck_command("circedge", "\"INPUT.DAT\": element edges on 33 small circles",
                           kDecodedRows, "at least 13,200 rows", input, [](DeckMesh& m) {
                             CIRCEDGE(m.CORD.data(), m.NEL.data(), m.NDIM, m.NP, m.NET);
                           }));
  t.push_back(deck_command(
      "mirrory", "\"fort.777\": node and element cards of the copy reflected in Y", kHexahedra, "",
      {"fort.777"},
      [](DeckMesh& m) { MIRRORY(m.CORD.data(), m.NEL.data(), m.NDIM, m.NP, m.NET, m.ID.data()); }));
  // Both files are listed, as the routine writes two.
  t.push_back(deck_command(
      "sectcent",
      "\"fort.69\": the bounding box; \"INPUT.DAT\": nodes (times 0.25), centroid nodes, rows",
      kHexahedra, kFluidSolid, {"INPUT.DAT", "fort.69"}, [](DeckMesh& m) {
        // The vector is not const, and it keeps the routine's table apart from m.ID.
        std::vector<int32_t> codes = code_table(m.ID);
        SECTCENT(m.CORD.data(), m.NP, codes.data(), m.NEL.data(), m.NDIM, m.NET);
      }));
  t.push_back(deck_command(
      "sectcentf", "\"INPUT.DAT\": nodes (times 0.25) with direction cosines, centroid nodes, rows",
      kHexahedra, kFluidSolid, input, [](DeckMesh& m) {
        std::vector<int32_t> codes = code_table(m.ID);
        SECTCENTF(m.CORD.data(), m.NP, codes.data(), m.NEL.data(), m.NDIM, m.NET);
      }));
  // Asks for the full tube, not just for layered numbering, and so does tubelay9 below.
  t.push_back(deck_command(
      "tubelay8", "\"INPUT.DAT\": fluid-solid nodes and 8-node rows of the layered tube",
      kHexahedra, kTube, input, [](DeckMesh& m) {
        TUBELAY8(m.CORD.data(), m.ID.data(), m.NEL.data(), m.NDIM, m.NP, m.NET);
      }));
  t.push_back(deck_command("tubelay9", "\"INPUT.DAT\": the same with a centre node per hexahedron",
                           kHexahedra, kTube, input, [](DeckMesh& m) {
                             TUBELAY9(m.CORD.data(), m.NP, m.ID.data(), m.NEL.data(), m.NDIM,
                                      m.NET);
                           }));
  // Node and element lists with centre nodes.
  t.push_back(new_nodes(deck_command(
      "hextet5", "\"NODES.TXT\", \"ELEMENTS.TXT\": six tetrahedra a hexahedron with centroid nodes",
      kHexahedra, std::string(kLayered) + "; " + kFluidSolid, {"NODES.TXT", "ELEMENTS.TXT"},
      [](DeckMesh& m) {
        // HEXTET5 expects codes and writes its fluid flags into word 11 of each node, so it gets a
        // table of its own and m.ID stays unchanged.
        std::vector<int32_t> codes = code_table(m.ID);
        HEXTET5(m.CORD.data(), m.NP, codes.data(), m.NEL.data(), m.NDIM, m.NET);
      })));
  t.push_back(deck_file_command(
      "cvorlist",
      "FILE (default \"INPUT.DAT\"): the layered mesh's nodes with pressure "
      "centre nodes, 9-node rows",
      kHexahedra, kTube, "INPUT.DAT", [](DeckMesh& m, int unit) {
        // Gets m.ID itself, as CVORLIST derives the codes from the zero entries. The unit is 47
        // and not its own 45, so it does not open "INPUT.DAT" by itself and the output goes to the
        // FILE the user named.
        CVORLIST(m.CORD.data(), m.NP, m.ID.data(), m.NEL.data(), m.NDIM, m.NET, unit);
      }));
  // Restricted to four-node rows, because TETBUBBLE takes the first four words as the corners and
  // numbers one centroid node per row.
  t.push_back(deck_file_command(
      "tetbubble",
      "FILE (default \"INPUT.DAT\"): tetrahedra with a centroid node and the centroid nodes",
      kinds_of({RowKind::TET4}), "", "INPUT.DAT", [](DeckMesh& m, int unit) {
        TETBUBBLE(m.CORD.data(), m.NP, m.NEL.data(), m.NDIM, m.NET, unit);
      }));
  t.push_back(file_command(
      "gmsh", "MESH [FILE]",
      "the Gmsh mesh file MESH (MSH 2.2 or 4.1, ASCII or binary), read by Gmsh's library",
      "FILE (default \"GMSH.DAT\"): node, connectivity, prescribed-value and boundary-face "
      "(2D: boundary-side) cards of the mesh's physical groups (docs/meshes-from-gmsh.md)",
      "Gmsh's 4- or 9-node quadrilaterals (planar or axisymmetric, in the plane Z = 0), 4-node "
      "tetrahedra (written as 5-function rows), 10-node tetrahedra or 8-node hexahedra (written "
      "as 9-node rows), one kind, in physical groups",
      1, "GMSH.DAT", [](const ToolArgs& a, const std::string& file) {
        // The mesh is read in full before FILE is assigned, the same order as in
        // deck_file_command. The row kinds are not checked here, since no deck is involved.
        const GmshMesh mesh = read_gmsh_mesh(a[0]);
        assign_tool_file(kCommandFile, file);
        GMSHCARDS(mesh, a[0], kCommandFile);
      }));
  // Acts on the entry just added, so it must directly follow the gmsh command. command_limit_mb
  // adds these bytes to the heap estimate.
  t.back().library_bytes = kGmshLibraryBytes;
  // No deck.
  t.push_back(
      file_command("genchan2d", "[FILE]", "nothing",
                   "FILE (default \"GENCHAN2D.DAT\"): node, element and inflow-velocity sections "
                   "of a plane channel 2 wide (X 0..2) and 40 long (Y 0..40): 6 x 240 four-node "
                   "elements (1687 nodes, 1440 rows), the six across the width graded "
                   "geometrically (ratio 0.9999: 0.33342 at X = 0 to 0.33325 at X = 2), 1/6 "
                   "along Y; walls X = 0 and 2 held, the inflow at Y = 0 along Y, 1 - (X - 1)^2; "
                   "every pressure code 1 (no pressure equation), so it serves the penalty form "
                   "(IPENAL 1) only",
                   "none", 0, "GENCHAN2D.DAT",
                   [](const ToolArgs&, const std::string& file) { GENCHAN2D(open_unit(file)); }));
  // With first = 0 the default name applies when no argument is given, unlike the generators
  // below, which insist on one.
  t.push_back(
      file_command("genslab3d", "[FILE]", "nothing",
                   "FILE (default \"GENSLAB3D.DAT\"): node and element sections of a layered block",
                   "none", 0, "GENSLAB3D.DAT",
                   [](const ToolArgs&, const std::string& file) { GENSLAB3D(open_unit(file)); }));
  t.push_back(nodcrd_command());
  // Test meshes of the heart routines.
  t.push_back(generator_command(
      "potmesh2d", "node, element and potential sections of an annulus of 100 quadrilaterals",
      [](int unit) { POTMESH2D(unit); }));
  t.push_back(generator_command(
      "potmesh3d", "node, element and potential sections of a quarter cylinder of 125 hexahedra",
      [](int unit) { POTMESH3D(unit); }));
  t.push_back(generator_command(
      "stripmesh", "node, element and surface-load sections of a strip of 100,000 quadrilaterals",
      [](int unit) {
        // Work space for the generator; its length is fixed because the strip has a fixed size, so
        // a change of the mesh in STRIPMESH has to be matched here.
        std::vector<int32_t> MARK(110011);
        STRIPMESH(unit, MARK.data());
      }));
  return t;
}

}  // namespace

std::span<const ToolCommand> tool_commands() {
  // Being static, the table is built once, and the span handed out stays valid for later calls, as
  // nothing changes the vector afterwards.
  static const std::vector<ToolCommand> table = build_table();
  return table;
}

}  // namespace zirf
