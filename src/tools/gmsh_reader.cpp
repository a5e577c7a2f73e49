#include "tools/gmsh_reader.h"

#include <dlfcn.h>
#include <gmshc.h>

#include <fstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/memory_limits.h"
#include "common/memory_room.h"
#include "tools/tool_checks.h"

namespace zirf {
namespace {

// Gmsh's library, with the geometry kernels it loads, maps far more than the
// other commands need: it is opened by the command that reads a mesh, so that
// every other command keeps running under a tight memory limit.
struct GmshLibrary {
  void* handle = nullptr;
  decltype(&gmshInitialize) initialize = nullptr;
  decltype(&gmshFinalize) finalize = nullptr;
  decltype(&gmshFree) free = nullptr;
  decltype(&gmshOptionSetNumber) set_number = nullptr;
  decltype(&gmshOpen) open = nullptr;
  decltype(&gmshLoggerGetLastError) last_error = nullptr;
  decltype(&gmshModelGetPhysicalGroups) physical_groups = nullptr;
  decltype(&gmshModelGetPhysicalName) physical_name = nullptr;
  decltype(&gmshModelGetEntitiesForPhysicalGroup) entities = nullptr;
  decltype(&gmshModelMeshGetNodes) nodes = nullptr;
  decltype(&gmshModelMeshGetElements) elements = nullptr;
  decltype(&gmshModelMeshGetElementProperties) properties = nullptr;

  GmshLibrary() {
    for (const char* name : {"libgmsh.so", "libgmsh.so.4.8"})
      if (!handle) handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      // Under a memory limit the loader is refused its mappings like any
      // allocation: the stop names what the library takes and the limit.
      const std::string room =
          process_memory_limited()
              ? "; IT MAPS ABOUT " + megabytes_text(kGmshLibraryBytes / 1.0E6) + " MB; " +
                    memory_shortfall_text(kGmshLibraryBytes / 1.0E6, memory_room())
              : std::string();
      tool_refuse("GMSH",
                  std::string("GMSH'S LIBRARY COULD NOT BE LOADED: ") + (why ? why : "") + room, 1);
    }
    bool all = true;
    auto take = [&](auto& f, const char* symbol) {
      f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(handle, symbol));
      all = all && f != nullptr;
    };
    take(initialize, "gmshInitialize");
    take(finalize, "gmshFinalize");
    take(free, "gmshFree");
    take(set_number, "gmshOptionSetNumber");
    take(open, "gmshOpen");
    take(last_error, "gmshLoggerGetLastError");
    take(physical_groups, "gmshModelGetPhysicalGroups");
    take(physical_name, "gmshModelGetPhysicalName");
    take(entities, "gmshModelGetEntitiesForPhysicalGroup");
    take(nodes, "gmshModelMeshGetNodes");
    take(elements, "gmshModelMeshGetElements");
    take(properties, "gmshModelMeshGetElementProperties");
    if (!all) tool_refuse("GMSH", "GMSH'S LIBRARY LACKS A FUNCTION OF ITS API", 1);
  }
  ~GmshLibrary() { dlclose(handle); }
  GmshLibrary(const GmshLibrary&) = delete;
  GmshLibrary& operator=(const GmshLibrary&) = delete;
};

// A call that failed: Gmsh's last error.
struct GmshError {
  std::string what;
};

