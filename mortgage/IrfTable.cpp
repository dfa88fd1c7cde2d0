/*
 * Lets the user choose the days-in-year option from a column of radio buttons, one for each entry
 * of kDaysOptions. A click stores its index in answer_ at once, so the exit button only has to
 * close the window.
 */
#include "IrfTable.h"

#include "Controls.h"
#include "WindowConventions.h"
#include "DaysInYear.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace tv {

std::optional<int> IrfTable::ask(QWidget* parent, int current)
{
    IrfTable dialog(current, parent);
    dialog.exec();
    return dialog.answer();
}

IrfTable::IrfTable(int current, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("IrfTable"));
    setWindowTitle(QStringLiteral("Accelerated payments"));
    setModal(true);
    SetTwipsGeometry(this, 0, 0, 4200, 3900);

    Frame1 = AddControl<QGroupBox>(
        this, QStringLiteral("Frame1"), 120, 120, 3900, 2900, QStringLiteral(" Change interest rate factor - days "));
    // The loop index is both the option's index and its place on screen: option 2 sits at 360 + 2
    // * 360 = 1080 in the frame.
    for (int i = 0; i < static_cast<int>(kDaysOptions.size()); ++i) {
        IRFactor[i] = AddControl<QRadioButton>(Frame1, ArrayName(QStringLiteral("IRFactor"), i), 360, 360 + i * 360,
            1800, 330, QString::fromLatin1(kDaysOptions[static_cast<std::size_t>(i)].caption));
        // Uses clicked, which setChecked does not emit, so preselecting the current option below
        // records no answer.
        connect(IRFactor[i], &QRadioButton::clicked, this, [this, i] { IRFactor_Click(i); });
    }
    // The check guards the array index; a value that fails it leaves no button selected.
    if (IsDaysChoice(current))
        IRFactor[current]->setChecked(true);

    ExitMort = new QPushButton(QStringLiteral("E&xit"), this);
    ExitMort->setObjectName(QStringLiteral("ExitMort"));
    SetTwipsGeometry(ExitMort, 1200, 3150, 1800, 420);
    connect(ExitMort, &QPushButton::clicked, this, &QDialog::accept);
    SetCancelButton(this, ExitMort);
}

void IrfTable::IRFactor_Click(int index)
{
    answer_ = index;
}

} // namespace tv
