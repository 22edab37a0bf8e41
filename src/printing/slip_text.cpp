/*
 * Lays out slip text in fixed columns and turns finished text into printer bytes. The layout
 * methods work with the width and currency symbol given at construction and leave most measuring
 * to TicketText, while the static ones need no object: wrap breaks the text and lines encodes it.
 */
#include "printing/slip_text.h"

#include "data/settings/print_settings.h"
#include "printing/cp850.h"
#include "printing/esc_pos.h"
#include "printing/ticket_text.h"

#include <algorithm>

SlipText::SlipText(int width, QString currencySymbol)
    : width_(width), currencySymbol_(std::move(currencySymbol)) {}

QStringList SlipText::businessHeading(const QString& name, const QString& rtn,
                                      const QString& address, const QString& phone) const {
    QStringList lines{center(name)};
    if (!rtn.isEmpty())
        lines << center(QStringLiteral("RTN: ") + rtn);
    for (const QString& line : wrap(address))
        lines << center(line);
    if (!phone.isEmpty())
        lines << center(QStringLiteral("Tel: ") + phone);
    return lines;
}

QString SlipText::center(const QString& text) const {
    return TicketText::center(text, width_);
}

QString SlipText::pair(const QString& label, const QString& value) const {
    return TicketText::slipPair(label, value, width_);
}

QString SlipText::money(double amount) const {
    return TicketText::money(amount, currencySymbol_);
}

QStringList SlipText::wrap(const QString& text) const {
    return wrap(text, width_);
}

QString SlipText::rule() const {
    // A negative count is not a valid string length, so it becomes an empty rule.
    return QString(std::max(width_, 0), QLatin1Char('-'));
}

QString SlipText::dateTime(const QDateTime& moment) {
    return TicketText::dateTime(moment);
}

QStringList SlipText::wrap(const QString& text, int width) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString current;
        for (const QString& word :
             paragraph.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The first word is taken without measuring, which is how an overlong word ends up
            // alone and uncut. At width 10, "pan con queso" gives "pan con" (7 columns), then
            // "queso", since 7 + 1 + 5 is 13.
            if (current.isEmpty()) {
                current = word;
            } else if (TicketText::length(current) + 1 + TicketText::length(word) <= width) {
                current += QLatin1Char(' ') + word;
            } else {
                lines << current;
                current = word;
            }
        }
        // The loop stores a line when the next word does not fit, so the last one is still pending
        // here.
        if (!current.isEmpty())
            lines << current;
    }
    return lines;
}

QByteArray SlipText::lines(const QString& text, const QString& largePrefix) {
    // Initialising resets the printer, so the code page has to be chosen after it.
    QByteArray bytes = EscPos::kInitialize + EscPos::kCodePage850;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Any string starts with the empty one: without the first test, a call with no prefix
        // would print the whole text large.
        const bool large = !largePrefix.isEmpty() && line.startsWith(largePrefix);
        if (large)
            bytes += EscPos::kModeDoubleHeight;
        bytes += encodeTicket(line, PrintSettings::accents) + EscPos::kLineFeed;
        // Back to normal after the line feed, so the large line is already printed and the next
        // one starts at normal height.
        if (large)
            bytes += EscPos::kModeNormal;
    }
    return bytes;
}
