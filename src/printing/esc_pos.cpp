#include "printing/esc_pos.h"

namespace EscPos {

QByteArray code128(const QByteArray& data) {
    QByteArray escaped = data;
    escaped.replace('{', QByteArrayLiteral("{{"));
    const qsizetype length = escaped.size() + 2;  // "{B" counts in n
    if (length > 0xFF)
        return {};
    QByteArray command = QByteArrayLiteral("\x1D\x6B\x49");
    command.append(char(length)).append("\x7B\x42").append(escaped);
    return command;
}

QByteArray qrStore(const QByteArray& data) {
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
