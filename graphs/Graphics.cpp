#include "Graphics.h"

#include "Accessibility.h"
#include "ChartImage.h"
#include "Controls.h"
#include "FileChoice.h"
#include "GridCommands.h"
#include "Messages.h"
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

// The printed image is 94 % of the page width, leaving a margin on paper.
constexpr double kPrintScale = 0.94;

// What the screen measures across, in twips.
int ScreenWidthTwips(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() * 15 : 0;
}

} // namespace

QWidget* OpenGraphics(AppState& state, GraphData data, QWidget* opener)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* open = dynamic_cast<Graphics*>(top);
        if (open && open->isVisible()) {
            open->reload(std::move(data), opener);
            open->raise();
            open->activateWindow();
            return open;
        }
    }
    auto* window = new Graphics(state, std::move(data), opener);
    window->show();
    // The savings window stays visible under it: the keys must come here.
    window->activateWindow();
    return window;
}

Graphics::Graphics(AppState& state, GraphData data, QWidget* opener)
    : state_(state)
    , data_(std::move(data))
{
    setObjectName(QStringLiteral("Graphics"));
    setWindowTitle(QStringLiteral("Graphs"));
    setAttribute(Qt::WA_DeleteOnClose);
    SetTwipsGeometry(this, 1200, 900, 10500, 8100);
    setFixedSize(size());

    Graph1 = new BarChart(this);
    Graph1->setObjectName(QStringLiteral("Graph1"));
    SetTwipsGeometry(Graph1, 120, 120, 10260, 6900);

    auto button = [this](const char* name, const char* caption, int left) {
        return AddButton(this, QString::fromUtf8(name), QString::fromUtf8(caption), left, 7200, 2400, 495);
    };
    Sav2D = button("Sav2D", "Show Graph in &2D", 120);
    ThreeDee = button("ThreeDee", "Show Graph in &3D", 2740);
    Ptr = button("Ptr", "&To Printer", 5360);
    ExitBut = button("ExitBut", "E&xit to Menu", 7980);

    // Holds the print scale while a print is made; nothing to show the user.
    Label1 = AddControl<QLabel>(this, QStringLiteral("Label1"), 120, 7750, 2400, 255);
    Label1->hide();
    MarkDecorative(Label1);

    connect(Sav2D, &QPushButton::clicked, this, &Graphics::Sav2D_Click);
    connect(ThreeDee, &QPushButton::clicked, this, &Graphics::ThreeDee_Click);
    connect(Ptr, &QPushButton::clicked, this, &Graphics::Ptr_Click);
    connect(ExitBut, &QPushButton::clicked, this, &Graphics::ExitBut_Click);

    QAction* copy = AddCommand(this, QStringLiteral("&Copy"), QKeySequence::Copy);
    QAction* save = AddCommand(this, QStringLiteral("Save &image…"), QKeySequence::Save);
    connect(copy, &QAction::triggered, this, &Graphics::CopyImage);
    connect(save, &QAction::triggered, this, &Graphics::SaveImageAs);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this, copy, save](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(copy);
        menu.addAction(save);
        menu.exec(mapToGlobal(at));
    });

    setOpener(opener);
    Form_Load();
}

void Graphics::setOpener(QWidget* opener)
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

void Graphics::reload(GraphData data, QWidget* opener)
{
    data_ = std::move(data);
    setOpener(opener);
    Form_Load();
}

void Graphics::Form_Load()
{
    // The points arrive ready: the savings values already stand in the graph
    // column, the mortgage balances are already one per year. The window keeps
    // its own copy: the savings window stays usable under the graph, and a new
    // calculation there must not change the bars shown here.
    Graph1->setCurrencySymbol(QString::fromStdString(state_.CurrencySymbol.empty() ? "$" : state_.CurrencySymbol));
    GraphView = View::Flat;
    drawFlat();
}

int Graphics::drawnPoints() const
{
    // A single point is drawn as two, the second from the next row.
    return data_.pointCount == 1 ? 2 : std::max(0, data_.pointCount);
}

