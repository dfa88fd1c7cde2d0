/*
 * Runs a help box that opens over a window's controls or in place of one of them. The set-up calls
 * only store widgets and handlers; open() and close() then undo each other's steps, with shown_
 * making a repeated call do nothing. toggledBy() has to come before either, since both write the
 * caption through button_ without a null check.
 */
#include "QuickHelpPanel.h"

#include "Controls.h"
#include "Keyboard.h"
#include "Messages.h"
#include "WindowScale.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>

namespace tv {

namespace {

const QString kOpenCaption = QStringLiteral("Quick &Help");
const QString kCloseCaption = QStringLiteral("Close &Help");

} // namespace

// The window is the Qt parent of both the panel and the box, so it deletes them; the panel doesn't
// own the box.
QuickHelpPanel::QuickHelpPanel(QWidget* window, const QString& name, std::function<std::string()> text)
    : QObject(window)
    , text_(std::move(text))
    , box_(new QPlainTextEdit(window))
{
    box_->setObjectName(name);
    box_->setReadOnly(true);
    box_->setAccessibleName(QStringLiteral("Quick Help"));
    box_->hide();
    TabLeaves(box_);
    OnKeyPress(box_, [this](int& key) {
        // enterTarget_ is read at each key press, so it may be set later; until then Enter beeps
        // too.
        if (key == KeyEnter && enterTarget_)
            enterTarget_->setFocus();
        else
            Beep();
        key = 0;
    });
}

void QuickHelpPanel::placeAt(int left, int top, int width, int height)
{
    SetTwipsGeometry(box_, left, top, width, height);
}

void QuickHelpPanel::standInPlaceOf(QWidget* covered)
{
    covered_ = covered;
    box_->setGeometry(covered->geometry());
}

void QuickHelpPanel::setBackground(const QColor& colour)
{
    PaintFixed(box_, QPalette::Base, colour);
}

void QuickHelpPanel::setFixedPitch(const QFont& font)
{
    box_->setFont(font);
    box_->setLineWrapMode(QPlainTextEdit::NoWrap);
}

void QuickHelpPanel::toggledBy(QPushButton* button, std::initializer_list<QWidget*> disabled)
{
    button_ = button;
    button_->setText(kOpenCaption);
    disabled_.assign(disabled);
    // Call this once per button: a second connection would toggle twice on one click, opening and
    // closing the help.
    connect(button_, &QPushButton::clicked, this, &QuickHelpPanel::toggle);
}

void QuickHelpPanel::enterGoesTo(QWidget* control)
{
    enterTarget_ = control;
}

void QuickHelpPanel::onClosed(std::function<void()> handler)
{
    closed_ = std::move(handler);
}

void QuickHelpPanel::toggle()
{
    if (shown_)
        close();
    else
        open();
}

void QuickHelpPanel::open()
{
    if (shown_)
        return;
    shown_ = true;
    button_->setText(kCloseCaption);
    for (QWidget* command : disabled_)
        command->setEnabled(false);
    if (covered_) {
        // Taken again at each opening, as the covered widget may have moved or been resized since
        // standInPlaceOf().
        box_->setGeometry(covered_->geometry());
        covered_->hide();
    }
    box_->setPlainText(QString::fromStdString(text_()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box_->show();
    box_->raise();
    box_->setFocus();
}

void QuickHelpPanel::close()
{
    if (!shown_)
        return;
    shown_ = false;
    button_->setText(kOpenCaption);
    // Enables every listed widget, whatever its state was before open().
    for (QWidget* command : disabled_)
        command->setEnabled(true);
    box_->hide();
    box_->clear();
    if (covered_)
        covered_->show();
    // Comes last, with shown_ already false, so the handler may call open() again.
    if (closed_)
        closed_();
}

} // namespace tv
