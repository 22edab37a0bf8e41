#pragma once

#include <QString>

// The Spanish plural of a word for counted labels ("3 productos", "2 lápices").
QString plural(const QString& word, double count);
// The count and its word in the number it takes: "1 producto", "3 productos".
QString countOf(qint64 count, const QString& word);

// A quantity without decimals when whole, else with two (2.5 gives "2.50").
QString formatQuantity(double quantity);

// A quantity as a document prints it beside its price: like `formatQuantity`,
// with the third decimal a scale weighs when there is one (3.725 gives
// "3.725"), so quantity × price reads as the line's amount.
QString documentQuantity(double quantity);

// A quantity as stock is shown on catalogue pages: without decimals when
// whole, else rounded to two decimals with the trailing zeros and point
// dropped (2.456 gives "2.46", 2.5 gives "2.5", 2.999 gives "3").
QString trimmedQuantity(double quantity);

// The shortest text that reads back as the quantity, for editing it and for
// factor labels: 3.0 gives "3", 0.25 gives "0.25".
QString exactQuantity(double quantity);

// The shortest decimal text that reads back as the number, always with a
// point: 40 is "40.0", 7.5 is "7.5". Settings are stored in this form.
QString decimalText(double value);

// A stored setting read as a number; text that is no number, "nan" or "inf"
// gives the fallback.
double finiteNumberOr(const QString& text, double fallback);

// A count with a comma between thousands, as amounts are shown: 12500 gives "12,500".
QString wholeNumber(qint64 count);

// The text on one line: each line break (CR LF, CR or LF) becomes one blank.
QString singleLine(const QString& text);

// A name's first letter in upper case, "?" for a blank name. A letter is what
// the eye reads as one: an "É" typed as E and a combining accent stays whole.
QString firstLetterOf(const QString& name);

// A person's badge: the first letters of the name's first and last words
// ("Ana María López" gives "AL"), one letter for a single word, "?" when blank.
QString initialsOf(const QString& name);
