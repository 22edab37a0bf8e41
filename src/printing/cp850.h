#pragma once

#include <QByteArray>
#include <QString>

// Ticket text as bytes for an ESC/POS printer set to code page 850.
//
// Whatever these routines emit is text only: control characters that a text
// may carry (a pasted order, a product name) are neutralised, so the only
// printer commands in a ticket are the ones the builders append themselves.

// The text in code page 850: a letter outside the page folds to ASCII when it
// can, anything else becomes "?" (one per code point).
QByteArray encodeCp850(const QString& text);

// The text made only of ASCII characters, one character per code point.
QString foldAscii(const QString& text);

// `encodeCp850` of the text, folded to ASCII first when accents are off.
QByteArray encodeTicket(const QString& text, bool accents);
