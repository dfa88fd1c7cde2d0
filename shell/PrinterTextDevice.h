#pragma once

#include "Printout.h"

#include <memory>
#include <string_view>

class QPrinter;

namespace tv {

// A text device painting onto a printer: one line of text per line pitch,
// each segment at its column times the font's average character width.
// Pages are painted when complete, so an empty page never becomes a sheet.
// A PDF is staged until complete (PdfStaging); a job the printer or the file
// did not take is reported once, with the reason when the system gives one.
class PrinterTextDevice final : public TextDevice {
public:
    // Prints on a printer of its own.
    explicit PrinterTextDevice(std::unique_ptr<QPrinter> printer);
    // Prints on a printer someone else keeps (a print preview's), which must
    // outlive the device.
    explicit PrinterTextDevice(QPrinter& printer);
    ~PrinterTextDevice() override;

    void writeLine(const PrintLine& line) override;
    bool setFont(const std::string& family, double pointSize) override;
    void newPage() override;
    int pageNumber() const override;
    void endDocument() override;
    int columnsFor(std::string_view text) const override;

    // True once the job failed (the user was told).
    bool failed() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tv
