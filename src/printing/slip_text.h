#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// What the payment and intake slips share: lines of the printer's width (the
// shop's heading, centred lines, label and value pairs, rules), their word
// wrap, which keeps paragraph breaks and never cuts a word, and their bytes,
// made line by line from the plain text.
class SlipText {
public:
    SlipText(int width, QString currencySymbol);

    // The business's name, then its RTN, wrapped address and phone when given,
    // each centred.
    QStringList businessHeading(const QString& name, const QString& rtn, const QString& address,
                                const QString& phone) const;
    QString center(const QString& text) const;
    // The label on the left and the value on the right.
    QString pair(const QString& label, const QString& value) const;
    QString money(double amount) const;
    QStringList wrap(const QString& text) const;
    // A line of dashes across the paper.
    QString rule() const;

    // "05/03/2025 14:07", local time.
    static QString dateTime(const QDateTime& moment);

    // Lines of at most `width` columns filled greedily; empty paragraphs give
    // no line and a word longer than the width stands alone, uncut.
    static QStringList wrap(const QString& text, int width);

    // Initialise, code page 850 and each line of the text, encoded with the
    // accents setting and followed by a line feed. A line that begins with
    // `largePrefix` (when not empty) prints in double height.
    static QByteArray lines(const QString& text, const QString& largePrefix = {});

private:
    int width_;
    QString currencySymbol_;
};
