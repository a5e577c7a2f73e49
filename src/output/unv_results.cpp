/*
 * Writes all results of one step as universal datasets in a fixed order: velocities, element
 * pressures, temperatures, shear stresses, nodal pressures, wall forces and translations. The
 * nodal ones share write_dataset55, which takes its layout from a Dataset55 and its numbers from a
 * callable run once per node. Element pressures go through element_pressures, which chooses their
 * source by PENALT and the element kind. All of them read the same StepFields and change nothing
 * in it.
 */
#include "output/unv_results.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "common/fortran_format.h"
#include "elements/element_node_pressures.h"
#include "output/result_io.h"

namespace zirf {
namespace {

// Layout of one dataset 55; the node values come from `values`.
struct Dataset55 {
  std::string_view title;
  IdSet ids;
  // The last of the six numbers declares the values per node, so it belongs with what the callable
  // of the same dataset adds.
  std::array<int, 6> record6;
  std::vector<int> record7;
  const char* time_format;
  const char* value_format;
};

// VALUES gets a node number and an emptied list, to which it adds that node's numbers; the list is
// reused from node to node.
template <class Values>
void write_dataset55(std::ostream& os, const StepFields& s, const Dataset55& d, Values values) {
  const auto& r6 = d.record6;
  unv_dataset55_head(os, s.HEAD, d.title, d.ids, s.KKORAK,
                     {r6[0], r6[1], r6[2], r6[3], r6[4], r6[5]}, d.record7, s.TIME, d.time_format);
  std::vector<FArg> items;
  for (int i = 1; i <= s.NP; ++i) {
    fwrite(os, "(6I10)", {i});
    items.clear();
    values(i, items);
    fwrite(os, d.value_format, items);
  }
  unv_frame(os);
}

// Element pressures of dataset 57 for element e, by the pressure form of the run.
void element_pressures(const StepFields& s, int e, std::vector<double>& p) {
  // An element that fits no case below leaves the list empty, and write_dataset57 then skips it.
  // This happens for NETIP 3 with NDIM 8 when PENALT is 1 or less.
  p.clear();
  auto nodal = [&](int k) {  // current pressure of element node k
    // A node number outside 1 to NP, such as the 0 of an unused word, counts as pressure 0 and
    // never indexes GNODE.
    const int32_t n = row_node(s.NEL, s.NDIM, e, k);
    return n >= 1 && n <= s.NP ? node_value(s.GNODE, n, 4) : 0.0;
  };
  if (s.PENALT > 1.0) {
    // The element's own pressure at its nodes, in the order of its record of
    // dataset 71 (a 9-node row's corners and mid-sides alternate, without its
    // centre). A table without values gives 0.
    std::vector<double> at(std::max(s.NDIM, 0), 0.0);
    // Each element owns IDPRIT reals in PRESEL: with IDPRIT 4, element 3 starts at PRESEL + 8.
    // Below 1 the table is not touched and the zeros stay.
    if (s.IDPRIT >= 1)
      element_node_pressures(s.NETIP, s.NDIM, s.IDPRIT,
                             s.PRESEL + static_cast<int64_t>(e - 1) * s.IDPRIT, at.data());
    if (s.NDIM == 9) p = {at[0], at[4], at[1], at[5], at[2], at[6], at[3], at[7]};
    else p = at;
  } else if (s.NETIP == 2) {
    // Only corner pressures are read here; a 9-node row gets the mean of the two ends at each
    // mid-side. Corners 2, 4, 6, 8 give 2, 3, 4, 5, 6, 7, 8, 5, in the node order that UNVELEM2D
    // writes.
    const double p1 = nodal(1), p2 = nodal(2), p3 = nodal(3), p4 = nodal(4);
    if (s.NDIM == 9)
      p = {p1, (p1 + p2) / 2, p2, (p2 + p3) / 2, p3, (p3 + p4) / 2, p4, (p4 + p1) / 2};
    else p = {p1, p2, p3, p4};
  } else if (s.NETIP == 3 && s.NDIM == 21) {
    // Nine places let corners 1 to 8 be used by their own numbers; place 0 is not read.
    std::array<double, 9> c{};
    for (int k = 1; k <= 8; ++k) c[k] = nodal(k);
    auto m = [&](int i, int j) { return (c[i] + c[j]) / 2; };
    // Twenty values: the ring of corners 1 to 4 with its mid-sides, the four edges joining the
    // rings, then the ring of corners 5 to 8.
    p = {c[1],    m(1, 2), c[2], m(2, 3), c[3], m(3, 4), c[4], m(1, 4), m(1, 5), m(2, 6),
         m(3, 7), m(4, 8), c[5], m(5, 6), c[6], m(6, 7), c[7], m(7, 8), c[8],    m(5, 8)};
  }
}

void write_dataset57(std::ostream& os, const StepFields& s) {
  unv_dataset57_head(os, s.HEAD, s.KKORAK, s.TIME);
  std::vector<double> p;
  for (int e = 1; e <= s.NET; ++e) {
    element_pressures(s, e, p);
    if (p.empty()) continue;
    // The third number has to equal the count of lines that follow: element 7 with four pressures
    // gives 7 1 4 6 and then four lines.
    fwrite(os, "(6I10)", {e, 1, static_cast<int>(p.size()), 6});
    for (double v : p) fwrite(os, "(6(1PE13.5))", {v, 0.0, 0.0, 0.0, 0.0, 0.0});
  }
  unv_frame(os);
}

}  // namespace

void write_unv_results(std::ostream& os, const StepFields& s) {
  const int step = s.KKORAK;
  const int atype = analysis_type(s.IANAL);
  // The four datasets between the element pressures and the translations use this record whatever
  // IANAL is; the first and last datasets follow IANAL.
  const std::vector<int> fixed7 = {1, 1, step, step};
  // The returned callable keeps its own copy of KIND, because it is used after this call has ended
  // and a reference would then point to nothing.
  auto dof = [&](int kind) {
    return
        [&s, kind](int i, std::vector<FArg>& v) { v.emplace_back(node_value(s.GNODE, i, kind)); };
  };

  write_dataset55(os, s,
                  {kinematic_title(s.KIND),
                   id_set_by_language(),
                   {1, atype, 3, kinematic_code(s.KIND), 3, s.NETIP},
                   analysis_record7(s.IANAL, step),
                   "(6(1PE13.5))",
                   "(6(1PE20.12))"},
                  [&](int i, std::vector<FArg>& v) {
                    // Kinds 1 to NETIP are the velocity components, so the count matches the NETIP
                    // declared in record 6.
                    for (int a = 1; a <= s.NETIP; ++a) v.emplace_back(node_value(s.GNODE, i, a));
                  });
  write_dataset57(os, s);
  write_dataset55(os, s,
                  {" NODAL TEMPERATURE",
                   IdSet::kFixedEnglish,
                   {2, 1, 1, 5, 2, 1},
                   fixed7,
                   "(1PE13.2)",
                   "(1PE13.5)"},
                  dof(5));
  write_dataset55(os, s,
                  {" SHEAR STRESSES",
                   IdSet::kFixedEnglish,
                   {2, 1, 1, 12, 2, 3},
                   fixed7,
                   "(1PE13.2)",
                   "(6(1PE13.5))"},
                  [&](int i, std::vector<FArg>& v) {
                    const double* w = s.WSHEAR + 3 * static_cast<int64_t>(i - 1);
                    v.insert(v.end(), {w[0], w[1], w[2]});
                  });
  write_dataset55(os, s,
                  {" PRESSURES AT NODES",
                   IdSet::kFixedEnglish,
                   {2, 1, 1, 13, 2, 1},
                   fixed7,
                   "(1PE13.2)",
                   "(6(1PE13.5))"},
                  dof(4));
  // One value per node is declared; every component of the node's force follows.
  write_dataset55(os, s,
                  {" WALL FORCES AT NODES",
                   IdSet::kFixedEnglish,
                   {2, 1, 1, 123, 2, 1},
                   fixed7,
                   "(1PE13.2)",
                   "(6(1PE13.5))"},
                  [&](int i, std::vector<FArg>& v) {
                    // The stride is NETIP, not 3: in 2D the forces of node 3 start at NDVEC + 4.
                    const double* f = s.NDVEC + static_cast<int64_t>(s.NETIP) * (i - 1);
                    for (int a = 0; a < s.NETIP; ++a) v.emplace_back(f[a]);
                  });
  // The translations always carry their title, whatever KIND the first dataset had.
  write_dataset55(os, s,
                  {kinematic_title(0),
                   id_set_by_language(),
                   {1, atype, 3, 8, 3, 6},
                   analysis_record7(s.IANAL, step),
                   "(6(1PE13.5))",
                   "(6(1PE13.5))"},
                  [&](int i, std::vector<FArg>& v) {
                    const int64_t at = 3 * static_cast<int64_t>(i - 1);
                    // Six values are declared, so the list is filled with zeros: NETIP 2 gives two
                    // differences and four zeros. The test a < 3 keeps the reading within the
                    // node's three coordinates.
                    for (int a = 0; a < 6; ++a)
                      v.emplace_back(a < s.NETIP && a < 3 ? s.CCORD[at + a] - s.CORD[at + a] : 0.0);
                  });
}

}  // namespace zirf
