#include "tools/gmsh_reader.h"

#include <gmsh.h>

#include <fstream>
#include <string>
#include <utility>

#include "tools/tool_checks.h"

namespace zirf {
namespace {

// Gmsh's library lives between initialize and finalize; its messages would
// go to standard output, which is the tool's own.
struct GmshSession {
  GmshSession() {
    gmsh::initialize(0, nullptr, false);
    gmsh::option::setNumber("General.Terminal", 0);
  }
  ~GmshSession() { gmsh::finalize(); }
  GmshSession(const GmshSession&) = delete;
  GmshSession& operator=(const GmshSession&) = delete;
};

// Gmsh takes a file that is not a mesh for a script of its own and runs it:
// only a file that begins as a mesh file is handed over.
std::string not_a_mesh(const std::string& PATH) {
  std::ifstream in(PATH, std::ios::binary);
  if (!in) return "CANNOT BE READ";
  std::string first;
  std::getline(in, first);
  if (!first.empty() && first.back() == '\r') first.pop_back();
  if (first != "$MeshFormat") return "IS NO GMSH MESH FILE: IT DOES NOT BEGIN WITH $MeshFormat";
  return {};
}

GmshElementType type_of(int type) {
  GmshElementType t;
  int order = 0;
  gmsh::model::mesh::getElementProperties(type, t.name, t.dim, order, t.nodes, t.local, t.corners);
  return t;
}

void read_groups(GmshMesh& m) {
  gmsh::vectorpair groups;
  gmsh::model::getPhysicalGroups(groups);
  for (const auto& [dim, tag] : groups) {
    GmshGroup g;
    g.dim = dim, g.tag = tag;
    gmsh::model::getPhysicalName(dim, tag, g.name);
    std::vector<int> entities;
    gmsh::model::getEntitiesForPhysicalGroup(dim, tag, entities);
    for (int entity : entities) {
      std::vector<int> types;
      std::vector<std::vector<std::size_t>> tags, nodes;
      gmsh::model::mesh::getElements(types, tags, nodes, dim, entity);
      for (size_t k = 0; k < types.size(); ++k) {
        if (!m.types.count(types[k])) m.types.emplace(types[k], type_of(types[k]));
        g.blocks.push_back({types[k], std::move(tags[k]), std::move(nodes[k])});
      }
    }
    m.groups.push_back(std::move(g));
  }
}

}  // namespace

GmshMesh read_gmsh_mesh(const std::string& PATH) {
  if (const std::string why = not_a_mesh(PATH); !why.empty())
    tool_refuse("GMSH", "\"" + PATH + "\" " + why);
  GmshMesh m;
  std::string error;
  {
    GmshSession session;
    try {
      gmsh::open(PATH);
      std::vector<std::size_t> tags;
      std::vector<double> coord, parametric;
      gmsh::model::mesh::getNodes(tags, coord, parametric, -1, -1, false, false);
      for (size_t i = 0; i < tags.size(); ++i)
        m.nodes[tags[i]] = {coord[3 * i], coord[3 * i + 1], coord[3 * i + 2]};
      read_groups(m);
    } catch (const std::string& what) {
      error = what.empty() ? "GMSH COULD NOT READ IT" : what;
    } catch (const std::exception& what) {
      error = what.what();
    }
  }
  if (!error.empty()) tool_refuse("GMSH", "\"" + PATH + "\" IS NO MESH GMSH READS: " + error);
  return m;
}

}  // namespace zirf
