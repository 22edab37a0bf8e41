/*
 * Measures, cuts, pads and wraps ticket text by code point and formats its amounts and dates.
 * `length` and `left` do the counting, and the other layout methods take their widths from them,
 * not from `QString::size`, which would shift the columns as soon as an emoji appears. Nothing is
 * kept between calls.
 */
#include "printing/ticket_text.h"

#include "core/money.h"

#include <algorithm>

namespace {

QString blanks(int count) {
    return QString(std::max(count, 0), QLatin1Char(' '));
}

// The longest start of the word that fits in `room` columns and ends in a
// hyphen, or nothing when no hyphen falls there.
QString hyphenated(const QString& word, int room) {
    const QString start = TicketText::left(word, room);
    const qsizetype hyphen = start.lastIndexOf(QLatin1Char('-'));
    // A hyphen in first place does not count, as it would leave a piece of nothing else.
    // "0801-1990-123" with room for 10 gives "0801-1990-".
    return hyphen > 0 ? start.left(hyphen + 1) : QString();
}

}  // namespace

int TicketText::length(const QString& text) {
    int count = 0;
    const QChar* it = text.constData();
    const QChar* const end = it + text.size();
    for (; it != end; ++it) {
        // A low surrogate is skipped only right after a high one; a lone surrogate still takes a
        // column, as it does in `left`.
        if (!(it->isLowSurrogate() && it != text.constData() && (it - 1)->isHighSurrogate()))
            ++count;
    }
    return count;
}

QString TicketText::left(const QString& text, int count) {
    if (count <= 0)
        return {};
    int units = 0;
    while (units < text.size() && count > 0) {
        const bool pairStart = text.at(units).isHighSurrogate() && units + 1 < text.size() &&
                               text.at(units + 1).isLowSurrogate();
        units += pairStart ? 2 : 1;
        --count;
    }
    return text.left(units);
}

QString TicketText::center(const QString& text, int width) {
    const int size = length(text);
    // An odd blank is dropped: "abc" in 8 columns gets (8 - 3) / 2 = 2 blanks in front.
    if (size < width)
        return blanks((width - size) / 2) + text;
    return left(text, width);
}

QString TicketText::pair(const QString& leftText, const QString& rightText, int width) {
    const int leftSize = length(leftText);
    const int rightSize = length(rightText);
    const int gap = width - leftSize - rightSize;
    if (gap > 0)
        return leftText + blanks(gap) + rightText;
    // A gap of 0 also ends up here, since one blank must part the texts. For 15 and 8 columns in a
    // width of 20, the left text keeps 20 - 8 - 1 = 11, and 11 + 1 + 8 fills the line. The inner
    // `std::max` keeps the clamp's bounds in order when the width is negative.
    const int kept =
        std::clamp(std::clamp(width - rightSize - 1, 0, std::max(width, 0)), 0, leftSize);
    return left(leftText, kept) + QLatin1Char(' ') + rightText;
}

QString TicketText::slipPair(const QString& leftText, const QString& rightText, int width) {
    const int gap = width - length(leftText) - length(rightText);
    return leftText + blanks(std::max(gap, 1)) + rightText;
}

QStringList TicketText::wrap(const QString& text, int width) {
    // A width below one column would never finish cutting a word.
    width = std::max(width, 1);
    QStringList lines;
    QString current;
    for (QString word : text.split(QLatin1Char(' '))) {
        if (length(word) > width) {
            // A CAI or a range is one long word of groups: its first groups
            // go on the line begun when they fit there.
            const QString head =
                current.isEmpty() ? QString() : hyphenated(word, width - length(current) - 1);
            if (!head.isEmpty()) {
                lines << current + QLatin1Char(' ') + head;
                word = word.mid(head.size());
            } else if (!current.isEmpty()) {
                lines << current;
            }
            // Each piece holds at least one code point, so the loop ends.
            while (length(word) > width) {
                const QString afterHyphen = hyphenated(word, width);
                const QString piece = afterHyphen.isEmpty() ? left(word, width) : afterHyphen;
                lines << piece;
                word = word.mid(piece.size());
            }
            // The last piece stays open, so the next word may join its line.
            current = word;
            continue;
        }
        QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (length(candidate) > width) {
            // `current` is not empty here, because a word that reaches this point fits on a line
            // alone.
            lines << current;
            current = word;
        } else {
            current = std::move(candidate);
        }
    }
    if (!current.isEmpty())
        lines << current;
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

QString TicketText::money(double amount, const QString& symbol) {
    // Rounded as the sale was (a tie goes up), not as the binary value lies.
    QString digits = QString::number(Money::roundCents(amount), 'f', 2);
    // A small negative amount can round to negative zero, which would print with its sign.
    if (digits == QLatin1String("-0.00"))
        digits = QStringLiteral("0.00");
    return symbol + QLatin1Char(' ') + digits;
}

QString TicketText::dateTime(const QDateTime& moment) {
    return moment.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString TicketText::date(const QDateTime& moment) {
    return moment.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
}
