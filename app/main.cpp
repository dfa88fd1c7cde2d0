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

#include <latch>
#include <thread>

#ifdef TALLYVANE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

// The fonts are made ready beside the rest of the start-up, in one thread:
// the font configuration is read while the main thread waits for the
// display's answers, and the list of installed fonts is built while the menu
// is made and shown, so that the menu's first paint finds both done. One
// thread, because a second reader of the configuration would not wait for
// the first: it would read all of it again.
class FontPreparation {
public:
    FontPreparation()
        : thread_([this] {
#ifdef TALLYVANE_HAVE_FONTCONFIG
            FcInit();
#endif
            configured_.count_down();
            applicationMade_.wait();
            if (listFonts_)
                QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"));
        })
    {
    }
    FontPreparation(const FontPreparation&) = delete;
    FontPreparation& operator=(const FontPreparation&) = delete;
    ~FontPreparation()
    {
        join();
    }

    // Once the application exists: the list of fonts may be built. Returns
    // when the configuration has been read, so that nothing in this thread
    // reads it a second time.
    void applicationMade()
    {
        finish(true);
        configured_.wait();
    }

    void join()
    {
        finish(false);
        if (thread_.joinable())
            thread_.join();
    }

private:
    void finish(bool listFonts)
    {
        if (released_)
            return;
        released_ = true;
        listFonts_ = listFonts;
        applicationMade_.count_down();
    }

    std::latch configured_ { 1 };
    std::latch applicationMade_ { 1 };
    bool released_ = false;
    bool listFonts_ = false;
    std::thread thread_;
};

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
    FontPreparation fonts;

    // The desktop's id for the program: its WM_CLASS, desktop entry and icon.
    QApplication::setApplicationName(QStringLiteral("org.tallyvane.Tallyvane"));
    QApplication::setApplicationVersion(QStringLiteral(TALLYVANE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tallyvane.Tallyvane"));
    tv::ReportMissingDisplay(true);
    tv::Application app(argc, argv);
    tv::ReportMissingDisplay(false);
    fonts.applicationMade();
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
    // Before the application takes its fonts down.
    fonts.join();
    return code;
}