void Graphics::drawFlat()
{
    ThreeDee->setEnabled(true);
    ThreeDee->setFocus();
    Sav2D->setVisible(true);
    Sav2D->setEnabled(false);

    const int points = drawnPoints();
    auto row = [this](int i) {
        // Rows past the end of the series read as empty, as unused rows do.
        return i >= 1 && i <= static_cast<int>(data_.points.size()) ? data_.points[static_cast<std::size_t>(i - 1)]
                                                                    : GraphPoint {};
    };

    Graph1->setDataSets(1);
    Graph1->setPointCount(points);
    Graph1->setTitle(QString::fromStdString(data_.title));
    Graph1->setAutoAdvance(1);
    Graph1->setCurrentPoint(1);
    Graph1->setPrintColour(PrintColor);
    for (int i = 1; i <= points; ++i)
        Graph1->setCurrentLabel(QString::fromStdString(row(i).label));
    Graph1->setPointCount(points);
    Graph1->setDataSets(1);
    Graph1->setCurrentPoint(1);
    for (int i = 1; i <= Graph1->pointCount(); ++i)
        Graph1->setCurrentValue(row(i).value);
    Graph1->setChartType(BarChart::ChartType::FlatBars);
    Graph1->draw(BarChart::DrawAction::Flat);
}

void Graphics::drawThreeD()
{
    Sav2D->setEnabled(true);
    Sav2D->setFocus();
    ThreeDee->setEnabled(false);

    Graph1->setPrintColour(PrintColor);
    Graph1->setChartType(BarChart::ChartType::ThreeDBars);
    Graph1->draw(BarChart::DrawAction::ThreeD);
}

void Graphics::drawCurrentView()
{
    if (GraphView == View::ThreeD)
        drawThreeD();
    else
        drawFlat();
}

void Graphics::Sav2D_Click()
{
    GraphView = View::Flat;
    drawFlat();
}

void Graphics::ThreeDee_Click()
{
    GraphView = View::ThreeD;
    drawThreeD();
}

void Graphics::CopyImage()
{
    QApplication::clipboard()->setImage(ChartImage(*Graph1, kImageScale));
}

bool Graphics::SaveImage(const QString& path)
{
    const bool vector = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    const QByteArray bytes = vector ? ChartSvg(*Graph1) : ChartPng(*Graph1, kImageScale);
    if (!bytes.isEmpty()
        && WriteFileSafely(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return true;
    ShowMessage(this, QStringLiteral("The image could not be saved as ") + path + QStringLiteral("."),
        QStringLiteral("Saving Error"));
    return false;
}

void Graphics::SaveImageAs()
{
    FileRequest request;
    request.action = FileAction::Save;
    request.title = QStringLiteral("Save image");
    request.suggestedName = QStringLiteral("graph.png");
    request.filter = QStringLiteral("PNG images (*.png);;SVG images (*.svg)");
    request.suffix = QStringLiteral("png");
    if (const std::optional<QString> path = AskFileName(this, request))
        SaveImage(*path);
}

QImage Graphics::printImage()
{
    Graph1->setPrintLook(true);
    const QImage image = grab().toImage();
    Graph1->setPrintLook(false);
    return image;
}

void Graphics::Ptr_Click()
{
    const QString title = QStringLiteral("Printer");
    if (ShowMessage(this, QStringLiteral("Continue with Printout."), title, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    PrintColor
        = ShowMessage(this, QStringLiteral("Print in Color."), title, MsgButtons::YesNo) == MsgResult::Yes ? 1 : 0;
    drawCurrentView();

    const int screenWidth = ScreenWidthTwips(this);
    Label1->setText(QString::number(static_cast<int>(screenWidth * kPrintScale)));
    // The chart is drawn again on the printer's painter, at its resolution.
    PrintDrawing(this, QStringLiteral("graph"), Graph1->size(), PrintColor == 1,
        [this](QPainter& painter, const QRect& area, bool colour) { Graph1->render(painter, area, colour); });
    Label1->setText(QString::number(screenWidth));
}

void Graphics::ExitBut_Click()
{
    close();
}

void Graphics::closeEvent(QCloseEvent* event)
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
