#pragma once

#include <QString>

class QXmlStreamReader;

// The texts a workbook stores: string items and the escapes in them.
class XlsxText {
public:
    // The text of the string item the reader stands on (a shared <si> or an
    // inline <is>): its <t>, or the <t> of its runs joined; the phonetic
    // reading Excel keeps for East Asian text is left out. Leaves the reader
    // on the item's end.
    static QString readItem(QXmlStreamReader& xml);
    // Decodes the "_xHHHH_" escapes Excel writes for characters XML cannot
    // hold ("_x000D_" is a CR); "_x005F_" stands for the "_" that keeps an
    // escape-like text literal.
    static QString unescape(const QString& text);
};
