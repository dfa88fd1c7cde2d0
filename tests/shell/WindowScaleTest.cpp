// A window's twips grow with the fonts its controls are given.
#include "WindowScale.h"

#include <QApplication>
#include <QFont>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

struct FontRow {
    const char* name;
    const char* family;
    double points;
    // The class a theme gives the font to; nullptr: the application's font.
    const char* className;
    // The window's own font family, as the budget window sets one.
    const char* windowFamily;
    double lowest;
    double highest;
};

class WindowScale : public ::testing::TestWithParam<FontRow> {
protected:
    QFont saved = QApplication::font();
    void TearDown() override { QApplication::setFont(saved); } // drops the per-class fonts too
};

TEST_P(WindowScale, GrowsWithTheFontsItsControlsAreGiven)
{
    const FontRow& row = GetParam();
    QFont font(QString::fromLatin1(row.family));
    font.setPointSizeF(row.points);
    QApplication::setFont(font, row.className);
    QWidget window;
    if (row.windowFamily)
        window.setFont(QFont(QString::fromLatin1(row.windowFamily)));
    const double scale = LayoutScale(&window);
    EXPECT_GE(scale, row.lowest);
    EXPECT_LE(scale, row.highest);
    // Every control of the window takes the window's one factor.
    auto* child = new QWidget(&window);
    EXPECT_EQ(LayoutScale(child), scale);
    EXPECT_EQ(Twips(child, 1500), qRound(100 * scale));
    EXPECT_NEAR(GrownFont(child, QFont(font.family(), 9)).pointSizeF(), 9 * FontGrowth(&window), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Fonts, WindowScale,
    ::testing::Values(
        FontRow { "design_font_keeps_fifteen_twips_to_a_pixel", "Liberation Sans", 8, nullptr, nullptr, 1.0, 1.0 },
        FontRow { "a_smaller_font_never_shrinks_the_window", "Liberation Sans", 6, nullptr, nullptr, 1.0, 1.0 },
        FontRow { "ten_points_grow_by_a_quarter", "Liberation Sans", 10, nullptr, nullptr, 1.25, 1.3 },
        FontRow { "fourteen_points", "Liberation Sans", 14, nullptr, nullptr, 1.7, 1.8 },
        FontRow { "a_wider_family_grows_more_than_its_size", "DejaVu Sans", 10, nullptr, nullptr, 1.3, 1.6 },
        FontRow { "a_theme_font_for_buttons_alone", "Liberation Sans", 12, "QPushButton", nullptr, 1.45, 1.55 },
        FontRow { "a_theme_font_for_grid_headings", "Liberation Sans", 11, "QHeaderView", nullptr, 1.33, 1.42 },
        FontRow {
            "the_window_family_keeps_the_desktop_size", "Liberation Sans", 11, nullptr, "MS Sans Serif", 1.33, 1.42 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
