// The interface exchange files: "ZFLUID" written from the node-matching list,
// its averaged rewrite, the interface motion from a direct-access store the
// test writes, and the matching of interface points to nodes.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/node_rows.h"
#include "common/parameter_slots.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "listing_capture.h"
#include "solid/interface_files.h"
#include "support/array_records.h"

using namespace zirf;
namespace fs = std::filesystem;

namespace {

// Runs in a fresh folder of its own, for the fixed file names.
class InterfaceFiles : public solidtest::ListingTest {
 protected:
  void SetUp() override {
    ListingTest::SetUp();
    old_ = fs::current_path();
    std::string tmpl = (fs::temp_directory_path() / "zirf_ifc_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    fs::current_path(dir_);
    A.allocate(200'000);
  }
  void TearDown() override {
    close_chan(kMatchChan);
    close_chan(kZfluidChan);
    close_chan(77);
    fs::current_path(old_);
    fs::remove_all(dir_);
    ListingTest::TearDown();
  }
  std::string read(const std::string& name) {
    std::ifstream f(name);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // The node-matching file of the pairs, open for reading on channel 62.
  void matching_file(const std::vector<IfcPair>& pairs) {
    std::vector<double> items;
    for (const IfcPair& p : pairs)
      items.push_back(
          std::bit_cast<double>(uint64_t(uint32_t(p.I1)) | uint64_t(uint32_t(p.I2)) << 32));
    testsupport::write_bytes("ZIZIRI", testsupport::array_records(items));
    ASSERT_TRUE(open_input(kMatchChan, "ZIZIRI"));
    WRKFILE.NMATCH = static_cast<int>(pairs.size());
  }
  fs::path old_, dir_;
};

TEST_F(InterfaceFiles, ZfluidHoldsTheForcesOfTheListedNodes) {
  struct Case {
    int NETIP;
    std::vector<double> NDVEC;
    const char* file;
  };
  const Case cases[] = {
      {3,
       {1.0, 2.0, 3.0, 12.5, -0.75, 1.0e-7, 0.0, 0.0, 0.0},
       "    2\n    7  0.12500D+02 -0.75000D+00  0.10000D-06\n"
       "    9  0.10000D+01  0.20000D+01  0.30000D+01\n"},
      {2,
       {1.0, 2.0, 12.5, -0.75, 5.0, 6.0},
       "    2\n    7  0.12500D+02 -0.75000D+00  0.00000D+00\n"
       "    9  0.10000D+01  0.20000D+01  0.00000D+00\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.NETIP);
    matching_file({{7, 2}, {9, 1}});
    std::vector<double> ndvec = c.NDVEC;
    int LMAX = 1001;
    WRZFLUID(ndvec.data(), 3, c.NETIP, LMAX, 200'000, 56);
    EXPECT_EQ(LMAX, 1001 + 2 * 2);
    EXPECT_EQ(read("ZFLUID"), c.file);
    // Each call rewrites the file from its start.
    WRZFLUID(ndvec.data(), 3, c.NETIP, LMAX, 200'000, 56);
    EXPECT_EQ(read("ZFLUID"), c.file);
  }
}

// A direct-access store of records of kLrecl bytes, written item by item.
constexpr int kLrecl = 32;
struct Store {
  std::vector<unsigned char> bytes;
  int next_record() const { return static_cast<int>(bytes.size()) / kLrecl + 1; }
  template <class T>
  int block(const std::vector<T>& items) {  // returns its first record
    const int first = next_record();
    for (T v : items) {
      using U = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
      const U w = std::bit_cast<U>(v);
      for (size_t b = 0; b < sizeof(T); ++b)
        bytes.push_back(static_cast<unsigned char>(w >> (8 * b)));
    }
    bytes.resize((bytes.size() + kLrecl - 1) / kLrecl * kLrecl, 0);
    return first;
  }
};

TEST_F(InterfaceFiles, InterfaceMotionFromAStoredSolution) {
  // Four nodes; pairs move nodes 3 and 1 with the store's points 1 and 2;
  // point 2's table row has no x equation.
  const int NP = 4, M = 2, G = 5, P = 100;
  Store s;
  const int coords = s.block(std::vector<double>(3 * M, 9.9));
  s.block(
      std::vector<int32_t>{2, 0, 4, 5, 3, 1, 0, 0, 0, 0, 0, 0});  // T(j, k), column after column
  const int vs = s.block(std::vector<double>{10, 20, 30, 40, 50});
  const int ds52 = s.block(std::vector<double>{0.1, 0.2, 0.3, 0.4, 0.5});
  const int ds59 = s.block(std::vector<double>{1.1, 1.2, 1.3, 1.4, 1.5});
  const int ds87 = s.block(std::vector<double>{2.1, 2.2, 2.3, 2.4, 2.5});
  {
    std::ofstream f("STORE", std::ios::binary);
    f.write(reinterpret_cast<const char*>(s.bytes.data()),
            static_cast<std::streamsize>(s.bytes.size()));
  }
  struct Case {
    const char* name;
    int NSTAC, IBSW;
    double shift;  // of the displacement block read
  };
  for (const Case c :
       {Case{"steady", 1, 1, 0.0}, Case{"transient", 0, 1, 1.0}, Case{"other block", 1, 0, 2.0}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(open_input(77, "STORE"));
    WRKFILE = {};
    WRKFILE.IDIRU = 77;
    WRKFILE.LRECL = kLrecl;
    WRKFILE.IBLOCK = P;
    WRKFILE.NITEMS = G;
    WRKFILE.NPWRK = M;
    WRKFILE.IBSW = c.IBSW;
    A.word(1 * P) = coords;
    A.word(55 * P) = vs;
    A.word(52 * P) = ds52;
    A.word(59 * P) = ds59;
    A.word(87 * P) = ds87;
    matching_file({{30, 3}, {10, 1}});
    // The model arrays above the record words.
    const int LCORDW = 10001, LGNODE = 10101, LCCORD = 11001;
    std::vector<int32_t> IPAR(kIparSlots, 0);
    IPAR[LCORD - 1] = LCORDW;
    IPAR[NTOT - 1] = 200'000;
    IPAR[IIZLAZ - 1] = 56;
    double* CORD = A.reals(LCORDW);
    double* GNODE = A.reals(LGNODE);
    double* CCORD = A.reals(LCCORD);
    for (int w = 0; w < 3 * NP; ++w) CORD[w] = CCORD[w] = 100.0 + w;
    for (int w = 0; w < 22 * NP; ++w) GNODE[w] = -1.0;
    int LMAX = 20001;
    IFCMOTION(IPAR.data(), LMAX, GNODE, 3, c.NSTAC, 0.1, CCORD, NP);
    EXPECT_GT(LMAX, 20001);
    const double ds[5] = {0.1 + c.shift, 0.2 + c.shift, 0.3 + c.shift, 0.4 + c.shift,
                          0.5 + c.shift};
    // Node 3 by row 1 (equations 2, 4, 3), node 1 by row 2 (0, 5, 1).
    EXPECT_DOUBLE_EQ(XYZ(CCORD, 1, 3), XYZ(CORD, 1, 3) + ds[1]);
    EXPECT_DOUBLE_EQ(XYZ(CCORD, 2, 3), XYZ(CORD, 2, 3) + ds[3]);
    EXPECT_DOUBLE_EQ(XYZ(CCORD, 3, 3), XYZ(CORD, 3, 3) + ds[2]);
    EXPECT_DOUBLE_EQ(XYZ(CCORD, 1, 1), XYZ(CORD, 1, 1));
    EXPECT_DOUBLE_EQ(XYZ(CCORD, 2, 1), XYZ(CORD, 2, 1) + ds[4]);
    EXPECT_DOUBLE_EQ(XYZ(CCORD, 3, 1), XYZ(CORD, 3, 1) + ds[0]);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(XYZ(CCORD, k, 2), XYZ(CORD, k, 2));  // not listed
      EXPECT_EQ(PREVVAL(GNODE, k, 3), -1.0);
    }
    if (c.NSTAC == 0) {
      EXPECT_EQ(CURVAL(GNODE, 1, 3), 20.0);
      EXPECT_EQ(CURVAL(GNODE, 2, 3), 40.0);
      EXPECT_EQ(CURVAL(GNODE, 3, 3), 30.0);
      EXPECT_EQ(CURVAL(GNODE, 1, 1), 0.0);
      EXPECT_EQ(CURVAL(GNODE, 3, 1), 10.0);
    } else {
      for (int k = 1; k <= 3; ++k) EXPECT_EQ(CURVAL(GNODE, k, 3), -1.0);
    }
    close_chan(77);
  }
}

}  // namespace
