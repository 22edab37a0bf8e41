#pragma once

#include <QString>

#include <optional>

// A number typed into a field: commas (thousands separators) removed, blanks
// trimmed, read as a decimal. None when the text is not a number (also when
// it is empty), so a form can tell "nothing typed" from a typed 0.
std::optional<double> parseTypedNumber(const QString& text);

// The same, for fields where text that does not parse counts as 0.
double readTypedNumber(const QString& text);
