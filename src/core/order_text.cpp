#include "core/order_text.h"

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

}  // namespace

QString normalizedOrderText(const QString& text) {
    const QString lower = text.toLower();
    QString made;
    made.reserve(lower.size());
    bool atStart = true;
    bool blankPending = false;
    for (QChar c : lower) {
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
