#include "AppState.h"
#include "BudgetWindow.h"
#include "TestSupport.h"

#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QRegion>

#include <gtest/gtest.h>

#include <cstdlib>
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
        const QImage shown = frame->grab().toImage();
        const QImage expected = plain.grab().toImage();
        if (shown.size() != expected.size())
            return -1;
        QRegion outside(frame->rect());
        for (const QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                outside -= child->geometry();
        int differing = 0;
        for (const QRect& piece : outside)
            for (int y = piece.top(); y <= piece.bottom(); ++y)
                for (int x = piece.left(); x <= piece.right(); ++x)
                    differing += !near(shown.pixel(x, y), expected.pixel(x, y));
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

} // namespace
} // namespace tv
