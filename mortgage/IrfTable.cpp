#include "IrfTable.h"

#include "Controls.h"
#include "WindowConventions.h"
#include "DaysInYear.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace tv {

IrfTable::IrfTable(AppState& state, QWidget* parent)
    : QDialog(parent)
    , state_(state)
{
    setObjectName(QStringLiteral("IrfTable"));
    setWindowTitle(QStringLiteral("Accelerated payments"));
    setModal(true);
    SetTwipsGeometry(this, 0, 0, 4200, 3900);

    Frame1 = AddControl<QGroupBox>(
        this, QStringLiteral("Frame1"), 120, 120, 3900, 2900, QStringLiteral(" Change interest rate factor - days "));
    for (int i = 0; i < 7; ++i) {
        IRFactor[i] = AddControl<QRadioButton>(Frame1, ArrayName(QStringLiteral("IRFactor"), i), 360, 360 + i * 360,
            1800, 330, QString::fromLatin1(kDaysOptions[static_cast<std::size_t>(i)].caption));
        connect(IRFactor[i], &QRadioButton::clicked, this, [this, i] { IRFactor_Click(i); });
    }
    if (state_.DaysChoice >= 0 && state_.DaysChoice < 7)
        IRFactor[state_.DaysChoice]->setChecked(true);

    ExitMort = new QPushButton(QStringLiteral("E&xit"), this);
    ExitMort->setObjectName(QStringLiteral("ExitMort"));
    SetTwipsGeometry(ExitMort, 1200, 3150, 1800, 420);
    connect(ExitMort, &QPushButton::clicked, this, &QDialog::accept);
    SetCancelButton(this, ExitMort);
}

void IrfTable::IRFactor_Click(int index)
{
    state_.DaysChoice = static_cast<std::int16_t>(index);
    ApplyDaysChoice(state_);
}

} // namespace tv
