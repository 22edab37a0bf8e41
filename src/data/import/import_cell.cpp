/*
 * Turns the text of one cell into a yes or no, or into a list of variants. For variants the cell
 * is cut into pieces, each name is held to TypedName and each stock to ImportNumber under the
 * stock rule. The first refusal ends the reading, and the variants found up to then are dropped.
 */
#include "data/import/import_cell.h"

#include "core/typed_name.h"
#include "core/typed_value.h"
#include "data/import/import_number.h"

#include <QRegularExpression>
#include <QStringList>

// The cell is compared whole and untrimmed, so " x" is no yes; whatever is not listed counts as
// no.
bool ImportCell::yes(const QString& cell) {
    static const QStringList kYes = {"si", "sí", "1", "x", "true", "yes"};
    return kYes.contains(cell.toLower());
}

std::variant<QList<ProductVariant>, QString> ImportCell::variants(const QString& cell) {
    static const QRegularExpression kSeparators(QStringLiteral("[,;|]"));
    QList<ProductVariant> found;
    for (const QString& raw : cell.split(kSeparators)) {
        const QString piece = raw.trimmed();
        // Only the first "=" divides: "S=4" gives "S" and "4", while "A=B=4" leaves "B=4" to be
        // read as the stock.
        const qsizetype equals = piece.indexOf(u'=');
        ProductVariant variant;
        variant.name = (equals < 0 ? piece : piece.left(equals)).trimmed();
        if (variant.name.isEmpty())
            continue;
        if (const std::optional<QString> refused =
                TypedName::refusalOf(variant.name, QStringLiteral("el nombre de la variante")))
            return *refused;
        const QString stock = equals < 0 ? QString() : piece.mid(equals + 1).trimmed();
        // A name alone, or "S=", keeps the stock a new ProductVariant starts with.
        if (!stock.isEmpty()) {
            const std::variant<double, QString> reading = ImportNumber::read(
                stock, TypedRule::stock(),
                QStringLiteral("la existencia de la variante «%1»").arg(variant.name));
            if (const QString* refusal = std::get_if<QString>(&reading))
                return *refusal;
            variant.stock = std::get<double>(reading);
        }
        found.append(variant);
    }
    return found;
}
