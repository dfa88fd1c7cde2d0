#include "Accessibility.h"
#include "Application.h"
#include "AppState.h"
#include "CommandLine.h"
#include "Display.h"
#include "Documents.h"
#include "MainMenu.h"
#include "Planners.h"
#include "SafeFile.h"
#include "WindowConventions.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QStringList>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <thread>

#ifdef TALLYVANE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

// Reading the font configuration is the larger part of the menu's first text,
// and nothing else needs it before then: it is read beside the connection to
// the display, which the main thread spends mostly waiting.
std::thread ReadFontConfiguration()
{
#ifdef TALLYVANE_HAVE_FONTCONFIG
    return std::thread([] { FcInit(); });
#else
    return {};
#endif
}

} // namespace

int main(int argc, char* argv[])
{
    // --help and --version answer before any display is opened.
    tv::CommandLine command;
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << tv::FileNameFromSystem(QByteArray(argv[i])); // a name keeps its bytes, UTF-8 or not
        QTextStream out(stdout);
        QTextStream err(stderr);
        command = tv::ReadCommandLine(arguments, out, err);
    }
    if (command.exitCode)
        return *command.exitCode;
    if (command.exportJob)
        return tv::RunExportCommand(*command.exportJob, argc, argv);
    if (!tv::DisplayAvailable(argc, argv)) {
        std::fprintf(stderr, "%s\n", tv::kNoDisplayMessage);
        return 1;
    }
    std::thread fontConfiguration = ReadFontConfiguration();

    // The desktop's id for the program: its WM_CLASS, desktop entry and icon.
    QApplication::setApplicationName(QStringLiteral("org.tallyvane.Tallyvane"));
    QApplication::setApplicationVersion(QStringLiteral(TALLYVANE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tallyvane.Tallyvane"));
    tv::ReportMissingDisplay(true);
    tv::Application app(argc, argv);
    tv::ReportMissingDisplay(false);
    // The list of installed fonts is built beside the menu's construction
    // (and the wait for the display's answers), not in its first paint.
    std::thread fontList([] { QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")); });
    QApplication::setWindowIcon(tv::ProgramIcon());
    tv::InstallAccessibility(app);
    tv::InstallWindowConventions(app);
    tv::UseProgramFont(app);

    tv::AppState state;
    tv::MainMenu menu(state, tv::AllPlanners(), QCoreApplication::applicationDirPath());
    menu.show();
    if (!command.file.isEmpty())
        QTimer::singleShot(0, &menu, [&menu, file = command.file] { tv::OpenDocument(menu, file); });
    const int code = app.exec();
    // Done long since; joined before the application takes its fonts down.
    if (fontConfiguration.joinable())
        fontConfiguration.join();
    fontList.join();
    return code;
}
