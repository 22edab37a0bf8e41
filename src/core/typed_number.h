#pragma once

#include <QString>

#include <optional>

// A number typed into a field: commas (thousands separators) removed, blanks
// trimmed, read as a decimal. None when the text is not a number (also when
// it is empty), so a form can tell "nothing typed" from a typed 0.
std::optional<double> parseTypedNumber(const QString& text);

// The same, for fields where text that does not parse counts as 0.
double readTypedNumber(const QString& text);

// The most a money field takes, either sign: L 99,999,999.99. Larger figures
// no longer fit the ticket, the cut or the reports, so they are refused where
// they are typed and again where they are stored.
inline constexpr double kMaxTypedAmount = 99'999'999.99;

// The sentence that refuses an amount beyond kMaxTypedAmount, or none when it fits.
std::optional<QString> amountRefusal(double amount);
// The same for an amount as typed; text that is no number is not this rule's business.
std::optional<QString> typedAmountRefusal(const QString& text);
// Throws UserError with that sentence when the amount does not fit.
void requireAmountFits(double amount);
