/*
 * Lets the user pick the days in a year from one radio button per entry of kDaysOptions. The
 * buttons are built from that table, so a button's index is also the table index that ask returns.
 */
#include "DaysInYearDialog.h"

#include "Controls.h"
#include "WindowConventions.h"
#include "DaysInYear.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace tv {

std::optional<int> DaysInYearDialog::ask(QWidget* parent, int current)
{
    DaysInYearDialog dialog(current, parent);
    dialog.exec();
    return dialog.answer_;
}

DaysInYearDialog::DaysInYearDialog(int current, QWidget* parent)
    : QDialog(parent)
{
    SetUpModalWindow(this, QStringLiteral("IrfTable"), QStringLiteral("Accelerated payments"), 4200, 3900);

    optionsFrame = AddControl<QGroupBox>(
        this, QStringLiteral("Frame1"), 120, 120, 3900, 2900, QStringLiteral(" Change interest rate factor - days "));
    for (int i = 0; i < static_cast<int>(kDaysOptions.size()); ++i) {
        // Rows are 360 twips apart: the seventh starts at 2520 and ends at 2850, just inside the
        // frame's 2900, so a longer table needs a taller frame.
        options[i] = AddControl<QRadioButton>(optionsFrame, ArrayName(QStringLiteral("IRFactor"), i), 360,
            360 + i * 360, 1800, 330, QString::fromLatin1(kDaysOptions[static_cast<std::size_t>(i)].caption));
        connect(options[i], &QRadioButton::clicked, this, [this, i] { onOptionChosen(i); });
    }
    // setChecked does not emit clicked, so preselecting the current option leaves answer_ empty
    // until the user picks one.
    if (IsDaysChoice(current))
        options[current]->setChecked(true);

    exitButton = new QPushButton(QStringLiteral("E&xit"), this);
    exitButton->setObjectName(QStringLiteral("ExitMort"));
    SetTwipsGeometry(exitButton, 1200, 3150, 1800, 420);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::accept);
    SetCancelButton(this, exitButton);
}

void DaysInYearDialog::onOptionChosen(int index)
{
    answer_ = index;
}

} // namespace tv
