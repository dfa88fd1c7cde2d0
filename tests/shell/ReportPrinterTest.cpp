#include "AppState.h"
#include "PrinterChoice.h"
#include "Printout.h"
#include "ReportPrinter.h"
#include "TestSupport.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::Find;

// A short report through the real printer layer, written as PDF; returns the
// lines per page it printed with.
int printShortReport(const AppState& state, const QString& path, int pages)
{
    PrinterTextDevice device(test::PdfPrinter(path));
    Printout out(device);
    StartPrintout(out, state);
    out.tab(2).text("Header line");
    out.endLine();
    for (int page = 1; page <= pages; ++page) {
        out.tab(2).text("INCOME").tab(42).text("EXPENSES");
        out.endLine();
        if (page < pages)
            out.breakPage();
    }
    EndPrintout(out);
    return out.linesPerPage();
}

TEST(PrinterLayer, WritesAReadablePdfWithColumnsInBothFonts)
{
    for (const std::int16_t font : { std::int16_t(0), std::int16_t(1) }) {
        QTemporaryDir dir;
        const QString path = dir.filePath("report.pdf");
        AppState state;
        state.printerFontChoice = font;
        EXPECT_EQ(printShortReport(state, path, 2), font == 1 ? 58 : 53);
        const std::string text = test::PdfText(path);
        EXPECT_NE(text.find("Header line"), std::string::npos) << text;
        EXPECT_NE(text.find("Page 1"), std::string::npos) << text;
        double income = -1, expenses = -1, header = -1;
        for (const auto& word : test::PdfWords(path)) {
            if (word.page != 1)
                continue;
            if (word.text == "INCOME")
                income = word.x;
            if (word.text == "EXPENSES")
                expenses = word.x;
            if (word.text == "Header")
                header = word.x;
        }
        ASSERT_GE(income, 0);
        ASSERT_GE(expenses, 0);
        EXPECT_NEAR(income, header, 0.5) << "both at column 2";
        if (font == 1) {
            // Courier New 11 point is 6.6 points a character: 40 columns apart.
            EXPECT_NEAR(expenses - income, 40 * 6.6, 6.6);
        } else {
            EXPECT_GT(expenses - income, 40 * 3.0);
        }
        EXPECT_EQ(test::PdfPageCount(path), 2) << "the empty page after the last new page is not a sheet";
    }
}

TEST(PrinterLayer, HeaderPromptThenStartAndEndYieldAPdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prompted.pdf");
    test::PdfPrinterChoice choice(path);
    AppState state;
    test::WhenModal([](QWidget* prompt) {
        auto* box = Find<QLineEdit>(prompt, "InFName");
        QTest::keyClicks(box, "My report");
        QTest::mouseClick(Find<QPushButton>(prompt, "Acept"), Qt::LeftButton);
    });
    auto report = BeginReport(nullptr, state);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->header, "My report");
    EXPECT_EQ(state.lastReportHeader, "My report") << "the next prompt's answer when its frame is closed";
    Printout out(*report->device);
    StartPrintout(out, state);
    out.tab(2).text(report->header);
    out.endLine();
    out.endLine();
    EndPrintout(out);
    report.reset();
    EXPECT_NE(test::PdfText(path).find("My report"), std::string::npos);
}

// The header of one printout is the next one's when its prompt's frame is
// closed, whichever planner printed it.
TEST(PrinterLayer, ClosingThePromptsFramePrintsTheLastHeaderAgain)
{
    test::ReportRecorder recorder;
    AppState state;
    test::WhenModal([](QWidget* prompt) {
        QTest::keyClicks(Find<QLineEdit>(prompt, "InFName"), "Smith family");
        QTest::mouseClick(Find<QPushButton>(prompt, "Acept"), Qt::LeftButton);
    });
    ASSERT_EQ(BeginReport(nullptr, state, QStringLiteral("budget")).value().header, "Smith family");
    test::WhenModal([](QWidget* prompt) { prompt->close(); });
    const auto second = BeginReport(nullptr, state, QStringLiteral("mortgage"));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->header, "Smith family");
    EXPECT_EQ(recorder.opened, 2);
}

