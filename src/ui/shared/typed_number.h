#pragma once

#include <QString>

// A number typed into a field: commas (thousands separators) removed, blanks
// trimmed, read as a decimal; text that does not parse counts as 0.
double readTypedNumber(const QString& text);
