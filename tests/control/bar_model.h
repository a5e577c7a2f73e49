#pragma once
// A small model laid out in the work array as the input phase leaves it: the
// head (AHEAD, IHEAD, IPAR, RPAR) and the model arrays of a bar of nodes along
// X, one element row (NETIP 3, four node words) per pair of neighbours. Each
// node has the velocity X (DOF kind 1) free unless listed as fixed; kinds 2 to
// 11 are fixed unless a test frees them. Tests run it step by step through
// STEPSET (step) in a scratch folder of their own, with the listing and the console
// captured.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/node_rows.h"
#include "common/parameter_slots.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "control/loop_dispatch.h"
#include "control/step_setup.h"
#include "solvers/skyline_heights.h"

namespace zirf::testing {

constexpr int kListing = 56;
constexpr int kWords = 2000000;

struct BarSpec {
  std::vector<double> x;                    // node coordinates along X
  std::vector<int> fixed = {};              // nodes whose velocity X is fixed
  std::vector<int> free_temp = {};          // nodes with a free temperature (kind 5)
  std::vector<int> free_p = {};             // nodes with a free pressure (kind 4)
  std::vector<std::vector<int>> nzad = {};  // node, kind, function
  std::vector<double> zadvr = {};
  std::vector<std::vector<double>> functions = {};  // t0, f0, t1, f1, ... per function
  std::vector<double> vreme = {1.0};                // time step of each period
  std::vector<int> ntabf = {1};                     // steps of each period
  int maxit = 15;
  double epstr = 1.0E-6;
  int ndim = 4;
};

// Scratch folder, listing and console of one test.
struct RunFolder {
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::path dir;
  std::ostringstream listing, console_out, monitor;
  RunFolder() {
    dir = std::filesystem::temp_directory_path() /
          ("zirf_control_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    attach_output(kListing, listing);
    attach_output(98, monitor);
    set_console(&console_out);
  }
  ~RunFolder() {
    close_all_channels();
    set_console(nullptr);
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
};

// The status with which the call ends the run; -1 when it returns.
template <class F>
int stop_status(F&& f) {
  try {
    f();
  } catch (const RunStop& stop) {
    return stop.status;
  }
  return -1;
}

inline int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

struct BarModel {
  BarSpec spec;
  int np = 0, net = 0, neq = 0, nwk = 0;  // nodes, elements, equations, skyline terms
  int LMAX = 0;
  int32_t* IPAR = nullptr;
  double* RPAR = nullptr;

  // The switches of the records (METOD, ISPARS, ISYMSK, ...) must be set
  // before the model is built: the skyline addressing depends on them.
  explicit BarModel(BarSpec given) : spec(std::move(given)) {
    A.allocate(kWords);
    np = static_cast<int>(spec.x.size());
    net = np - 1;
    int top = 1, L = 0;
    RESERV(L, top, 0, 1, kWords, kListing);
    top += 4;
    int LIHEAD, LIPAR, LRPAR;
    RESERV(LIHEAD, top, 80, 1, kWords, kListing);
    RESERV(LIPAR, top, 46, 1, kWords, kListing);
    RESERV(LRPAR, top, 11, 2, kWords, kListing);
    A.word(1) = 46;
    A.word(2) = 11;
    A.word(3) = LIPAR;
    A.word(4) = LRPAR;
    HEADTOI(A.ints(LIHEAD), "BAR MODEL OF THE STEP TESTS");
    IPAR = A.ints(LIPAR);
    RPAR = A.reals(LRPAR);
    auto slot = [&](int s) -> int32_t& { return IPAR[s - 1]; };
    auto rint = [&](int s, int n) {
      int p;
      RESERV(p, top, n, 1, kWords, kListing);
      slot(s) = p;
      return A.ints(p);
    };
    auto rreal = [&](int s, int n) {
      int p;
      RESERV(p, top, n, 2, kWords, kListing);
      slot(s) = p;
      return A.reals(p);
    };
    const int NPER_ = static_cast<int>(spec.vreme.size());
    double* vreme = rreal(LVREME, NPER_);
    int32_t* ntabf = rint(LNTABF, NPER_);
    for (int i = 0; i < NPER_; ++i) {
      vreme[i] = spec.vreme[i];
      ntabf[i] = spec.ntabf[i];
    }
    int32_t* id = rint(LID, 11 * np);
    double* cord = rreal(LCORD, 3 * np);
    int lid2;
    RESERV(lid2, top, 11 * np, 1, kWords, kListing);
    ELCTL.LID2 = lid2;
    int32_t* id2 = A.ints(lid2);
    for (int i = 1; i <= np; ++i) {
      XYZ(cord, 1, i) = spec.x[i - 1];
      for (int k = 1; k <= 11; ++k) IDROW(id, k, i) = k == 1 ? 0 : 1;
    }
    for (int n : spec.fixed) IDROW(id, 1, n) = 1;
    for (int n : spec.free_temp) IDROW(id, 5, n) = 0;
    for (int n : spec.free_p) IDROW(id, 4, n) = 0;
    for (int i = 1; i <= np; ++i)
      for (int k = 1; k <= 11; ++k) IDROW(id2, k, i) = IDROW(id, k, i);
    // Equations node by node; the six kinds the skyline sizing reads hold
    // equation numbers or 0.
    for (int i = 1; i <= np; ++i)
      for (int k = 1; k <= 6; ++k) IDROW(id, k, i) = IDROW(id, k, i) == 0 ? ++neq : 0;

    const int NDIM_ = spec.ndim;
    int32_t* nel = rint(LNEL, net * (NDIM_ + 1));
    for (int e = 1; e <= net; ++e) {
      int32_t* row = nel + (e - 1) * (NDIM_ + 1);
      row[0] = e;
      row[1] = e + 1;
      row[NDIM_] = 1;
    }
    const int NUMZAD_ = static_cast<int>(spec.nzad.size());
    int32_t* nzad = rint(LNZAD, 3 * NUMZAD_);
    double* zadvr = rreal(LZADVR, NUMZAD_);
    for (int n = 0; n < NUMZAD_; ++n) {
      for (int j = 0; j < 3; ++j) nzad[3 * n + j] = spec.nzad[n][j];
      zadvr[n] = spec.zadvr[n];
    }
    const int NTABFT_ = static_cast<int>(spec.functions.size());
    int maxtft = 0;
    for (const auto& f : spec.functions) maxtft = std::max(maxtft, static_cast<int>(f.size() / 2));
    double* tabf = rreal(LTABF, 2 * NTABFT_ * maxtft);
    int32_t* itfmax = rint(LITFMA, NTABFT_);
    for (int k = 1; k <= NTABFT_; ++k) {
      const auto& f = spec.functions[k - 1];
      itfmax[k - 1] = static_cast<int>(f.size() / 2);
      for (int j = 1; j <= itfmax[k - 1]; ++j) {
        tabf[2 * (k - 1) + 2 * NTABFT_ * (j - 1)] = f[2 * (j - 1)];
        tabf[2 * (k - 1) + 2 * NTABFT_ * (j - 1) + 1] = f[2 * (j - 1) + 1];
      }
    }
    rint(LNGPSI, 0);
    int32_t* maxa = rint(LMAXA, neq + 1);
    int32_t* mht = rint(LMHT, neq + 1);
    if (SOLVCTL.ISYMSK == 1) {
      std::vector<int32_t> rows(6 * np);
      for (int i = 1; i <= np; ++i)
        for (int k = 1; k <= 6; ++k) rows[6 * (i - 1) + k - 1] = IDROW(id, k, i);
      SKYHGT(maxa, mht, rows.data(), nel, net, NDIM_, neq, nwk, 6);
    } else {
      MAXATE(maxa, mht, id, nel, net, NDIM_, neq, nwk, 6, NDIM_ + 1, kListing);
    }
    slot(LIDSPL) = top;
    rreal(LTT1, neq);
    rreal(LTT10, neq);
    double* ccord = rreal(LCCORD, 3 * np);
    JEDNA1(ccord, cord, 3 * np);
    rint(LINDEL, np);
    rreal(LNDVEC, 3 * np);
    rreal(LGNODE, 22 * np);

    slot(LMAX) = top;
    slot(NTOT) = kWords;
    slot(MAXIT) = spec.maxit;
    slot(NETIP) = 3;
    slot(IULAZ) = 57;
    slot(IIZLAZ) = kListing;
    slot(NUMZAD) = NUMZAD_;
    slot(NPT) = np;
    slot(NDIM) = NDIM_;
    slot(NEQF) = neq;
    slot(NWKF) = nwk;
    slot(NET) = net;
    slot(NPER) = NPER_;
    slot(NTABFT) = NTABFT_;
    slot(NDES) = 45;
    slot(IDPRIT) = 2;
    slot(NSTAC) = 1;
    RPAR[EPSTR - 1] = spec.epstr;
    LMAX = top % 2 == 0 ? top + 1 : top;
  }
  ~BarModel() {
    clear_registered_loops();
    A.release();
  }

  // Runs step KOR of period IPER, ending at TIME, as the period loop does.
  double step(double TIME, int KOR, int IPER = 1) const {
    return STEPSET(1, IPER, LMAX, TIME, spec.vreme[IPER - 1], KOR);
  }
  double* gnode() const { return A.reals(IPAR[LGNODE - 1]); }
  int32_t* id() const { return A.ints(IPAR[LID - 1]); }
  double* ccord() const { return A.reals(IPAR[LCCORD - 1]); }
  double value(int kind, int node) const { return CURVAL(gnode(), kind, node); }
};

// Records as the input phase leaves them for a coupled run of this model.
inline void coupled_records() {
  reset_records();
  clear_registered_loops();
  ILANG = 1;
  CTLGEN.METOD = 1;
  ELCTL.INDFL = 1;
  CTLOUT.NPRINT = 1000;
}

}  // namespace zirf::testing
