#include "HeadlessExport.h"

#include "BudgetExport.h"
#include "BudgetFile.h"
#include "BudgetStatement.h"
#include "GrowthExport.h"
#include "GrowthReport.h"
#include "MortgageExport.h"
#include "MortgageGoals.h"
#include "MortgagePrintout.h"
#include "PlanText.h"
#include "Printout.h"
#include "ReportPrinter.h"
#include "SafeFile.h"
#include "SavingsPlan.h"
#include "TableText.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTextStream>

#include <functional>
#include <stdexcept>

namespace tv {

namespace {

// A budget as the window shows it after opening the file: both lists sorted
// by the first order of the "Sorted by" list, amounts for the first period.
struct ShownBudget {
    BudgetData data;
    const PeriodChoice* period = nullptr;
};

std::optional<ShownBudget> readBudget(const QString& input, QString& error)
{
    std::optional<BudgetData> data = LoadBudgetFile(input);
    if (!data) {
        error = QStringLiteral("File not found or wrong format. Check Filename and/or Directory");
        return std::nullopt;
    }
    const SortKey key = FindSortKey(kInitialSortText).value_or(SortKey {});
    data->income.sort(key);
    data->expenses.sort(key);
    return ShownBudget { std::move(*data), FindPeriod(kInitialPeriodText) };
}

// A plan file, read as the window's "Open plan…" reads it: `read` gives the
// plan its text holds (std::optional<Plan>).
template <typename Plan, typename Read>
std::optional<Plan> readPlan(const QString& input, Read read, const char* noun, QString& error)
{
    // Only a regular file, never waiting on a FIFO.
    FileError why;
    const std::optional<std::string> text = ReadRegularFile(input, kMaxPlanBytes + 1, &why);
    if (!text) {
        error = QStringLiteral("could not be read: ") + why.reason + QLatin1Char('.');
        return std::nullopt;
    }
    std::optional<Plan> plan = read(*text);
    if (!plan)
        error = QStringLiteral("not a %1, or it is damaged.").arg(QLatin1String(noun));
    return plan;
}

// A mortgage plan calculated as Calculate does after "Open plan…".
struct CalculatedMortgage {
    MortgageRequest request;
    MortgageResult result;
};

std::optional<CalculatedMortgage> readMortgage(const QString& input, QString& error)
{
    const std::optional<MortgagePlan> plan = readPlan<MortgagePlan>(input, ReadMortgagePlan, "mortgage plan", error);
    if (!plan)
        return std::nullopt;
    CalculatedMortgage out { RequestOf(*plan), {} };
    out.result = CalculateMortgage(out.request);
    if (out.result.fault != CalcFault::None) {
        error = QString::fromLatin1(FaultMessage(out.result.fault));
        return std::nullopt;
    }
    return out;
}

struct CalculatedSavings {
    SavingsInputs inputs;
    GrowthTable table;
};

std::optional<CalculatedSavings> readSavings(const QString& input, QString& error)
{
    const std::optional<SavingsPlan> plan = readPlan<SavingsPlan>(input, ReadSavingsPlan, "savings plan", error);
    if (!plan)
        return std::nullopt;
    GrowthResult result = CalculateGrowth(plan->inputs);
    if (result.outcome != GrowthOutcome::Calculated) {
        error = QString::fromLatin1(OutcomeMessage(result.outcome));
        return std::nullopt;
    }
    return CalculatedSavings { plan->inputs, std::move(result.table) };
}

// The report's pages as To Printer sends them to a PDF file; the layout runs
// once on a recording device first, so a report that cannot be laid out
// leaves no file.
bool writePdf(const QString& output, const char* title, const std::function<void(TextDevice&)>& layout, QString& error)
{
    try {
        RecordingDevice trial;
        layout(trial);
    } catch (const std::overflow_error&) {
        error = QStringLiteral("Wrong entry, try again");
        return false;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(output);
    printer->setDocName(QString::fromLatin1(title));
    // The printer layer puts the file in place only once it is whole; here
    // its failure goes to the caller's error stream, not to a message.
    PrinterTextDevice device(std::move(printer), PrinterTextDevice::FailureNotice::Caller);
    layout(device);
    if (device.failed() || !QFileInfo::exists(output)) {
        const QString reason = device.failure();
        error = reason.isEmpty() ? QStringLiteral("The report could not be printed to ") + output + QLatin1Char('.')
                                 : QStringLiteral("The report could not be printed: ") + reason + QLatin1Char('.');
        return false;
    }
    return true;
}

} // namespace

std::optional<ExportInput> ExportInputOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bgt"))
        return ExportInput::Budget;
    if (suffix == QLatin1String(kMortgagePlanSuffix))
        return ExportInput::MortgagePlan;
    if (suffix == QLatin1String(kSavingsPlanSuffix))
        return ExportInput::SavingsPlan;
    return std::nullopt;
}

std::optional<ExportOutput> ExportOutputOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return ExportOutput::Csv;
    if (suffix == QLatin1String("pdf"))
        return ExportOutput::Pdf;
    return std::nullopt;
}

