#pragma once

#include <QString>

// A ready-made currency format: the symbol and a blank, comma between
// thousands, point before exactly two decimals, minus in front of the symbol.
class CurrencyFormat {
public:
    explicit CurrencyFormat(QString symbol);
    QString format(double amount) const;

private:
    QString prefix_;
};

// Money as the whole program shows and rounds it.
class Money {
public:
    // Tolerances shared by every money rule.
    static constexpr double kPaidTolerance = 0.009;     // a balance that counts as paid
    static constexpr double kPriceTolerance = 0.005;    // a better price, a change that matters
    static constexpr double kRegisterTolerance = 0.01;  // a cash register that balances
    static constexpr double kQuantityTolerance = 0.0001;  // transfer quantities

    static QString format(double amount, const QString& symbol = QStringLiteral("L"));
    // The cached format of a symbol, created on its first use.
    static const CurrencyFormat& para(const QString& symbol);

    // Whole cents, half away from zero, as the amount was meant in decimal
    // (2.675 gives 2.68 although its binary value is a hair below).
    static double roundCents(double amount);
    // The amount to the cent as activity texts write it: "1480.00", no symbol or grouping.
    static QString plain(double amount);
};
