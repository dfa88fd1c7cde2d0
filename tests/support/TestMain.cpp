/*
 * Runs the window tests inside the real application object, set up with accessibility, window
 * conventions and program font. The platform is chosen first, because Qt reads it while
 * constructing the application; offscreen is the default.
 */
#include "Accessibility.h"
#include "Application.h"
#include "WindowConventions.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    tv::Application app(argc, argv);
    tv::InstallAccessibility(app);
    tv::InstallWindowConventions(app);
    tv::UseProgramFont(app);
    // Texts and dates are checked in one known locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
