/*
 * Gathers the text of a shared or inline string across its formatted runs and decodes the
 * "_xHHHH_" escapes in it.
 */
#include "data/import/xlsx_text.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

void appendItemText(QXmlStreamReader& xml, QString& text) {
    while (xml.readNextStartElement()) {
        // Phonetic hints hold a "t" of their own; skipping their element keeps them out of the
        // text.
        if (xml.name() == u"t")
            text += XlsxText::unescape(xml.readElementText());
        else if (xml.name() == u"r")
            appendItemText(xml, text);
        else
            xml.skipCurrentElement();
    }
}

}  // namespace

QString XlsxText::readItem(QXmlStreamReader& xml) {
    QString text;
    appendItemText(xml, text);
    return text;
}

QString XlsxText::unescape(const QString& text) {
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString decoded;
    qsizetype copied = 0;
    // Matches are sought in the original text, so decoded characters are not decoded again:
    // "_x005F_x000D_" gives the literal "_x000D_", while "a_x000D_b" gives a carriage return
    // between the letters.
    for (auto matches = escape.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        decoded += QStringView(text).mid(copied, match.capturedStart() - copied);
        decoded += QChar(char16_t(match.capturedView(1).toUShort(nullptr, 16)));
        copied = match.capturedEnd();
    }
    decoded += QStringView(text).mid(copied);
    return decoded;
}
