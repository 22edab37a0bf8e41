/*
 * Folds case first and accents second, and treats text and query alike before a plain substring
 * search.
 */
#include "core/search_text.h"

const QString& SearchText::accented() {
    static const QString letters =
        QStringLiteral("áàäâãéèëêíìïîóòöôõúùüûñçÁÀÄÂÃÉÈËÊÍÌÏÎÓÒÖÔÕÚÙÜÛÑÇ");
    return letters;
}

const QString& SearchText::plain() {
    static const QString letters =
        QStringLiteral("aaaaaeeeeiiiiooooouuuuncAAAAAEEEEIIIIOOOOOUUUUNC");
    return letters;
}

QString SearchText::norm(const QString& text) {
    QString folded = text.toLower();
    for (QChar& c : folded) {
        // The position found in one table indexes the other, so both must keep equal length and
        // order.
        const qsizetype at = accented().indexOf(c);
        if (at >= 0)
            c = plain().at(at);
    }
    return folded;
}

bool SearchText::matches(const QString& text, const QString& query) {
    // An empty query matches every text.
    return norm(text).contains(norm(query));
}
