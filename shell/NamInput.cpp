#include "NamInput.h"

#include "Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tv {

NamInput::NamInput(AppState& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("NamInput"));
    setWindowTitle(QStringLiteral("Input"));
    setModal(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);
    SetTwipsGeometry(this, 0, 0, 5400, 2300);

    FName = new QLabel(QStringLiteral(" Type in one line header information."), this);
    FName->setObjectName(QStringLiteral("FName"));
    SetTwipsGeometry(FName, 240, 200, 4900, 300);

    InFName = new QLineEdit(this);
    InFName->setObjectName(QStringLiteral("InFName"));
    SetTwipsGeometry(InFName, 240, 600, 4900, 360);

    Acept = new QPushButton(QStringLiteral("Continue &Printout"), this);
    Acept->setObjectName(QStringLiteral("Acept"));
    SetTwipsGeometry(Acept, 240, 1300, 2300, 450);

    NAcept = new QPushButton(QStringLiteral("&Cancel"), this);
    NAcept->setObjectName(QStringLiteral("NAcept"));
    SetTwipsGeometry(NAcept, 2840, 1300, 2300, 450);

    // Enter in the box only moves the focus; a button with the focus takes
    // Enter itself, so no button is the dialog's default.
    Acept->setAutoDefault(true);
    NAcept->setAutoDefault(true);
    connect(Acept, &QPushButton::clicked, this, &NamInput::Acept_Click);
    connect(NAcept, &QPushButton::clicked, this, &NamInput::NAcept_Click);
    OnKeyPress(InFName, [this](int& k) { InFName_KeyPress(k); });
    setTabOrder(InFName, Acept);
    setTabOrder(Acept, NAcept);
    InFName->setFocus();
}

void NamInput::Acept_Click()
{
    state_.ReportHeaderText = InFName->text().toStdString();
    accept();
}

void NamInput::NAcept_Click()
{
    state_.ReportHeaderText = "1";
    reject();
}

void NamInput::InFName_KeyPress(int& keyAscii)
{
    if (keyAscii == KeyEnter) {
        Acept->setFocus();
        keyAscii = 0; // the line box has nothing to do with Enter
    }
}

} // namespace tv
