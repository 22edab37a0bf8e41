#include "data/import/import_cell.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

double ImportCell::number(const QString& cell) {
    static const QRegularExpression kPlainDecimal(
        QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    QString text;
    text.reserve(cell.size());
    for (const QChar c : cell) {
        if (c != u'L' && c != u'$' && c != u',' && !c.isSpace())
            text.append(c);
    }
    if (!kPlainDecimal.match(text).hasMatch())
        return 0;
    const double value = text.toDouble();
    return std::isfinite(value) ? value : 0;
}

bool ImportCell::yes(const QString& cell) {
    static const QStringList kYes = {"si", "sí", "1", "x", "true", "yes"};
    return kYes.contains(cell.toLower());
}

QList<ProductVariant> ImportCell::variants(const QString& cell, double price) {
    static const QRegularExpression kSeparators(QStringLiteral("[,;|]"));
    QList<ProductVariant> found;
    for (const QString& raw : cell.split(kSeparators)) {
        const QString piece = raw.trimmed();
        const qsizetype equals = piece.indexOf(u'=');
        ProductVariant variant;
        variant.name = (equals < 0 ? piece : piece.left(equals)).trimmed();
        if (variant.name.isEmpty())
            continue;
        variant.price = price;
        variant.stock = equals < 0 ? 0 : number(piece.mid(equals + 1));
        found.append(variant);
    }
    return found;
}
