/*
 * Changes one price column, or the cost, for many products in two steps. `preview` selects
 * products, works out their new values and writes nothing; `apply` takes the resulting rows and
 * stores their `after` values without calculating them again. Between the two calls the caller
 * holds the rows, so what was shown is what gets written. The values and the activity entry go
 * into one transaction.
 */
#include "data/catalogue/price_update_service.h"

#include "data/company/activity_repository.h"
#include "data/models/product.h"
#include "db/app_exec.h"

#include <algorithm>

namespace {

// Each statement sets the column of many products by id: one statement a
// row would spend most of a large change preparing statements. Two values a
// row stay under the oldest limit of 999 values a statement.
constexpr qsizetype kRowsPerStatement = 400;

// SQLite names the columns of a VALUES list `column1` and `column2`, here the id and the new
// value. Two rows give "(?, ?), (?, ?)". `rows` must be at least 1, since an empty VALUES list is
// not valid SQL.
QString updateByIdSql(const QString& column, qsizetype rows) {
    QStringList pairs(rows, QStringLiteral("(?, ?)"));
    return QStringLiteral("UPDATE products SET ") + column +
           QStringLiteral(" = changed.column2 FROM (VALUES ") + pairs.join(QStringLiteral(", ")) +
           QStringLiteral(") AS changed WHERE products.id = changed.column1");
}

// The order within each pair, id and then value, must match `column1` and `column2` in
// `updateByIdSql`; swapped, prices would be taken for ids.
QVariantList idsAndValues(const QList<PriceUpdateService::PreviewRow>& rows) {
    QVariantList args;
    args.reserve(rows.size() * 2);
    for (const PriceUpdateService::PreviewRow& row : rows)
        args << row.id << row.after;
    return args;
}

}  // namespace

// The object is built on the first call, and C++ makes that happen once even when threads arrive
// together. The database is not held here but passed to each operation.
PriceUpdateService& PriceUpdateService::instance() {
    static PriceUpdateService service;
    return service;
}

// The result goes into SQL as text, so it must stay one of these fixed names. Cost is what remains
// after the switch, so a new `PriceField` without a case here and in `label` would be treated as
// cost.
QString PriceUpdateService::column(PriceField field) {
    switch (field) {
        case PriceField::price:
            return QStringLiteral("price");
        case PriceField::price2:
            return QStringLiteral("price2");
        case PriceField::price3:
            return QStringLiteral("price3");
        case PriceField::price4:
            return QStringLiteral("price4");
        case PriceField::cost:
            break;
    }
    return QStringLiteral("cost");
}

QString PriceUpdateService::label(PriceField field) {
    switch (field) {
        case PriceField::price:
            return QStringLiteral("Precio de venta");
        case PriceField::price2:
            return QStringLiteral("Precio 2");
        case PriceField::price3:
            return QStringLiteral("Precio 3");
        case PriceField::price4:
            return QStringLiteral("Precio 4");
        case PriceField::cost:
            break;
    }
    return QStringLiteral("Costo");
}

QList<PriceUpdateService::PreviewRow> PriceUpdateService::preview(AppExec& db, PriceField field,
                                                                  PriceMode mode,
                                                                  PriceRounding rounding,
                                                                  const Scope& scope,
                                                                  double v) const {
    QString sql = QStringLiteral("SELECT id, code, name, ") + column(field) +
                  QStringLiteral(" AS old, cost FROM products WHERE type = ?");
    // Each condition adds its argument in the same step, which keeps the values in the order of
    // the question marks. An empty category or brand sets no limit.
    QVariantList args{Product::kTypeProduct};
    if (!scope.category.isEmpty()) {
        sql += QStringLiteral(" AND category = ?");
        args << scope.category;
    }
    if (!scope.brand.isEmpty()) {
        sql += QStringLiteral(" AND brand = ?");
        args << scope.brand;
    }
    sql += QStringLiteral(" ORDER BY name");

    QList<PreviewRow> rows;
    for (const Row& row : db.rawQuery(sql, args)) {
        const double old = row.toDouble(QStringLiteral("old"));
        // The rule gets the cost along with the old value, which is why the query reads `cost`
        // whichever field is being changed. When it gives no value the product is left out of the
        // preview, and so out of the update.
        const auto after =
            PriceRule::next(mode, rounding, old, row.toDouble(QStringLiteral("cost")), v);
        if (!after)
            continue;
        rows << PreviewRow{row.toInt(QStringLiteral("id")), row.toText(QStringLiteral("code")),
                           row.toText(QStringLiteral("name")), old, *after};
    }
    return rows;
}

int PriceUpdateService::apply(AppDb& db, const QString& scopeText, PriceField field,
                              const QList<PreviewRow>& rows, const QString& userName) const {
    // Without rows there is no transaction and no activity entry.
    if (rows.isEmpty())
        return 0;
    const QString target = column(field);
    // The preview comes by name; written by id, neighbouring rows share pages.
    QList<PreviewRow> byId = rows;
    std::sort(byId.begin(), byId.end(),
              [](const PreviewRow& a, const PreviewRow& b) { return a.id < b.id; });
    QString text = QStringLiteral("Cambió ") + label(field).toLower() + QStringLiteral(" a ") +
                   QString::number(rows.size()) + QStringLiteral(" producto(s)");
    if (!scopeText.isEmpty())
        text += QStringLiteral(" (") + scopeText + u')';
    db.transaction([&](AppExec& exec) {
        auto batch = exec.batch();
        // 1000 rows make statements of 400, 400 and 200, as `mid` stops at the end of the list.
        // Each product should appear once in the rows, because UPDATE FROM uses just one of
        // several matches for a row.
        for (qsizetype first = 0; first < byId.size(); first += kRowsPerStatement) {
            const QList<PreviewRow> chunk = byId.mid(first, kRowsPerStatement);
            batch->rawUpdate(updateByIdSql(target, chunk.size()), idsAndValues(chunk));
        }
        batch->commit(true);
        // Logged through the transaction's own executor, after the batch is committed to it, so
        // the entry belongs to the same change as the prices.
        ActivityRepository::logOnceSaved(exec, text, ActivityKind::price, {}, userName);
    });
    // Counts the rows handed in, not the rows the database changed; a product deleted since the
    // preview is still included.
    return static_cast<int>(rows.size());
}
