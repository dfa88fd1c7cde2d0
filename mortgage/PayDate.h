#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace tv {

// The first payment date is kept as text in the locale's short date form; a
// year that form would show in two digits but that lies outside 2000..2099
// is shown with all four ("3/15/1999"), so the text reads back unchanged.
QString ShortDateText(const QDate& date, const QLocale& locale = QLocale());

// Reads a typed or stored date: the locale's short form (its two-digit years
// are 2000 to 2099, also 29 February 2000), the short form with a four-digit
// year (taken as typed, of any century), the long form, or ISO (2027-01-31).
// Returns an invalid date for anything else.
QDate ReadDateText(const QString& text, const QLocale& locale = QLocale());

} // namespace tv
