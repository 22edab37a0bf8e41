/*
 * Builds a GLOB pattern by normalising the query and turning it, character by character, into
 * classes between two asterisks. The table of accented forms is made on the first call and shared
 * by later ones.
 */
#include "data/folded_glob.h"

#include "core/search_text.h"

#include <QHash>

namespace {

// Every written form of each plain lower-case letter that has accented ones.
const QHash<QChar, QString>& forms() {
    static const QHash<QChar, QString> table = [] {
        QHash<QChar, QString> built;
        const QString& accented = SearchText::accented();
        const QString& plain = SearchText::plain();
        for (qsizetype i = 0; i < accented.size(); ++i) {
            const QChar base = plain.at(i).toLower();
            if (!built.contains(base))
                built.insert(base, QString(base) + base.toUpper());
            built[base] += accented.at(i);
        }
        return built;
    }();
    return table;
}

bool isGlobSpecial(QChar c) {
    return c == u'*' || c == u'?' || c == u'[';
}

}  // namespace

QString FoldedGlob::contains(const QString& query) {
    QString pattern = QStringLiteral("*");
    for (const QChar c : SearchText::norm(query)) {
        // Tested before the plain case test, which a letter with accents would also pass, losing
        // its accented forms. Special characters are put in brackets to match literally: "*"
        // becomes "[*]".
        if (forms().contains(c))
            pattern += u'[' + forms().value(c) + u']';
        else if (c.toUpper() != c)
            pattern += u'[' + QString(c) + c.toUpper() + u']';
        else if (isGlobSpecial(c))
            pattern += u'[' + QString(c) + u']';
        else
            pattern += c;
    }
    return pattern + u'*';
}
