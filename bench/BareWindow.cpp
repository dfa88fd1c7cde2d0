// The yardstick of bench/startup.sh: a bare Qt Widgets window of the menu's
// size, shown as the program shows its menu.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("BareWindow"));
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(440, 440);
    window.show();
    return app.exec();
}
