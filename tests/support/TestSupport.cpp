/*
 * Supports window tests by replacing message boxes, report devices and printers with recorders, by
 * working menus and dialogs that block their caller, and by reading windows and PDF files back as
 * plain values. The recorders install a process-wide hook when built and clear it when destroyed,
 * without restoring an earlier one, so two of the same kind must not overlap. For blocking menus
 * and dialogs a timer is started first and fires inside their event loop.
 */
#include "TestSupport.h"

#include "Accessibility.h"
#include "PlanCommands.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QLabel>
#include <QTableView>

#include <QAccessible>
#include <QApplication>
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace tv::test {

// Queued answers are used up first, from the front; after that a yes-or-no question gets Yes and
// anything else Ok. The hook holds this object's address, so the destructor must clear it.
MessageRecorder::MessageRecorder()
{
    SetMessageAnswerer([this](const MessageRequest& request) {
        requests.push_back(request);
        if (!answers.empty()) {
            const MsgResult answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return request.buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
    });
}

MessageRecorder::~MessageRecorder()
{
    SetMessageAnswerer({});
}

ReportRecorder::ReportRecorder()
{
    SetReportDeviceFactory([this](QWidget*) -> std::shared_ptr<TextDevice> {
        // Counts each request for a device. All reports of one recorder share the same device, so
        // their output ends up in one place.
        ++opened;
        return device;
    });
}

ReportRecorder::~ReportRecorder()
{
    SetReportDeviceFactory({});
}

std::unique_ptr<QPrinter> PdfPrinter(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Set explicitly, so that PDF output does not depend on the suffix of the path.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

PdfPrinterChoice::PdfPrinterChoice(const QString& path)
{
    // The path is copied into the hook, which outlives the constructor's argument. Each call makes
    // a new printer for the same file.
    SetPrinterChooser([path](QWidget*) { return PdfPrinter(path); });
}

PdfPrinterChoice::~PdfPrinterChoice()
{
    SetPrinterChooser({});
}

void Activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Shortcuts (the accelerators) go to the focus window of the platform.
    if (QWindow* handle = window->windowHandle()) {
        // The platform window exists only once the widget has been shown. The wait ends after a
        // second at the latest and its result is dropped, so a platform that never activates the
        // window does not fail here.
        handle->requestActivate();
        (void)QTest::qWaitForWindowActive(window, 1000);
    }
}

// Call it right after the key press, while the buttons are still down: those already up are not
// watched. With none down it returns at once.
void WaitForAccessKeyClick()
{
    // The buttons the key pressed are down now; each clicks when its press
    // animation ends (even if it has lost the focus, and with it the look of
    // being down, meanwhile).
    std::vector<std::unique_ptr<QSignalSpy>> clicks;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isDown())
            clicks.push_back(std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
    const auto allClicked
        = [&] { return std::all_of(clicks.begin(), clicks.end(), [](const auto& spy) { return spy->count() > 0; }); };
    EXPECT_TRUE(QTest::qWaitFor(allClicked, 5000)) << "a button pressed by its access key never clicked";
}

QStringList ContextMenuEntries(QWidget* window, QPoint at)
{
    QStringList entries;
    // The timer fires inside the menu's own event loop, while the signal below is still being
    // handled; closing the menu lets that signal return. Entries read as text, blank, shortcut, so
    // one without a shortcut ends in a blank.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                entries << action->text() + " " + action->shortcut().toString();
            menu->close();
        }
    });
    emit window->customContextMenuRequested(at);
    return entries;
}

std::string PlanText(QWidget* window)
{
    PlanCommands* commands = PlanCommands::Of(window);
    EXPECT_NE(commands, nullptr) << "not a planner window";
    // A window that is no planner fails the test; a planner without a current text just gives an
    // empty string.
    return commands ? commands->currentText().value_or(std::string()) : std::string();
}

