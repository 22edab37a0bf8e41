/*
 * Puts a backslash before each LIKE wildcard and each backslash: "5%_a" becomes "5\%\_a".
 */
#include "data/like_pattern.h"

QString LikePattern::escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}
