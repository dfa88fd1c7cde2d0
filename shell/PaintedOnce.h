#pragma once

#include <QGroupBox>
#include <QPushButton>
#include <QPixmap>
#include <QScrollBar>
#include <QString>

#include <functional>
#include <vector>

class QAbstractScrollArea;
class QPainter;

namespace tv {

// Controls that the style draws slowly and that look the same from one
// repaint to the next: each is drawn once into a picture while it looks the
// same, and the picture is copied at every repaint. (The style stretches a
// small picture over a frame and fills a scroll bar's groove with a
// gradient; the painter spreads such fills over other threads, whose waking
// costs more than the rest of a window's repaint when the machine is busy.)

// When a control first gets its picture: at the first showing of a look
// (a frame or a button shows the same look in every window opened again, and
// the picture made with the first window is then all it keeps), or at the
// second (a scroll bar shows a new look at each place it is scrolled to, and
// most are shown once).
enum class PictureFrom { FirstShowing, SecondShowing };

// A picture of a control, kept while what it shows stays the same. The
// pictures are kept for the whole run, shared by every control that looks
// the same (the same kind, size, colours, state and text), so that a window
// opened again copies the pictures the last one made.
class ControlPicture {
public:
    explicit ControlPicture(PictureFrom from)
        : from_(from)
    {
    }
    // Whether this paint draws the control as the style does and makes no
    // picture: a look not shown before, for a control whose pictures are
    // made from its second showing.
    bool firstPaintIn(const std::vector<qint64>& look);
    // Whether the picture must be drawn for a control that now shows `look`.
    bool stale(const std::vector<qint64>& look) const { return picture_.isNull() || look != look_; }
    // A new picture of `size` device-independent pixels on
    // `background` (transparent for a control whose corners show its parent),
    // drawn by `draw`; `inBands`: in bands of a few rows, each
    // through its own clip, as a fill is spread over helper threads only when
    // it spans many rows (for a control whose drawing does not change with the clip).
    void redraw(const std::vector<qint64>& look, QSize size, qreal ratio, const QColor& background, bool inBands,
        const std::function<void(QPainter&)>& draw);
    // Copies the picture onto `widget` over `region`, piece by piece: a copy
    // through a clip of many pieces is blended on other threads, a copy
    // through one rectangle at once.
    void copyTo(QWidget* widget, const QRegion& region) const;

private:
    PictureFrom from_;
    std::vector<qint64> look_;
    QPixmap picture_;
};

// A group box drawn once per look.
class PaintedOnceGroupBox final : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ControlPicture picture_ { PictureFrom::FirstShowing };
};

// A push button drawn once per look (its size, caption, colours and state:
// focused, pressed, under the pointer, the default one); its picture keeps
// the parent's background showing through its rounded corners.
class PaintedOncePushButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ControlPicture picture_ { PictureFrom::FirstShowing };
};

// A scroll bar drawn once per position; drawn afresh while the pointer is on
// it or its slider is held (the style shows the part under the pointer).
class PaintedOnceScrollBar final : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ControlPicture picture_ { PictureFrom::SecondShowing };
};

// Gives `area` (a grid, a list) scroll bars drawn once per position.
void UsePaintedOnceScrollBars(QAbstractScrollArea* area);

} // namespace tv
