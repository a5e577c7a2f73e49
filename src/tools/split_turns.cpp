#include "tools/split_turns.h"

#include <algorithm>
#include <array>
#include <string>

#include "tools/hex_splits.h"
#include "tools/tool_checks.h"

namespace zirf {
namespace {

// An unturned hexahedron's split cuts each face along the diagonal through
// the two of its corners 1, 3, 6, 8 (or, for the other list, 2, 4, 5, 7: the
// other diagonal of every face, which changes no comparison below).
bool on_cut(int corner) { return corner == 1 || corner == 3 || corner == 6 || corner == 8; }

using Pair = std::array<int32_t, 2>;

struct FaceOf {
  std::array<int32_t, 4> key;  // the nodes, ascending
  int32_t hex;
  int32_t face;  // 0..5 of kHexFaces
};

// A shared face: hexahedra A and B turned alike (PARITY 0) or one of them
// turned (1) cut it along one diagonal; FACE is A's.
struct Link {
  int32_t other;
  int32_t parity;
  int32_t face;
};

class Rows {
 public:
  Rows(const int32_t* NEL, int NDIM) : NEL_(NEL), NDIM_(NDIM) {}
  int32_t word(int e, int corner) const {
    return NEL_[int64_t{NDIM_ + 1} * (e - 1) + (corner - 1)];
  }
  // The two diagonals of face F of hexahedron E: the unturned cut first.
  std::array<Pair, 2> diagonals(int e, int f) const {
    const std::array<int, 4>& c = kHexFaces[f];
    Pair through[2] = {ordered(word(e, c[0]), word(e, c[2])),
                       ordered(word(e, c[1]), word(e, c[3]))};
    return on_cut(c[0]) ? std::array<Pair, 2>{through[0], through[1]}
                        : std::array<Pair, 2>{through[1], through[0]};
  }
  std::string face_text(int e, int f) const {
    std::string corners, nodes;
    for (int k = 0; k < 4; ++k) {
      corners += (k ? "-w" : "w") + std::to_string(kHexFaces[f][k]);
      nodes += (k ? ", " : "") + std::to_string(word(e, kHexFaces[f][k]));
    }
    return "face " + corners + " of hexahedron " + std::to_string(e) + " (nodes " + nodes + ")";
  }

 private:
  static Pair ordered(int32_t a, int32_t b) { return {std::min(a, b), std::max(a, b)}; }
  const int32_t* NEL_;
  int NDIM_;
};

constexpr const char* kNoChoice =
    "no choice of hexahedra to turn cuts every shared face along one diagonal on both sides: ";

std::string shared_face(const Rows& rows, int e, int f, int other) {
  return rows.face_text(e, f) + ", shared with hexahedron " + std::to_string(other);
}

}  // namespace

std::vector<int32_t> rows_for_matching_splits(std::string_view routine, const int32_t* NEL,
                                              int NDIM, int NET, TurnConflict* CONFLICT) {
  const Rows rows(NEL, NDIM);
  std::vector<FaceOf> faces;
  faces.reserve(6 * static_cast<size_t>(NET));
  for (int e = 1; e <= NET; ++e)
    for (int f = 0; f < 6; ++f) {
      FaceOf x{{}, e, f};
      for (int k = 0; k < 4; ++k) x.key[k] = rows.word(e, kHexFaces[f][k]);
      std::sort(x.key.begin(), x.key.end());
      // A collapsed face (a corner given twice) has no diagonal to agree on.
      if (std::adjacent_find(x.key.begin(), x.key.end()) == x.key.end()) faces.push_back(x);
    }
  std::sort(faces.begin(), faces.end(), [](const FaceOf& a, const FaceOf& b) {
    return a.key != b.key ? a.key < b.key : a.hex < b.hex;
  });
  // The links of each hexahedron, in the order of its faces' nodes.
  std::vector<std::vector<Link>> links(static_cast<size_t>(NET) + 1);
  for (size_t i = 0; i < faces.size();) {
    size_t j = i + 1;
    while (j < faces.size() && faces[j].key == faces[i].key) ++j;
    const FaceOf& a = faces[i];
    const std::array<Pair, 2> cut = rows.diagonals(a.hex, a.face);
    for (size_t k = i + 1; k < j; ++k) {
      const FaceOf& b = faces[k];
      const Pair theirs = rows.diagonals(b.hex, b.face)[0];
      if (theirs != cut[0] && theirs != cut[1])
        tool_refuse(routine, kNoChoice + shared_face(rows, b.hex, b.face, a.hex) +
                                 ", which the two list in different cyclic orders; nothing is "
                                 "written");
      const int32_t parity = theirs == cut[0] ? 0 : 1;
      links[size_t(a.hex)].push_back({b.hex, parity, a.face});
      links[size_t(b.hex)].push_back({a.hex, parity, b.face});
    }
    i = j;
  }
  // Breadth first from the lowest hexahedron of each part.
  std::vector<int8_t> turned(static_cast<size_t>(NET) + 1, -1);
  std::vector<int32_t> queue;
  queue.reserve(static_cast<size_t>(NET));
  for (int start = 1; start <= NET; ++start) {
    if (turned[size_t(start)] >= 0) continue;
    turned[size_t(start)] = 0;
    queue.assign(1, start);
    for (size_t q = 0; q < queue.size(); ++q) {
      const int e = queue[q];
      for (const Link& l : links[size_t(e)]) {
        const int8_t want = static_cast<int8_t>(turned[size_t(e)] ^ l.parity);
        if (turned[size_t(l.other)] < 0) {
          turned[size_t(l.other)] = want;
          queue.push_back(l.other);
        } else if (turned[size_t(l.other)] != want) {
          const TurnConflict conflict{shared_face(rows, e, l.face, l.other)};
          if (CONFLICT == nullptr) refuse_turns(routine, conflict);
          *CONFLICT = conflict;
          return {};
        }
      }
    }
  }
  const size_t row = static_cast<size_t>(NDIM) + 1;
  std::vector<int32_t> out(NEL, NEL + row * static_cast<size_t>(NET));
  for (int e = 1; e <= NET; ++e)
    if (turned[size_t(e)] == 1) {
      int32_t* w = out.data() + row * size_t(e - 1);
      std::rotate(w, w + 1, w + 4);
      std::rotate(w + 4, w + 5, w + 8);
    }
  return out;
}

void refuse_turns(std::string_view routine, const TurnConflict& CONFLICT,
                  const std::string& BESIDES) {
  tool_refuse(routine, kNoChoice + CONFLICT.face +
                           ", which the hexahedra around it cut along crossing diagonals however "
                           "they are turned (as around a ring of an odd number of hexahedra: an "
                           "even number of hexahedra around serves)" +
                           BESIDES + "; nothing is written");
}

}  // namespace zirf