TEST(PrinterLayer, CancelledPromptTouchesNoPrinter)
{
    test::ReportRecorder recorder;
    AppState state;
    test::WhenModal([](QWidget* prompt) { QTest::mouseClick(Find<QPushButton>(prompt, "NAcept"), Qt::LeftButton); });
    state.lastReportHeader = "last printed";
    EXPECT_FALSE(BeginReport(nullptr, state).has_value());
    EXPECT_EQ(state.lastReportHeader, "last printed") << "a cancel leaves no header behind";
    EXPECT_EQ(recorder.opened, 0);
}

// With no printer installed the PDF dialog suggests a dated name for the
// report, in the folder a PDF was last saved to; the pointer is the normal one
// while the user chooses, and the hourglass shows only while printing.
TEST(PrinterLayer, PdfDialogSuggestsTheReportsNameInTheLastFolder)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed: no PDF dialog";
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(QFileInfo(SuggestedPdfPath(QStringLiteral("mortgage"))).fileName(),
        QStringLiteral("mortgage-") + today + QStringLiteral(".pdf"));
    QTemporaryDir dir;
    QString suggested;
    bool busyWhileChoosing = true;
    test::WhenModal([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        busyWhileChoosing = QApplication::overrideCursor() != nullptr;
        suggested = files->selectedFiles().value(0);
        files->setDirectory(dir.path());
        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
    });
    bool busyWhilePrinting = false;
    EXPECT_TRUE(PrintDrawing(
        nullptr, QStringLiteral("graph"), QSize(200, 100), true, [&](QPainter& painter, const QRect& area, bool) {
            busyWhilePrinting = QApplication::overrideCursor() != nullptr;
            painter.fillRect(area, Qt::blue);
        }));
    EXPECT_EQ(QFileInfo(suggested).fileName(), QStringLiteral("graph-") + today + QStringLiteral(".pdf"));
    EXPECT_FALSE(busyWhileChoosing);
    EXPECT_TRUE(busyWhilePrinting);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const QStringList written = QDir(dir.path()).entryList({ QStringLiteral("*.pdf") }, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(test::PdfPageCount(dir.filePath(written.front())), 1);
    EXPECT_EQ(SuggestedPdfPath(QStringLiteral("budget")),
        QDir(dir.path()).filePath(QStringLiteral("budget-") + today + QStringLiteral(".pdf")));
}

// Draws enough text to need more than a few hundred bytes of PDF.
void ManyWords(QPainter& painter, const QRect& area, bool)
{
    for (int i = 0; i < 200; ++i)
        painter.drawText(area.adjusted(i, i, 0, 0), "bar " + QString::number(i));
}

enum class Job { Text, Drawing };

// Prints a short report or a drawing to the PDF at `path`.
void PrintJobTo(Job job, const QString& path)
{
    if (job == Job::Drawing) {
        test::PdfPrinterChoice choice(path);
        EXPECT_FALSE(PrintDrawing(nullptr, QStringLiteral("graph"), QSize(400, 300), true, ManyWords));
    } else {
        printShortReport(AppState(), path, 3);
    }
}

struct FailureRow {
    const char* name;
    Job job;
    bool oldFile; // a PDF of that name is there before
};

class FailedPdf : public ::testing::TestWithParam<FailureRow> { };

// A printout cut short by a full disk says so, with the system's reason, and
// leaves no partial PDF: not beside the old file, not in its place, and the
// old one is kept.
TEST_P(FailedPdf, SaysWhyAndLeavesNoPartialFileBehind)
{
    const FailureRow& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    if (row.oldFile) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old report");
    }
    test::MessageRecorder messages;
    {
        test::FileSizeLimit limit(600); // the disk fills part-way
        PrintJobTo(row.job, path);
    }
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().text, "The report could not be printed: " + path + ": File too large.");
    EXPECT_EQ(messages.last().title, "Printer");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
        row.oldFile ? QStringList { "report.pdf" } : QStringList {});
    if (row.oldFile) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old report");
    }
}

INSTANTIATE_TEST_SUITE_P(PrinterLayer, FailedPdf,
    ::testing::Values(FailureRow { "NewReport", Job::Text, false }, FailureRow { "OverAnOldReport", Job::Text, true },
        FailureRow { "NewDrawing", Job::Drawing, false }, FailureRow { "OverAnOldDrawing", Job::Drawing, true }),
    [](const auto& info) { return std::string(info.param.name); });

