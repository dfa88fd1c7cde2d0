#include "LargeBlocks.h"

#include <algorithm>

namespace tv {

namespace {

constexpr std::size_t kPage = 4096;

} // namespace

LargeBlockSettings LargeBlockSettingsFor(std::int64_t largestScreenPixels, std::size_t largestMapThreshold)
{
    // A whole screen's image (4 bytes a pixel) rounded up to pages, and one
    // page more for the block's header, so that a full-screen store is not
    // mapped.
    const auto pixels = static_cast<std::size_t>(std::max<std::int64_t>(largestScreenPixels, 0));
    const std::size_t cap = std::max(largestMapThreshold, kSmallestMapThreshold);
    const std::size_t screenImage = pixels > (cap / 4) ? cap : (pixels * 4 + kPage - 1) / kPage * kPage + kPage;
    const std::size_t threshold = std::clamp(screenImage, kSmallestMapThreshold, cap);
    return { threshold, threshold, threshold };
}

bool BackingStoresInHeap(std::string_view platformName)
{
    return platformName != "xcb" && !platformName.starts_with("wayland");
}

} // namespace tv
