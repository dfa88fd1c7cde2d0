/*
 * Tells callers when a named window has been painted and waits for the X server to catch up. One
 * event filter on the application sees the paint events and looks up the painted object's name
 * among the waiting callbacks. waitForPaint is built on the same callbacks and runs the event loop
 * itself.
 */
#include "WindowTiming.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>

#include <map>

namespace bench {

namespace {

class PaintFilter : public QObject {
public:
    std::map<QString, std::function<void()>> waiting;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const auto found = waiting.find(watched->objectName());
        if (found == waiting.end())
            return false;
        // Moved out and erased before it runs, so a callback can register for the same window
        // again and a second paint cannot start it twice.
        std::function<void()> then = std::move(found->second);
        waiting.erase(found);
        // After this paint and the flush that ends it.
        QTimer::singleShot(0, std::move(then));
        return false;
    }
};

} // namespace

PaintWatch::PaintWatch()
    : filter_(new PaintFilter)
{
    QCoreApplication::instance()->installEventFilter(filter_);
}

PaintWatch::~PaintWatch()
{
    delete filter_;
}

void PaintWatch::onNextPaint(const QString& window, std::function<void()> then)
{
    // A callback still waiting for the same window is replaced.
    static_cast<PaintFilter*>(filter_)->waiting[window] = std::move(then);
}

bool PaintWatch::waitForPaint(const QString& window, int timeoutMs)
{
    bool painted = false;
    onNextPaint(window, [&painted] { painted = true; });
    QElapsedTimer timer;
    timer.start();
    // Each wait lasts 10 ms at most, so the timeout is noticed even when no event arrives.
    while (!painted && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    if (!painted)
        static_cast<PaintFilter*>(filter_)->waiting.erase(window);
    return painted;
}

namespace {

void RoundTrip(xcb_connection_t* connection)
{
    // The reply's content is not used; the server answers a connection's requests in order, so its
    // arrival shows that the earlier ones have been handled.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace

void SettleOnServer()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    RoundTrip(x11->connection());
    QCoreApplication::processEvents();
    RoundTrip(x11->connection());
}

} // namespace bench
