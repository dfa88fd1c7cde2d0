#pragma once

#include "PrinterChoice.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QWidget;

namespace tv {

// "Print…" (Ctrl+P: the print dialog) and "Print Preview…" (Ctrl+Shift+P)
// of a window that prints: the shortcuts work anywhere in the window, and
// both sit in the context menus that hold the window's export commands
// (GridCommands, PlanCommands, the graph's), after them. `print` prints the
// window's report by the route asked, as its To Printer button does by the
// default route.
class PrintCommands : public QObject {
public:
    using Print = std::function<void(PrintRoute)>;

    static PrintCommands* Attach(QWidget* window, Print print);
    // The same for a window whose To Printer button is `button`: the button
    // prints by the default route, and the two commands do nothing while the
    // button is disabled.
    static PrintCommands* Attach(QWidget* window, QPushButton* button, Print print);
    // The print commands of the window `widget` is in, or nullptr.
    static PrintCommands* Of(const QWidget* widget);

    QAction* dialogAction() const { return dialog_; }
    QAction* previewAction() const { return preview_; }
    // Adds a separator and both commands.
    void fillMenu(QMenu* menu) const;

private:
    PrintCommands(QWidget* window, Print print);

    QAction* dialog_;
    QAction* preview_;
};

} // namespace tv
