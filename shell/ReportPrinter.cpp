/*
 * Gets a report ready to print: the header is asked for first, then the device is opened, and
 * giving up at either step ends in nullopt.
 */
#include "ReportPrinter.h"

#include "PrintPreview.h"
#include "ReportHeaderPrompt.h"

#include <QPrinter>

#include <utility>

namespace tv {

namespace {

ReportDeviceFactory& deviceFactory()
{
    static ReportDeviceFactory factory;
    return factory;
}

} // namespace

std::shared_ptr<TextDevice> OpenReportDevice(QWidget* parent, const JobName& name, PrintRoute route)
{
    // An installed factory gets just the parent; name and route are ignored and no printer is
    // chosen.
    if (deviceFactory())
        return deviceFactory()(parent);
    auto printer = ChoosePrinter(parent, name, route);
    if (!printer)
        return nullptr;
    if (route == PrintRoute::Preview)
        return std::make_shared<PreviewDevice>(parent, std::move(printer));
    return std::make_shared<PrinterTextDevice>(std::move(printer));
}

void SetReportDeviceFactory(ReportDeviceFactory factory)
{
    deviceFactory() = std::move(factory);
}

std::optional<ReportStart> BeginReport(QWidget* parent, AppState& state, const JobName& name, PrintRoute route)
{
    auto header = ReportHeaderPrompt::ask(parent, state.lastReportHeader);
    if (!header)
        return std::nullopt;
    // Copied before the device is opened, so the typed header is remembered even when no printer
    // is chosen.
    state.lastReportHeader = *header;
    auto device = OpenReportDevice(parent, name, route);
    if (!device)
        return std::nullopt;
    return ReportStart { std::move(*header), std::move(device) };
}

} // namespace tv