// Matches from the start of a line: for "rate", the line "rate = 5" gives "5", while "my rate = 5"
// is passed over. The values come in the order of their lines, and a last line without LF counts
// too.
std::vector<std::string> PlanValues(const std::string& planText, std::string_view name)
{
    std::vector<std::string> values;
    const std::string start = std::string(name) + " = ";
    std::size_t from = 0;
    while (from < planText.size()) {
        std::size_t end = planText.find('\n', from);
        if (end == std::string::npos)
            end = planText.size();
        const std::string_view line(planText.data() + from, end - from);
        if (line.substr(0, start.size()) == start)
            values.emplace_back(line.substr(start.size()));
        from = end + 1;
    }
    return values;
}

std::string PlanValue(const std::string& planText, std::string_view name)
{
    const std::vector<std::string> values = PlanValues(planText, name);
    // A second value fails the test, yet the first is still returned; a missing name gives an
    // empty string.
    EXPECT_LE(values.size(), 1u) << name;
    return values.empty() ? std::string() : values.front();
}

// Each path entry is the beginning of a caption on one menu level, compared without ampersands;
// the first enabled match wins. Returns true only if the whole path was found and ended in a
// command, not a submenu.
bool ChooseFromContextMenu(QWidget* window, QPoint at, const QStringList& path)
{
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* top = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!top)
            return;
        QMenu* menu = top;
        QAction* picked = nullptr;
        for (const QString& entry : path) {
            picked = nullptr;
            for (QAction* action : menu ? menu->actions() : QList<QAction*> {})
                if (action->isEnabled() && QString(action->text()).remove('&').startsWith(entry)) {
                    picked = action;
                    break;
                }
            if (!picked)
                break;
            // Null when the entry has no submenu. If the path goes on, the next round then
            // searches an empty list and nothing is chosen.
            menu = picked->menu();
        }
        top->close();
        // The menu is closed, its entries still there until exec() returns.
        if (picked && !picked->menu()) {
            chosen = true;
            // Triggered only after the menu has closed, so a window the command opens does not
            // have to compete with the popup.
            picked->trigger();
        }
    });
    emit window->customContextMenuRequested(at);
    return chosen;
}

// Checks every 5 ms until a modal window is up, then runs the action once. The action is copied
// into the timer's slot, because this function returns long before it is needed.
void WhenModal(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Stopped before the action runs: the action may itself run an event loop, in which a live
        // timer would start it again. The deletion is deferred because this is the timer's own
        // slot.
        timer->stop();
        timer->deleteLater();
        // Offscreen windows are not activated by themselves; focus needs it.
        modal->activateWindow();
        QApplication::setActiveWindow(modal);
        action(modal);
    });
    timer->start();
}

// Gives null when no visible top-level window has the name; a hidden one does not count.
QWidget* VisibleWindow(const QString& objectName)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == objectName && top->isVisible())
            return top;
    return nullptr;
}

namespace {

// The words the user reads on or beside a control.
QString shownText(QWidget* control)
{
    // A window gives its title, a button, label or group box its own text, and any other control
    // the text of a label beside it that names it as buddy.
    QString text;
    if (control->isWindow())
        text = control->windowTitle();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        text = button->text();
    else if (auto* label = qobject_cast<QLabel*>(control))
        text = label->text();
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        text = frame->title();
    else if (control->parentWidget())
        for (QLabel* label : control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == control)
                text = label->text();
    return text.remove(QLatin1Char('&'));
}

} // namespace

// Returns an empty string when the control is properly named, otherwise the fault in words.
std::string NamingFault(QWidget* control)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    if (!iface)
        return "no accessible interface";
    const QString name = iface->text(QAccessible::Name);
    QStringList identifiers;
    for (QWidget* top : QApplication::topLevelWidgets())
        identifiers.append(top->objectName());
    for (QWidget* widget : control->window()->findChildren<QWidget*>())
        identifiers.append(widget->objectName());
    identifiers.removeAll(QString());
    // An object name is accepted as a name if the user can read the same word: a button called
    // "Savings" with the text "&Savings" passes, one with other text does not.
    if (!name.isEmpty() && identifiers.contains(name) && name != shownText(control))
        return "named by an identifier: \"" + name.toStdString() + "\"";
    // Only these roles must have a name; other controls may go without one.
    static const QList<QAccessible::Role> interactive
        = { QAccessible::Button, QAccessible::RadioButton, QAccessible::CheckBox, QAccessible::ComboBox,
              QAccessible::EditableText, QAccessible::Table, QAccessible::List, QAccessible::Tree, QAccessible::Chart };
    // The box inside an editable drop-down list is read as part of the list.
    const bool insideList = qobject_cast<QComboBox*>(control->parentWidget()) != nullptr;
    if (name.trimmed().isEmpty() && interactive.contains(iface->role()) && !insideList)
        return "no accessible name";
    return {};
}

