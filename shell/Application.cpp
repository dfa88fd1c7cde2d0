#include "Application.h"

#include "LargeBlocks.h"
#include "Messages.h"

#include <QScreen>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tv {

namespace {

// Left to itself the C library raises its threshold for mapping blocks to
// the size of the last mapped block freed, and its heap then keeps whatever
// the next ones leave at its top: after a visit to a planner the resident set
// held a backing store more (2.6 MB for the budget at 100 %, 7.9 MB at
// 200 %, offscreen). Fixed at the library's 128 kB, a window whose store is
// in the heap mapped it afresh at every opening and took a page fault for
// each 4 kB of it (about 2,000 for a 958x538 window at 200 %: the opening
// took 1.3 to 1.7 times as long). Where stores are in the heap, it keeps one
// screen's image for the next window and no more (LargeBlocks.h); on X11 and
// Wayland the 128 kB stays, so that the heap gives back what it frees.
//
// Blocks freed below the heap's top (a store below a block that outlives
// it) stay with the program until a trim: once no window has closed for
// kQuietBeforeTrim, everything freed is given back but one screen's image at
// the top, so that what a user keeps after a long job is bounded. 3 s: going
// from one planner to the next through the menu takes less, and the window
// opened after a trim maps its store afresh (a few milliseconds, once).
#ifdef __GLIBC__
std::size_t keptAfterTrim = kSmallestMapThreshold;
#endif
constexpr auto kQuietBeforeTrim = std::chrono::seconds(3);

void FollowScreens()
{
#ifdef __GLIBC__
    // In device pixels; none where the stores are not in the heap.
    std::int64_t largest = 0;
    if (BackingStoresInHeap(QGuiApplication::platformName().toStdString())) {
        for (const QScreen* screen : QGuiApplication::screens()) {
            const qreal ratio = screen->devicePixelRatio();
            const QSize size = screen->geometry().size();
            largest = std::max(largest, std::int64_t(qCeil(size.width() * ratio)) * qCeil(size.height() * ratio));
        }
    }
    // The most the library takes: half its largest heap.
    const LargeBlockSettings settings = LargeBlockSettingsFor(largest, 4 * 1024 * 1024 * sizeof(long));
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(settings.mapThreshold));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(settings.trimThreshold));
    mallopt(M_TOP_PAD, static_cast<int>(settings.keptAtTop));
    keptAfterTrim = settings.keptAtTop;
#endif
}

void TrimHeap()
{
#ifdef __GLIBC__
    malloc_trim(keptAfterTrim);
#endif
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    const auto follow = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, &FollowScreens);
        FollowScreens();
    };
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    connect(this, &QGuiApplication::screenAdded, this, follow);
    // Queued: the screen is still listed while it is being removed.
    connect(this, &QGuiApplication::screenRemoved, this, &FollowScreens, Qt::QueuedConnection);
    heapTrim_.setSingleShot(true);
    heapTrim_.setInterval(kQuietBeforeTrim);
    connect(&heapTrim_, &QTimer::timeout, this, &TrimHeap);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::Hide && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow())
        heapTrim_.start();
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The pointer may still show the hourglass of the handler that failed.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        // A fault while the message itself is up is not reported twice.
        if (!reporting_) {
            reporting_ = true;
            ShowMessage(nullptr, QStringLiteral("Wrong entry, try again"), QStringLiteral("Help"));
            reporting_ = false;
        }
        return true;
    }
}

} // namespace tv
