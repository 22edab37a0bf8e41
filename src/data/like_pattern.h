#pragma once

#include <QString>

// Patterns for `LIKE ? ESCAPE '\'` in which the searched text stays literal:
// its "%", "_" and "\" match only themselves.
class LikePattern {
public:
    // Append after every "LIKE ?" that receives one of these patterns.
    static inline const QString kEscape = QStringLiteral(" ESCAPE '\\'");

    static QString escaped(const QString& text);
    static QString contains(const QString& text) { return u'%' + escaped(text) + u'%'; }
    static QString endsWith(const QString& text) { return u'%' + escaped(text); }
    static QString startsWith(const QString& text) { return escaped(text) + u'%'; }
};
