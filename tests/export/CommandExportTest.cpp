/*
 * Compares exports made without a window with what the windows themselves save and print for the
 * same input. ExportMatchesWindow drives the real windows by clicks, then calls RunExport and
 * expects the same bytes, apart from the PDF's creation date. ExportSettings checks where the font
 * comes from. ExportCommand starts the built program and looks at its exit code, its stderr and
 * the files it leaves in a temporary folder.
 */
#include "BudgetWindow.h"
#include "GridCommands.h"
#include "HeadlessExport.h"
#include "MortgagePlan.h"
#include "MortgageWindow.h"
#include "PlanCommands.h"
#include "SavingsPlan.h"
#include "SavingsWindow.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

#include <ostream>

namespace tv {
namespace {

using test::Find;
using test::WriteFile;

// A file that cannot be opened gives the same empty array as an empty file, so a caller comparing
// two files must first make sure that one has content.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A PDF without the moment it was made, the one part two runs never share.
QByteArray WithoutCreationDate(QByteArray pdf)
{
    // Latin-1 turns each byte into one character and back, so the binary parts of the PDF pass
    // through the string unchanged. Decoding as UTF-8 would replace bytes that are not valid text.
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9Z+'-]*\\)"));
    return QString::fromLatin1(pdf).replace(date, QStringLiteral("/CreationDate ()")).toLatin1();
}

MortgagePlan LongestPlan()
{
    // Forty years of 52 weeks are the 2,080 lines, so window and export have to agree over many
    // pages.
    MortgagePlan plan;
    plan.inputs.years = Money::fromWhole(40);
    plan.frequency = PaymentFrequency::OneWeek;
    plan.daysChoice = 6; // 360 days: all 2,080 lines
    plan.mode = TableMode::EveryPayment;
    plan.showDates = true;
    plan.firstPayDate = QDate(2027, 1, 31);
    plan.extras.amount[3] = Money::fromWhole(5000);
    return plan;
}

MortgagePlan YearlyPlan()
{
    // What is not set here keeps the plan's defaults, the table mode among them, so changing a
    // default changes this case too.
    MortgagePlan plan;
    plan.inputs.principal = Money::fromWhole(250000);
    plan.compounding = Compounding::Semiannual;
    plan.frequency = PaymentFrequency::BiweeklyAcc;
    plan.firstPayDate = QDate(2027, 3, 1);
    plan.extras.amount[2] = Money::fromWhole(1000);
    plan.extras.amount[7] = Money::fromWhole(2500);
    return plan;
}

SavingsPlan GrowingPlan()
{
    SavingsPlan plan;
    plan.inputs.lumpSum = Money::fromWhole(5000);
    plan.inputs.annualAmount = Money::fromWhole(1200);
    plan.inputs.rate = Money::fromWhole(7);
    plan.inputs.years = Money::fromWhole(30);
    plan.inputs.inflation = Money::fromWhole(2);
    plan.inputs.increase = Money::fromWhole(3);
    return plan;
}

// Records out of order, so that only a sorted export matches the window.
constexpr char kBudget[] = "3\r\n1,\"Salary\",36000,12\r\n2,\"Bonus\",2000,1\r\n3,\"Interest, bank\",120.5,4\r\n"
                           "2\r\n1,\"Rent\",14400,12\r\n2,\"Car\",3000,12\r\n";

// `text` is the whole input file, and the suffix of `fileName` picks the window that opens it. The
// row with yearly.MTG holds the export to accepting capitals as well.
struct ExportRow {
    const char* name;
    const char* fileName;
    std::string text;
};

// GoogleTest prints a failing row with this operator instead of dumping its bytes. It must stay in
// the row's namespace to be found.
std::ostream& operator<<(std::ostream& os, const ExportRow& row)
{
    return os << row.name;
}

// Each row gets a new folder and state. Its two font passes share them, and the second writes over
// the files of the first.
class ExportMatchesWindow : public ::testing::TestWithParam<ExportRow> {
protected:
    QWidget menu;
    test::MessageRecorder messages;
    QTemporaryDir dir;
    AppState state;
    BudgetFolder folder;

    QString path(const QString& name) const { return dir.filePath(name); }

