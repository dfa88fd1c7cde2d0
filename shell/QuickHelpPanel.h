#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QFont;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tv {

// A planner's quick help: a read-only text box, hidden until its button opens
// it. The button reads "Quick &Help" while the help is closed and "Close &Help"
// while it is open; an open help has the focus, refuses every key with a beep
// (Enter may lead back to the planner's first box) and keeps the commands that
// would act on hidden results disabled. Each planner gives its own text and
// where the box stands.
class QuickHelpPanel : public QObject {
public:
    // `text` makes the help's lines, ended by CR LF, each time the help opens.
    QuickHelpPanel(QWidget* window, const QString& name, std::function<std::string()> text);

    // Drawn over the window's controls at this place, in twips.
    void placeAt(int left, int top, int width, int height);
    // In the place of `covered` (a grid), which is hidden while the help is open.
    void standInPlaceOf(QWidget* covered);
    void setBackground(const QColor& colour);
    // Lines laid out in columns keep them: a fixed-pitch font, no wrapping.
    void setFixedPitch(const QFont& font);

    // `button` opens and closes the help; `disabled` stay disabled while it is open.
    void toggledBy(QPushButton* button, std::initializer_list<QWidget*> disabled = {});
    // Enter in the help moves the focus to `control` instead of beeping.
    void enterGoesTo(QWidget* control);
    // Runs after the help has closed and its place shows what it covered again.
    void onClosed(std::function<void()> handler);

    bool isShown() const { return shown_; }
    void toggle();
    void open();
    void close();

    QPlainTextEdit* textBox() const { return box_; }

private:
    std::function<std::string()> text_;
    QPlainTextEdit* box_;
    QPushButton* button_ = nullptr;
    QWidget* covered_ = nullptr;
    QWidget* enterTarget_ = nullptr;
    std::vector<QWidget*> disabled_;
    std::function<void()> closed_;
    bool shown_ = false;
};

} // namespace tv
