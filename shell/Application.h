#pragma once

#include <QApplication>
#include <QTimer>

namespace tv {

// The program's application object. Every handler turns its own faults into
// its window's message; should anything still escape an event handler, it is
// caught here: "Wrong entry, try again" is shown and the program goes on, with
// every window (and any budget not yet saved) as it was.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool reporting_ = false;
    // Runs once no window has closed for a while: the heap gives back what
    // it holds freed (LargeBlocks.h).
    QTimer heapTrim_;
};

} // namespace tv
