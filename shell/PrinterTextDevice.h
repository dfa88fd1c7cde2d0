#pragma once

#include "Printout.h"

#include <QString>

#include <memory>
#include <string_view>

class QPrinter;

namespace tv {

// A text device painting onto a printer: one line of text per line pitch,
// each segment at its column times the font's average character width.
// Pages are painted when complete, so an empty page never becomes a sheet.
// A PDF is staged until complete (PdfStaging). A job the printer or the file
// did not take is reported once, with the reason when the system gives one:
// in a message to the user, or only through failed() and failure() when the
// caller tells of it itself.
class PrinterTextDevice final : public TextDevice {
public:
    enum class FailureNotice { Message, Caller };
    // Prints on a printer of its own.
    explicit PrinterTextDevice(std::unique_ptr<QPrinter> printer, FailureNotice notice = FailureNotice::Message);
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

    // True once the job failed; after endDocument(), false means the pages
    // were written (a PDF is in place, whole).
    bool failed() const;
    // Why the job failed, in words to follow "The report could not be
    // printed: ", the file's name first for a PDF; empty when not known.
    QString failure() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tv
