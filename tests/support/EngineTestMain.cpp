#include <QLocale>

#include <gtest/gtest.h>

// The engine tests' main: no application object and no display. Dates and
// texts are checked in the same known locale as the window tests.
int main(int argc, char* argv[])
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
