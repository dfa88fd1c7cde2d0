#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QKeySequence;
class QMenu;
class QWidget;

namespace tv {

// What a planner's saved plans are called and how they are written.
struct PlanKind {
    QString noun; // "mortgage plan"
    QString suffix; // "mtg"
    QString suggestedName; // "mortgage.mtg"
    // The plan the window holds now, as file text.
    std::function<std::string()> write;
    // Puts the plan a file text holds into the window; false (and nothing on
    // the screen changed) when the text is not such a plan.
    std::function<bool(std::string_view)> open;
};

// The file dialog's filter for plans of a kind: "Mortgage plans (*.mtg)".
QString PlanFileFilter(const QString& noun, const QString& suffix);

// "Save plan…" (Ctrl+S) and "Open plan…" (Ctrl+O) of a planner window: the
// shortcuts work anywhere in the window, and both sit in the context menu of
// its background with their shortcuts. A save is atomic; a file that cannot
// be read or is not a plan of this kind is refused with a message.
class PlanCommands : public QObject {
public:
    static PlanCommands* Attach(QWidget* window, PlanKind kind);
    static PlanCommands* Of(QWidget* window);

    // The box being edited is left first, as before a button's command; a
    // message from it stops the command.
    bool Save(const QString& path);
    bool Open(const QString& path);
    void SaveAs();
    void OpenAsk();

    // The plan the window holds, as file text, the box being edited left
    // first; nullopt when a message from the box stopped it.
    std::optional<std::string> currentText();
    // Puts a plan's file text into the window, as "Open plan…" does with a
    // file's; false (nothing changed) when it is not such a plan.
    bool put(std::string_view text);
    // A further command of the window, with its shortcut, listed after the
    // plan commands in the context menu: it runs on the plan the window holds
    // (currentText), unless a message from the box being edited stops it.
    QAction* addCommand(const QString& text, const QKeySequence& shortcut, const QString& name,
        std::function<void(const std::string& planText)> run);

    QAction* saveAction() const { return save_; }
    QAction* openAction() const { return open_; }
    void fillMenu(QMenu* menu) const;

private:
    PlanCommands(QWidget* window, PlanKind kind);
    bool leaveBox();

    QWidget* window_;
    PlanKind kind_;
    QString current_; // the plan last saved or opened, offered by the next save
    QAction* save_;
    QAction* open_;
    std::vector<QAction*> more_;
};

} // namespace tv
