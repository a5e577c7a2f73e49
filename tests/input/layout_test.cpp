// A full input phase (restart card IREST 1) of the planar example: the head of
// the work array, every parameter-list slot, the pointer layout of the model
// arrays in the order the input phase reserves them, and what the driver hands back.
#include <algorithm>
#include <vector>

#include "common/parameter_slots.h"
#include "control/loop_dispatch.h"
#include "input/initial_state.h"
#include "input_fixture.h"

namespace zirf::testing {
namespace {

class Layout : public InputDir {
 protected:
  // The planar example with job execution on its restart card (line 6).
  static std::string job(const std::string& deck = example("check2d")) {
    return with_line(deck, 6, "    1    0");
  }
  int32_t* ipar() { return A.ints(A.word(3)); }
  double* rpar() { return A.reals(A.word(4)); }
  int slot(IparSlot s) { return ipar()[s - 1]; }
  double rslot(RparSlot s) { return rpar()[s - 1]; }
  // Column heights by the profile rule over the flow and heat equations
  // (DOF kinds 1 to 5) of the model just read.
  std::vector<int> fluid_heights() {
    const int NEQ = slot(NEQF), NET_ = slot(NET), NDIM_ = slot(NDIM);
    const int32_t* id = A.ints(slot(LID));
    const int32_t* nel = A.ints(slot(LNEL));
    std::vector<int> h(NEQ, 0);
    for (int e = 0; e < NET_; ++e) {
      std::vector<int> eqs;
      for (int k = 0; k < NDIM_; ++k) {
        const int n = nel[e * (NDIM_ + 1) + k];
        if (n == 0) continue;
        for (int K = 1; K <= 5; ++K)
          if (id[11 * (n - 1) + K - 1] > 0) eqs.push_back(id[11 * (n - 1) + K - 1]);
      }
      if (eqs.empty()) continue;
      const int m = *std::min_element(eqs.begin(), eqs.end());
      for (int q : eqs) h[q - 1] = std::max(h[q - 1], q - m);
    }
    return h;
  }
};

TEST_F(Layout, HeadParameterListsAndModelArraysOfThePlanarExample) {
  ASSERT_EQ(run_input(job()), -1);

  EXPECT_EQ(A.word(1), 46);
  EXPECT_EQ(A.word(2), 11);
  EXPECT_EQ(A.word(3), 85);
  EXPECT_EQ(A.word(4), 131);
  const std::string heading = "Channel flow, two nine-node quadrilaterals, input check only";
  for (size_t i = 0; i < 80; ++i)
    ASSERT_EQ(A.word(5 + static_cast<int64_t>(i)), i < heading.size() ? heading[i] : ' ') << i;

  // Pointers in the order of reservation: 15 nodes, 2 rows of 9 nodes + the
  // domain word, 2 prescribed values, 1 function of 2 points, no traction
  // surface, 14 fluid equations, 45 solid equations, no interface node.
  struct Ptr {
    const char* name;
    int value, expected;
  };
  const Ptr ptrs[] = {
      {"VREME", slot(LVREME), 153},
      {"NTABF", slot(LNTABF), 155},
      {"ID", slot(LID), 157},
      {"CORD", slot(LCORD), 323},
      {"ID2", ELCTL.LID2, 413},
      {"fibres", SOLPTR.LFIBDIR, 578},
      {"normals", HEARTD.LNORMH, 578},
      {"LM16A", HEARTD.LM16A, 578},
      {"LM16D", HEARTD.LM16D, 578},
      {"SOLV1", SOLPTR.LSOLV1, 579},
      {"SOLV5", SOLPTR.LSOLV5, 939},
      {"NEL", slot(LNEL), 1029},
      {"NEL of group 1", ELGRP.LNEL[1], 1029},
      {"NZAD", slot(LNZAD), 1049},
      {"ZADVR", slot(LZADVR), 1055},
      {"solid equations", SOLPTR.LSOLEQ, 1059},
      {"node flags", SOLPTR.LNODFLG, 1105},
      {"interface nodes", SOLPTR.LIFCNOD, 1121},
      {"interface vectors", SOLPTR.LIFCVEC, 1121},
      {"solid vector", SOLPTR.LSOLRHS, 1121},
      {"TABF", slot(LTABF), 1211},
      {"ITFMAX", slot(LITFMA), 1219},
      {"NGPSIL", slot(LNGPSI), 1221},
      {"MAXA", slot(LMAXA), 1221},
      {"MHT", slot(LMHT), 1237},
      {"IDSPL", slot(LIDSPL), 1252},
      {"TT1", slot(LTT1), 1253},
      {"TT10", slot(LTT10), 1281},
      {"CCORD", slot(LCCORD), 1309},
      {"LSPAR1", slot(LSPAR1), 1399},
      {"LAKc", slot(LAKc), 1399},
      {"LIKc", slot(LIKc), 1399},
      {"LROW", slot(LROW), 1399},
      {"INDEL", slot(LINDEL), 1399},
      {"nodal vector", slot(LNDVEC), 1415},
      {"nodal vector (SOLPTR)", SOLPTR.LNDVEC, 1415},
      {"GNODE", slot(LGNODE), 1475},
      {"GNODE (SOLPTR)", SOLPTR.LGNODE, 1475},
      {"LMAX", slot(zirf::LMAX), 2135},
  };
  for (const Ptr& p : ptrs) EXPECT_EQ(p.value, p.expected) << p.name;
  EXPECT_EQ(LMAX_, 2135);

  const struct {
    IparSlot s;
    int expected;
  } scalars[] = {{NTOT, static_cast<int>(A.size())},
                 {MAXIT, 15},
                 {NETIP, 2},
                 {IULAZ, 57},
                 {IIZLAZ, 56},
                 {INDAMI, 0},
                 {NUMZAD, 2},
                 {NPT, 15},
                 {NDIM, 9},
                 {MAXSIL, 0},
                 {NEQF, 14},
                 {NWKF, 99},
                 {NET, 2},
                 {NPER, 1},
                 {NTABFT, 1},
                 {NDES, 31},
                 {IDPRIT, 2},
                 {IFORM, 0},
                 {NSTAC, 1},
                 {INDAX, 0},
                 {KKORAK, 0},
                 {IPENAL, 0}};
  for (const auto& c : scalars) EXPECT_EQ(slot(c.s), c.expected) << "IPAR slot " << c.s;

  EXPECT_EQ(rslot(GUSM), 1.0);
  EXPECT_EQ(rslot(CC), 0.0);
  EXPECT_EQ(rslot(AKT), 0.0);
  EXPECT_EQ(rslot(EPSTR), 0.0010000000474974513);
  EXPECT_EQ(rslot(AMI), 0.01);
  EXPECT_EQ(rslot(PENALT), 0.0);
  EXPECT_EQ(rslot(VVREME), 0.0);

  EXPECT_EQ(NPER_, 1);
  EXPECT_EQ(NTABF_[0], 1);
  EXPECT_EQ(VREME_[0], 1.0);
  EXPECT_EQ(ELGRP.NET[1], 2);
  EXPECT_EQ(SOLPTR.NEQS, 45);
  EXPECT_EQ(SOLPTR.NCONN, 0);

  // A fluid-only analysis keeps the code 1 in word 6 of every node; it is not
  // an equation, so a column reaches only the first equation of its elements.
  const std::vector<int> heights = fluid_heights();
  for (int i = 0; i < 14; ++i) EXPECT_EQ(A.ints(slot(LMHT))[i], heights[i]) << "MHT " << i + 1;
  EXPECT_LT(heights[13], 13);

  // Wall faces: a planar count adds the elements at a node and one for each
  // element face (of the first eight node words) whose nodes have no velocity.
  const int32_t* indel = A.ints(slot(LINDEL));
  const int expected_indel[15] = {3, 2, 4, 1, 2, 3, 1, 2, 1, 1, 4, 2, 5, 1, 2};
  for (int n = 0; n < 15; ++n) EXPECT_EQ(indel[n], expected_indel[n]) << "INDEL of node " << n + 1;

  for (int n = 0; n < 45; ++n)
    EXPECT_EQ(A.reals(slot(LCCORD))[n], A.reals(slot(LCORD))[n]) << "CCORD word " << n;

  const std::string text = listing();
  EXPECT_EQ(text.find("The control for input data is finished"), std::string::npos);
}

TEST_F(Layout, SplitStepNumberingShrinksTheFluidSystemAfterMAXAAndMHT) {
  // IALE 1 on the basic-data card, METOD 2 on the second one, job execution.
  std::string deck = with_line(
      job(), 4,
      "        15    1    1    1    1    1    1    0    1    0    0    0    0    0    0    0");
  deck = with_line(deck, 5,
                   "    1    0    0    0        0.        0.    2    0    0    0    0       0.8");
  // The split-step scheme lumps the mass of 4-node rows only, so a job of
  // these 9-node rows is refused; the numbering is laid out all the same when
  // the input is read without the analysis's refusals.
  write_file("zirf.dat", deck);
  LMAX_ = 1;
  const int status = stop_status([&] {
    const InputOptions options{
        .dialogue = false, .deck = "zirf.dat", .listing = "", .graphics = "", .analysis = false};
    read_model(options, static_cast<int>(A.size()), LMAX_);
  });
  ASSERT_EQ(status, -1);
  // MAXA and MHT keep the 14 equations of the node numbering; the pressures
  // of the six corner nodes are all that is left of the fluid system.
  EXPECT_EQ(slot(LMAXA), 1221);
  EXPECT_EQ(slot(LMHT), 1237);
  EXPECT_EQ(slot(LIDSPL), 1253);
  EXPECT_EQ(slot(LTT1), 1299);
  EXPECT_EQ(slot(LTT10), 1311);
  EXPECT_EQ(slot(LCCORD), 1323);
  EXPECT_EQ(slot(NEQF), 6);
  EXPECT_EQ(slot(NWKF), 19);  // the profile of the six pressures, not a full triangle (21)
  const int32_t* idspl = A.ints(slot(LIDSPL));
  EXPECT_EQ(idspl[3 * 6 + 0], 4);  // node 7 kept its velocity numbers
  EXPECT_EQ(idspl[3 * 6 + 1], 5);
  EXPECT_EQ(A.ints(slot(LID))[11 * 12 + 3], 5);  // node 13's pressure renumbered
}

TEST_F(Layout, SymmetricSolverSwitchSizesTheSkylineDiagonalFirst) {
  const std::string deck = with_line(
      job(), 5, "    1    0    0    0        0.        0.    0    0    0    1    0       0.8");
  ASSERT_EQ(run_input(deck), -1);
  EXPECT_EQ(slot(NWKF), 99);
  const int32_t* maxa = A.ints(slot(LMAXA));
  // Diagonal first: column i starts at MAXA(i) and holds its height plus one terms.
  const std::vector<int> heights = fluid_heights();
  EXPECT_EQ(maxa[0], 1);
  for (int i = 1; i <= 14; ++i) EXPECT_EQ(maxa[i] - maxa[i - 1], heights[i - 1] + 1) << i;
}

TEST_F(Layout, HeartProblemReservesFibresNormalsAndModelSixteenLists) {
  // check3d as a heart problem with a cycles card: INDHEART and INDCYCLES on
  // the basic-data card, the cycles card after the periods and one fibre
  // card after every node card.
  std::istringstream in(with_line(
      example("check3d"), 5,
      "        12    1    1    0    2    1    3    0    0    1    1    0    1    0    0    0"));
  std::string deck, line;
  for (int n = 1; std::getline(in, line); ++n) {
    deck += line + "\n";
    if (n == 9) deck += "    2    0   10   10      1.00      1.00\n";
    if (n >= 10 && n <= 21) deck += "1 1.0 0.0 0.0 0.0 0.0 1.0\n";
  }
  ASSERT_EQ(run_input(deck), kStopNormal);
  EXPECT_EQ(SOLPTR.NFIB, 1);
  EXPECT_EQ(SOLPTR.IFIBMOD, 2);
  EXPECT_EQ(HEARTD.INORMALH, 1);
  EXPECT_EQ(HEARTD.INDMOD16, 1);  // the cycles card said 0
  EXPECT_EQ(HEARTD.NCYCLESH, 2);
  EXPECT_EQ(HEARTD.IPHASEH, 1);
  EXPECT_EQ(HEARTF.ILREGH, 1);
  EXPECT_EQ(CTLBND.NCNORM, 3);
  EXPECT_EQ(ELCTL.LID2, 363);
  EXPECT_EQ(SOLPTR.LFIBDIR, 495);
  EXPECT_EQ(HEARTD.LNORMH, 567);
  EXPECT_EQ(HEARTD.LM16A, 639);
  EXPECT_EQ(HEARTD.LM16B, 675);
  EXPECT_EQ(HEARTD.LM16C, 711);
  EXPECT_EQ(HEARTD.LM16D, 723);
  EXPECT_EQ(SOLPTR.LSOLV1, 735);
  EXPECT_EQ(A.ints(HEARTD.LM16D)[11], 1);
  EXPECT_EQ(A.reals(SOLPTR.LFIBDIR)[0], 1.0);
  EXPECT_EQ(A.reals(HEARTD.LNORMH)[2 * 12], 1.0);
}

}  // namespace
}  // namespace zirf::testing
