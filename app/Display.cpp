#include "Display.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace tv {

namespace {

// A message with copies of where it came from (the context's texts may not
// outlive the call).
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

std::mutex heldLock; // a message may come from any thread
std::vector<HeldMessage> held;
QtMessageHandler usualHandler = nullptr;

template <typename Use> void withContext(const HeldMessage& m, Use use)
{
    const auto text = [](const QByteArray& bytes) { return bytes.isNull() ? nullptr : bytes.constData(); };
    const QMessageLogContext context(text(m.file), m.line, text(m.function), text(m.category));
    use(context);
}

void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const std::lock_guard lock(heldLock);
    if (type == QtFatalMsg) {
        // Qt's own fatal text is about reinstalling; the held warnings say
        // what was missing ("could not connect to display :1").
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        for (const HeldMessage& earlier : held)
            withContext(earlier, [&](const QMessageLogContext& where) {
                std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(earlier.type, where, earlier.text)));
            });
        std::fflush(stderr);
        std::_Exit(1);
    }
    held.push_back({ type, QByteArray(context.file), context.line, QByteArray(context.function),
        QByteArray(context.category), message });
}

} // namespace

void ReportMissingDisplay(bool during)
{
    if (during) {
        usualHandler = qInstallMessageHandler(holdOrEnd);
        return;
    }
    qInstallMessageHandler(usualHandler);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldLock);
        messages.swap(held);
    }
    for (const HeldMessage& m : messages)
        withContext(m, [&](const QMessageLogContext& where) { usualHandler(m.type, where, m.text); });
}

} // namespace tv
