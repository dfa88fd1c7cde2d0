#pragma once

#include "EngineSupport.h"
#include "Messages.h"
#include "Printout.h"
#include "ReportPrinter.h"

#include <QApplication>
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QPoint>
#include <QUrl>
#include <QWidget>

class QLabel;
class QPrinter;
class QTableView;

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

namespace tv::test {

// Answers every message box while alive and keeps what was asked.
// Answers come from the queue; when it is empty, Ok / Yes.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    std::vector<MessageRequest> requests;
    std::deque<MsgResult> answers;

    const MessageRequest& last() const { return requests.back(); }
};

// Sends every report into a RecordingDevice while alive.
class ReportRecorder {
public:
    ReportRecorder();
    ~ReportRecorder();
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
    int opened = 0;
};

// A printer that writes a PDF file at `path`.
std::unique_ptr<QPrinter> PdfPrinter(const QString& path);

// Sends every report to a PDF file at `path` (the printer layer for real).
class PdfPrinterChoice {
public:
    explicit PdfPrinterChoice(const QString& path);
    ~PdfPrinterChoice();
};

// Receives the addresses the desktop services are asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

// Shows a window and makes it the active one, as a click on it would.
void Activate(QWidget* window);

// Call right after an access key (Alt and a letter): waits until the button
// it pressed has clicked, which comes when the press animation is over.
void WaitForAccessKeyClick();

// Runs `action` on the next modal dialog that opens (polling the event loop),
// then returns. Use before the call that opens the dialog.
void WhenModal(std::function<void(QWidget* dialog)> action);

// What a small window answers its opener: `ask` is the call that opens it
// modal (its own ask()), `drive` what the user does in it meanwhile. A window
// `drive` leaves open is then closed by its frame, so `ask` returns.
template <typename Ask> auto AnswerOf(Ask ask, std::function<void(QWidget* dialog)> drive)
{
    WhenModal([drive](QWidget* dialog) {
        drive(dialog);
        if (dialog->isVisible())
            dialog->close();
    });
    return ask();
}

// The entries of the context menu `window` opens when asked for one at `at`
// (each "text shortcut"); the menu is closed again.
QStringList ContextMenuEntries(QWidget* window, QPoint at);
// Picks an entry of that menu as a click would: `path` names the entries
// from the menu down through its submenus, each by the start of its text
// without the access key's '&'. False when an entry of the path is missing
// or disabled (the menu is then closed without a pick).
bool ChooseFromContextMenu(QWidget* window, QPoint at, const QStringList& path);

// The plan a planner window holds, as its "Save plan…" command writes it
// (the box being edited is left first); empty when the box refused its entry.
std::string PlanText(QWidget* window);
// The values a plan text gives `name`, in order ("100000" for "principal = 100000").
std::vector<std::string> PlanValues(const std::string& planText, std::string_view name);
// The one value of `name`; "" when the text has none.
std::string PlanValue(const std::string& planText, std::string_view name);

// The visible top-level window of class T, or nullptr.
template <typename T> T* VisibleWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<T*>(top); window && window->isVisible())
            return window;
    return nullptr;
}
// The visible top-level window with that objectName, or nullptr.
QWidget* VisibleWindow(const QString& objectName);

// What is wrong with the name a screen reader gives `control`, "" when
// nothing is: a control the user works with (a button, box, list, grid or
// chart) must have a name, and no control may be named by an identifier (the
// objectName of a control or window, such as "InIncAmt" or "Grid4").
std::string NamingFault(QWidget* control);

// The layout of an installed copy under `prefix`: bin/ for the program and
// the user guide in share/tallyvane, not beside it. Returns bin/.
QString MakeInstalledLayout(const QString& prefix);

// Finds a child by its objectName; fails the test when missing.
template <typename T> T* Find(QWidget* root, const QString& name)
{
    T* found = root->findChild<T*>(name);
    if (!found && root->objectName() == name)
        found = qobject_cast<T*>(root);
    return found;
}

// Finds a child widget of a class without its own meta-object (such as the
// bar chart) by its objectName.
template <typename T> T* FindWidget(QWidget* root, const QString& name)
{
    return dynamic_cast<T*>(root->findChild<QWidget*>(name));
}

// The cells of a grid whose text is wider than its column ("row,column: text").
std::vector<std::string> CutCells(const QTableView* grid);
// True when the label's text fits its width in the font it is drawn in.
bool ShowsWholeText(const QLabel* label);

// A word of a PDF with its place on the page, in points.
struct PdfWord {
    int page = 0; // from 1
    double x = 0; // left
    double y = 0; // top
    double right = 0;
    double bottom = 0;
    std::string text;
};
// Every word of a PDF file, through pdftotext -bbox (empty when it fails).
std::vector<PdfWord> PdfWords(const QString& path);
// The number of pages of a PDF file (-1 when it cannot be read).
int PdfPageCount(const QString& path);

// The whole text of a PDF file, through pdftotext -layout ("" when it fails).
std::string PdfText(const QString& path);

// The application's font is `family` at `points` while this lives, taken as
// at start-up under a desktop that gives it; then the font before comes back.
// Closes every window that deletes itself on closing, but `keep`, answering
// No to whatever they ask (a changed budget is left unsaved), and deletes them:
// windows that hold a test's state must not outlive it.
void CloseWindowsBut(const QWidget* keep, MessageRecorder& messages);

// Writes `text` to `path` as it is (a test's own fixture file).
void WriteFile(const QString& path, const std::string& text);

class ApplicationFont {
public:
    ApplicationFont(const QString& family, double points);
    ~ApplicationFont();
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

private:
    QFont saved_ = QApplication::font();
};

} // namespace tv::test
