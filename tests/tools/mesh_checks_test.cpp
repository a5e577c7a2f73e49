// The layout checks of the layered tools, each on the half tube with one
// thing changed: the message names what the mesh holds.
#include "tools/mesh_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "hex_mesh.h"
#include "tool_fixture.h"

using namespace zirf;
using namespace zirf::tooltest;

namespace {

class NodeLayerCheck : public ToolDir {};

TEST_F(NodeLayerCheck, NamesWhatTheMeshHolds) {
  // A case breaks either the element rows or just the counts handed to the check. Exchanging the
  // element layers, for instance, rotates NEL by 900 words, 100 rows of 9, so row 1 then starts at
  // node 117.
  const struct Case {
    const char* what;
    // The counts come by reference so that a case can misstate them and leave the arrays alone:
    // 200 - 50 gives 150 hexahedra, one and a half layers.
    std::function<void(Mesh&, int& NP, int& NET)> change;
    NodeLayers layout;
    const char* message;  // empty: the mesh passes
  } cases[] = {
      {"three layers", [](Mesh&, int&, int&) {}, {.faces_below = true}, ""},
      {"the faces w1-w4 below",
       [](Mesh& m, int&, int&) {
         // Rows are 9 words long; the swap trades words 1-4 for 5-8 and leaves the ninth.
         for (int e = 1; e <= m.NET; ++e)
           for (int k = 0; k < 4; ++k)
             std::swap(m.NEL[9 * size_t(e - 1) + size_t(k)],
                       m.NEL[9 * size_t(e - 1) + size_t(k + 4)]);
       },
       {},
       ""},
      {"the faces w1-w4 below, faces written",
       [](Mesh& m, int&, int&) {
         // Turning hexahedron 1 alone is enough: its w1 becomes 1 and its w5 117, the reverse of
         // what faces_below asks.
         for (int k = 0; k < 4; ++k) std::swap(m.NEL[size_t(k)], m.NEL[size_t(k + 4)]);
       },
       {.faces_below = true},
       " X: needs node layers of 116, every corner w1-w4 of a hexahedron 116 node numbers above "
       "the "
       "corner w5-w8 it is joined to; hexahedron 1 has w1-w4 1, 7, 8, 2 and w5-w8 117, 123, 124, "
       "118"},
      {"the element layers exchanged",
       [](Mesh& m, int&, int&) { std::rotate(m.NEL.begin(), m.NEL.begin() + 900, m.NEL.end()); },
       {},
       " X: needs 100 hexahedra a layer, each joining the node layers of its element layer: "
       "hexahedron 1 (element layer 1) should join nodes 1 to 116 to the next layer; it has 117, "
       "123, 124, 118 on its lower face"},
      {"half a layer of hexahedra less",
       [](Mesh&, int&, int& NET) { NET -= 50; },
       {},
       " X: needs whole layers of 100 hexahedra; 150 given"},
      {"a node of no hexahedron",
       [](Mesh&, int& NP, int&) { ++NP; },
       {},
       " X: needs 116 nodes on each of its 3 node layers, 348; 349 given"},
      {"two element layers for the tube's hundred",
       [](Mesh&, int&, int&) {},
       {.layers = 100},
       " X: needs 100 layers of 100 hexahedra, 10000; 200 given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, since a change edits it in place: 3 node layers of 116 and 2
    // element layers of 100.
    Mesh m = layered_mesh(3);
    int NP = m.NP, NET = m.NET;
    c.change(m, NP, NET);
    // The console text carries over from case to case, so only what follows this length is
    // compared.
    const std::string before = console_text();
    const int status = run([&] { require_node_layers("X", m.NEL.data(), 8, NP, NET, c.layout); });
    // A mesh that passes is expected to give -1, not the 0 of a finished tool.
    EXPECT_EQ(status, *c.message ? 2 : -1);
    EXPECT_EQ(console_text().substr(before.size()),
              *c.message ? c.message + std::string("\n") : "");
  }
}

}  // namespace