// Gmsh's library lives between initialize and finalize; its messages would
// go to standard output, which is the tool's own.
struct GmshSession {
  GmshLibrary& g;
  explicit GmshSession(GmshLibrary& lib) : g(lib) {
    int ierr = 0;
    g.initialize(0, nullptr, 0, &ierr);
    g.set_number("General.Terminal", 0, &ierr);
  }
  ~GmshSession() {
    int ierr = 0;
    g.finalize(&ierr);
  }
  GmshSession(const GmshSession&) = delete;
  GmshSession& operator=(const GmshSession&) = delete;
  // Throws Gmsh's last error when IERR says the call failed.
  void check(int ierr) const {
    if (ierr == 0) return;
    char* text = nullptr;
    int e = 0;
    g.last_error(&text, &e);
    std::string what = text ? text : "";
    if (text) g.free(text);
    throw GmshError{what.empty() ? "GMSH COULD NOT READ IT" : what};
  }
  template <class T>
  std::vector<T> take(T* p, size_t n) const {
    std::vector<T> v(p, p + n);
    if (p) g.free(p);
    return v;
  }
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

GmshElementType type_of(const GmshSession& s, int type) {
  GmshElementType t;
  char* name = nullptr;
  double* local = nullptr;
  size_t n = 0;
  int order = 0, ierr = 0;
  s.g.properties(type, &name, &t.dim, &order, &t.nodes, &local, &n, &t.corners, &ierr);
  s.check(ierr);
  t.name = name ? name : "";
  if (name) s.g.free(name);
  t.local = s.take(local, n);
  return t;
}

void read_groups(const GmshSession& s, GmshMesh& m) {
  int* pairs = nullptr;
  size_t npairs = 0;
  int ierr = 0;
  s.g.physical_groups(&pairs, &npairs, -1, &ierr);
  s.check(ierr);
  const std::vector<int> groups = s.take(pairs, npairs);
  for (size_t k = 0; k + 1 < groups.size(); k += 2) {
    GmshGroup g;
    g.dim = groups[k], g.tag = groups[k + 1];
    char* name = nullptr;
    s.g.physical_name(g.dim, g.tag, &name, &ierr);
    s.check(ierr);
    g.name = name ? name : "";
    if (name) s.g.free(name);
    int* ents = nullptr;
    size_t nents = 0;
    s.g.entities(g.dim, g.tag, &ents, &nents, &ierr);
    s.check(ierr);
    for (int entity : s.take(ents, nents)) {
      int* types = nullptr;
      size_t ntypes = 0, ntags_n = 0, nnodes_n = 0;
      size_t **tags = nullptr, **nodes = nullptr, *ntags = nullptr, *nnodes = nullptr;
      s.g.elements(&types, &ntypes, &tags, &ntags, &ntags_n, &nodes, &nnodes, &nnodes_n, g.dim,
                   entity, &ierr);
      s.check(ierr);
      for (size_t b = 0; b < ntypes; ++b) {
        if (!m.types.count(types[b])) m.types.emplace(types[b], type_of(s, types[b]));
        g.blocks.push_back({types[b], s.take(tags[b], ntags[b]), s.take(nodes[b], nnodes[b])});
      }
      s.g.free(types);
      s.g.free(tags);
      s.g.free(ntags);
      s.g.free(nodes);
      s.g.free(nnodes);
    }
    m.groups.push_back(std::move(g));
  }
}

}  // namespace

GmshMesh read_gmsh_mesh(const std::string& PATH) {
  if (const std::string why = not_a_mesh(PATH); !why.empty())
    tool_refuse("GMSH", "\"" + PATH + "\" " + why);
  GmshLibrary library;
  GmshMesh m;
  std::string error;
  {
    GmshSession s(library);
    try {
      int ierr = 0;
      s.g.open(PATH.c_str(), &ierr);
      s.check(ierr);
      size_t *tags = nullptr, ntags = 0, ncoord = 0, nparam = 0;
      double *coord = nullptr, *param = nullptr;
      s.g.nodes(&tags, &ntags, &coord, &ncoord, &param, &nparam, -1, -1, 0, 0, &ierr);
      s.check(ierr);
      const std::vector<size_t> t = s.take(tags, ntags);
      const std::vector<double> x = s.take(coord, ncoord);
      s.take(param, nparam);
      for (size_t i = 0; i < t.size(); ++i) m.nodes[t[i]] = {x[3 * i], x[3 * i + 1], x[3 * i + 2]};
      read_groups(s, m);
    } catch (const GmshError& e) {
      error = e.what;
    }
  }
  if (!error.empty()) {
    // Gmsh takes a refused allocation for a fault of the file: under a
    // memory limit the stop names the room and the limit of the command too.
    if (process_memory_limited())
      error += "; UNDER A MEMORY LIMIT GMSH FAILS SO WHEN IT IS REFUSED MEMORY: " +
               memory_room_text(memory_room()) + "; " +
               serving_limit_text(process_memory_limit(), 0.0);
    tool_refuse("GMSH", "\"" + PATH + "\" IS NO MESH GMSH READS: " + error);
  }
  return m;
}

}  // namespace zirf
