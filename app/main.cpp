#include "Accessibility.h"
#include "Application.h"
#include "AppState.h"
#include "MenuMain.h"
#include "Planners.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    tv::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tallyvane"));
    tv::InstallAccessibility(app);
    tv::UseProgramFont(app);

    tv::AppState state;
    tv::MenuMain menu(state, tv::AllPlanners(), QCoreApplication::applicationDirPath());
    menu.show();
    return app.exec();
}