std::optional<std::string> ExportCsv(ExportInput kind, const QString& input, QString& error)
{
    switch (kind) {
    case ExportInput::Budget: {
        const std::optional<ShownBudget> budget = readBudget(input, error);
        if (!budget)
            return std::nullopt;
        // The two grids' own CSV texts, income first, an empty line between.
        return TableAsCsv(BudgetPlainTable(BudgetTable(budget->data.income, budget->period->divisor))) + "\r\n"
            + TableAsCsv(BudgetPlainTable(BudgetTable(budget->data.expenses, budget->period->divisor)));
    }
    case ExportInput::MortgagePlan: {
        const std::optional<CalculatedMortgage> plan = readMortgage(input, error);
        if (!plan)
            return std::nullopt;
        return TableAsCsv(ScheduleTable(plan->result, plan->request));
    }
    case ExportInput::SavingsPlan: {
        const std::optional<CalculatedSavings> plan = readSavings(input, error);
        if (!plan)
            return std::nullopt;
        return TableAsCsv(GrowthPlainTable(plan->table));
    }
    }
    return std::nullopt;
}

namespace {

// A report laid out on a Printout of the device, as the planners print.
std::function<void(TextDevice&)> onPrintout(std::function<void(Printout&)> layout)
{
    return [layout = std::move(layout)](TextDevice& device) {
        Printout out(device);
        layout(out);
    };
}

bool exportPdf(const ExportJob& job, ExportInput kind, const AppState& state, QString& error)
{
    // Each report as To Printer makes it: refused when there is nothing to print.
    const auto print = [&](bool hasData, const char* title, const std::function<void(TextDevice&)>& layout) {
        if (!hasData) {
            error = QStringLiteral("No data to print.");
            return false;
        }
        return writePdf(job.output, title, layout, error);
    };
    switch (kind) {
    case ExportInput::Budget: {
        const std::optional<ShownBudget> budget = readBudget(job.input, error);
        if (!budget)
            return false;
        const StatementInput statement { budget->data.income, budget->data.expenses, budget->period->divisor,
            std::string(budget->period->incomeCaption), std::string(budget->period->expenseCaption) };
        return print(!budget->data.income.empty() || !budget->data.expenses.empty(), kBudgetStatementTitle,
            [&](TextDevice& device) { PrintBudgetStatement(device, state, job.header, statement); });
    }
    case ExportInput::MortgagePlan: {
        const std::optional<CalculatedMortgage> plan = readMortgage(job.input, error);
        return plan && print(plan->result.graphPointCount != 0, kMortgageTableTitle, onPrintout([&](Printout& out) {
            PrintMortgageTable(out, state, job.header, plan->request, plan->result);
        }));
    }
    case ExportInput::SavingsPlan: {
        const std::optional<CalculatedSavings> plan = readSavings(job.input, error);
        return plan && print(plan->table.graphPointCount != 0, kGrowthReportTitle, onPrintout([&](Printout& out) {
            PrintGrowthReport(out, state, job.header, plan->inputs, plan->table);
        }));
    }
    }
    return false;
}

} // namespace

int RunExport(const ExportJob& job, AppState& state, QTextStream& err)
{
    const std::optional<ExportInput> kind = ExportInputOf(job.input);
    if (!kind) {
        err << "tallyvane: " << job.input << ": not a budget (.bgt), mortgage plan (.mtg) or savings plan (.svp)\n";
        return 2;
    }
    const std::optional<ExportOutput> output = ExportOutputOf(job.output);
    if (!output) {
        err << "tallyvane: " << job.output << ": the output must end in .csv (the table) or .pdf (the report)\n";
        return 2;
    }
    if (job.fontChoice)
        state.printerFontChoice = *job.fontChoice;
    QString error;
    if (*output == ExportOutput::Csv) {
        const std::optional<std::string> csv = ExportCsv(*kind, job.input, error);
        if (!csv) {
            err << "tallyvane: " << job.input << ": " << error << '\n';
            return 1;
        }
        FileError why;
        if (!WriteFileSafely(job.output, *csv, &why)) {
            err << "tallyvane: " << SaveFailureText(QStringLiteral("table"), job.output, why) << '\n';
            return 1;
        }
        return 0;
    }
    if (!exportPdf(job, *kind, state, error)) {
        // A report that could not be printed names its file itself.
        if (error.startsWith(QLatin1String("The report")))
            err << "tallyvane: " << error << '\n';
        else
            err << "tallyvane: " << job.input << ": " << error << '\n';
        return 1;
    }
    return 0;
}

} // namespace tv
