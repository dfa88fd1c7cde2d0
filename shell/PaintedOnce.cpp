#include "PaintedOnce.h"

#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSlider>

#include <algorithm>
#include <deque>
#include <utility>

namespace tv {

namespace {

// The colours a control is drawn in, by value: each window has a palette of
// its own, in the same colours as the last one's.
qint64 coloursOf(const QPalette& palette)
{
    size_t seed = 0;
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush& brush = palette.brush(group, static_cast<QPalette::ColorRole>(role));
            seed = qHashMulti(seed, brush.color().rgba64().toArgb32(), int(brush.style()));
        }
    return static_cast<qint64>(seed);
}

// What every control's picture depends on besides its own state.
std::vector<qint64> commonLook(const QWidget* widget, qint64 kind)
{
    // A window that comes back from behind another looks as before when its
    // colours do not change with the activation.
    const bool active = widget->isActiveWindow() || widget->palette().isEqual(QPalette::Active, QPalette::Inactive);
    return { kind, widget->width(), widget->height(), qRound64(widget->devicePixelRatio() * 1000),
        coloursOf(widget->palette()), qint64(widget->isEnabled()), qint64(active),
        static_cast<qint64>(reinterpret_cast<qintptr>(widget->style())), qint64(widget->layoutDirection()) };
}

enum Kind : qint64 { GroupBoxKind = 1, ScrollBarKind = 2, PushButtonKind = 3 };

// The looks shown in the run and the pictures made of them, the oldest
// first; the pictures take at most the frames of a few windows.
struct Pictures {
    static constexpr qsizetype kMaxBytes = qsizetype(16) << 20;
    static constexpr std::size_t kMaxLooks = 256;
    std::deque<std::vector<qint64>> seen;
    std::deque<std::pair<std::vector<qint64>, QPixmap>> kept;
    qsizetype bytes = 0;

    const QPixmap* find(const std::vector<qint64>& look) const
    {
        for (const auto& [each, picture] : kept)
            if (each == look)
                return &picture;
        return nullptr;
    }
    void keep(const std::vector<qint64>& look, const QPixmap& picture)
    {
        const auto size = [](const QPixmap& p) { return qsizetype(p.width()) * p.height() * 4; };
        kept.emplace_back(look, picture);
        bytes += size(picture);
        while (bytes > kMaxBytes && kept.size() > 1) {
            bytes -= size(kept.front().second);
            kept.pop_front();
        }
    }
    // Whether `look` was shown before; it is noted as shown.
    bool shownBefore(const std::vector<qint64>& look)
    {
        if (std::find(seen.begin(), seen.end(), look) != seen.end())
            return true;
        seen.push_back(look);
        if (seen.size() > kMaxLooks)
            seen.pop_front();
        return false;
    }
};

Pictures& pictures()
{
    static Pictures all;
    return all;
}

} // namespace

bool ControlPicture::firstPaintIn(const std::vector<qint64>& look)
{
    if (!stale(look))
        return false;
    if (const QPixmap* kept = pictures().find(look)) {
        look_ = look;
        picture_ = *kept;
        return false;
    }
    return from_ == PictureFrom::SecondShowing && !pictures().shownBefore(look);
}

void ControlPicture::redraw(const std::vector<qint64>& look, QSize size, qreal ratio, const QColor& background,
    bool inBands, const std::function<void(QPainter&)>& draw)
{
    look_ = look;
    picture_ = QPixmap(size * ratio);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(background);
    QPainter painter(&picture_);
    // A painter on a widget scales the style's small pictures smoothly to the
    // screen's pixels; one on a picture would take every n-th pixel instead.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The painter keeps a fill of fewer than a hundred rows on its own thread.
    constexpr int kBandRows = 48;
    const int bandHeight = inBands ? std::max(1, static_cast<int>(kBandRows / ratio)) : size.height();
    for (int top = 0; top < size.height(); top += bandHeight) {
        painter.save();
        painter.setClipRect(QRect(0, top, size.width(), bandHeight));
        draw(painter);
        painter.restore();
    }
    painter.end();
    pictures().keep(look, picture_);
}

void ControlPicture::copyTo(QWidget* widget, const QRegion& region) const
{
    // The whole picture at the widget's origin, pixel for pixel, through each
    // piece's clip: a piece of its own at a fractional scale would start
    // between two pixels and shift or blur what it copies.
    QPainter painter(widget);
    for (const QRect& piece : region) {
        painter.setClipRect(piece);
        painter.drawPixmap(0, 0, picture_);
    }
}

void PaintedOnceGroupBox::paintEvent(QPaintEvent* event)
{
    std::vector<qint64> look = commonLook(this, GroupBoxKind);
    look.push_back(static_cast<qint64>(qHash(title())));
    look.push_back(static_cast<qint64>(qHash(font().key())));
    if (picture_.firstPaintIn(look)) {
        QGroupBox::paintEvent(event);
        return;
    }
    if (picture_.stale(look)) {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        picture_.redraw(look, size(), devicePixelRatio(), palette().color(QPalette::Window), true,
            [&](QPainter& painter) { style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this); });
    }
    picture_.copyTo(this, event->region());
}

void PaintedOncePushButton::paintEvent(QPaintEvent* event)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    std::vector<qint64> look = commonLook(this, PushButtonKind);
    look.insert(look.end(),
        { qint64(option.state), qint64(option.features), static_cast<qint64>(qHash(option.text)),
            option.icon.cacheKey(), option.iconSize.width(), option.iconSize.height(),
            static_cast<qint64>(qHash(font().key())) });
    if (picture_.firstPaintIn(look)) {
        QPushButton::paintEvent(event);
        return;
    }
    if (picture_.stale(look)) {
        picture_.redraw(look, size(), devicePixelRatio(), Qt::transparent, false,
            [&](QPainter& painter) { style()->drawControl(QStyle::CE_PushButton, &option, &painter, this); });
    }
    picture_.copyTo(this, event->region());
}

void PaintedOnceScrollBar::paintEvent(QPaintEvent* event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    if (underMouse() || isSliderDown()) {
        QScrollBar::paintEvent(event);
        return;
    }
    std::vector<qint64> look = commonLook(this, ScrollBarKind);
    look.insert(look.end(),
        { option.minimum, option.maximum, option.sliderPosition, option.sliderValue, option.pageStep, option.singleStep,
            qint64(option.orientation), qint64(option.upsideDown), qint64(option.state) });
    if (picture_.firstPaintIn(look)) {
        QScrollBar::paintEvent(event);
        return;
    }
    if (picture_.stale(look)) {
        picture_.redraw(look, size(), devicePixelRatio(), palette().color(QPalette::Window), false,
            [&](QPainter& painter) { style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this); });
    }
    picture_.copyTo(this, event->region());
}

void UsePaintedOnceScrollBars(QAbstractScrollArea* area)
{
    area->setVerticalScrollBar(new PaintedOnceScrollBar(Qt::Vertical, area));
    area->setHorizontalScrollBar(new PaintedOnceScrollBar(Qt::Horizontal, area));
}

} // namespace tv
