#pragma once

#include "DrawingPrinter.h"
#include "PrinterChoice.h"
#include "PrinterTextDevice.h"
#include "Printout.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace tv {

// Where a report's text goes by `route`: a PrinterTextDevice on
// ChoosePrinter() (for a preview, a PreviewDevice that shows the pages at the
// report's end), unless a test installed another factory. nullptr when there
// is nowhere to print.
std::shared_ptr<TextDevice> OpenReportDevice(
    QWidget* parent, const JobName& name = {}, PrintRoute route = PrintRoute::Default);
using ReportDeviceFactory = std::function<std::shared_ptr<TextDevice>(QWidget*)>;
void SetReportDeviceFactory(ReportDeviceFactory factory);

// A printout about to start: the header line the user typed and where the
// report's text goes.
struct ReportStart {
    std::string header;
    std::shared_ptr<TextDevice> device; // never nullptr
};

// Asks for the report header line (the modal ReportHeaderPrompt) and, unless it
// was cancelled, opens the report device by `route`. nullopt when the
// printout must stop. The header is kept as state.LastReportHeader for the
// next prompt.
std::optional<ReportStart> BeginReport(
    QWidget* parent, AppState& state, const JobName& name = {}, PrintRoute route = PrintRoute::Default);

} // namespace tv
