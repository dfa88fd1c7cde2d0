#include "Accessibility.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace tv {

namespace {

QString captionOf(QWidget* widget)
{
    QString caption;
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        caption = button->text();
    else if (auto* frame = qobject_cast<QGroupBox*>(widget))
        caption = frame->title();
    else if (auto* label = qobject_cast<QLabel*>(widget); label && label->textFormat() != Qt::RichText)
        caption = label->text();
    caption.remove(QLatin1Char('&'));
    return caption.simplified();
}

void nameOne(QWidget* widget)
{
    if (!widget->accessibleName().isEmpty())
        return;
    const QString caption = captionOf(widget);
    const QString name = caption.isEmpty() ? widget->objectName() : caption;
    if (!name.isEmpty())
        widget->setAccessibleName(name);
}

class NamingFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow())
                NameForAccessibility(widget);
        }
        return false;
    }
};

} // namespace

void NameForAccessibility(QWidget* window)
{
    nameOne(window);
    for (QWidget* child : window->findChildren<QWidget*>())
        nameOne(child);
}

void InstallAccessibleNames(QApplication& app)
{
    app.installEventFilter(new NamingFilter(&app));
}

} // namespace tv

namespace tv {

void UseProgramFont(QApplication& app)
{
    const QString family = QStringLiteral("Liberation Sans");
    QFont font = QFontDatabase::families().contains(family) ? QFont(family)
                                                            : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    app.setFont(font);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), font.family());
}

} // namespace tv
