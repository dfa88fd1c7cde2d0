#include "AppState.h"
#include "BudgetWindow.h"
#include "PaintedOnce.h"
#include "TestSupport.h"

#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QtMath>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegion>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>
#include <string>

namespace tv {
namespace {

using test::Find;

// The budget window draws each side's frame once and copies it at every
// repaint; what shows must stay what the style draws for the frame as it is
// now, whatever changed since the copy was made.
class BudgetFrames : public ::testing::TestWithParam<const char*> {
protected:
    AppState state;
    QWidget menu;
    BudgetFolder folder;
    QPointer<BudgetWindow> window;

    void SetUp() override
    {
        window = new BudgetWindow(state, &menu, folder);
        test::Activate(window);
    }
    void TearDown() override { delete window.data(); }

    // The pixels of the frame outside its controls that differ from a plain
    // group box with the same title, font, palette and size (by more than
    // the rounding of a blend into another pixel format).
public:
    static bool near(QRgb a, QRgb b)
    {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2
            && std::abs(qBlue(a) - qBlue(b)) <= 2;
    }
    static int differingPixels(QGroupBox* frame)
    {
        QGroupBox plain(frame->title());
        // The frame's own font and colours, though they come from its window.
        QFont font = frame->font();
        font.setResolveMask(QFont::AllPropertiesResolved);
        plain.setFont(font);
        QPalette palette = frame->palette();
        palette.setResolveMask(~QPalette::ResolveMask(0));
        plain.setPalette(palette);
        plain.resize(frame->size());
        const QImage expected = plain.grab().toImage();
        // The pictures are in the screen's pixels, the controls placed in the
        // window's: each control's place is taken out in pixels, with the
        // pixel its edge blends into at a fractional scale.
        const qreal ratio = expected.devicePixelRatio();
        QRegion outside(QRect(QPoint(0, 0), expected.size()));
        for (const QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisible())
                continue;
            const QRectF place(QRectF(child->geometry()).topLeft() * ratio, QSizeF(child->size()) * ratio);
            outside -= QRect(QPoint(qFloor(place.left()) - 1, qFloor(place.top()) - 1),
                QPoint(qCeil(place.right()), qCeil(place.bottom())));
        }
        // The first paint in a look draws the frame, the next ones copy it: both count.
        int differing = 0;
        for (int paint = 0; paint < 2; ++paint) {
            const QImage shown = frame->grab().toImage();
            if (shown.size() != expected.size())
                return -1;
            for (const QRect& piece : outside)
                for (int y = piece.top(); y <= piece.bottom(); ++y)
                    for (int x = piece.left(); x <= piece.right(); ++x)
                        differing += !near(shown.pixel(x, y), expected.pixel(x, y));
        }
        return differing;
    }
};

TEST_P(BudgetFrames, ShowWhatTheStyleDrawsAfterEveryChange)
{
    auto* frame = Find<QGroupBox>(window, GetParam());
    EXPECT_EQ(differingPixels(frame), 0) << "as opened";
    frame->setTitle(" Another title ");
    EXPECT_EQ(differingPixels(frame), 0) << "a new title";
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, QColor(90, 140, 200));
    palette.setColor(QPalette::WindowText, Qt::white);
    frame->setPalette(palette);
    EXPECT_EQ(differingPixels(frame), 0) << "new colours";
    frame->resize(frame->width() - 37, frame->height() - 23);
    EXPECT_EQ(differingPixels(frame), 0) << "a new size";
    frame->setEnabled(false);
    EXPECT_EQ(differingPixels(frame), 0) << "disabled";
}

INSTANTIATE_TEST_SUITE_P(Sides, BudgetFrames, ::testing::Values("Frame1", "Frame2"),
    [](const auto& info) { return std::string(info.param); });

// A window opened again draws its frames as the last one left them: it
// copies the pictures that window made instead of asking the style again.
class CountingFrameStyle : public QProxyStyle {
public:
    int frames = 0;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget) const override
    {
        if (control == CC_GroupBox)
            ++const_cast<CountingFrameStyle*>(this)->frames;
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
};

TEST(BudgetFramesReopened, CopyThePicturesTheLastWindowMade)
{
    CountingFrameStyle style;
    AppState state;
    QWidget menu;
    BudgetFolder folder;
    std::vector<int> drawn;
    for (int opening = 0; opening < 3; ++opening) {
        auto window = std::make_unique<BudgetWindow>(state, &menu, folder);
        for (const char* name : { "Frame1", "Frame2" })
            Find<QGroupBox>(window.get(), name)->setStyle(&style);
        style.frames = 0;
        test::Activate(window.get());
        for (int paint = 0; paint < 2; ++paint)
            for (const char* name : { "Frame1", "Frame2" })
                Find<QGroupBox>(window.get(), name)->grab();
        drawn.push_back(style.frames);
    }
    // The first window draws each frame and then makes its picture.
    EXPECT_GT(drawn[0], 0);
    EXPECT_EQ(drawn[1], 0);
    EXPECT_EQ(drawn[2], 0);
}

