#pragma once

#include <QString>

// An amount of money in upper-case Spanish words, as the ticket prints it
// under the total: "DOS MIL QUINIENTOS LEMPIRAS CON 75/100". An amount that is
// not finite or whose cents do not fit a 64-bit count gives an empty text.
QString amountInWords(double amount);
