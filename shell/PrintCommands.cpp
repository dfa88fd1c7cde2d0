/*
 * Adds the two print commands to a window and passes each one's route to the window's own print
 * function. Attach creates the object as a child of the window, and Of finds it again by object
 * name so that other menus can include the commands.
 */
#include "PrintCommands.h"

#include "GridCommands.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

namespace tv {

PrintCommands::PrintCommands(QWidget* window, Print print)
    : QObject(window)
{
    setObjectName(QStringLiteral("PrintCommands"));
    dialog_ = AddCommand(window, QStringLiteral("&Print…"), QKeySequence(Qt::CTRL | Qt::Key_P));
    dialog_->setObjectName(QStringLiteral("PrintWithDialog"));
    dialog_->setStatusTip(QStringLiteral("Choose a printer or a PDF file, then print"));
    dialog_->setWhatsThis(dialog_->statusTip());
    preview_ = AddCommand(window, QStringLiteral("Print Pre&view…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    preview_->setObjectName(QStringLiteral("PrintPreview"));
    preview_->setStatusTip(QStringLiteral("Show the printed pages, and print them from there"));
    preview_->setWhatsThis(preview_->statusTip());
    connect(dialog_, &QAction::triggered, this, [print] { print(PrintRoute::Dialog); });
    connect(preview_, &QAction::triggered, this, [print] { print(PrintRoute::Preview); });
}

PrintCommands* PrintCommands::Attach(QWidget* window, Print print)
{
    return new PrintCommands(window, std::move(print));
}

PrintCommands* PrintCommands::Attach(QWidget* window, QPushButton* button, Print print)
{
    // The window is the context object, so the connection ends with it. The button's state is
    // tested at each trigger, so disabling it later also stops the shortcuts; the button must live
    // as long as the commands.
    connect(button, &QPushButton::clicked, window, [print] { print(PrintRoute::Default); });
    return Attach(window, [button, print](PrintRoute route) {
        if (button->isEnabled())
            print(route);
    });
}

PrintCommands* PrintCommands::Of(const QWidget* widget)
{
    // Any widget inside the window will do, but the search covers only the top-level window's
    // direct children, so Attach must have been given that window.
    const QWidget* window = widget ? widget->window() : nullptr;
    return window ? window->findChild<PrintCommands*>(QStringLiteral("PrintCommands"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void PrintCommands::fillMenu(QMenu* menu) const
{
    menu->addSeparator();
    menu->addAction(dialog_);
    menu->addAction(preview_);
}

} // namespace tv
