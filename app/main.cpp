#include "AppState.h"
#include "CalcInpt.h"
#include "CdnMort.h"
#include "MenuMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tallyvane"));

    tv::AppState state;
    tv::Planners planners;
    planners.budget = [](tv::AppState& s, QWidget* menu) {
        return tv::PlaceholderPlanner(s, menu, QStringLiteral("Budget"));
    };
    planners.savings = [](tv::AppState& s, QWidget* menu) -> QWidget* { return new tv::CalcInpt(s, menu); };
    planners.mortgage = [](tv::AppState& s, QWidget* menu) -> QWidget* { return new tv::CdnMort(s, menu); };
    tv::MenuMain menu(state, planners, QCoreApplication::applicationDirPath());
    menu.show();
    return app.exec();
}
