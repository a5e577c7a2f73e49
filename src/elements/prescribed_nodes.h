#pragma once
// Prescribed values for the loops that solve for values instead of
// increments: they write every prescribed value of the time into the node
// values at the start of a call, and move the prescribed values of an
// element's unknowns to the right-hand side.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zirf {

class PrescribedNodes {
 public:
  // Writes every prescribed value at TIME into the current level of GNODE by
  // the rule of PRESVAL (a time outside an entry's table takes the value of
  // its function's nearer end), and notes which DOF kinds of which nodes are
  // prescribed. One pass over the NUMZAD entries and one over the NP nodes.
  PrescribedNodes(double* GNODE, const int32_t* NZAD, const double* ZADVR, int NUMZAD,
                  const double* TABF, const int32_t* ITFMAX, int NTABFT, double TIME, int IUNIT,
                  int NP);

  // Notes which DOF kinds of which nodes are prescribed, for a loop whose
  // driver has already written the values of the time into GNODE.
  PrescribedNodes(const double* GNODE, const int32_t* NZAD, int NUMZAD, int NP);

  bool prescribed(int K, int node) const { return (kinds_[node - 1] >> K & 1u) != 0; }
  // The prescribed value of DOF kind K at the node (the last entry for it), 0
  // when the kind is not prescribed there.
  double value(int K, int node) const;

 private:
  const double* GNODE_;
  std::vector<uint16_t> kinds_;  // bit K set: kind K of the node is prescribed
};

}  // namespace zirf
