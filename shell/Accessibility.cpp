#include "Accessibility.h"

#include "WindowScale.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QFont>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QWidget>

namespace tv {

namespace {

constexpr char kDecorative[] = "tvDecorative";

// A drop-down list read as its label names it, its shown entry as its value.
// (Qt's own interface names it by the entry on Linux and leaves the label to
// the relation, so a reader says "Monthly" twice for two different lists.)
class DropDownAccessible : public QAccessibleWidget {
public:
    explicit DropDownAccessible(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    QComboBox* list() const { return static_cast<QComboBox*>(object()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return list()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = list()->view()->isVisible();
        s.editable = list()->isEditable();
        return s;
    }

    // The entries, then the box typed into when the list is editable.
    int childCount() const override { return list()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(list()->view());
        if (index == 1 && list()->isEditable())
            return QAccessible::queryAccessibleInterface(list()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == list()->view())
            return 0;
        if (list()->isEditable() && child->object() == list()->lineEdit())
            return 1;
        return -1;
    }

    QStringList actionNames() const override
    {
        return { QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction() };
    }
    void doAction(const QString& actionName) override
    {
        if (actionName != QAccessibleActionInterface::showMenuAction()
            && actionName != QAccessibleActionInterface::pressAction())
            return;
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }
};

// The children a reader visits: the controls, without decorative labels and
// without the helpers Qt leaves out too.
QWidgetList readableChildren(const QWidget* widget)
{
    QWidgetList children;
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || IsDecorative(child) || qobject_cast<QFocusFrame*>(child)
            || qobject_cast<QMenu*>(child) || child->objectName() == QLatin1String("qt_rubberband"))
            continue;
        children.append(child);
    }
    return children;
}

// A window that holds decorative labels (and a plain window's role).
class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget* window, QAccessible::Role role)
        : QAccessibleWidget(window, role)
    {
    }

    int childCount() const override { return static_cast<int>(readableChildren(widget()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList children = readableChildren(widget());
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(readableChildren(widget()).indexOf(static_cast<QWidget*>(child->object())));
    }
};

bool holdsDecorative(const QWidget* widget)
{
    for (QObject* object : widget->children())
        if (object->isWidgetType() && IsDecorative(static_cast<QWidget*>(object)))
            return true;
    return false;
}

QAccessibleInterface* programInterfaces(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* list = qobject_cast<QComboBox*>(widget))
        return new DropDownAccessible(list);
    // Asked class by class from the most derived one: answering at the plain
    // QWidget and QDialog levels leaves Qt's own windows (message boxes,
    // pop-ups) to Qt.
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new WindowAccessible(widget, QAccessible::Window);
    if (className == QLatin1String("QDialog") && holdsDecorative(widget))
        return new WindowAccessible(widget, QAccessible::Dialog);
    return nullptr;
}

bool sameGroup(const QWidget* widget, const QRadioButton* option)
{
    const auto* other = qobject_cast<const QRadioButton*>(widget);
    return other && other->autoExclusive() && other->parentWidget() == option->parentWidget();
}

bool takesTab(const QWidget* widget, const QWidget* window)
{
    return widget->window() == window && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible()
        && widget->isEnabled() && !widget->focusProxy();
}

// An option group is one stop of the Tab order, on its selected option: Tab,
// Shift+Tab and a window coming up enter it there (Qt's focus chain may reach
// an unselected option first), and Tab leaves it for the next control outside
// the group, either way.
class OptionGroupStop : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            return leaveGroup(watched, static_cast<QKeyEvent*>(event));
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
            return false;
        // Moving within the group (the arrow keys) is not entering it.
        const QPointer<QWidget> before = lastFocus_;
        lastFocus_ = static_cast<QWidget*>(watched);
        auto* option = qobject_cast<QRadioButton*>(watched);
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (!option || option->isChecked() || !option->autoExclusive()
            || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason
                && reason != Qt::ActiveWindowFocusReason)
            || !option->parentWidget() || (before && before != option && sameGroup(before, option)))
            return false;
        for (QRadioButton* sibling : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
            if (sibling->isChecked() && sibling->autoExclusive() && sibling->isVisible() && sibling->isEnabled()) {
                sibling->setFocus(reason);
                break;
            }
        }
        return false;
    }

private:
    static bool leaveGroup(QObject* watched, const QKeyEvent* key)
    {
        auto* option = qobject_cast<QRadioButton*>(watched);
        const bool tab = key->key() == Qt::Key_Tab && !(key->modifiers() & ~Qt::ShiftModifier);
        const bool backtab = key->key() == Qt::Key_Backtab || (tab && (key->modifiers() & Qt::ShiftModifier));
        if (!option || !option->autoExclusive() || !(tab || backtab))
            return false;
        QWidget* next = option;
        do
            next = backtab ? next->previousInFocusChain() : next->nextInFocusChain();
        while (next != option && (!takesTab(next, option->window()) || sameGroup(next, option)));
        next->setFocus(backtab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }

    QPointer<QWidget> lastFocus_;
};

} // namespace

void MarkDecorative(QWidget* label)
{
    label->setProperty(kDecorative, true);
}

bool IsDecorative(const QWidget* widget)
{
    return widget->property(kDecorative).toBool();
}

void InstallAccessibility(QApplication& app)
{
    QAccessible::installFactory(programInterfaces);
    app.installEventFilter(new OptionGroupStop(&app));
}

void UseProgramFont(QApplication& app)
{
    // A desktop's font (a platform theme's, with any fonts it gives single
    // kinds of control) is the user's choice and stays: each window grows its
    // layout to the fonts it is given. Qt's own fallback, "Sans Serif" at 9
    // points where no theme gives a font, is no one's choice; there the
    // design font stands, asked for by name, not looked up in the list of
    // installed families: building that list before the first window costs
    // start-up time, and fontconfig stands in a sans-serif font where this one
    // is missing.
    const QFont given = QApplication::font();
    if (given.family() == QLatin1String("Sans Serif") && given.pointSizeF() == 9)
        app.setFont(DesignFont());
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QApplication::font().family());
}

} // namespace tv