// A PDF the user made read-only is not replaced: the job says so and the
// file keeps its contents and its mode.
TEST(PrinterLayer, AReadOnlyPdfIsNotReplaced)
{
    for (const Job job : { Job::Text, Job::Drawing }) {
        QTemporaryDir dir;
        const QString path = dir.filePath("report.pdf");
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("kept report");
        }
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        test::MessageRecorder messages;
        PrintJobTo(job, path);
        const int kind = static_cast<int>(job);
        ASSERT_EQ(messages.requests.size(), 1u) << kind;
        EXPECT_EQ(messages.last().text, "The report could not be printed: " + path + ": the file is read-only.")
            << kind;
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "kept report") << kind;
        EXPECT_EQ(QFileInfo(path).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
            QFile::Permissions {})
            << kind;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "report.pdf" }) << kind;
    }
}

// A printer that cannot begin the job (here a PDF in a folder that is gone)
// says so once, with the reason, and nothing is passed for printed.
TEST(PrinterLayer, APrinterThatDoesNotOpenSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("gone/report.pdf");
    bool painted = false;
    const auto drawing = [&](QPainter&, const QRect&, bool) { painted = true; };
    for (const Job job : { Job::Text, Job::Drawing }) {
        test::MessageRecorder messages;
        test::PdfPrinterChoice choice(path);
        if (job == Job::Drawing) {
            EXPECT_FALSE(PrintDrawing(nullptr, QStringLiteral("graph"), QSize(40, 30), false, drawing));
            EXPECT_FALSE(painted);
        } else {
            printShortReport(AppState(), path, 1);
        }
        const int kind = static_cast<int>(job);
        ASSERT_EQ(messages.requests.size(), 1u) << kind;
        EXPECT_EQ(messages.last().text, "The report could not be printed: " + path + ": No such file or directory.")
            << kind;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << kind;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList {})
            << kind;
    }
}

} // namespace
} // namespace tv

namespace tv {
namespace {

TEST(PrinterLayer, FiguresPaddedOnTheLeftStandOnTheirColumnsInEveryFont)
{
    for (const std::int16_t font : { std::int16_t(0), std::int16_t(1) }) {
        QTemporaryDir dir;
        const QString path = dir.filePath("figures.pdf");
        AppState state;
        state.printerFontChoice = font;
        {
            PrinterTextDevice device(test::PdfPrinter(path));
            Printout out(device);
            StartPrintout(out, state);
            out.tab(2).text("Rent of the flat").tab(27).text("       1.00");
            out.endLine();
            out.tab(2).text("Salary").tab(27).text("  12,345.67");
            out.endLine();
            EndPrintout(out);
        }
        double one = -1, twelve = -1, rent = -1, salary = -1;
        for (const auto& word : test::PdfWords(path)) {
            if (word.text == "1.00")
                one = word.x;
            if (word.text == "12,345.67")
                twelve = word.x;
            if (word.text == "Rent")
                rent = word.x;
            if (word.text == "Salary")
                salary = word.x;
        }
        ASSERT_GE(one, 0) << font;
        ASSERT_GE(twelve, 0) << font;
        EXPECT_NEAR(rent, salary, 0.5);
        // Five columns apart: the blanks keep their column width.
        const double column = (one - twelve) / 5;
        EXPECT_GT(column, 3.0) << font;
        EXPECT_NEAR(twelve - rent, 27 * column, column) << font;
    }
}

} // namespace
} // namespace tv

namespace tv {
namespace {

// The PDF's document title, through pdfinfo ("" when it cannot be read).
std::string PdfTitle(const QString& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { path });
    if (!info.waitForFinished(10000))
        return {};
    for (const QByteArray& line : info.readAllStandardOutput().split('\n'))
        if (line.startsWith("Title:"))
            return line.mid(6).trimmed().toStdString();
    return {};
}

// Every word of a PDF with its page and box, one a line, to compare pages.
std::string PageListing(const QString& path)
{
    std::string listing;
    for (const test::PdfWord& word : test::PdfWords(path))
        listing += std::to_string(word.page) + ' ' + std::to_string(word.x) + ' ' + std::to_string(word.y) + ' '
            + std::to_string(word.right) + ' ' + word.text + '\n';
    return listing;
}

// Answers the dialog a route shows: the print dialog is accepted as it
// stands (the PDF file it was given), the preview is checked for its pages
// and printed from (its Print sends the same paint to the printer).
void AnswerRoute(PrintRoute route, int* previewPages)
{
    if (route == PrintRoute::Default)
        return;
    test::WhenModal([route, previewPages](QWidget* dialog) {
        if (route == PrintRoute::Dialog) {
            auto* print = qobject_cast<QPrintDialog*>(dialog);
            ASSERT_NE(print, nullptr) << dialog->metaObject()->className();
            QMetaObject::invokeMethod(print, "accept", Qt::QueuedConnection);
            return;
        }
        auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog);
        ASSERT_NE(preview, nullptr) << dialog->metaObject()->className();
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        pages->updatePreview();
        *previewPages = pages->pageCount();
        pages->print();
        preview->accept();
    });
}

