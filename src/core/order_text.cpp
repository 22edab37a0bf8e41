#include "core/order_text.h"

#include <algorithm>

namespace {

QChar folded(QChar c) {
    switch (c.unicode()) {
        case u'á':
            return u'a';
        case u'é':
            return u'e';
        case u'í':
            return u'i';
        case u'ó':
            return u'o';
        case u'ú':
        case u'ü':
            return u'u';
        case u'ñ':
            return u'n';
        default:
            return c;
    }
}

bool isListMark(QChar c) {
    return c == u'-' || c == u'*' || c == u'•' || c == u'·' || c == u'.' || c == u')' ||
           c.isSpace();
}

bool isPunctuation(QChar c) {
    return c == u'¿' || c == u'?' || c == u'¡' || c == u'!' || c == u':';
}

// Below U+0100 every character's lower case is one character, the one
// QString::toLower gives: a text of only those (codes, most names) is lowered
// a character at a time, without a lowered copy of it all.
bool lowersByCharacter(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x100; });
}

// Digits and lower-case ASCII letters only (most codes): already normalised.
bool alreadyNormal(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
    });
}

}  // namespace

QString normalizedOrderText(const QString& text) {
    if (alreadyNormal(text))
        return text;
    const bool byCharacter = lowersByCharacter(text);
    const QString lower = byCharacter ? text : text.toLower();
    QString made;
    made.reserve(lower.size());
    bool atStart = true;
    bool blankPending = false;
    for (QChar c : lower) {
        if (byCharacter)
            c = c.toLower();
        if (atStart && isListMark(c))
            continue;
        atStart = false;
        if (isPunctuation(c) || c.isSpace()) {
            blankPending = !made.isEmpty();
            continue;
        }
        if (blankPending)
            made += u' ';
        blankPending = false;
        made += folded(c);
    }
    return made;
}
