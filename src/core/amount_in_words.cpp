/*
 * Turns an amount into whole cents first and then spells the whole part in groups of millions,
 * thousands and units. `toWords` does the grouping and `below1000` spells each group from the
 * tables, whose empty entries keep index and number aligned. Zero has no word in those tables, so
 * `amountInWords` supplies it.
 */
#include "core/amount_in_words.h"

#include <QStringList>

#include <cmath>

namespace {

// clang-format off
// Indexed by the number itself: 1 to 29 have a word of their own.
const char* const kUnits[] = {
    "", "UNO", "DOS", "TRES", "CUATRO", "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE", "DIEZ",
    "ONCE", "DOCE", "TRECE", "CATORCE", "QUINCE", "DIECISÉIS", "DIECISIETE", "DIECIOCHO",
    "DIECINUEVE", "VEINTE", "VEINTIUNO", "VEINTIDÓS", "VEINTITRÉS", "VEINTICUATRO", "VEINTICINCO",
    "VEINTISÉIS", "VEINTISIETE", "VEINTIOCHO", "VEINTINUEVE"};

// Indexed by tens: 30 to 90.
const char* const kTens[] = {
    "", "", "VEINTE", "TREINTA", "CUARENTA", "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA",
    "NOVENTA"};

// Indexed by hundreds: 101 to 999.
const char* const kHundreds[] = {
    "", "CIENTO", "DOSCIENTOS", "TRESCIENTOS", "CUATROCIENTOS", "QUINIENTOS", "SEISCIENTOS",
    "SETECIENTOS", "OCHOCIENTOS", "NOVECIENTOS"};
// clang-format on

QString word(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString below1000(qint64 a) {
    if (a == 0)
        return {};
    // Exactly 100 is CIEN; the table's CIENTO serves 101 to 199.
    if (a == 100)
        return QStringLiteral("CIEN");
    QStringList parts;
    if (a / 100 > 0)
        parts << word(kHundreds[a / 100]);
    const qint64 b = a % 100;
    // Up to 29 a single word is enough. From 30 on, tens and units are joined: 45 takes `kTens[4]`
    // and `kUnits[5]`, giving CUARENTA Y CINCO.
    if (b >= 1 && b <= 29) {
        parts << word(kUnits[b]);
    } else if (b >= 30) {
        QString tens = word(kTens[b / 10]);
        if (b % 10 != 0)
            tens += QStringLiteral(" Y ") + word(kUnits[b % 10]);
        parts << tens;
    }
    return parts.join(QLatin1Char(' '));
}

QString toWords(qint64 n) {
    if (n < 1000)
        return below1000(n);
    QStringList groups;
    // The count of millions can itself exceed 999, hence the recursion: 2,000,000,000 has 2000
    // millions and reads DOS MIL MILLONES.
    const qint64 millions = n / 1000000;
    if (millions == 1)
        groups << QStringLiteral("UN MILLÓN");
    else if (millions > 1)
        groups << toWords(millions) + QStringLiteral(" MILLONES");
    const qint64 thousands = (n % 1000000) / 1000;
    // One thousand is plain MIL, without a number before it.
    if (thousands == 1)
        groups << QStringLiteral("MIL");
    else if (thousands > 1)
        groups << below1000(thousands) + QStringLiteral(" MIL");
    if (n % 1000 > 0)
        groups << below1000(n % 1000);
    return groups.join(QLatin1Char(' '));
}

}  // namespace

QString amountInWords(double amount) {
    // 2^63: the first count of cents a signed 64-bit number cannot hold.
    constexpr double kCentsLimit = 9223372036854775808.0;
    const double scaled = std::round(std::abs(amount) * 100.0);
    // Written as a negated less-than so that NaN, for which every comparison is false, is refused
    // too. It must precede the cast, which is undefined for a value out of range.
    if (!(scaled < kCentsLimit))
        return {};
    // Splitting whole cents avoids fractions: 2500.75 becomes 250075, then 2500 and 75. The cents
    // are padded to two digits, so 5 prints as 05/100.
    const auto cents = static_cast<qint64>(scaled);
    const qint64 whole = cents / 100;
    const QString words = whole == 0 ? QStringLiteral("CERO") : toWords(whole);
    return (amount < 0 ? QStringLiteral("MENOS ") : QString()) + words +
           QStringLiteral(" LEMPIRAS CON ") +
           QStringLiteral("%1/100").arg(cents % 100, 2, 10, QLatin1Char('0'));
}
