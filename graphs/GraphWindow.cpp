#include "GraphWindow.h"

#include "Accessibility.h"
#include "ChartImage.h"
#include "Controls.h"
#include "FileChoice.h"
#include "GridCommands.h"
#include "Messages.h"
#include "PrintCommands.h"
#include "ReportPrinter.h"
#include "SafeFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <functional>

namespace tv {

namespace {

// An image for a document is twice the chart's size on the screen, sharp in print.
constexpr int kImageScale = 2;

// The window's place in twips: the chart above a row of four buttons.
constexpr int kMargin = 120;
constexpr int kChartWidth = 10260;
constexpr int kChartHeight = 6900;
constexpr int kButtonsTop = 7200;
constexpr int kButtonWidth = 2400;
constexpr int kButtonHeight = 495;
constexpr int kButtonStep = 2620;
constexpr int kWindowWidth = 10500;
constexpr int kWindowHeight = 8100;
// The least height a chart is still read at, in lines of the window's text.
constexpr int kLeastChartLines = 6;

// Places the window's controls through a callback, so that the window can be
// made smaller than its full size (by the placement on a small screen, or
// the user) without its controls being moved into a scrolled view: the chart
// takes what is left.
class PlacingLayout : public QLayout {
public:
    using Place = std::function<void(const QRect&)>;
    using Sizes = std::function<QSize()>;

    PlacingLayout(QWidget* window, Place place, Sizes full, Sizes least)
        : QLayout(window)
        , place_(std::move(place))
        , full_(std::move(full))
        , least_(std::move(least))
    {
        setContentsMargins(0, 0, 0, 0);
    }

    void addItem(QLayoutItem* item) override { delete item; }
    QLayoutItem* itemAt(int) const override { return nullptr; }
    QLayoutItem* takeAt(int) override { return nullptr; }
    int count() const override { return 0; }
    QSize sizeHint() const override { return full_(); }
    QSize minimumSize() const override { return least_(); }
    QSize maximumSize() const override { return full_(); }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        place_(rect);
    }

private:
    Place place_;
    Sizes full_;
    Sizes least_;
};

} // namespace

QWidget* OpenGraphWindow(AppState& state, GraphData data, QWidget* opener)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* open = dynamic_cast<GraphWindow*>(top);
        if (open && open->isVisible()) {
            open->reload(std::move(data), opener);
            open->raise();
            open->activateWindow();
            return open;
        }
    }
    auto* window = new GraphWindow(state, std::move(data), opener);
    window->show();
    // The savings window stays visible under it: the keys must come here.
    window->activateWindow();
    return window;
}

GraphWindow::GraphWindow(AppState& state, GraphData data, QWidget* opener)
    : state_(state)
    , data_(std::move(data))
{
    setObjectName(QStringLiteral("Graphics"));
    setWindowTitle(QStringLiteral("Graphs"));
    setAttribute(Qt::WA_DeleteOnClose);
    SetTwipsGeometry(this, 1200, 900, kWindowWidth, kWindowHeight);

    chart_ = new BarChart(this);
    chart_->setObjectName(QStringLiteral("Graph1"));
    SetTwipsGeometry(chart_, kMargin, kMargin, kChartWidth, kChartHeight);

    auto button = [this](const char* name, const char* caption, int step) {
        return AddButton(this, QString::fromUtf8(name), QString::fromUtf8(caption), kMargin + step * kButtonStep,
            kButtonsTop, kButtonWidth, kButtonHeight);
    };
    flatButton = button("Sav2D", "Show Graph in &2D", 0);
    threeDButton = button("ThreeDee", "Show Graph in &3D", 1);
    printButton = button("Ptr", "&To Printer", 2);
    exitButton = button("ExitBut", "E&xit to Menu", 3);

    // Never larger than its full size; smaller where the screen is.
    const QSize full = size();
    new PlacingLayout(
        this, [this](const QRect& area) { placeControls(area.size()); }, [full] { return full; },
        [this] { return leastSize(); });
    setMaximumSize(full);

    // Holds the print scale while a print is made; nothing to show the user.

    connect(flatButton, &QPushButton::clicked, this, &GraphWindow::onFlat);
    connect(threeDButton, &QPushButton::clicked, this, &GraphWindow::onThreeD);
    PrintCommands::Attach(this, printButton, [this](PrintRoute route) { print(route); });
    connect(exitButton, &QPushButton::clicked, this, &GraphWindow::onExit);

    QAction* copy = AddCommand(this, QStringLiteral("&Copy"), QKeySequence::Copy);
    QAction* save = AddCommand(this, QStringLiteral("Save &image…"), QKeySequence::Save);
    connect(copy, &QAction::triggered, this, &GraphWindow::copyImage);
    connect(save, &QAction::triggered, this, &GraphWindow::saveImageAs);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this, copy, save](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(copy);
        menu.addAction(save);
        PrintCommands::Of(this)->fillMenu(&menu);
        menu.exec(mapToGlobal(at));
    });

    setOpener(opener);
    load();
}

