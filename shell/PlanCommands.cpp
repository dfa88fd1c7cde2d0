/*
 * Gives a planner window its save and open commands, a context menu on its background and access
 * to its plan as text. The PlanKind's write and open functions turn the window's contents into
 * file text and back, while this class adds file access, messages and the path used last. The menu
 * commands ask for a file name and pass it to Save or Open, which can also be called directly with
 * a path. Saving, opening and currentText all begin with leaveBox and stop if it refuses; put goes
 * straight to the PlanKind.
 */
#include "PlanCommands.h"

#include "FileChoice.h"
#include "GridCommands.h"
#include "InputBox.h"
#include "Messages.h"
#include "PlanText.h"
#include "RecentFiles.h"
#include "PrintCommands.h"
#include "SafeFile.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace tv {

PlanCommands::PlanCommands(QWidget* window, PlanKind kind)
    : QObject(window)
    , window_(window)
    , kind_(std::move(kind))
{
    // Of finds the object by this name among the window's direct children, so the name and the
    // parent must both stay as they are.
    setObjectName(QStringLiteral("PlanCommands"));
    save_ = AddCommand(window, QStringLiteral("&Save plan…"), QKeySequence::Save);
    open_ = AddCommand(window, QStringLiteral("&Open plan…"), QKeySequence::Open);
    connect(save_, &QAction::triggered, this, &PlanCommands::SaveAs);
    connect(open_, &QAction::triggered, this, &PlanCommands::OpenAsk);
    window->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives a point in the window's own coordinates, but a menu opens at a screen
    // position, hence mapToGlobal.
    connect(window, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(window_);
        fillMenu(&menu);
        menu.exec(window_->mapToGlobal(at));
    });
}

PlanCommands* PlanCommands::Attach(QWidget* window, PlanKind kind)
{
    return new PlanCommands(window, std::move(kind));
}

PlanCommands* PlanCommands::Of(QWidget* window)
{
    return window ? window->findChild<PlanCommands*>(QStringLiteral("PlanCommands"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void PlanCommands::fillMenu(QMenu* menu) const
{
    menu->addAction(save_);
    menu->addAction(open_);
    // Filling a menu changes nothing here, but choosing a recent file later runs Open, which is
    // not const.
    auto* self = const_cast<PlanCommands*>(this);
    RecentFiles::FillMenu(menu->addMenu(QStringLiteral("Open &Recent")), window_, { kind_.suffix },
        [self](const QString& path) { self->Open(path); });
    for (QAction* action : more_)
        menu->addAction(action);
    if (const PrintCommands* print = PrintCommands::Of(window_))
        print->fillMenu(menu);
}

QAction* PlanCommands::addCommand(const QString& text, const QKeySequence& shortcut, const QString& name,
    std::function<void(const std::string& planText)> run)
{
    QAction* action = AddCommand(window_, text, shortcut);
    action->setObjectName(name);
    more_.push_back(action);
    // The plan is read when the command is triggered, not when it is added, so `run` receives what
    // the window holds at that moment.
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
        if (const std::optional<std::string> plan = currentText())
            run(*plan);
    });
    return action;
}

std::optional<std::string> PlanCommands::currentText()
{
    if (!leaveBox())
        return std::nullopt;
    return kind_.write();
}

bool PlanCommands::put(std::string_view text)
{
    return kind_.open(text);
}

QString PlanFileFilter(const QString& noun, const QString& suffix)
{
    // The noun must not be empty, as its first letter is raised in place. Both arguments go into
    // one arg call, so a percent sign in the title is not taken for a place marker.
    QString title = noun;
    title[0] = title[0].toUpper();
    return QStringLiteral("%1s (*.%2)").arg(title, suffix);
}

bool PlanCommands::leaveBox()
{
    // With no box to leave there is nothing to stop the command, so that counts as success.
    InputBox* box = InputBox::OfFocus(window_->focusWidget());
    return !box || box->leave();
}

bool PlanCommands::Save(const QString& path)
{
    if (!leaveBox())
        return false;
    FileError error;
    // The path is remembered and listed as recent only after the write succeeded; a failed save
    // leaves the previous path to be offered next time.
    if (WriteFileSafely(path, kind_.write(), &error)) {
        current_ = path;
        RecentFiles::Add(path);
        return true;
    }
    ShowMessage(window_, SaveFailureText(QStringLiteral("plan"), path, error), QStringLiteral("Saving Error"));
    return false;
}

bool PlanCommands::Open(const QString& path)
{
    if (!leaveBox())
        return false;
    const QString title = QStringLiteral("Open Plan");
    // A plan is small: reading stops just past the largest one.
    FileError error;
    // The one extra byte keeps a file that is too long distinct from one of exactly the largest
    // size.
    const std::optional<std::string> bytes = ReadRegularFile(path, kMaxPlanBytes + 1, &error);
    if (!bytes) {
        ShowMessage(window_, path + QStringLiteral(" could not be read: ") + error.reason + QLatin1Char('.'), title);
        return false;
    }
    if (!kind_.open(*bytes)) {
        ShowMessage(window_,
            QFileInfo(path).fileName() + QStringLiteral(" is not a ") + kind_.noun
                + QStringLiteral(", or it is damaged. Nothing was changed."),
            title);
        return false;
    }
    // Reached only once the window has accepted the text, so a refused file never becomes the name
    // offered by the next save.
    current_ = path;
    RecentFiles::Add(path);
    return true;
}

void PlanCommands::SaveAs()
{
    if (const std::optional<QString> path = AskFileName(window_,
            { FileAction::Save, QStringLiteral("Save plan"), current_.isEmpty() ? kind_.suggestedName : current_,
                PlanFileFilter(kind_.noun, kind_.suffix), kind_.suffix }))
        Save(*path);
}

void PlanCommands::OpenAsk()
{
    if (const std::optional<QString> path = AskFileName(window_,
            { FileAction::Open, QStringLiteral("Open plan"), {}, PlanFileFilter(kind_.noun, kind_.suffix),
                kind_.suffix }))
        Open(*path);
}

} // namespace tv
