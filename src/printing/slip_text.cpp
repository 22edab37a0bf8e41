#include "printing/slip_text.h"

#include "data/print_settings.h"
#include "printing/cp850.h"
#include "printing/esc_pos.h"
#include "printing/ticket_text.h"

QStringList SlipText::wrap(const QString& text, int width) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString current;
        for (const QString& word : paragraph.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (current.isEmpty()) {
                current = word;
            } else if (TicketText::length(current) + 1 + TicketText::length(word) <= width) {
                current += QLatin1Char(' ') + word;
            } else {
                lines << current;
                current = word;
            }
        }
        if (!current.isEmpty())
            lines << current;
    }
    return lines;
}

QByteArray SlipText::lines(const QString& text, const QString& largePrefix) {
    QByteArray bytes = EscPos::kInitialize + EscPos::kCodePage850;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const bool large = !largePrefix.isEmpty() && line.startsWith(largePrefix);
        if (large)
            bytes += EscPos::kModeDoubleHeight;
        bytes += encodeTicket(line, PrintSettings::accents) + EscPos::kLineFeed;
        if (large)
            bytes += EscPos::kModeNormal;
    }
    return bytes;
}
