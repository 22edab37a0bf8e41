#pragma once

#include <QString>

// The form in which a chat order and the catalogue are compared: lower case,
// the Spanish accents and the ñ folded, no leading list marks ("-", "*", "•",
// "1)"), no question or exclamation marks or colons, and single blanks.
QString normalizedOrderText(const QString& text);
