/*
 * Reads the printer's status byte and builds the two commands whose length depends on their data.
 * 0x1A, for example, passes as an answer and, with bit 3 set, means off line.
 */
#include "printing/esc_pos.h"

namespace EscPos {

namespace {

constexpr unsigned char kStatusFixedMask = 0x93;
constexpr unsigned char kStatusFixedBits = 0x12;
constexpr unsigned char kStatusOffLine = 0x08;

}  // namespace

bool isStatusAnswer(char byte) {
    return (static_cast<unsigned char>(byte) & kStatusFixedMask) == kStatusFixedBits;
}

bool isOnLine(char status) {
    return (static_cast<unsigned char>(status) & kStatusOffLine) == 0;
}

QByteArray code128(const QByteArray& data) {
    QByteArray escaped = data;
    escaped.replace('{', QByteArrayLiteral("{{"));
    // Counted after doubling the braces: "A{1" becomes four bytes, so n is 6.
    const qsizetype length = escaped.size() + 2;  // "{B" counts in n
    if (length > 0xFF)
        return {};
    QByteArray command = QByteArrayLiteral("\x1D\x6B\x49");
    command.append(char(length)).append("\x7B\x42").append(escaped);
    return command;
}

QByteArray qrStore(const QByteArray& data) {
    // The three extra bytes are 31 50 30; 300 bytes of data give 303, sent low byte first as 2F
    // 01.
    const qsizetype length = data.size() + 3;
    if (length > 0xFFFF)
        return {};
    QByteArray command = QByteArrayLiteral("\x1D\x28\x6B");
    command.append(char(length & 0xFF))
        .append(char(length >> 8))
        .append("\x31\x50\x30")
        .append(data);
    return command;
}

}  // namespace EscPos