int GraphWindow::buttonWidthNeeded() const
{
    int widest = 0;
    for (const QPushButton* b : { flatButton, threeDButton, printButton, exitButton })
        widest = std::max(widest, b->sizeHint().width());
    return widest;
}

GraphWindow::ButtonRows GraphWindow::buttonRows(int width) const
{
    // Four buttons to a row where they fit at the width their captions need,
    // else two (rows of even length), else one.
    const int gap = Twips(this, kButtonStep - kButtonWidth);
    const int needed = buttonWidthNeeded();
    int perRow = 4;
    while (perRow > 1 && perRow * needed + (perRow - 1) * gap > width)
        perRow /= 2;
    const int buttonWidth
        = std::max(needed, std::min(Twips(this, kButtonWidth), (width - (perRow - 1) * gap) / perRow));
    const int height = std::max(Twips(this, kButtonHeight), flatButton->sizeHint().height());
    return { perRow, (4 + perRow - 1) / perRow, buttonWidth, height, gap };
}

QSize GraphWindow::leastSize() const
{
    // The buttons in two rows at the width their captions need, under a
    // chart of a few lines of text, still large enough to read.
    const int margin = Twips(this, kMargin);
    const int width = 2 * margin + 2 * buttonWidthNeeded() + Twips(this, kButtonStep - kButtonWidth);
    const ButtonRows rows = buttonRows(width - 2 * margin);
    return { width, 3 * margin + kLeastChartLines * fontMetrics().height() + rows.height() };
}

void GraphWindow::placeControls(const QSize& room)
{
    const QSize full(Twips(this, kWindowWidth), Twips(this, kWindowHeight));
    if (room.width() >= full.width() && room.height() >= full.height()) {
        SetTwipsGeometry(chart_, kMargin, kMargin, kChartWidth, kChartHeight);
        int step = 0;
        for (QPushButton* b : { flatButton, threeDButton, printButton, exitButton })
            SetTwipsGeometry(b, kMargin + step++ * kButtonStep, kButtonsTop, kButtonWidth, kButtonHeight);
        return;
    }
    // Smaller than its full size: the buttons keep the size their captions
    // need, spread along the chart's width (in more rows where one row is too
    // narrow for them), and the chart takes the rest of the height.
    const int margin = Twips(this, kMargin);
    const int width = std::max(0, room.width() - 2 * margin);
    const ButtonRows rows = buttonRows(width);
    const int step = rows.perRow > 1 ? (width - rows.buttonWidth) / (rows.perRow - 1) : 0;
    // The room under the buttons gives way first, down to a margin; then the chart.
    const int fullBelow = Twips(this, kWindowHeight - kButtonsTop - kButtonHeight);
    const int below = std::clamp(room.height() - full.height() + fullBelow, margin, fullBelow);
    const int buttonsTop = room.height() - below - rows.height();
    const int chartBottom = buttonsTop - margin;
    chart_->setGeometry(margin, margin, width, std::max(0, chartBottom - margin));
    int i = 0;
    for (QPushButton* b : { flatButton, threeDButton, printButton, exitButton }) {
        b->setGeometry(margin + (i % rows.perRow) * step,
            buttonsTop + (i / rows.perRow) * (rows.buttonHeight + rows.gap), rows.buttonWidth, rows.buttonHeight);
        ++i;
    }
}

void GraphWindow::setOpener(QWidget* opener)
{
    disconnect(openerGone_);
    opener_ = opener;
    // A graph of a planner that is gone has nothing left to return to.
    if (opener) {
        openerGone_ = connect(opener, &QObject::destroyed, this, [this] {
            opener_ = nullptr;
            close();
        });
    }
}

