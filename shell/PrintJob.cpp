#include "PrintJob.h"

#include "Messages.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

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
    return written ? QString() : SystemReason(error);
}

// Why a file could not be begun at `path`: the system's answer to making it.
QString whyNotBegun(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return SystemReason(errno);
    ::close(fd);
    ::unlink(QFile::encodeName(path).constData());
    return QString();
}

} // namespace

PdfStaging::PdfStaging(QPrinter* printer)
{
    if (!printer || printer->outputFormat() != QPrinter::PdfFormat || printer->outputFileName().isEmpty())
        return;
    printer_ = printer;
    target_ = printer->outputFileName();
    const QFileInfo info(target_);
    staged_ = info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".")
        + QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".part"));
    QFile::remove(staged_);
    printer->setOutputFileName(staged_);
}

PdfStaging::~PdfStaging()
{
    finish(false);
}

void PdfStaging::noteNotBegun()
{
    if (target_.isEmpty()) {
        failure_ = QStringLiteral("the printer did not take the job");
        return;
    }
    const QString reason = whyNotBegun(staged_);
    failure_ = target_ + QStringLiteral(": ") + (reason.isEmpty() ? QStringLiteral("the file was not begun") : reason);
}

bool PdfStaging::finish(bool printed)
{
    if (staged_.isEmpty()) {
        if (!printed && failure_.isEmpty() && target_.isEmpty())
            failure_ = QStringLiteral("the printer did not take the job");
        return printed;
    }
    const QString staged = std::exchange(staged_, QString());
    printer_->setOutputFileName(target_);
    if (!QFileInfo::exists(staged))
        return printed; // nothing was painted, so no file was begun
    bool ok = printed;
    if (ok && !completePdf(staged)) {
        ok = false;
        const QString reason = whyWritingStopped(staged);
        failure_ = target_ + QStringLiteral(": ")
            + (reason.isEmpty() ? QStringLiteral("the file was not written whole") : reason);
    }
    if (ok) {
        // rename(2) replaces the old file in one step.
        ok = std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target_).constData()) == 0;
        if (!ok)
            failure_ = target_ + QStringLiteral(": ") + SystemReason(errno);
    }
    if (!ok)
        QFile::remove(staged);
    return ok;
}

void ShowPrintFailure(QWidget* parent, const QString& reason)
{
    ShowMessage(parent,
        reason.isEmpty() ? QStringLiteral("The report could not be printed.")
                         : QStringLiteral("The report could not be printed: ") + reason + QLatin1Char('.'),
        QStringLiteral("Printer"));
}

} // namespace tv
