#pragma once

#include <QString>

// How a code is drawn as bars.
enum class BarcodeSymbology { ean13, code128 };

// The internal codes given to goods that carry no barcode of their own: 13
// digits in the EAN-13 form, "20" (a range kept for in-store use) followed by
// ten digits of the clock and the check digit.
class CodeGen {
public:
    // A new internal code from the clock's milliseconds. Two calls within one
    // millisecond give the same code and the digits come round again every
    // 10^10 ms (about 116 days): the catalogue's duplicate-code check keeps
    // codes unique.
    static QString ean13();
    // The EAN-13 check digit of the first 12 characters of `digits`, which
    // must be decimal digits.
    static QString checkDigit(const QString& digits);
    // EAN-13 for exactly 13 decimal digits and nothing else, Code 128 for any
    // other code.
    static BarcodeSymbology symbologyFor(const QString& code);
};
