// The first payment date as typed, in several locales: any text is a date or
// not, never a fault; a date read is shown in the short form, and that text
// reads back as the same date, so what the box shows is what is computed with.
#include "PayDate.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const std::array<QLocale, 6> locales = {
        QLocale(QLocale::C),
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::English, QLocale::UnitedKingdom),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::French, QLocale::Canada),
        QLocale(QLocale::Japanese, QLocale::Japan),
    };
    const QLocale& locale = locales[data[0] % locales.size()];
    const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const QDate date = tv::ReadDateText(typed, locale);
    if (!date.isValid())
        return 0;
    const QString shown = tv::ShortDateText(date, locale);
    if (tv::ReadDateText(shown, locale) != date)
        __builtin_trap();
    return 0;
}
