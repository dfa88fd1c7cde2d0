#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tv {

// How the C library treats large blocks, from the screens the program
// shows on. The largest block a window makes again and again is its
// backing store: four bytes a device pixel, at most the size of its screen.
// Blocks up to that size come from the heap, and the heap keeps one such
// block's worth freed at its top, so that a window opened after another
// reuses the pages of the store the last one freed instead of mapping a new
// one and taking a page fault for every 4 kB of it. Anything larger (a
// printout's buffers) is mapped on its own and given back when it is freed,
// and the heap's top gives back whatever is freed beyond one screen's image.
struct LargeBlockSettings {
    // Blocks of at least this many bytes are mapped on their own.
    std::size_t mapThreshold = 0;
    // Once the free top of the heap reaches this, it is given back...
    std::size_t trimThreshold = 0;
    // ...down to this.
    std::size_t keptAtTop = 0;

    bool operator==(const LargeBlockSettings&) const = default;
};

// The C library's own threshold, kept for screens smaller than it.
inline constexpr std::size_t kSmallestMapThreshold = 128 * 1024;

// For the screens' largest area in device pixels; `largestMapThreshold` is
// the most the C library accepts.
LargeBlockSettings LargeBlockSettingsFor(std::int64_t largestScreenPixels, std::size_t largestMapThreshold);

// Whether the windowing platform keeps a window's backing store in the
// program's heap (offscreen, on a framebuffer). On X11 and Wayland it is
// memory shared with the display server, and the heap's blocks stay small.
bool BackingStoresInHeap(std::string_view platformName);

} // namespace tv
