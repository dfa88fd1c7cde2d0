// Loaded into a Qt program with LD_PRELOAD by bench/startup.sh. When the
// window named by STARTUP_PROBE_WINDOW (an objectName) has been painted for
// the first time, prints the wall-clock time and the CPU time the process has
// used, in nanoseconds, to stderr and ends the program, so the script can
// time exec to first paint. With STARTUP_PROBE_STAY set the program goes on
// (the script then waits until nothing more is drawn and ends it).
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

class FirstPaint : public QObject {
public:
    FirstPaint(QString window, bool stay)
        : window_(std::move(window))
        , stay_(stay)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Paint && watched->objectName() == window_) {
            seen_ = true;
            // Runs once this paint and the flush to the screen that follows it are done.
            QTimer::singleShot(0, [stay = stay_] {
                timespec now {};
                timespec cpu {};
                clock_gettime(CLOCK_REALTIME, &now);
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
                std::fprintf(stderr, "first-paint-ns %lld cpu-ns %lld\n",
                    static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec,
                    static_cast<long long>(cpu.tv_sec) * 1'000'000'000LL + cpu.tv_nsec);
                // exit, not quit: a quit asks every window to close, and one may refuse.
                if (!stay)
                    QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QString window_;
    bool stay_;
    bool seen_ = false;
};

void installProbe()
{
    const QString window = qEnvironmentVariable("STARTUP_PROBE_WINDOW");
    if (!window.isEmpty())
        QCoreApplication::instance()->installEventFilter(
            new FirstPaint(window, qEnvironmentVariableIsSet("STARTUP_PROBE_STAY")));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
