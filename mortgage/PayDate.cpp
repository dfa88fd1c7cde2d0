/*
 * Turns a date into the locale's short text and typed text back into a date, with two-digit years
 * falling in 2000 to 2099. Reading tries the short form, then the long form, then ISO, and stops
 * at the first valid date. A short form made only of numeric fields is split into tokens and
 * matched here field by field; one with other letters goes to Qt and has its century corrected
 * afterwards.
 */
#include "PayDate.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace tv {

namespace {

constexpr int kCenturyBase = 2000;

// One field or separator of the format; literal is filled for Literal tokens only and holds a run
// of one repeated character.
struct Token {
    enum Kind { Day, Month, Year2, Year4, Literal } kind;
    QString literal;
};

// The short forms of most locales are numeric fields between separators:
// d, dd, M, MM, yy, yyyy. Any other letter (a month name) is left to Qt.
std::optional<std::vector<Token>> numericTokens(const QString& format)
{
    std::vector<Token> tokens;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        // Equal characters form one run, so dd/MM/yyyy becomes Day, "/", Month, "/", Year4. A run
        // of another length, such as MMM, drops to the letter test and gives up.
        int run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (c == QLatin1Char('d') && run <= 2)
            tokens.push_back({ Token::Day, {} });
        else if (c == QLatin1Char('M') && run <= 2)
            tokens.push_back({ Token::Month, {} });
        else if (c == QLatin1Char('y') && run == 2)
            tokens.push_back({ Token::Year2, {} });
        else if (c == QLatin1Char('y') && run == 4)
            tokens.push_back({ Token::Year4, {} });
        else if (c.isLetter() || c == QLatin1Char('\''))
            return std::nullopt;
        else
            tokens.push_back({ Token::Literal, QString(run, c) });
        i += run;
    }
    return tokens;
}

// Reads up to maxDigits digits at pos; -1 when none.
int readNumber(const QString& text, int& pos, int maxDigits, int& digits)
{
    int value = 0;
    digits = 0;
    while (pos < text.size() && digits < maxDigits && text.at(pos).isDigit()) {
        value = value * 10 + text.at(pos).digitValue();
        ++pos;
        ++digits;
    }
    return digits == 0 ? -1 : value;
}

// Walks the tokens along the text: with M/d/yy, "3/15/27" gives month 3, day 15 and year 27 +
// 2000. A missing field, a wrong separator, a year of one or three digits or leftover text gives
// an invalid date, and QDate itself rejects an impossible day or month.
QDate readNumeric(const QString& text, const std::vector<Token>& tokens)
{
    int day = -1, month = -1, year = -1;
    int pos = 0;
    for (const Token& token : tokens) {
        int digits = 0;
        switch (token.kind) {
        case Token::Day:
            day = readNumber(text, pos, 2, digits);
            break;
        case Token::Month:
            month = readNumber(text, pos, 2, digits);
            break;
        case Token::Year2:
        case Token::Year4:
            // Two digits are this century; four digits are taken as typed.
            year = readNumber(text, pos, 4, digits);
            if (digits == 2)
                year += kCenturyBase;
            else if (digits != 4)
                return {};
            break;
        case Token::Literal:
            if (text.mid(pos, token.literal.size()) != token.literal)
                return {};
            pos += static_cast<int>(token.literal.size());
            break;
        }
        if (token.kind != Token::Literal && digits == 0)
            return {};
    }
    if (pos != text.size())
        return {};
    return QDate(year, month, day);
}

bool hasTwoDigitYears(const QString& format)
{
    // "yyyy" also contains "yy", so the four-letter form has to be ruled out.
    return format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy"));
}

QDate readShort(const QString& text, const QLocale& locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    if (const auto tokens = numericTokens(format))
        return readNumeric(text, *tokens);
    QDate date = locale.toDate(text, format);
    // Qt reads two-digit years into the 1900s.
    if (date.isValid() && hasTwoDigitYears(format) && date.year() < kCenturyBase)
        date = date.addYears(100);
    return date;
}

} // namespace

QString ShortDateText(const QDate& date, const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // A year outside the two-digit century is shown whole, so the text reads
    // back as the same date.
    if (hasTwoDigitYears(format) && (date.year() < kCenturyBase || date.year() >= kCenturyBase + 100))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(date, format);
}

QDate ReadDateText(const QString& typed, const QLocale& locale)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    // An ISO text such as 2027-01-31 fails M/d/yy early: the month takes "20" and the next
    // character is not a slash, so it goes on to the later attempts.
    QDate date = readShort(text, locale);
    if (!date.isValid())
        date = locale.toDate(text, QLocale::LongFormat);
    if (!date.isValid())
        date = QDate::fromString(text, Qt::ISODate);
    return date;
}

} // namespace tv