enum class Kind { Report, Drawing };

struct RouteRow {
    const char* name;
    Kind kind;
    PrintRoute route;
};

class PrintRoutes : public ::testing::TestWithParam<RouteRow> { };

// To Printer, Print… and Print Preview… give the same pages: a report of
// three pages and a drawing, each printed to a PDF by its route, read back
// word for word against To Printer's, the job titled after the report.
TEST_P(PrintRoutes, GiveTheSamePagesAsToPrinter)
{
    const RouteRow& row = GetParam();
    QTemporaryDir dir;
    const JobName name { QStringLiteral("budget"), QStringLiteral("Budget Statement") };
    const auto print = [&](PrintRoute route, const QString& path, int* previewPages) {
        test::PdfPrinterChoice choice(path);
        AnswerRoute(route, previewPages);
        if (row.kind == Kind::Drawing) {
            EXPECT_TRUE(PrintDrawing(
                nullptr, name, QSize(400, 300), false,
                [](QPainter& painter, const QRect& area, bool) {
                    painter.drawRect(area.adjusted(10, 10, -10, -10));
                    painter.drawText(area, Qt::AlignCenter, QStringLiteral("Balance of the year"));
                },
                route));
            return;
        }
        auto device = OpenReportDevice(nullptr, name, route);
        ASSERT_NE(device, nullptr);
        Printout out(*device);
        AppState state;
        StartPrintout(out, state);
        for (int page = 1; page <= 3; ++page) {
            out.tab(2).text("INCOME").tab(42).text("EXPENSES").tab(60).figure("1,234.56", 10);
            out.endLine();
            if (page < 3)
                out.breakPage();
        }
        EndPrintout(out);
    };
    const QString direct = dir.filePath(QStringLiteral("direct.pdf"));
    const QString routed = dir.filePath(QStringLiteral("routed.pdf"));
    print(PrintRoute::Default, direct, nullptr);
    int previewPages = -1;
    print(row.route, routed, &previewPages);
    const int pages = row.kind == Kind::Drawing ? 1 : 3;
    EXPECT_EQ(test::PdfPageCount(direct), pages);
    EXPECT_EQ(test::PdfPageCount(routed), pages);
    if (row.route == PrintRoute::Preview) {
        EXPECT_EQ(previewPages, pages);
    }
    const std::string listing = PageListing(direct);
    EXPECT_FALSE(listing.empty());
    EXPECT_EQ(PageListing(routed), listing);
    EXPECT_EQ(PdfTitle(direct), "Budget Statement");
    EXPECT_EQ(PdfTitle(routed), "Budget Statement");
}

INSTANTIATE_TEST_SUITE_P(PrinterLayer, PrintRoutes,
    ::testing::Values(RouteRow { "ReportThroughTheDialog", Kind::Report, PrintRoute::Dialog },
        RouteRow { "ReportThroughThePreview", Kind::Report, PrintRoute::Preview },
        RouteRow { "DrawingThroughTheDialog", Kind::Drawing, PrintRoute::Dialog },
        RouteRow { "DrawingThroughThePreview", Kind::Drawing, PrintRoute::Preview }),
    [](const auto& info) { return std::string(info.param.name); });

// A cancelled print dialog or preview prints nothing and says nothing.
TEST(PrinterLayer, ACancelledPrintDialogPrintsNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    test::PdfPrinterChoice choice(path);
    test::MessageRecorder messages;
    test::WhenModal([](QWidget* dialog) { QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection); });
    EXPECT_EQ(OpenReportDevice(nullptr, {}, PrintRoute::Dialog), nullptr);
    test::WhenModal([](QWidget* dialog) { QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection); });
    EXPECT_TRUE(PrintDrawing(
        nullptr, QStringLiteral("graph"), QSize(40, 30), false,
        [](QPainter& painter, const QRect& area, bool) { painter.drawRect(area); }, PrintRoute::Preview));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(messages.requests.empty());
}

