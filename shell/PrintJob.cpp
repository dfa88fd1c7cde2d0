#include "PrintJob.h"

#include "Messages.h"
#include "SafeFile.h"

#include <QFile>
#include <QPaintEngine>
#include <QPrinter>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tv {

namespace {

// The PDF trailer is written last: a file cut short by a full disk lacks it.
bool completePdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    file.seek(std::max<qint64>(0, file.size() - 1024));
    return file.readAll().contains("%%EOF");
}

// The printer's PDF writer does not say why a write failed; the same write
// made again says it (a full disk, a file size limit).
QString whyWritingStopped(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return SystemReason(errno);
    const char byte = '\n';
    const bool written = ::write(fd, &byte, 1) == 1;
    const int error = errno;
    ::close(fd);
    return written ? QStringLiteral("the file was not written whole") : SystemReason(error);
}

} // namespace

PdfStaging::PdfStaging(QPrinter* printer)
{
    if (!printer || printer->outputFormat() != QPrinter::PdfFormat || printer->outputFileName().isEmpty())
        return;
    // A preview's pages are painted for the screen, not into the file.
    if (printer->paintEngine() && printer->paintEngine()->type() == QPaintEngine::Picture)
        return;
    printer_ = printer;
    target_ = printer->outputFileName();
    file_ = std::make_unique<FileReplacement>(target_);
    if (!file_->valid()) {
        failure_ = target_ + QStringLiteral(": ") + file_->error().reason;
        return;
    }
    printer->setOutputFileName(file_->writingName());
}

PdfStaging::~PdfStaging()
{
    finish(false);
}

bool PdfStaging::refused() const
{
    return file_ && !file_->valid() && !finished_;
}

void PdfStaging::noteNotBegun()
{
    if (failure_.isEmpty())
        failure_ = target_.isEmpty() ? QStringLiteral("the printer did not take the job")
                                     : target_ + QStringLiteral(": the file could not be begun");
}

bool PdfStaging::finish(bool printed)
{
    if (finished_)
        return printed && failure_.isEmpty();
    finished_ = true;
    if (!file_) {
        if (!printed && failure_.isEmpty())
            failure_ = QStringLiteral("the printer did not take the job");
        return printed;
    }
    printer_->setOutputFileName(target_);
    if (!file_->valid())
        return false;
    if (!printed)
        return false; // the new version is discarded with the replacement
    const QString staged = file_->writingName();
    if (!completePdf(staged)) {
        failure_ = target_ + QStringLiteral(": ") + whyWritingStopped(staged);
        return false;
    }
    if (!file_->commit()) {
        failure_ = target_ + QStringLiteral(": ") + file_->error().reason;
        return false;
    }
    return true;
}

void ShowPrintFailure(QWidget* parent, const QString& reason)
{
    ShowMessage(parent,
        reason.isEmpty() ? QStringLiteral("The report could not be printed.")
                         : QStringLiteral("The report could not be printed: ") + reason + QLatin1Char('.'),
        QStringLiteral("Printer"));
}

} // namespace tv
