#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

class InputBox;

// What the record number is asked for.
enum class RecordAction { Change, Delete };

// Asks for the number of the budget record to change or to delete.
class RecordNumberPrompt : public QDialog {
public:
    // Shows the prompt modal (at `leftTwips` across the screen when given) and
    // returns the number typed, at least 0; nullopt when it was cancelled.
    static std::optional<int> ask(QWidget* parent, RecordAction action, std::optional<int> leftTwips = std::nullopt);

    explicit RecordNumberPrompt(RecordAction action, QWidget* parent = nullptr);

    void load();
    void onAccept();
    void onCancel();

protected:
    void reject() override; // Escape and the frame's close button answer "none"

private:
    RecordAction action_;
    std::optional<int> answer_;
    QLabel* promptLabel;
    InputBox* numberBox;
    QPushButton* cancelButton;
    QPushButton* acceptButton;
};

} // namespace tv
