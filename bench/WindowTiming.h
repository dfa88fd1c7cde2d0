#pragma once

#include <QString>

#include <chrono>
#include <functional>

class QObject;

namespace bench {

using Clock = std::chrono::steady_clock;

inline double MillisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Notes when a window (found by objectName) has been painted: `then` runs
// once the paint, and the flush to the screen that follows it, are done.
// Watches every paint of the application until it is destroyed.
class PaintWatch {
public:
    PaintWatch();
    ~PaintWatch();
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    // The next paint of `window` runs `then` (once).
    void onNextPaint(const QString& window, std::function<void()> then);
    // Runs the event loop until the next paint of `window` is done; false
    // after `timeoutMs` without one.
    bool waitForPaint(const QString& window, int timeoutMs = 5000);

private:
    QObject* filter_;
};

// What the display server still does for what the application has sent: on
// an X server, a round trip so the events it has made for it (the expose of
// the area a closed popup covered) are in, those handled (a flush of the
// backing store, or a repaint), and a round trip so the server has drawn
// everything. Nothing on platforms without a server.
void SettleOnServer();

} // namespace bench
