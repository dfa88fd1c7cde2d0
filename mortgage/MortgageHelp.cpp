/*
 * Builds the quick-help text as one string, joining fixed notes and sample figures with counted
 * line breaks from crlf. The counts are layout: changing one, or adding a line, moves everything
 * below it.
 */
#include "MortgageHelp.h"

namespace tv {

namespace {

// The first break ends the current line and each further one leaves an empty line, so crlf(4)
// gives three empty lines and crlf(1) none. A count of 0 gives an empty string.
std::string crlf(int count)
{
    std::string breaks;
    for (int i = 0; i < count; ++i)
        breaks += "\r\n";
    return breaks;
}

} // namespace

std::string MortgageQuickHelp()
{
    // Neighbouring literals are joined without a break, so a long note stays one line and needs
    // its own blank where the pieces meet.
    return std::string("To change any pre-programmed number, click on yellow box, type in your own, then "
                       "'Calculate'. Results shown in white cells.  Read 'How to Use Programs' for details.")
        + crlf(2) + std::string("100,000.00") + crlf(4) + std::string("        10") + crlf(4)
        + std::string("         25") + crlf(3)
        + std::string("Click down arrow to select different compound interest periods.") + crlf(1)
        + std::string("American = Monthly.  Canadian = Semi-Annual.") + crlf(2)
        + std::string("Click down arrow to select different payment frequencies.") + crlf(1)
        + std::string("Accelerated payments. 26 instead of 12 annual payments at half the monthly principal + "
                      "Interest. Mortgage retired earlier.")
        + crlf(2) + std::string("Select option to show all payments or just the annual table.") + crlf(2)
        + std::string("Click 'View Payment Dates' to show dates, toggles to 'View Payment No.' for numbers.") + crlf(2)
        + std::string("Click 'Additional Payments'. Type year number, amount of payment. 'OK' accepts all "
                      "changes, 'Erase all' sets all cells to 0. Effects all calculations unless Amortization "
                      "changed or 'Erase all'. Amounts added at start of that year to Principal Payment.")
        + crlf(2)
        + std::string("Click 'Days in Year' to change the way interest is computed. Does not apply to Monthly "
                      "payments. Read 'How to use Program' for explanation.")
        + crlf(1);
}

} // namespace tv
