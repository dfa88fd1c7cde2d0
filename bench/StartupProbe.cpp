// Loaded into a Qt program with LD_PRELOAD by bench/startup.sh. When the
// window named by STARTUP_PROBE_WINDOW (an objectName) has been painted for
// the first time, prints the wall-clock time and the CPU time the process has
// used, in nanoseconds, to stderr and ends the program, so the script can
// time exec to first paint.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QString window)
        : window_(std::move(window))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Paint && watched->objectName() == window_) {
            seen_ = true;
            // Runs once this paint and the flush to the screen that follows it are done.
            QTimer::singleShot(0, [] {
                timespec now {};
                timespec cpu {};
                clock_gettime(CLOCK_REALTIME, &now);
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
                std::fprintf(stderr, "first-paint-ns %lld cpu-ns %lld\n",
                    static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec,
                    static_cast<long long>(cpu.tv_sec) * 1'000'000'000LL + cpu.tv_nsec);
                // exit, not quit: a quit asks every window to close, and one may refuse.
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QString window_;
    bool seen_ = false;
};

void installProbe()
{
    const QString window = qEnvironmentVariable("STARTUP_PROBE_WINDOW");
    if (!window.isEmpty())
        QCoreApplication::instance()->installEventFilter(new FirstPaint(window));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
