// Golden check-only runs of the two example decks through the input driver:
// the listing (banner masked) and the graphics file byte for byte, status 0
// and the two check-only lines.
#include <unistd.h>

#include "input/input_driver.h"
#include "input_fixture.h"

namespace zirf::testing {
namespace {

// The banner is the implementer's text; its layout fixes its line count.
constexpr int kBannerLines = 56;

std::string mask_banner(const std::string& listing) {
  size_t pos = 0;
  for (int i = 0; i < kBannerLines && pos != std::string::npos; ++i)
    pos = listing.find('\n', pos) + 1;
  return "<banner>\n" + listing.substr(pos);
}

struct Case {
  const char* deck;
};

class CheckRun : public InputDir, public ::testing::WithParamInterface<Case> {};

TEST_P(CheckRun, ListingAndGraphicsFileMatchTheGoldenFiles) {
  const std::string deck = GetParam().deck;
  const std::filesystem::path src = std::filesystem::path(ZIRF_SOURCE_DIR);
  write_file("zirf.dat", read_file(src / "examples" / deck / "zirf.dat"));
  answers("\n\n\n");
  int LMAX = 1, NPER = 0;
  int32_t NTABF[100] = {};
  double VREME[100] = {};
  const int status = stop_status([&] { INPDRV(static_cast<int>(A.size()), LMAX, NTABF, VREME, NPER); });
  close_all_channels();
  EXPECT_EQ(status, kStopNormal);

  const std::string listing = mask_banner(read_file("zirf.lst"));
  const std::string graphics = read_file("zirf.unv");
  const std::filesystem::path golden = src / "tests" / "input" / "golden";
  if (std::getenv("ZIRF_WRITE_GOLDEN")) {
    write_file(golden / (deck + ".lst"), listing);
    write_file(golden / (deck + ".unv"), graphics);
  }
  EXPECT_EQ(listing, read_file(golden / (deck + ".lst")));
  EXPECT_EQ(graphics, read_file(golden / (deck + ".unv")));
  EXPECT_NE(listing.find("\n           The control for input data is finished\n"
                         "           If you want CFD analysis you must input IREST=1\n\n\n"),
            std::string::npos);
  EXPECT_TRUE(listing.ends_with("IREST=1\n\n\n"));
}

INSTANTIATE_TEST_SUITE_P(Decks, CheckRun, ::testing::Values(Case{"check2d"}, Case{"check3d"}),
                         [](const auto& info) { return std::string(info.param.deck); });

}  // namespace
}  // namespace zirf::testing
