#include "WindowScale.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

const char* const kScale = "tvLayoutScale";
const char* const kGrowth = "tvFontGrowth";

constexpr double kTwipsPerPixel = 15.0;
constexpr double kDesignDpi = 96.0;

// The kinds of characters the windows' captions and headings hold.
const QString kSample = QStringLiteral("Remaining Balance  Amount of Payment 0123456789 $,.% (Years) WMQ");

struct Extent {
    double height;
    double width;
};

Extent extentOf(const QFont& font)
{
    const QFontMetricsF metrics(font);
    return { metrics.height(), metrics.horizontalAdvance(kSample) };
}

// Its size against the design font's, or what its texts measure against the
// design font's where they grew more (a wider family, a taller one). Each font
// is measured once a run, not again for every window opened.
double growthOf(const QFont& font)
{
    static QHash<QString, double> measured;
    const QString key = font.key();
    if (const auto found = measured.constFind(key); found != measured.constEnd())
        return *found;
    // The design font grows by nothing: known without loading it (which
    // would cost the first window its fonts before it is even shown).
    static const QString designKey = DesignFont().key();
    if (key == designKey)
        return 1.0;
    static const Extent design = extentOf(DesignFont());
    const Extent extent = extentOf(font);
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() / DesignFont().pointSizeF() : 0;
    const double growth = std::max({ size, extent.height / design.height, extent.width / design.width });
    measured.insert(key, growth);
    return growth;
}

// The font a control of class `meta` takes: a theme's font for the nearest
// class it is made of that has one (as Qt looks it up), or the application's.
QFont classFont(const QMetaObject* meta)
{
    const QFont application = QApplication::font();
    for (; meta; meta = meta->superClass()) {
        const QFont font = QApplication::font(meta->className());
        if (font != application || meta == &QWidget::staticMetaObject)
            return font;
    }
    return application;
}

// The fonts each kind of control the windows place gets in `window`: its
// class's font, with what the window's own font sets (a family) on top.
double measureGrowth(const QWidget* window)
{
    const QMetaObject* kinds[] = { window->metaObject(), &QLabel::staticMetaObject, &QPushButton::staticMetaObject,
        &QRadioButton::staticMetaObject, &QCheckBox::staticMetaObject, &QGroupBox::staticMetaObject,
        &QLineEdit::staticMetaObject, &QComboBox::staticMetaObject, &QPlainTextEdit::staticMetaObject,
        &QTableView::staticMetaObject, &QHeaderView::staticMetaObject };
    const bool ownFont = window->testAttribute(Qt::WA_SetFont);
    double growth = 1.0;
    for (const QMetaObject* kind : kinds) {
        const QFont font = ownFont ? window->font().resolve(classFont(kind)) : classFont(kind);
        growth = std::max(growth, growthOf(font));
    }
    return growth;
}

// The resolution fonts are drawn at against 96 dots per inch: a desktop that
// draws its fonts larger by a resolution of its own grows the twips with them
// (a scale factor for the whole screen grows both alike and stays out).
double fontResolution()
{
    // A 72-point font is as many pixels high as the resolution fonts are
    // sized at: the primary screen's logical one, as Qt takes it (read here
    // without loading a font).
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 1.0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? qRound(screen->logicalDotsPerInchY()) : 100) / kDesignDpi;
}

const QWidget* windowOf(const QWidget* widget)
{
    return widget->window();
}

// A figure of `widget`'s window, measured at its first asking and kept with
// the window (a property of the window, not of the object's state).
template <typename Measure> double keptFigure(const QWidget* widget, const char* key, Measure measure)
{
    const QWidget* window = windowOf(widget);
    const QVariant kept = window->property(key);
    if (kept.isValid())
        return kept.toDouble();
    const double figure = measure(window);
    const_cast<QWidget*>(window)->setProperty(key, figure);
    return figure;
}

} // namespace

QFont DesignFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

double FontGrowth(const QWidget* widget)
{
    return keptFigure(widget, kGrowth, [](const QWidget* window) { return measureGrowth(window); });
}

double LayoutScale(const QWidget* widget)
{
    return keptFigure(widget, kScale, [](const QWidget* window) { return FontGrowth(window) * fontResolution(); });
}

int Twips(const QWidget* widget, int twips)
{
    return static_cast<int>(std::lround(twips * LayoutScale(widget) / kTwipsPerPixel));
}

void SetTwipsGeometry(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(Twips(widget, left), Twips(widget, top), Twips(widget, width), Twips(widget, height));
}

QFont GrownFont(const QWidget* widget, QFont font)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * FontGrowth(widget));
    return font;
}

} // namespace tv
