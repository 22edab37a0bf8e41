/*
 * Decides whether a number format shows a plain number, a date or a date with its time, from its
 * built-in id or by scanning its code for date and time letters.
 */
#include "data/import/xlsx_number_format.h"

#include <algorithm>

namespace {

// "[h]", "[mm]", "[ss]": hours, minutes or seconds elapsed.
bool isElapsedTime(QStringView bracketed) {
    const QString lower = bracketed.toString().toLower();
    return !lower.isEmpty() && (lower.count(QLatin1Char('h')) == lower.size() ||
                                lower.count(QLatin1Char('m')) == lower.size() ||
                                lower.count(QLatin1Char('s')) == lower.size());
}

}  // namespace

XlsxNumberFormat::Kind XlsxNumberFormat::ofBuiltIn(int id) {
    if (id >= 14 && id <= 17)
        return Kind::date;
    if ((id >= 18 && id <= 22) || (id >= 45 && id <= 47))
        return Kind::dateTime;
    return Kind::number;
}

int XlsxNumberFormat::zeroDigitsOf(const QString& code) {
    const bool onlyZeros = !code.isEmpty() && std::all_of(code.cbegin(), code.cend(),
                                                          [](QChar c) { return c == u'0'; });
    // "00000" gives 5, while "0.00" and an empty code give 0.
    return onlyZeros ? int(code.size()) : 0;
}

XlsxNumberFormat::Kind XlsxNumberFormat::ofCode(const QString& code) {
    bool date = false;
    bool time = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i).toLower();
        // Skips to the closing quote; without one, the rest of the code counts as quoted and the
        // scan ends.
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            i = close < 0 ? code.size() : close;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            const qsizetype end = close < 0 ? code.size() : close;
            // "[hh]" counts as a time, while "[Red]" is passed over whole, so its "d" is not taken
            // for a day.
            time = time || isElapsedTime(QStringView(code).mid(i + 1, end - i - 1));
            i = end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;  // the next character is shown as it is, or sets a width
        } else if (c == u'h' || c == u's') {
            time = true;
        } else if (c == u'd' || c == u'm' || c == u'y') {
            date = true;
        }
    }
    // Time wins over date, which also settles "m": in "h:mm" it sets the date flag, but the "h"
    // makes the result dateTime.
    if (time)
        return Kind::dateTime;
    return date ? Kind::date : Kind::number;
}
