#include "input/interface_search.h"

#include <span>
#include <vector>

#include "common/array_utils.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/work_array.h"
#include "input/node_cards.h"

namespace zirf {

void IFCLIST(const int32_t* NEL, int NP, int NET, int NDIM, int32_t* S, int32_t* FLAGS,
             int32_t* LIST, int& NCONN, int IIZLAZ) {
  ICLEAR(S, 3 * NP);
  ICLEAR(FLAGS, NP);
  NCONN = 0;
  const int64_t NROW = NDIM + 1;
  auto row = [&](int e) { return NEL + NROW * (e - 1); };
  auto S_ = [&](int i, int n) -> int32_t& { return S[3 * int64_t{n - 1} + (i - 1)]; };

  // Every node of a non-fluid element is flagged once some fluid element has
  // a node; an interface node is a fluid element's node among them. This is
  // the result of comparing every fluid node with every non-fluid node, in
  // time linear in the size of the mesh.
  bool fluid_node = false;
  for (int e = 1; e <= NET && !fluid_node; ++e)
    if (row(e)[NDIM] == 1)
      for (int k = 0; k < NDIM; ++k)
        if (row(e)[k] != 0) fluid_node = true;
  if (fluid_node)
    for (int f = 1; f <= NET; ++f)
      if (row(f)[NDIM] != 1)
        for (int j = 0; j < NDIM; ++j) {
          const int m = row(f)[j];
          if (m == 0) continue;
          FLAGS[m - 1] = 1;
          S_(3, m) = 1;
        }
  for (int e = 1; e <= NET; ++e) {
    if (row(e)[NDIM] != 1) continue;
    for (int k = 0; k < NDIM; ++k) {
      const int n = row(e)[k];
      if (n == 0 || S_(3, n) != 1 || S_(2, n) == 1) continue;
      ++NCONN;
      S_(2, n) = 1;
      S_(1, NCONN) = n;
    }
  }
  for (int k = 1; k <= NCONN; ++k) LIST[k - 1] = S_(1, k);

  fwrite(
      IIZLAZ,
      R"f((/" CONNECTIVITY NODES AT FLUID-SOLID INTERFACE"/" NUMBER OF CONNECTIVITY NODES =",I10/15X," N O D E S"))f",
      {NCONN});
  std::vector<FArg> nodes(LIST, LIST + NCONN);
  fwrite(IIZLAZ, "(12I10)", std::span<const FArg>(nodes));
}

void IFCSRCH(int& LMAX, int NTOT, int NP, int NET, int NDIM, const int32_t* NEL, int32_t* ID2,
             const int32_t* ID, int IIZLAZ) {
  const int top = LMAX;
  int LLIST = 0, LS = 0, LSPARE = 0;
  RESERV(LLIST, LMAX, NP, 1, NTOT, IIZLAZ);
  RESERV(LS, LMAX, 3 * int64_t{NP}, 1, NTOT, IIZLAZ);
  RESERV(LSPARE, LMAX, 3 * int64_t{NP}, 1, NTOT, IIZLAZ);
  int NCONN = 0;
  IFCLIST(NEL, NP, NET, NDIM, A.ints(LS), A.ints(SOLPTR.LNODFLG), A.ints(LLIST), NCONN, IIZLAZ);
  SOLPTR.NCONN = NCONN;
  // The space given back is reserved again for arrays that rely on starting
  // at zero (time-function counts, skyline heights): leave it as found.
  ICLEAR(A.ints(LS), 3 * NP);
  ICLEAR(A.ints(LLIST) + NCONN, NP - NCONN);

  LMAX = top;
  RESERV(SOLPTR.LIFCNOD, LMAX, NCONN, 1, NTOT, IIZLAZ);
  RESERV(SOLPTR.LIFCVEC, LMAX, 3 * int64_t{NCONN}, 2, NTOT, IIZLAZ);
  CLEAR(A.reals(SOLPTR.LIFCVEC), 3 * NCONN);

  int32_t* soleq = A.ints(SOLPTR.LSOLEQ);
  for (int i = 1; i <= NP; ++i) {
    for (int c = 1; c <= 3; ++c) soleq[3 * int64_t{i - 1} + (c - 1)] = id_word(ID2, 5 + c, i);
    id_word(ID2, 11, i) = 1;
  }
  int NEQS = 0;
  for (int64_t w = 0; w < 3 * int64_t{NP}; ++w) soleq[w] = soleq[w] == 0 ? ++NEQS : 0;
  SOLPTR.NEQS = NEQS;
  RESERV(SOLPTR.LSOLRHS, LMAX, NEQS, 2, NTOT, IIZLAZ);
  CLEAR(A.reals(SOLPTR.LSOLRHS), NEQS);

  fwrite(
      IIZLAZ,
      R"f((/" GENERATED EQUATION NUMBERS FOR FLUID AND SOLID"/5X," NODE",8X,"EQUATION NUMBERS FOR FLUID",14X,"EQUATION NUMBERS FOR SOLID"))f");
  for (int i = 1; i <= NP; ++i) {
    const int32_t* s = soleq + 3 * int64_t{i - 1};
    fwrite(IIZLAZ, "(I10,2X,3I10,10X,3I10)",
           {i, id_word(ID, 1, i), id_word(ID, 2, i), id_word(ID, 3, i), s[0], s[1], s[2]});
  }
}

}  // namespace zirf
