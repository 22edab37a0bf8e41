/*
 * Adds up the quantities per key before comparing with the stock, so lines that fit one by one can
 * still fall short together: 3 and 2 against a stock of 4 are reported as 5.
 */
#include "core/stock_sufficiency.h"

#include <QHash>

#include <cmath>

namespace {

// Absorbs binary rounding: 0.1 + 0.2 must not exceed a stock of 0.3.
constexpr double kTolerance = 0.000001;

// Whole when within the tolerance of a whole number, else at most three decimals.
QString quantityText(double value) {
    const double whole = std::round(value);
    if (std::abs(value - whole) <= kTolerance)
        return QString::number(static_cast<qint64>(whole));
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

}  // namespace

QString Shortage::toString() const {
    // A negative stock reads as none, so no negative figure is shown.
    const QString available = stock > 0 ? QStringLiteral("sólo hay ") + quantityText(stock)
                                        : QStringLiteral("no hay ninguno");
    return name + QStringLiteral(": querés sacar ") + quantityText(quantity) +
           QStringLiteral(" y ") + available;
}

QList<Shortage> shortagesOf(const QList<StockLine>& lines) {
    QList<Shortage> byKey;
    QHash<QString, qsizetype> position;
    for (const StockLine& line : lines) {
        if (!line.tracksStock)
            continue;
        auto it = position.constFind(line.key);
        if (it == position.cend()) {
            // The hash stores list indexes because it has no order of its own; the list keeps the
            // order of first appearance.
            it = position.insert(line.key, byKey.size());
            // Name and stock come from the key's first line; later ones only add quantity.
            byKey << Shortage{line.name, 0, line.stock};
        }
        byKey[*it].quantity += line.quantity;
    }
    QList<Shortage> shortages;
    for (const Shortage& total : byKey) {
        if (total.quantity > total.stock + kTolerance)
            shortages << total;
    }
    return shortages;
}
