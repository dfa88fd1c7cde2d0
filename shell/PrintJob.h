#pragma once

#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace tv {

class FileReplacement;

// How a print job ends. A PDF is written where no one sees it (a
// FileReplacement) and takes the chosen name only once complete, so a
// printout that fails (a full disk, a page the printer refused, a kill)
// leaves no partial or empty PDF behind, nor the old one half overwritten; a
// read-only PDF is not replaced. A job for a real printer passes through.
class PdfStaging {
public:
    // Redirects `printer` (when it writes a PDF file) to the staging file;
    // the printer gets its file name back when the staging ends.
    explicit PdfStaging(QPrinter* printer);
    PdfStaging(const PdfStaging&) = delete;
    PdfStaging& operator=(const PdfStaging&) = delete;
    ~PdfStaging();

    // True when the PDF may not be written at all (a read-only file, a
    // folder that is not there): nothing is to be painted; failure() says why.
    bool refused() const;
    // Puts the finished file in place when `printed`; false when it was not
    // printed or the file is not a whole PDF (failure() then says why).
    bool finish(bool printed);
    // Why the job failed, in words to show after "The report could not be
    // printed": empty when nothing more is known.
    QString failure() const { return failure_; }
    // The reason the printer could not begin the job.
    void noteNotBegun();

private:
    QPrinter* printer_ = nullptr;
    QString target_;
    std::unique_ptr<FileReplacement> file_;
    QString failure_;
    bool finished_ = false;
};

// Tells the user a job was not printed, with its reason when known, under
// the title "Printer".
void ShowPrintFailure(QWidget* parent, const QString& reason);

} // namespace tv
