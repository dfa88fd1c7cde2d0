#pragma once

#include "Printout.h"

#include <QString>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

class QPrinter;
class QWidget;

namespace tv {

class PrinterTextDevice;

// Shows the print preview of what `paint` prints on a printer (modal; the
// preview's Print sends it to a printer or a PDF through the print dialog).
// `paint` is called for the preview and again for each print made from it.
void ShowPrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint);

// A report's text kept until its end, then shown in the print preview: the
// pages are painted by a PrinterTextDevice on the preview's printer, exactly
// as To Printer paints them.
class PreviewDevice final : public TextDevice {
public:
    PreviewDevice(QWidget* parent, std::unique_ptr<QPrinter> printer);
    ~PreviewDevice() override;

    void writeLine(const PrintLine& line) override;
    bool setFont(const std::string& family, double pointSize) override;
    void newPage() override;
    int pageNumber() const override;
    void endDocument() override;
    int columnsFor(std::string_view text) const override;

private:
    struct Font {
        std::string family;
        double pointSize;
    };
    struct NewPage { };
    using Call = std::variant<PrintLine, Font, NewPage>;

    // The calls made so far, onto `device`.
    void replay(TextDevice& device) const;

    QWidget* parent_;
    std::unique_ptr<QPrinter> printer_;
    // Measures in the fonts the report sets, on the printer (never paints).
    std::unique_ptr<PrinterTextDevice> measure_;
    std::vector<Call> calls_;
    int page_ = 1;
    bool pageOpen_ = false;
};

} // namespace tv
