#pragma once
// The arrays and list values of a three-dimensional model built by hand for
// the element loops, as the input phase and the step driver hand them over:
// node values, coordinates, element rows, equation numbers, the skyline
// system and the list of LOOPARGS3D. A family's fixture lays out the mesh and
// numbers the equations; where the arrays live is its own choice (reals and
// ints below).
#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

#include "common/loop_args.h"
#include "common/node_rows.h"
#include "elements/fluid_material.h"
#include "support/skyline_system.h"

namespace zirf::testsupport {

class Model3D {
 public:
  int NDIM;  // nodes per element
  int NP = 0, NET = 0, NEQ = 0, NWK = 0;
  int NDES = 45;
  int MAXSIL = 0, NTABFT = 0;
  double RPARW[11] = {};  // GUSM, CC, AKT, ..., AMI in slot 5 (as RPAR)
  double& GUSM = RPARW[0];
  double& CC = RPARW[1];
  double& AKT = RPARW[2];
  double& AMI = RPARW[4];

  double *GNODE = nullptr, *CCORD = nullptr, *VMESH = nullptr, *VNOD3 = nullptr, *SKE = nullptr,
         *PRESEL = nullptr, *TABF = nullptr;
  double* NDVEC = nullptr;  // nodal forces, only where the fixture asks for them
  double *SKYA = nullptr, *SKYL = nullptr, *RHSX = nullptr;
  int32_t *ID = nullptr, *NEL = nullptr, *INDEL = nullptr, *NGPSIL = nullptr, *ITFMAX = nullptr;
  int32_t *MAXA = nullptr, *MHT = nullptr;

  // List values a test may change.
  int indami = 0, iupw = 1, iale = 0;
  double beta = 0.0, tetao = 0.0, fb2 = 0.0, fb3 = 0.0;

  explicit Model3D(int ndim) : NDIM(ndim) {}
  // The list refers to RPARW: a copy would hand out the original's.
  Model3D(const Model3D&) = delete;
  Model3D& operator=(const Model3D&) = delete;
  virtual ~Model3D() = default;

  double x(int n, int c) const { return XYZ(CCORD, c, n); }
  int32_t* row(int e) { return NEL + static_cast<int64_t>(e - 1) * (NDIM + 1); }

  LOOPARGS3D args(double PENALT, int NSTAC = 1, double TIME = 1.0, double DT = 1.0) {
    return LOOPARGS3D{{.NGAUSS = 2,
                       .GUSM = GUSM,
                       .CC = CC,
                       .AKT = AKT,
                       .IIZLAZ = 56,
                       .AMI = AMI,
                       .INDAMI = indami,
                       .BETA = beta,
                       .TETAO = tetao,
                       .FB2 = fb2,
                       .FB3 = fb3,
                       .NUMZAD = 0,
                       .NP = NP,
                       .NDIM = NDIM,
                       .MAXSIL = MAXSIL,
                       .NEQ = NEQ,
                       .NWK = NWK,
                       .NET = NET,
                       .NDES = NDES,
                       .IDPRIT = 1,
                       .IFORM = 0,
                       .NPER = 1,
                       .NTABFT = NTABFT,
                       .PENALT = PENALT,
                       .NSTAC = NSTAC,
                       .TIME = TIME,
                       .DT = DT,
                       .IASSEM = iupw},
                      {.GNODE = GNODE,
                       .SKYA = SKYA,
                       .SKYL = SKYL,
                       .RHSX = RHSX,
                       .NEL = NEL,
                       .ID = ID,
                       .NGPSIL = NGPSIL,
                       .MAXA = MAXA,
                       .SKE = SKE,
                       .NDVEC = NDVEC,
                       .ITFMAX = ITFMAX,
                       .TABF = TABF,
                       .VNOD3 = VNOD3},
                      {.CCORD = CCORD,
                       .PRESEL = PRESEL,
                       .INDEL = INDEL,
                       .ZADVR = nullptr,
                       .NZAD = nullptr,
                       .VMESH = VMESH,
                       .NETIP = 3,
                       .IALE = iale}};
  }

  // Keeps the material words a loop hands back, as the step driver writes them
  // into RPAR.
  void keep(const FluidMaterial& m) {
    GUSM = m.GUSM;
    CC = m.CC;
    AKT = m.AKT;
    AMI = m.AMI;
  }

  // Adds the solved increments in RHSX to the current values.
  void update() { add_increments(GNODE, ID, NP, RHSX); }

 protected:
  // Storage of N reals or ints that lives as long as the model.
  virtual double* reals(int n) = 0;
  virtual int32_t* ints(int n) = 0;

  // The arrays of NP nodes and NET elements; nodal forces only when asked.
  void allocate_arrays(bool nodal_forces) {
    GNODE = reals(22 * NP);
    CCORD = reals(3 * NP);
    VMESH = reals(3 * NP);
    VNOD3 = reals(3 * NP);
    SKE = reals(NDES * NDES);
    PRESEL = reals(NET);
    TABF = reals(2 * std::max(1, NTABFT) * 4);
    ID = ints(11 * NP);
    NEL = ints((NDIM + 1) * NET);
    INDEL = ints(NP);
    NGPSIL = ints(8 * std::max(1, MAXSIL));
    ITFMAX = ints(std::max(1, NTABFT));
    if (nodal_forces) NDVEC = reals(3 * NP);
  }

  // The skyline system of the NEQ equations numbered in ID (DOF kinds
  // 1..KINDS read), symmetric or not.
  void size_system(int KINDS, bool symmetric) {
    MAXA = ints(NEQ + 1);
    MHT = ints(NEQ + 1);
    size_skyline(MAXA, MHT, ID, NP, NEL, NET, NDIM, NEQ, NWK, KINDS, symmetric);
    SKYA = reals(std::max(1, NWK));
    SKYL = reals(std::max(1, NWK));
    RHSX = reals(std::max(1, NEQ));
  }
};

// A model that owns its arrays.
class OwnedModel3D : public Model3D {
 public:
  using Model3D::Model3D;

 protected:
  double* reals(int n) override {
    return real_store_.emplace_back(static_cast<size_t>(n), 0.0).data();
  }
  int32_t* ints(int n) override {
    return int_store_.emplace_back(static_cast<size_t>(n), 0).data();
  }

 private:
  std::deque<std::vector<double>> real_store_;
  std::deque<std::vector<int32_t>> int_store_;
};

}  // namespace zirf::testsupport
