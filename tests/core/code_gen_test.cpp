/*
 * Checks the barcodes CodeGen makes from the clock, their check digit, and the choice of symbology
 * for a given code. The clock is fixed for each generated code, so the expected digits can be
 * written out in full.
 */
#include "core/code_gen.h"
#include "support/fixed_clock.h"

#include <gtest/gtest.h>

namespace {

QDateTime atMilliseconds(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
}

// Recomputes the check digit from the first twelve digits and compares it with the last one.
bool passesTheCheck(const QString& code) {
    return code.right(1) == CodeGen::checkDigit(code.left(12));
}

}  // namespace

// Digits are weighted 1 and 3 in turn from the left, and the check fills the sum up to a multiple
// of ten. For 204340000000 that is 2 + 0 + 4 + 9 + 4 = 19, so the check is 1.
TEST(CodeGen, CheckDigitFollowsTheEan13Rule) {
    const struct {
        const char* digits;
        const char* check;
    } cases[] = {{"200000000000", "8"},
                 {"204340000000", "1"},
                 {"200123456789", "3"},
                 {"750105530007", "5"},
                 {"000000000000", "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(CodeGen::checkDigit(QString::fromLatin1(c.digits)), c.check) << c.digits;
}

TEST(CodeGen, AnInternalCodeIsTwentyTenDigitsOfTheClockAndItsCheck) {
    // The middle part is the milliseconds modulo 10^10: 1700123456789 leaves 0123456789, which
    // gives 20, those ten digits and the check 3.
    const struct {
        qint64 ms;
        const char* code;
    } cases[] = {{1'700'123'456'789, "2001234567893"},
                 {1'700'000'000'123, "2000000001234"},
                 // below 10^9 the ten digits start with zeros
                 {1'710'000'000'005, "2000000000053"}};
    for (const auto& c : cases) {
        const FixedClock clock(atMilliseconds(c.ms));
        const QString code = CodeGen::ean13();
        EXPECT_EQ(code, c.code) << c.ms;
        EXPECT_TRUE(passesTheCheck(code)) << c.code;
        EXPECT_EQ(CodeGen::ean13(), code) << "the same millisecond gives the same code";
    }
    const FixedClock later(atMilliseconds(1'700'123'456'789 + 10'000'000'000));
    EXPECT_EQ(CodeGen::ean13(), "2001234567893") << "the digits come round every 10^10 ms";
}

TEST(CodeGen, OnlyThirteenBareDigitsAreDrawnAsEan13) {
    // The choice rests on length and digits alone. Nothing is trimmed, so a space at either end is
    // enough to fall back to Code 128.
    const struct {
        const char* code;
        BarcodeSymbology symbology;
    } cases[] = {{"2001234567893", BarcodeSymbology::ean13},
                 {"2001234567890", BarcodeSymbology::ean13},  // a wrong check digit still is
                 {"200123456789", BarcodeSymbology::code128},
                 {"A-100", BarcodeSymbology::code128},
                 {" 2001234567893", BarcodeSymbology::code128},
                 {"2001234567893 ", BarcodeSymbology::code128},
                 {"20012345678931", BarcodeSymbology::code128},
                 {"", BarcodeSymbology::code128}};
    for (const auto& c : cases)
        EXPECT_EQ(CodeGen::symbologyFor(QString::fromLatin1(c.code)), c.symbology)
            << '"' << c.code << '"';
}
