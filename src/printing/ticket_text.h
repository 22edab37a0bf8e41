#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Laying text out on a roll ticket of a fixed number of columns. One code
// point is one printed column (an emoji is one column and prints as one "?"),
// so widths never count UTF-16 units.
class TicketText {
public:
    static int length(const QString& text);
    // The first `count` code points.
    static QString left(const QString& text, int count);

    // Shorter texts get (width - length) div 2 blanks in front and none after;
    // longer ones are cut to the width.
    static QString center(const QString& text, int width);
    // Left and right text on one line of exactly `width` columns; when they do
    // not fit, the left text is cut to leave one blank before the right one.
    static QString pair(const QString& left, const QString& right, int width);
    // The slips' rule: texts that do not fit are joined by one blank, uncut,
    // and the line runs past the width.
    static QString slipPair(const QString& left, const QString& right, int width);
    // Word wrap at single blanks, never trimming, nothing lost. A word longer
    // than the width is broken into pieces, after its last hyphen that fits
    // where it has one (and then it may start on the line already begun),
    // else at the width. Always at least one (maybe empty) line.
    static QStringList wrap(const QString& text, int width);

    // Two fixed decimals of the stored value, no grouping: "L 2750.50".
    static QString money(double amount, const QString& symbol);
    // "05/03/2025 14:07" and "05/03/2025", in local time.
    static QString dateTime(const QDateTime& moment);
    static QString date(const QDateTime& moment);
};
