/*
 * Produces the longest mortgage table by two routes: as clicks and key presses on a shown window,
 * and as a request filled in for the engine directly. LongestState supplies the settings the
 * window route starts from, and ShownLongestPlan holds that state, the menu widget and the window
 * together. Both routes must describe the same plan, so a change to one belongs in the other too.
 */
#include "LongestSchedule.h"

#include "InputBox.h"
#include "ExtraPaymentsDialog.h"
#include "MortgageWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLocale>
#include <QLineEdit>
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
        // The character doubles as the key code: Qt::Key_0 to Qt::Key_9 have the values of '0' to
        // '9'.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(key)));
        QApplication::sendEvent(term, &press);
    }
    tv::InputBox::OfFocus(term)->leave();
    // Queued before the click, which returns only once the modal date window has closed; the timer
    // fires inside that window's event loop.
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    window.findChild<QPushButton*>("DateNumber")->click();
}

tv::ExtraPayments ExtraEveryYear(int dollars)
{
    tv::ExtraPayments extras;
    // The index is the year number itself, so slot 0 stays as constructed.
    for (int year = 1; year <= 40; ++year)
        extras.amount[static_cast<std::size_t>(year)] = tv::Money::fromWhole(dollars);
    return extras;
}

void EnterExtraPayments(tv::MortgageWindow& window, int dollars)
{
    QTimer::singleShot(0, [dollars] {
        auto* dialog = dynamic_cast<tv::ExtraPaymentsDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* year = dialog->findChild<QLineEdit*>(QStringLiteral("InYear"));
        auto* amount = dialog->findChild<QLineEdit*>(QStringLiteral("InPayment"));
        for (int y = 1; y <= 40; ++y) {
            year->setText(QString::number(y));
            dialog->takeYear();
            amount->setText(QString::number(dollars));
            dialog->takePayment();
        }
        dialog->onOk();
    });
    window.findChild<QPushButton*>(QStringLiteral("AddPrePay"))->click();
}

ShownLongestPlan::ShownLongestPlan()
{
    // Set before the window is made, so that it is built with month-first dates.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    window = new tv::MortgageWindow(app, &menu);
    window->show();
    EnterLongestSchedule(*window);
}

ShownLongestPlan::~ShownLongestPlan()
{
    // Runs before app and menu are destroyed, so both still exist while the window closes.
    window->close();
    QApplication::processEvents();
}

tv::MortgageRequest LongestRequest(int extraDollars)
{
    tv::MortgageRequest request;
    request.inputs.years = tv::Money::fromWhole(40);
    request.frequency = tv::PaymentFrequency::OneWeek;
    request.mode = tv::TableMode::EveryPayment;
    request.showDates = true;
    // The same day as the 1/31/27 in LongestState.
    request.firstPayDate = QDate(2027, 1, 31);
    request.days = tv::DaysOptionOf(kLongestDaysChoice);
    if (extraDollars != 0) {
        request.extras = ExtraEveryYear(extraDollars);
        request.extraPayCount = 40;
    }
    return request;
}

} // namespace bench