struct DialogFontRow {
    const char* name;
    double points;
};

// The print dialog grows when its options are shown: on a small screen (the
// test's offscreen one: lower than the dialog, or narrower) under a large
// font it stays inside the screen, with its commands inside it and every
// other control inside it or where its part scrolls to.
class PrintDialogOnASmallScreen : public ::testing::TestWithParam<DialogFontRow> {
protected:
    test::ApplicationFont font { QStringLiteral("DejaVu Sans"), GetParam().points };
};

std::string OffScreenParts(QWidget* dialog)
{
    std::string found;
    const QRect area = dialog->screen()->availableGeometry();
    if (!area.contains(dialog->frameGeometry()))
        found += "the dialog leaves the screen; ";
    // Its commands: the row of buttons and the one that shows the options.
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(dialog)
            || !(qobject_cast<QDialogButtonBox*>(b->parentWidget()) || b->text().contains(QStringLiteral("Options"))))
            continue;
        const QRect place(b->mapTo(dialog, QPoint(0, 0)), b->size());
        if (!dialog->rect().contains(place))
            found += "\"" + b->text().toStdString() + "\" is outside the dialog; ";
    }
    // Every other control is inside the dialog too, or in a part that
    // scrolls far enough, either way, to show all of it.
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(dialog)
            || !(qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control)
                || qobject_cast<QAbstractSpinBox*>(control)))
            continue;
        QScrollArea* view = nullptr;
        for (QWidget* up = control->parentWidget(); up && up != dialog && !view; up = up->parentWidget())
            view = qobject_cast<QScrollArea*>(up);
        const std::string name
            = control->metaObject()->className() + (" \"" + control->objectName().toStdString() + "\"");
        if (!view || !view->widget()) {
            if (!dialog->rect().contains(QRect(control->mapTo(dialog, QPoint(0, 0)), control->size())))
                found += name + " is cut; ";
            continue;
        }
        const QWidget* content = view->widget();
        const QSize reach(view->viewport()->width() + view->horizontalScrollBar()->maximum(),
            view->viewport()->height() + view->verticalScrollBar()->maximum());
        if (!QRect(QPoint(0, 0), reach).contains(QRect(control->mapTo(content, QPoint(0, 0)), control->size())))
            found += name + " cannot be scrolled to; ";
    }
    return found;
}

TEST_P(PrintDialogOnASmallScreen, StaysInsideTheScreenWhenItGrows)
{
    QTemporaryDir dir;
    test::PdfPrinterChoice choice(dir.filePath(QStringLiteral("report.pdf")));
    std::string shown;
    std::string grown;
    std::string collapsed;
    int before = 0;
    int after = 0;
    int again = 0;
    test::WhenModal([&](QWidget* dialog) {
        shown = OffScreenParts(dialog);
        before = dialog->height();
        QPushButton* options = nullptr;
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text().contains(QStringLiteral("Options")))
                options = b;
        if (options) {
            QTest::mouseClick(options, Qt::LeftButton);
            // A window manager frames and moves the dialog a little later.
            (void)QTest::qWaitFor(
                [dialog] { return dialog->screen()->availableGeometry().contains(dialog->frameGeometry()); },
                QGuiApplication::platformName() == QLatin1String("xcb") ? 2000 : 0);
            grown = OffScreenParts(dialog);
            after = dialog->height();
            // Hiding the options again gives back the room they took.
            QTest::mouseClick(options, Qt::LeftButton);
            QCoreApplication::processEvents();
            collapsed = OffScreenParts(dialog);
            again = dialog->height();
        } else {
            grown = "no Options button";
        }
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    EXPECT_EQ(
        ChoosePrinter(nullptr, { QStringLiteral("report"), QStringLiteral("Report") }, PrintRoute::Dialog), nullptr);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(grown, "") << before << " -> " << after;
    EXPECT_EQ(collapsed, "");
    EXPECT_LT(again, after);
    EXPECT_LE(again, before + 8) << "grown " << after;
}

INSTANTIATE_TEST_SUITE_P(Fonts, PrintDialogOnASmallScreen,
    ::testing::Values(DialogFontRow { "ElevenPoints", 11 }, DialogFontRow { "FourteenPoints", 14 },
        DialogFontRow { "EighteenPoints", 18 }),
    [](const ::testing::TestParamInfo<DialogFontRow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
