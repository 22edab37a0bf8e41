/*
 * Splits a scale label by position into item code and value, and gives nothing when the setup is
 * off or the length, digits or prefix do not match.
 */
#include "scale/scale_decoder.h"

namespace {

constexpr qsizetype kLabelLength = 13;
constexpr qsizetype kCodeLength = 5;
// The value digits end just before the check digit.
constexpr qsizetype kValueEnd = kLabelLength - 1;

bool allDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

}  // namespace

std::optional<ScaleScan> ScaleDecoder::decode(const QString& scanned, const ScaleConfig& config) {
    if (!config.enabled)
        return std::nullopt;
    const QString label = scanned.trimmed();
    if (label.size() != kLabelLength || !allDigits(label))
        return std::nullopt;
    if (!label.startsWith(config.prefix))
        return std::nullopt;
    const qsizetype codeStart = config.prefix.size();
    const qsizetype valueStart = codeStart + kCodeLength;
    // A prefix of 7 or more digits leaves no room for a value.
    if (valueStart >= kValueEnd)
        return std::nullopt;
    // With prefix "20" and divisor 1000, 2012345015002 gives code 12345 and 01500 / 1000 = 1.5;
    // the final 2 is ignored.
    const double digits = label.mid(valueStart, kValueEnd - valueStart).toLongLong();
    const int divisor = config.divisor > 0 ? config.divisor : 1;
    return ScaleScan{label.mid(codeStart, kCodeLength), digits / divisor, config.mode};
}
