#include "AppState.h"
#include "LongestSchedule.h"
#include "MortgageEngine.h"
#include "MortgagePrintout.h"
#include "Printout.h"
#include "PrinterTextDevice.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<QPrinter> PdfAt(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

// The floor the printer device is held to: the same pages, fonts and line
// pitch, each line drawn as one text with one drawText call, no columns kept.
class OneTextPerLine final : public tv::TextDevice {
public:
    explicit OneTextPerLine(const QString& path)
        : printer_(PdfAt(path))
    {
        // The printer device's fonts, so only the painting differs.
        font_ = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font_.setPointSizeF(10);
        font_.setStyleStrategy(QFont::PreferNoShaping);
    }
    void writeLine(const tv::PrintLine& line) override { lines_.push_back(QString::fromStdString(RenderLine(line))); }
    bool setFont(const std::string& family, double pointSize) override
    {
        flush();
        font_ = QFont(QString::fromStdString(family));
        font_.setPointSizeF(pointSize);
        font_.setStyleHint(QFont::TypeWriter);
        if (!QFontInfo(font_).fixedPitch()) {
            font_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
            font_.setPointSizeF(pointSize);
        }
        return true;
    }
    void newPage() override { flush(); }
    int pageNumber() const override { return page_; }
    void endDocument() override
    {
        flush();
        if (painter_.isActive())
            painter_.end();
    }

private:
    void flush()
    {
        if (lines_.empty())
            return;
        if (!painter_.isActive())
            painter_.begin(printer_.get());
        else
            printer_->newPage();
        painter_.setFont(font_);
        const QFontMetricsF metrics(font_, printer_.get());
        qreal top = 0;
        for (const QString& line : lines_) {
            painter_.drawText(QPointF(0, top + metrics.ascent()), line);
            top += metrics.lineSpacing();
        }
        lines_.clear();
        ++page_;
    }

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QFont font_;
    std::vector<QString> lines_;
    int page_ = 1;
};

// Lays the dated table out and writes the whole PDF, in the standard font (0)
// or Courier New (1).
template <typename MakeDevice> void PrintLongestTable(benchmark::State& state, MakeDevice makeDevice)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    tv::AppState app = bench::LongestState();
    app.printerFontChoice = static_cast<std::int16_t>(state.range(0));
    const tv::MortgageRequest request = bench::LongestRequest();
    const tv::MortgageResult result = tv::CalculateMortgage(request);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.pdf"));
    for (auto _ : state) {
        const std::unique_ptr<tv::TextDevice> device = makeDevice(path);
        tv::Printout out(*device);
        tv::PrintMortgageTable(out, app, "Benchmark", request, result);
        if (out.pageNumber() < 40)
            state.SkipWithError("fewer pages than the table");
    }
}

// The 45-page dated table to a PDF through the printer device, as To Printer does.
void BM_PrintDatedTableToPdf(benchmark::State& state)
{
    PrintLongestTable(state, [](const QString& path) { return std::make_unique<tv::PrinterTextDevice>(PdfAt(path)); });
}
BENCHMARK(BM_PrintDatedTableToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same pages with one drawText a line: the floor for the one above.
void BM_PrintDatedTableFloor(benchmark::State& state)
{
    PrintLongestTable(state, [](const QString& path) { return std::make_unique<OneTextPerLine>(path); });
}
BENCHMARK(BM_PrintDatedTableFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
