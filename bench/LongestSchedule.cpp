#include "LongestSchedule.h"

#include "InputBox.h"
#include "MortgageWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace bench {

tv::AppState LongestState()
{
    tv::AppState state;
    state.daysChoice = kLongestDaysChoice;
    state.firstPayDate = "1/31/27";
    return state;
}

void EnterLongestSchedule(tv::MortgageWindow& window)
{
    window.findChild<QRadioButton*>("Option1")->click();
    window.findChild<QComboBox*>("FreqPmt")->setCurrentIndex(3);
    auto* term = window.findChild<QComboBox*>("InTerm");
    for (const char key : { '4', '0' }) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(key)));
        QApplication::sendEvent(term, &press);
    }
    tv::InputBox::OfFocus(term)->leave();
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    window.findChild<QPushButton*>("DateNumber")->click();
}

} // namespace bench
