#include "LargeBlocks.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

constexpr std::size_t kLibraryMost = 32 * 1024 * 1024;

struct ScreenRow {
    const char* name;
    std::int64_t pixels;
    std::size_t threshold;
};

class LargeBlocksForScreens : public testing::TestWithParam<ScreenRow> { };

TEST_P(LargeBlocksForScreens, KeepOneScreenImageInTheHeap)
{
    const ScreenRow& row = GetParam();
    const LargeBlockSettings settings = LargeBlockSettingsFor(row.pixels, kLibraryMost);
    EXPECT_EQ(settings, (LargeBlockSettings { row.threshold, row.threshold, row.threshold }));
    // A window's store (4 bytes a pixel, no larger than the screen, plus the
    // block's 16-byte header) stays in the heap unless the library's limit
    // forbids it; the freed store is kept for the next window.
    if (row.pixels > 0 && row.pixels < static_cast<std::int64_t>(kLibraryMost / 4) - 16) {
        EXPECT_GT(settings.mapThreshold, static_cast<std::size_t>(row.pixels * 4 + 16));
        EXPECT_GE(settings.keptAtTop, static_cast<std::size_t>(row.pixels * 4));
    }
    EXPECT_EQ(settings.mapThreshold % 4096, 0U);
}

// Names say what each row shows; the byte counts are 4 a pixel, rounded up
// to pages, and one page more.
const ScreenRow kScreens[] = {
    { "NoScreenKeepsTheLibrarys128kB", 0, 128 * 1024 },
    { "ANegativeAreaCountsAsNone", -5, 128 * 1024 },
    { "AScreenUnder128kBOfImageKeeps128kB", 100 * 100, 128 * 1024 },
    { "FullHdItsImageAndAPage", 1920 * 1080, 8294400 + 4096 },
    { "Small1366x768RoundedUpToPages", 1366 * 768, 4198400 + 4096 },
    { "Small1366x768At200Percent", 2732LL * 1536, 16785408 + 4096 },
    { "UltraHdStillUnderTheLibrarysMost", 3840 * 2160, 33177600 + 4096 },
    { "FiveKMoreThanTheLibraryTakes", 5120 * 2880, kLibraryMost },
    { "AnAreaWhoseBytesWouldOverflow", 1LL << 62, kLibraryMost },
};
INSTANTIATE_TEST_SUITE_P(Screens, LargeBlocksForScreens, testing::ValuesIn(kScreens),
    [](const testing::TestParamInfo<ScreenRow>& info) { return std::string(info.param.name); });

TEST(LargeBlocks, ALibraryLimitBelowTheSmallestKeepsTheSmallest)
{
    EXPECT_EQ(LargeBlockSettingsFor(1920 * 1080, 64 * 1024).mapThreshold, kSmallestMapThreshold);
}

struct PlatformRow {
    const char* name;
    const char* platform;
    bool inHeap;
};

class BackingStorePlatforms : public testing::TestWithParam<PlatformRow> { };

TEST_P(BackingStorePlatforms, HeapOnlyWithoutADisplayServer)
{
    EXPECT_EQ(BackingStoresInHeap(GetParam().platform), GetParam().inHeap);
}

const PlatformRow kPlatforms[] = {
    { "X11SharesMemoryWithTheServer", "xcb", false },
    { "Wayland", "wayland", false },
    { "WaylandThroughEgl", "wayland-egl", false },
    { "Offscreen", "offscreen", true },
    { "Framebuffer", "linuxfb", true },
    { "RemoteThroughVnc", "vnc", true },
};
INSTANTIATE_TEST_SUITE_P(Platforms, BackingStorePlatforms, testing::ValuesIn(kPlatforms),
    [](const testing::TestParamInfo<PlatformRow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
