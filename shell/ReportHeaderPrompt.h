#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

class InputBox;

// Asks for the one line printed at the top of a report.
class ReportHeaderPrompt : public QDialog {
public:
    // Shows the prompt modal and returns the line typed, or nullopt when the
    // printout is cancelled (Cancel or Escape). Closing the frame answers
    // `lastHeader`, the header of the last printout, and the printout goes on.
    static std::optional<std::string> ask(QWidget* parent, const std::string& lastHeader);

    explicit ReportHeaderPrompt(std::string lastHeader, QWidget* parent = nullptr);

    void onAccept();
    void onCancel();

protected:
    // Escape is the keyboard's Cancel; closing the frame keeps the last header.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<std::string> answer_;
    QLabel* promptLabel;
    InputBox* headerBox;
    QPushButton* acceptButton;
    QPushButton* cancelButton;
};

} // namespace tv
