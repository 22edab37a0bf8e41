#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the payment and intake slips share: their word wrap, which keeps
// paragraph breaks and never cuts a word, and their bytes, made line by line
// from the plain text.
class SlipText {
public:
    // Lines of at most `width` columns filled greedily; empty paragraphs give
    // no line and a word longer than the width stands alone, uncut.
    static QStringList wrap(const QString& text, int width);

    // Initialise, code page 850 and each line of the text, encoded with the
    // accents setting and followed by a line feed. A line that begins with
    // `largePrefix` (when not empty) prints in double height.
    static QByteArray lines(const QString& text, const QString& largePrefix = {});
};
