/*
 * Turns the program's arguments into one request and carries out the kind that needs no window.
 * ReadCommandLine tests the cases in a fixed order (a parse error, help, version, export, then a
 * file to open), and the first that applies fills its part of the result and returns. Nothing here
 * ends the process, so the caller looks at `exitCode` first, then at `exportJob`, then at `file`.
 * RunExportCommand takes such a job, makes the application object it needs, loads the settings and
 * hands both job and settings to RunExport.
 */
#include "CommandLine.h"

#include "Documents.h"

#include "Messages.h"
#include "SettingsStore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

namespace tv {

CommandLine ReadCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    CommandLine result;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tallyvane: plan a budget, a mortgage and your savings."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // The window system's own options are taken here and left to it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Each of these is declared with a value so that the parser takes the next argument along with
    // it: in `-platform offscreen a.bgt` only a.bgt is left as a file. Undeclared, the option
    // would be a parse error.
    for (const char* name : { "platform", "display", "style", "stylesheet", "qwindowgeometry", "qwindowtitle",
             "qwindowicon", "name", "session", "platformtheme" }) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // These are plain switches. Declared with a value, `-reverse a.bgt` would swallow the file
    // name.
    for (const char* name : { "reverse", "widgetcount", "nograb", "dograb", "sync" }) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    const QCommandLineOption exportOption(QStringLiteral("export"),
        QStringLiteral("Write INPUT (a .bgt, .mtg or .svp file) as OUTPUT without a window: its table as CSV when "
                       "OUTPUT ends in .csv, its printed report as PDF when it ends in .pdf."));
    parser.addOption(exportOption);
    const QCommandLineOption fontOption(QStringLiteral("font"),
        QStringLiteral("With --export to PDF: print in Courier New (courier) or the standard font (standard) "
                       "instead of the font the settings choose."),
        QStringLiteral("courier|standard"));
    parser.addOption(fontOption);
    const QCommandLineOption headerOption(QStringLiteral("header"),
        QStringLiteral("With --export to PDF: the report's header line (empty unless given)."), QStringLiteral("text"));
    parser.addOption(headerOption);
    parser.addPositionalArgument(QStringLiteral("file"),
        QStringLiteral("A budget, mortgage plan or savings plan (%1) to open in its planner.").arg(DocumentPatterns()),
        QStringLiteral("[file] | --export INPUT OUTPUT"));
    // parse() only reports a mistake, whereas process() would need an application object and would
    // end the program itself.
    if (!parser.parse(arguments)) {
        err << "tallyvane: " << parser.errorText() << "\nTry 'tallyvane --help'.\n";
        result.exitCode = 2;
        return result;
    }
    // addHelpOption() also registers --help-all, but the option it returns does not cover it, so
    // that one is asked for by name.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // The parser runs before the application exists and cannot name the
        // program; it is named as the user calls it.
        QString text = parser.helpText();
        const qsizetype afterName = text.indexOf(QStringLiteral(" [options]"));
        // 7 is the length of "Usage: ". With "Usage: abc [options]" `afterName` is 10, so the 3
        // characters from position 7 are replaced. Text of another shape stays as it is.
        if (text.startsWith(QStringLiteral("Usage: ")) && afterName > 0)
            text.replace(7, afterName - 7, QStringLiteral("tallyvane"));
        out << text;
        result.exitCode = 0;
        return result;
    }
    if (parser.isSet(version)) {
        out << "tallyvane " << TALLYVANE_VERSION << '\n';
        result.exitCode = 0;
        return result;
    }
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(exportOption)) {
        if (files.size() != 2) {
            err << "tallyvane: --export takes an input and an output file\nTry 'tallyvane --help'.\n";
            result.exitCode = 2;
            return result;
        }
        // Without --font the choice stays nullopt, and RunExport then keeps the one from the
        // settings. The file suffixes are not checked here: RunExport refuses unknown ones with
        // exit code 2.
        ExportJob job { files[0], files[1], std::nullopt, parser.value(headerOption).toStdString() };
        if (parser.isSet(fontOption)) {
            const QString font = parser.value(fontOption);
            if (font == QLatin1String("courier")) {
                job.fontChoice = 1;
            } else if (font == QLatin1String("standard")) {
                job.fontChoice = 0;
            } else {
                err << "tallyvane: --font takes courier or standard, not " << font << "\n";
                result.exitCode = 2;
                return result;
            }
        }
        result.exportJob = std::move(job);
        return result;
    }
    // Export jobs have returned by now, so either option found here was given without --export.
    if (parser.isSet(fontOption) || parser.isSet(headerOption)) {
        err << "tallyvane: --font and --header go with --export\nTry 'tallyvane --help'.\n";
        result.exitCode = 2;
        return result;
    }
    if (files.size() > 1) {
        err << "tallyvane: one file at a time\nTry 'tallyvane --help'.\n";
        result.exitCode = 2;
        return result;
    }
    if (files.size() == 1) {
        // Only the suffix is tested. A missing or damaged file passes and is left to the planner
        // that opens it.
        if (!DocumentKindOf(files.front())) {
            err << "tallyvane: " << files.front() << ": not a file Tallyvane opens (" << DocumentPatterns() << ")\n";
            result.exitCode = 2;
            return result;
        }
        // Made absolute now: the menu changes the current directory when it starts.
        result.file = QFileInfo(files.front()).absoluteFilePath();
    }
    // With no file given every field is still empty, which brings up the menu alone.
    return result;
}

} // namespace tv

namespace tv {

// `argc` is a reference because Qt's application object keeps it and may lower it as it removes
// arguments it knows.
int RunExportCommand(const ExportJob& job, int& argc, char** argv)
{
    // Nothing is shown: a PDF needs an application for its fonts, and the
    // offscreen platform gives one without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    // An output of unknown kind also gets the plain core application, which is enough for
    // RunExport to refuse it.
    if (ExportOutputOf(job.output) == ExportOutput::Pdf)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    AppState state;
    // Comes after the application is made, because applicationDirPath() needs one, and before
    // RunExport, which lets the job's font replace the loaded choice.
    SettingsStore(QCoreApplication::applicationDirPath()).load(state);
    // A message meant for a window (the printer layer's, about a job it
    // could not finish) goes to the error stream instead.
    SetMessageAnswerer([](const MessageRequest& request) {
        QTextStream(stderr) << "tallyvane: " << request.text << '\n';
        return MsgResult::Ok;
    });
    QTextStream err(stderr);
    return RunExport(job, state, err);
}

} // namespace tv
