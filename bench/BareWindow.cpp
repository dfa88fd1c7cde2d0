// The yardstick of bench/startup.sh: a plain Qt Widgets window of the menu's
// size (440 x 440 pixels), filled blue, with the menu's six push buttons and
// their captions at the menu's places, shown as the program shows its menu.
// It does no more than any Qt program with such a window does: no settings,
// no fonts of its own (Qt's default), no style set-up.
#include <QApplication>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("BareWindow"));
    window.setWindowTitle(QStringLiteral("Bare"));
    QPalette blue = window.palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 255));
    window.setPalette(blue);
    window.setAutoFillBackground(true);
    window.setFixedSize(440, 440);
    const char* const captions[] = { "Planning your Budget", "Planning your &Savings", "Planning your &Mortgage",
        "&How to use the Program", "Personali&ze Settings", "E&xit from Program" };
    int top = 120;
    for (const char* caption : captions) {
        auto* button = new QPushButton(QString::fromLatin1(caption), &window);
        button->setGeometry(80, top, 280, 33);
        top += 40;
    }
    window.show();
    return app.exec();
}