// A scroll bar drawn once per position (the grids' and the file dialog's
// lists') shows what the style draws for the position it is at now.
TEST(PaintedOnceScrollBars, ShowWhatTheStyleDrawsAtEveryPosition)
{
    PaintedOnceScrollBar bar(Qt::Vertical);
    QScrollBar plain(Qt::Vertical);
    for (QScrollBar* each : { static_cast<QScrollBar*>(&bar), &plain }) {
        each->resize(16, 180);
        each->setRange(0, 480);
        each->setPageStep(15);
    }
    // The first paint at a position draws the bar, the next ones copy it: both count.
    const auto differing = [&] {
        const QImage expected = plain.grab().toImage();
        int count = 0;
        for (int paint = 0; paint < 2; ++paint) {
            const QImage shown = bar.grab().toImage();
            if (shown.size() != expected.size())
                return -1;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    count += !BudgetFrames::near(shown.pixel(x, y), expected.pixel(x, y));
        }
        return count;
    };
    EXPECT_EQ(differing(), 0) << "at the top";
    for (QScrollBar* each : { static_cast<QScrollBar*>(&bar), &plain })
        each->setValue(200);
    EXPECT_EQ(differing(), 0) << "scrolled";
    for (QScrollBar* each : { static_cast<QScrollBar*>(&bar), &plain })
        each->setRange(0, 40);
    EXPECT_EQ(differing(), 0) << "a shorter list";
    for (QScrollBar* each : { static_cast<QScrollBar*>(&bar), &plain })
        each->resize(16, 149);
    EXPECT_EQ(differing(), 0) << "a new size";
    for (QScrollBar* each : { static_cast<QScrollBar*>(&bar), &plain })
        each->setEnabled(false);
    EXPECT_EQ(differing(), 0) << "disabled";
}

// A push button drawn once per look shows what the style draws for the
// button as it is now: in each state, at its first paint in that state (drawn)
// and at the next (copied), its corners showing the window behind it.
struct ButtonState {
    const char* name;
    std::function<void(QPushButton&)> set;
};

class PaintedOnceButtons : public ::testing::TestWithParam<ButtonState> { };

TEST_P(PaintedOnceButtons, ShowWhatTheStyleDraws)
{
    // Behind the buttons a colour of the window's own, not the buttons' background.
    QWidget window;
    QPalette blue = window.palette();
    blue.setColor(QPalette::Base, QColor(0, 0, 160));
    window.setPalette(blue);
    window.setBackgroundRole(QPalette::Base);
    window.setAutoFillBackground(true);
    window.resize(300, 120);
    PaintedOncePushButton button(QStringLiteral("&Calculate"), &window);
    QPushButton plain(QStringLiteral("&Calculate"), &window);
    for (QPushButton* each : { static_cast<QPushButton*>(&button), &plain })
        each->setGeometry(each == &button ? 10 : 150, 20, 120, 40);
    test::Activate(&window);
    const auto shown = [&window](const QPushButton& b) { return window.grab(b.geometry()).toImage(); };
    // A picture of the button as opened, that no other state may show.
    shown(button);
    shown(button);
    for (QPushButton* each : { static_cast<QPushButton*>(&button), &plain })
        GetParam().set(*each);
    int differing = 0;
    for (int paint = 0; paint < 2; ++paint) {
        // The plain button under the same focus and pointer state as the other.
        const QImage expected = shown(plain);
        const QImage seen = shown(button);
        ASSERT_EQ(seen.size(), expected.size());
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                differing += !BudgetFrames::near(seen.pixel(x, y), expected.pixel(x, y));
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(States, PaintedOnceButtons,
    ::testing::Values(ButtonState { "AsOpened", [](QPushButton&) {} },
        ButtonState { "Default", [](QPushButton& b) { b.setDefault(true); } },
        ButtonState { "Pressed", [](QPushButton& b) { b.setDown(true); } },
        ButtonState { "Disabled", [](QPushButton& b) { b.setEnabled(false); } },
        ButtonState { "NewCaption", [](QPushButton& b) { b.setText(QStringLiteral("E&xit to Menu")); } },
        ButtonState { "NewSize", [](QPushButton& b) { b.resize(90, 31); } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