// Returns the bin folder, where an installed program would stand. Opening the guide for writing
// creates it as an empty file.
QString MakeInstalledLayout(const QString& prefix)
{
    const QDir root(prefix);
    root.mkpath(QStringLiteral("bin"));
    root.mkpath(QStringLiteral("share/tallyvane"));
    QFile guide(root.filePath(QStringLiteral("share/tallyvane/qmruse.html")));
    guide.open(QIODevice::WriteOnly);
    return root.filePath(QStringLiteral("bin"));
}

// Needs the pdftotext program. If that is missing, fails or takes over 20 seconds, the result is
// an empty string.
std::string PdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput().toStdString();
}

} // namespace tv::test

namespace tv::test {

std::vector<PdfWord> PdfWords(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), path, QStringLiteral("-") });
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // Matches either the start of a page or a whole word, in document order, so counting the page
    // tags gives each word its page, beginning with 1.
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.push_back({ page, match.captured(1).toDouble(), match.captured(2).toDouble(),
            match.captured(3).toDouble(), match.captured(4).toDouble(),
            match.captured(5).replace(QLatin1String("&amp;"), QLatin1String("&")).toStdString() });
    }
    return words;
}

// Reports cells as "row,column: text", counted from 0. With the 6 pixels of margin, a text 50
// pixels wide is cut in a column of 55 but fits in one of 56.
std::vector<std::string> CutCells(const QTableView* grid)
{
    std::vector<std::string> cut;
    const QFontMetrics metrics(grid->font());
    const QAbstractItemModel* model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString text = model->index(row, column).data().toString();
            // The view keeps a few pixels of margin on each side of a cell's text.
            if (metrics.horizontalAdvance(text) + 6 > grid->columnWidth(column))
                cut.push_back(std::to_string(row) + "," + std::to_string(column) + ": " + text.toStdString());
        }
    return cut;
}

bool ShowsWholeText(const QLabel* label)
{
    // A text exactly as wide as the label's inner area still counts as whole.
    return QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width();
}

int PdfPageCount(const QString& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { path });
    if (!info.waitForFinished(20000))
        return -1;
    for (const QByteArray& line : info.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

void CloseWindowsBut(const QWidget* keep, MessageRecorder& messages)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Only windows that delete themselves on closing are closed; the one to keep and
        // long-lived ones such as a menu without that attribute stay.
        if (top == keep || !top->testAttribute(Qt::WA_DeleteOnClose))
            continue;
        // Refuses up to three questions the window may ask while closing. Assigning replaces
        // answers left over from the window before, so they do not pile up.
        messages.answers.assign(3, MsgResult::No);
        top->close();
    }
    // Closing only queues the deletions; this carries them out now, so the windows are gone when
    // the function returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WriteFile(const QString& path, const std::string& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    // The length is passed explicitly, so zero bytes in the text are written too.
    file.write(text.data(), static_cast<qint64>(text.size()));
}

ApplicationFont::ApplicationFont(const QString& family, double points)
{
    QFont font(family);
    font.setPointSizeF(points);
    QApplication::setFont(font);
    // Substitutes registered under the former font are dropped before UseProgramFont runs again;
    // the destructor repeats the same steps with the saved font.
    QFont::removeSubstitutions(QStringLiteral("MS Sans Serif"));
    UseProgramFont(*qApp);
}

ApplicationFont::~ApplicationFont()
{
    QApplication::setFont(saved_);
    QFont::removeSubstitutions(QStringLiteral("MS Sans Serif"));
    UseProgramFont(*qApp);
}

} // namespace tv::test
