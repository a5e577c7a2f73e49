// Golden check-only runs of the two example decks through the input driver:
// the listing (banner masked) and the graphics file byte for byte, status 0
// and the two check-only lines.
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
  EXPECT_EQ(run_input(example(deck)), kStopNormal);
  close_all_channels();

  const std::string listing = mask_banner(read_file("zirf.lst"));
  const std::string graphics = read_file("zirf.unv");
  const std::filesystem::path golden =
      std::filesystem::path(ZIRF_SOURCE_DIR) / "tests" / "input" / "golden";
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
                         [](const auto& param) { return std::string(param.param.deck); });

}  // namespace
}  // namespace zirf::testing
