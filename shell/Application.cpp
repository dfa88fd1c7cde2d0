#include "Application.h"

#include "Messages.h"

#include <exception>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tv {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
#ifdef __GLIBC__
    // A window's backing store is one large block, freed when the window
    // closes. Once such a block has been freed the C library raises its
    // threshold and keeps the next ones in its heap, which it seldom gives
    // back: every planner visit then left the resident set higher. A fixed
    // threshold returns them to the system.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

bool Application::notify(QObject* receiver, QEvent* event)
{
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
