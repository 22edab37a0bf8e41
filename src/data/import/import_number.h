#pragma once

#include "core/typed_value.h"

#include <QString>

#include <variant>

// A number in an imported cell, written as shops write it: a lempira sign in
// front ("L", "L.", "Lps", "Lps." in any case) and the thousands and decimal
// marks of either habit where the figure tells them apart ("L 1.250,00",
// "1,250.50", "980,00", "1.250.000"). A single mark before exactly three
// digits ("1,250") could be either and is refused with how to write it.
// What is left is held to the form's rule for the field; money comes back
// rounded to the cent.
class ImportNumber {
public:
    // The number of a non-empty `cell`, or the reason it is refused, naming
    // the field as `what` with its article ("el precio").
    // `exact`: the file stored the cell as a number, its decimals after a dot
    // and no thousands mark, so none of the shop's spellings is looked for.
    static std::variant<double, QString> read(const QString& cell, const TypedRule& rule,
                                              const QString& what, bool exact = false);
};
