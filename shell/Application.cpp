#include "Application.h"

#include "Messages.h"

#include <exception>

namespace tv {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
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
