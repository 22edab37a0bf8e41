#pragma once

#include <QString>
#include <QStringList>

// A cashier looking for a dozen products: each typed letter by letter, its
// last three letters erased and typed again, then the box emptied. Every
// text comes once, so nothing is found ready from an earlier pass.
inline QStringList cashierKeystrokes() {
    const QStringList wanted = {QStringLiteral("aceite maya"),     QStringLiteral("arroz sula 45"),
                                QStringLiteral("frijol"),          QStringLiteral("cafe dos pinos"),
                                QStringLiteral("750000012"),       QStringLiteral("azucar"),
                                QStringLiteral("leche don julio"), QStringLiteral("jabon 3"),
                                QStringLiteral("harina"),          QStringLiteral("sal maya 1"),
                                QStringLiteral("7500000999"),      QStringLiteral("manteca")};
    QStringList texts;
    for (const QString& word : wanted) {
        for (int n = 1; n <= word.size(); ++n)
            texts.append(word.left(n));
        for (int n = word.size() - 1; n >= word.size() - 3; --n)
            texts.append(word.left(n));
        for (int n = word.size() - 2; n <= word.size(); ++n)
            texts.append(word.left(n));
        texts.append(QString());
    }
    return texts;
}
