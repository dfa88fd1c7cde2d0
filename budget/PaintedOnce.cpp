/*
 * Paints group boxes and scroll bars from a stored pixmap where it can. Each paint event gathers a
 * "look", a list of numbers for what the picture depends on, and hands it to ControlPicture. A
 * look that differs from the last one painted goes through Qt's ordinary painting; a repeat of it
 * redraws the pixmap if that is stale and then copies the exposed region. Whatever alters a
 * control's appearance must therefore be part of its look, or an outdated picture is shown.
 */
#include "PaintedOnce.h"

#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSlider>
#include <QTimer>

#include <algorithm>

namespace tv {

namespace {

// What every control's picture depends on besides its own state.
std::vector<qint64> commonLook(const QWidget* widget)
{
    // A window that comes back from behind another looks as before when its
    // colours do not change with the activation.
    const bool active = widget->isActiveWindow() || widget->palette().isEqual(QPalette::Active, QPalette::Inactive);
    // The ratio is kept as a whole number of thousandths, so 1.25 becomes 1250; the style counts
    // by its address.
    return { widget->width(), widget->height(), qRound64(widget->devicePixelRatio() * 1000),
        widget->palette().cacheKey(), qint64(widget->isEnabled()), qint64(active),
        static_cast<qint64>(reinterpret_cast<qintptr>(widget->style())), qint64(widget->layoutDirection()) };
}

} // namespace

// Records the look as well as testing it, so a second call with the same look returns false; call
// it once per paint.
bool ControlPicture::firstPaintIn(const std::vector<qint64>& look)
{
    if (look == seen_)
        return false;
    seen_ = look;
    return true;
}

void ControlPicture::redraw(const std::vector<qint64>& look, QSize size, qreal ratio, const QColor& background,
    bool inBands, const std::function<void(QPainter&)>& draw)
{
    look_ = look;
    // The pixmap is sized in device pixels, but drawing stays in logical ones: 200 x 100 at ratio
    // 2 makes 400 x 200 pixels.
    picture_ = QPixmap(size * ratio);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(background);
    QPainter painter(&picture_);
    // The painter keeps a fill of fewer than a hundred rows on its own thread.
    constexpr int kBandRows = 48;
    // At ratio 2 a band is 24 logical rows, which are 48 device rows. The minimum of 1 keeps the
    // loop moving at very large ratios.
    const int bandHeight = inBands ? std::max(1, static_cast<int>(kBandRows / ratio)) : size.height();
    for (int top = 0; top < size.height(); top += bandHeight) {
        painter.save();
        painter.setClipRect(QRect(0, top, size.width(), bandHeight));
        // The whole control is drawn for each band and the clip keeps one strip of it; save and
        // restore stop one band's painter settings from reaching the next.
        draw(painter);
        painter.restore();
    }
}

void ControlPicture::copyTo(QWidget* widget, const QRegion& region) const
{
    const qreal ratio = picture_.devicePixelRatio();
    QPainter painter(widget);
    for (const QRect& piece : region) {
        painter.setClipRect(piece);
        // The target is in logical coordinates, but the source rectangle is in the pixmap's own
        // pixels, hence the factor.
        painter.drawPixmap(piece, picture_, QRectF(piece.topLeft() * ratio, piece.size() * ratio));
    }
}

std::vector<qint64> PaintedOnceGroupBox::look() const
{
    std::vector<qint64> look = commonLook(this);
    look.push_back(static_cast<qint64>(qHash(title())));
    look.push_back(static_cast<qint64>(qHash(font().key())));
    return look;
}

void PaintedOnceGroupBox::makePicture(const std::vector<qint64>& look)
{
    if (!picture_.stale(look))
        return;
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    picture_.redraw(look, size(), devicePixelRatio(), palette().color(QPalette::Window), true,
        [&](QPainter& painter) { style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this); });
}

void PaintedOnceGroupBox::paintEvent(QPaintEvent* event)
{
    const std::vector<qint64> now = look();
    if (picture_.firstPaintIn(now)) {
        QGroupBox::paintEvent(event);
        // The picture is made once the window's paint is done, ahead of the
        // next repaint (the window shown again after a dialog, say), which
        // then only copies it.
        QTimer::singleShot(0, this, [this] {
            // The look is taken again because the title or size may have changed since the paint;
            // a look not painted yet is left to its own first paint. With the box as context, the
            // call is dropped if the box is destroyed first.
            const std::vector<qint64> later = look();
            if (picture_.lastPainted(later))
                makePicture(later);
        });
        return;
    }
    // Does the work itself when a repaint comes before the timer; otherwise the picture is
    // normally ready.
    makePicture(now);
    picture_.copyTo(this, event->region());
}

void PaintedOnceScrollBar::paintEvent(QPaintEvent* event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    // A hovered or dragged bar is painted directly, and leaving before firstPaintIn keeps the
    // remembered look that of the bar at rest.
    if (underMouse() || isSliderDown()) {
        QScrollBar::paintEvent(event);
        return;
    }
    std::vector<qint64> look = commonLook(this);
    look.insert(look.end(),
        { option.minimum, option.maximum, option.sliderPosition, option.sliderValue, option.pageStep, option.singleStep,
            qint64(option.orientation), qint64(option.upsideDown), qint64(option.state) });
    // No timer here: the picture is made at the second paint in the same look, so a bar that moves
    // between paints costs no pixmap.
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
    // The area takes ownership of each new bar and deletes the one it had, so pointers to the old
    // bars must not be used afterwards.
    area->setVerticalScrollBar(new PaintedOnceScrollBar(Qt::Vertical, area));
    area->setHorizontalScrollBar(new PaintedOnceScrollBar(Qt::Horizontal, area));
}

} // namespace tv