    // The window that opened the file through its own command, calculated;
    // its CSV text, and its report printed to `pdf` with `header`.
    struct Shown {
        QByteArray csv;
        QByteArray pdf;
    };
    // Does through the window what the export does in one call: opens the input, calculates, saves
    // the grids and prints. The font is taken from `state`, so the caller sets it first. Checks in
    // here are EXPECT, since ASSERT works only in functions that return void.
    Shown fromWindow(const QString& input, const QString& header, const QString& pdf)
    {
        Shown shown;
        QPointer<QWidget> window;
        QString printButton;
        std::vector<QTableView*> grids;
        const QString suffix = QFileInfo(input).suffix().toLower();
        if (suffix == QLatin1String("bgt")) {
            auto* budget = new BudgetWindow(state, &menu, folder);
            test::Activate(budget);
            budget->openFile(
                QFileInfo(input).absolutePath().toStdString() + "/", QFileInfo(input).fileName().toStdString());
            grids = { Find<QTableView>(budget, "Grid2"), Find<QTableView>(budget, "Grid3") };
            window = budget;
            printButton = "Ptr2";
        } else {
            // Whatever is neither bgt nor mtg is opened as savings, so a new kind of file needs
            // its own branch here.
            const bool mortgage = suffix == QLatin1String("mtg");
            QWidget* planner = mortgage ? static_cast<QWidget*>(new MortgageWindow(state, &menu))
                                        : static_cast<QWidget*>(new SavingsWindow(state, &menu));
            test::Activate(planner);
            EXPECT_TRUE(PlanCommands::Of(planner)->Open(input));
            QTest::mouseClick(Find<QPushButton>(planner, mortgage ? "Calc4" : "Calc"), Qt::LeftButton);
            grids = { Find<QTableView>(planner, mortgage ? "Grid4" : "Grid1") };
            window = planner;
            printButton = mortgage ? "Ptr3" : "Prt";
        }
        for (std::size_t i = 0; i < grids.size(); ++i) {
            const QString csv = path(QStringLiteral("window-%1.csv").arg(i));
            EXPECT_TRUE(GridCommands::Of(grids[i])->SaveCsv(csv));
            // A budget has two grids, and the export puts both into one file. The extra line end
            // between them is part of what is compared.
            if (i > 0)
                shown.csv += "\r\n";
            shown.csv += ReadFile(csv);
        }
        {
            test::PdfPrinterChoice printer(pdf);
            // Must be set up before the click below, because the prompt is modal and would wait
            // for an answer. The callback types the header and accepts it while the prompt is
            // open.
            test::WhenModal([header](QWidget* prompt) {
                QTest::keyClicks(Find<QLineEdit>(prompt, "InFName"), header);
                QTest::mouseClick(Find<QPushButton>(prompt, "Acept"), Qt::LeftButton);
            });
            QTest::mouseClick(Find<QPushButton>(window, printButton), Qt::LeftButton);
        }
        shown.pdf = ReadFile(pdf);
        // The QPointer turns null if the window was destroyed in the meantime, so close() reaches
        // only a window that still exists.
        if (window)
            window->close();
        return shown;
    }
};

TEST_P(ExportMatchesWindow, CsvAndPdfAreTheWindowsOwnInBothFonts)
{
    const ExportRow& row = GetParam();
    const QString input = path(row.fileName);
    WriteFile(input, row.text);
    for (const std::int16_t font : { std::int16_t { 1 }, std::int16_t { 0 } }) {
        SCOPED_TRACE(font == 1 ? "Courier New" : "standard font");
        state.printerFontChoice = font;
        const QString header = QStringLiteral("Plan of %1").arg(QString::fromLatin1(row.name));
        const Shown window = fromWindow(input, header, path("window.pdf"));
        // Two failed reads would compare as equal, so the window's files need content before the
        // comparisons below mean anything.
        ASSERT_FALSE(window.csv.isEmpty());
        ASSERT_FALSE(window.pdf.isEmpty());

        // The settings hold the other font: --font overrides them.
        AppState settings;
        settings.printerFontChoice = static_cast<std::int16_t>(1 - font);
        QString errors;
        QTextStream err(&errors);
        EXPECT_EQ(RunExport({ input, path("export.csv"), font, {} }, settings, err), 0) << errors.toStdString();
        EXPECT_EQ(ReadFile(path("export.csv")), window.csv);
        EXPECT_EQ(RunExport({ input, path("export.pdf"), font, header.toStdString() }, settings, err), 0)
            << errors.toStdString();
        EXPECT_EQ(WithoutCreationDate(ReadFile(path("export.pdf"))), WithoutCreationDate(window.pdf));
        // Two equal PDFs could both lack the header, so it is also looked for in the text.
        EXPECT_NE(test::PdfText(path("export.pdf")).find(header.toStdString()), std::string::npos);
    }
}

// Blanks are not allowed in test names, so the index names the test and operator<< supplies the
// readable name.
INSTANTIATE_TEST_SUITE_P(EveryKind, ExportMatchesWindow,
    ::testing::Values(ExportRow { "budget", "home.bgt", kBudget },
        ExportRow { "longest schedule", "longest.mtg", WriteMortgagePlan(LongestPlan()) },
        ExportRow { "yearly mortgage", "yearly.MTG", WriteMortgagePlan(YearlyPlan()) },
        ExportRow { "savings", "growing.svp", WriteSavingsPlan(GrowingPlan()) }),
    [](const auto& info) { return std::to_string(info.index); });

TEST(ExportSettings, PdfIsInTheSettingsFontUnlessOverridden)
{
    QTemporaryDir dir;
    const QString input = dir.filePath("plan.svp");
    WriteFile(input, WriteSavingsPlan(GrowingPlan()));
    QString errors;
    QTextStream err(&errors);
    QByteArray pdfs[2];
    // Each font is exported twice, once from the settings and once forced while the settings hold
    // the other font. The header is the same both times, so the PDFs have to match.
    for (const std::int16_t font : { std::int16_t { 0 }, std::int16_t { 1 } }) {
        AppState settings;
        settings.printerFontChoice = font;
        const QString out = dir.filePath(QStringLiteral("settings-%1.pdf").arg(font));
        ASSERT_EQ(RunExport({ input, out, std::nullopt, "H" }, settings, err), 0) << errors.toStdString();
        pdfs[font] = WithoutCreationDate(ReadFile(out));
        AppState other;
        other.printerFontChoice = static_cast<std::int16_t>(1 - font);
        const QString forced = dir.filePath(QStringLiteral("forced-%1.pdf").arg(font));
        ASSERT_EQ(RunExport({ input, forced, font, "H" }, other, err), 0);
        EXPECT_EQ(WithoutCreationDate(ReadFile(forced)), pdfs[font]);
    }
    // Without this, an export that ignored the font altogether would pass the loop above.
    EXPECT_NE(pdfs[0], pdfs[1]);
}

// The real program, with no display: its exit code, what it says, what it leaves.
struct CommandRow {
    const char* what;
    QStringList arguments; // INPUT and OUTPUT are names in the test folder
    const char* inputText;
    int exitCode;
    const char* saying; // part of what stderr says ("" when nothing)
    bool writes;
    // Must stay the last member with a default, so that rows which do not need it can leave it
    // out.
    bool readOnlyOutput = false; // the output exists, read-only, and must stay as it was
};

std::ostream& operator<<(std::ostream& os, const CommandRow& row)
{
    return os << row.what;
}

class ExportCommand : public ::testing::TestWithParam<CommandRow> { };

TEST_P(ExportCommand, ExitsWithItsCodeAndWritesOnlyWhatWorked)
{
    const CommandRow& row = GetParam();
    QTemporaryDir dir;
    QStringList arguments;
    QString output;
    // The prefix decides what an argument becomes: in. is written with the row's text, missing. is
    // a path without a file, out. and gone/ are the output, and options pass unchanged. The gone
    // folder is never made, so writing into it has to fail.
    for (const QString& argument : row.arguments) {
        if (argument.startsWith(QLatin1String("in.")) || argument.startsWith(QLatin1String("missing."))) {
            if (argument.startsWith(QLatin1String("in.")))
                WriteFile(dir.filePath(argument), row.inputText);
            arguments << dir.filePath(argument);
        } else if (argument.startsWith(QLatin1String("out.")) || argument.startsWith(QLatin1String("gone/"))) {
            output = dir.filePath(argument);
            arguments << output;
        } else {
            arguments << argument;
        }
    }
    const QByteArray before = "kept as it was\n";
    // The text goes in before the write permission is taken away; in the other order this setup
    // could not rely on writing it.
    if (row.readOnlyOutput) {
        WriteFile(output, before.constData());
        QFile::setPermissions(output, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program would inherit these from the test run. Without them it has to manage with no
    // display and no platform chosen for it.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TALLYVANE_PROGRAM), arguments);
    // The exit code means nothing until the program has ended, so a failed start or a run of over
    // a minute stops the test here.
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitCode(), row.exitCode) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QString::fromUtf8(row.saying))) << errors.toStdString();
    if (!output.isEmpty()) {
        EXPECT_EQ(QFileInfo::exists(output), row.writes || row.readOnlyOutput);
    }
    if (row.readOnlyOutput) {
        EXPECT_EQ(ReadFile(output), before);
    }
    // Nothing is left beside the output: no staged or partial file.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // Hidden files are in the list because a temporary file may begin with a dot. Besides the
    // input, only the output may remain, and only if it was written or was there before.
    for (const QString& name : left) {
        EXPECT_TRUE(name.startsWith(QLatin1String("in."))
            || ((row.writes || row.readOnlyOutput) && dir.filePath(name) == output))
            << name.toStdString();
    }
}

// The rows keep just the pointer from c_str(), so the string has to live as long as the tests do.
const std::string kSavings = WriteSavingsPlan(GrowingPlan());

// Code 0 goes with a written file, 1 with an input or output that fails, and 2 with arguments that
// cannot be used, such as an unknown suffix or font.
INSTANTIATE_TEST_SUITE_P(NoDisplay, ExportCommand,
    ::testing::Values(
        CommandRow { "savings to CSV", { "--export", "in.svp", "out.csv" }, kSavings.c_str(), 0, "", true },
        CommandRow { "savings to PDF in Courier", { "--export", "--font", "courier", "in.svp", "out.pdf" },
            kSavings.c_str(), 0, "", true },
        CommandRow { "budget to PDF", { "--export", "in.bgt", "out.pdf" }, kBudget, 0, "", true },
        CommandRow { "damaged plan", { "--export", "in.mtg", "out.csv" }, "Tallyvane mortgage plan 1\nrate = x\n", 1,
            "not a mortgage plan", false },
        CommandRow {
            "damaged budget", { "--export", "in.bgt", "out.pdf" }, "7\r\nnonsense\r\n", 1, "wrong format", false },
        CommandRow { "missing input", { "--export", "missing.svp", "out.csv" }, "", 1, "could not be read", false },
        // An output that cannot be written: the file and the reason, no file
        // left, a read-only one unchanged.
        CommandRow { "PDF into a missing folder", { "--export", "in.svp", "gone/out.pdf" }, kSavings.c_str(), 1,
            "gone/out.pdf: No such file or directory", false },
        CommandRow { "CSV into a missing folder", { "--export", "in.svp", "gone/out.csv" }, kSavings.c_str(), 1,
            "gone/out.csv: No such file or directory", false },
        CommandRow { "read-only PDF", { "--export", "in.svp", "out.pdf" }, kSavings.c_str(), 1,
            "out.pdf: the file is read-only", false, true },
        CommandRow { "read-only CSV", { "--export", "in.svp", "out.csv" }, kSavings.c_str(), 1,
            "out.csv: the file is read-only", false, true },
        CommandRow { "plan over the year limit", { "--export", "in.svp", "out.pdf" },
            "Tallyvane savings plan 1\nlump sum = 0\nannual amount = 1000\nincrease = 0\nrate = 20000\ninflation = "
            "0\nyears = 50\n",
            1, "Wrong entry", false },
        CommandRow { "unknown input kind", { "--export", "in.txt", "out.csv" }, "x", 2, "not a budget", false },
        CommandRow { "unknown output kind", { "--export", "in.svp", "out.xlsx" }, kSavings.c_str(), 2, ".csv", false },
        CommandRow { "unknown font", { "--export", "--font", "arial", "in.svp", "out.pdf" }, kSavings.c_str(), 2,
            "courier or standard", false },
        CommandRow { "output only", { "--export", "in.svp" }, kSavings.c_str(), 2, "an input and an output", false }),
    [](const auto& info) { return std::to_string(info.index); });

TEST(ExportHelp, NamesTheCommandAndItsOptions)
{
    QProcess program;
    program.start(QStringLiteral(TALLYVANE_PROGRAM), { QStringLiteral("--help") });
    ASSERT_TRUE(program.waitForFinished(30000));
    // Help is expected on stdout, whereas the messages of the rows above are read from stderr.
    const QString help = QString::fromUtf8(program.readAllStandardOutput());
    for (const char* part : { "--export", "--font <courier|standard>", "--header <text>", ".csv", ".pdf" })
        EXPECT_TRUE(help.contains(QString::fromLatin1(part))) << part << "\n" << help.toStdString();
}

} // namespace
} // namespace tv
