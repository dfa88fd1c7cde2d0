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
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace tv {

namespace {

// An image for a document is twice the chart's size on the screen, sharp in print.
constexpr int kImageScale = 2;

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
    SetTwipsGeometry(this, 1200, 900, 10500, 8100);
    setFixedSize(size());

    chart_ = new BarChart(this);
    chart_->setObjectName(QStringLiteral("Graph1"));
    SetTwipsGeometry(chart_, 120, 120, 10260, 6900);

    auto button = [this](const char* name, const char* caption, int left) {
        return AddButton(this, QString::fromUtf8(name), QString::fromUtf8(caption), left, 7200, 2400, 495);
    };
    flatButton = button("Sav2D", "Show Graph in &2D", 120);
    threeDButton = button("ThreeDee", "Show Graph in &3D", 2740);
    printButton = button("Ptr", "&To Printer", 5360);
    exitButton = button("ExitBut", "E&xit to Menu", 7980);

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