void GraphWindow::reload(GraphData data, QWidget* opener)
{
    data_ = std::move(data);
    setOpener(opener);
    load();
}

void GraphWindow::load()
{
    // The points arrive ready: the savings values already stand in the graph
    // column, the mortgage balances are already one per year. The window keeps
    // its own copy: the savings window stays usable under the graph, and a new
    // calculation there must not change the bars shown here.
    chart_->setCurrencySymbol(QString::fromStdString(state_.currencySymbol.empty() ? "$" : state_.currencySymbol));
    view_ = View::Flat;
    drawFlat();
}

int GraphWindow::drawnPoints() const
{
    // A single point is drawn as two, the second from the next row.
    return data_.pointCount == 1 ? 2 : std::max(0, data_.pointCount);
}

void GraphWindow::drawFlat()
{
    threeDButton->setEnabled(true);
    threeDButton->setFocus();
    flatButton->setVisible(true);
    flatButton->setEnabled(false);

    const int points = drawnPoints();
    auto row = [this](int i) {
        // Rows past the end of the series read as empty, as unused rows do.
        return i >= 1 && i <= static_cast<int>(data_.points.size()) ? data_.points[static_cast<std::size_t>(i - 1)]
                                                                    : GraphPoint {};
    };

    chart_->setDataSets(1);
    chart_->setPointCount(points);
    chart_->setTitle(QString::fromStdString(data_.title));
    chart_->setAutoAdvance(1);
    chart_->setCurrentPoint(1);
    chart_->setPrintColour(printColor_);
    for (int i = 1; i <= points; ++i)
        chart_->setCurrentLabel(QString::fromStdString(row(i).label));
    chart_->setPointCount(points);
    chart_->setDataSets(1);
    chart_->setCurrentPoint(1);
    for (int i = 1; i <= chart_->pointCount(); ++i)
        chart_->setCurrentValue(row(i).value);
    chart_->setChartType(BarChart::ChartType::FlatBars);
    chart_->draw(BarChart::DrawAction::Flat);
}

void GraphWindow::drawThreeD()
{
    flatButton->setEnabled(true);
    flatButton->setFocus();
    threeDButton->setEnabled(false);

    chart_->setPrintColour(printColor_);
    chart_->setChartType(BarChart::ChartType::ThreeDBars);
    chart_->draw(BarChart::DrawAction::ThreeD);
}

void GraphWindow::drawCurrentView()
{
    if (view_ == View::ThreeD)
        drawThreeD();
    else
        drawFlat();
}

void GraphWindow::onFlat()
{
    view_ = View::Flat;
    drawFlat();
}

void GraphWindow::onThreeD()
{
    view_ = View::ThreeD;
    drawThreeD();
}

void GraphWindow::copyImage()
{
    QApplication::clipboard()->setImage(ChartImage(*chart_, kImageScale));
}

void GraphWindow::saveImageAs()
{
    SaveChartImageAs(this, *chart_, QStringLiteral("graph.png"), kImageScale);
}

void GraphWindow::print(PrintRoute route)
{
    const QString title = QStringLiteral("Printer");
    // The print dialog and the preview ask for themselves whether to go on.
    if (route == PrintRoute::Default
        && ShowMessage(this, QStringLiteral("Continue with Printout."), title, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    printColor_
        = ShowMessage(this, QStringLiteral("Print in Color."), title, MsgButtons::YesNo) == MsgResult::Yes ? 1 : 0;
    drawCurrentView();

    // The chart is drawn again on the printer's painter, at its resolution.
    PrintDrawing(
        this, { QStringLiteral("graph"), QString::fromStdString(data_.title) }, chart_->size(), printColor_ == 1,
        [this](QPainter& painter, const QRect& area, bool colour) { chart_->render(painter, area, colour); }, route);
}

void GraphWindow::onExit()
{
    close();
}

void GraphWindow::closeEvent(QCloseEvent* event)
{
    // Leaving by the frame returns to the planner just as the exit button does.
    if (opener_) {
        opener_->show();
        opener_->raise();
        opener_->activateWindow();
    }
    event->accept();
}

} // namespace tv
