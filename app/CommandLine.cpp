#include "CommandLine.h"

#include "Documents.h"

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
    for (const char* name : { "platform", "display", "style", "stylesheet", "qwindowgeometry", "qwindowtitle",
             "qwindowicon", "name", "session", "platformtheme" }) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : { "reverse", "widgetcount", "nograb", "dograb", "sync" }) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(QStringLiteral("file"),
        QStringLiteral("A budget, mortgage plan or savings plan (%1) to open in its planner.").arg(DocumentPatterns()),
        QStringLiteral("[file]"));
    if (!parser.parse(arguments)) {
        err << "tallyvane: " << parser.errorText() << "\nTry 'tallyvane --help'.\n";
        result.exitCode = 2;
        return result;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // The parser runs before the application exists and cannot name the
        // program; it is named as the user calls it.
        QString text = parser.helpText();
        const qsizetype afterName = text.indexOf(QStringLiteral(" [options]"));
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
    if (files.size() > 1) {
        err << "tallyvane: one file at a time\nTry 'tallyvane --help'.\n";
        result.exitCode = 2;
        return result;
    }
    if (files.size() == 1) {
        if (!DocumentKindOf(files.front())) {
            err << "tallyvane: " << files.front() << ": not a file Tallyvane opens (" << DocumentPatterns() << ")\n";
            result.exitCode = 2;
            return result;
        }
        // Made absolute now: the menu changes the current directory when it starts.
        result.file = QFileInfo(files.front()).absoluteFilePath();
    }
    return result;
}

} // namespace tv
