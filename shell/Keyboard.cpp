/*
 * Sets how Tab moves between controls and tells command keys from typed ones, using Qt's own
 * settings.
 */
#include "Keyboard.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QWidget>

namespace tv {

void SetTabOrder(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        // Qt links controls in pairs: A, B, C gives A-B, then B-C.
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void TabLeaves(QAbstractItemView* grid)
{
    grid->setTabKeyNavigation(false);
}

void TabLeaves(QPlainTextEdit* text)
{
    text->setTabChangesFocus(true);
}

bool IsKeyCombination(const QKeyEvent* key)
{
    return (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) != Qt::NoModifier;
}

} // namespace tv
