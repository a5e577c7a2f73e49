#pragma once
// A Gmsh mesh file read through Gmsh's own library: its nodes and, for every
// physical group, the elements of the group's entities with Gmsh's node tags.
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace zirf {

// What Gmsh says of an element type: its name, dimension, node count, the
// nodes' places on the reference element (dim values each) and how many of
// them are corners (listed first).
struct GmshElementType {
  std::string name;
  int dim = 0;
  int nodes = 0;
  int corners = 0;
  std::vector<double> local;
};

// The elements of one type in a physical group: their tags and their node
// tags, GmshElementType::nodes of them per element.
struct GmshBlock {
  int type = 0;
  std::vector<std::size_t> tags;
  std::vector<std::size_t> nodes;
};

struct GmshGroup {
  int dim = 0;
  int tag = 0;
  std::string name;  // "" for a group without a name
  std::vector<GmshBlock> blocks;
};

// The address space Gmsh's library maps with the geometry kernels and other
// libraries it loads: 116 MB measured (Gmsh 4.8), and a margin for the
// heap its start takes.
constexpr double kGmshLibraryBytes = 150.0E6;

struct GmshMesh {
  std::map<std::size_t, std::array<double, 3>> nodes;  // by Gmsh's node tag
  std::vector<GmshGroup> groups;
  std::map<int, GmshElementType> types;  // every type met in a group
};

// Reads the mesh file PATH (MSH format, ASCII or binary, of a version Gmsh
// reads) without a word on standard output. A file that cannot be read,
// does not begin as a mesh file ("$MeshFormat") or that Gmsh refuses stops
// the run (input status), naming the file and Gmsh's reason.
GmshMesh read_gmsh_mesh(const std::string& PATH);

}  // namespace zirf
