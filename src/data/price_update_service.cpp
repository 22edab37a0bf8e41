/*
 * Lists the products whose chosen price or cost would change under a rule, then writes the
 * accepted values back. A preview only reads; its rows carry each product's id and new value, and
 * applying them writes those values as they are, with no second calculation. Both steps take the
 * SQL column from the same place, so they must be given the same field. A change that was applied
 * also leaves an entry in the activity log.
 */
#include "data/price_update_service.h"

#include "data/activity_repository.h"
#include "data/db/app_exec.h"
#include "data/local_db.h"
#include "data/models/product.h"

PriceUpdateService& PriceUpdateService::instance() {
    static PriceUpdateService service;
    return service;
}

// The result is joined into SQL as a column name, which a bound parameter cannot supply, so it
// comes from these literals alone. Cost shares the final return with a value outside the enum.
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

// The cost is read beside the old value because the rule receives both; when the field is the cost
// itself, the two are the same column. An empty category or brand sets no condition, and when both
// are given a product must match both.
QList<PriceUpdateService::PreviewRow> PriceUpdateService::preview(PriceField field, PriceMode mode,
                                                                  PriceRounding rounding,
                                                                  const Scope& scope,
                                                                  double v) const {
    QString sql = QStringLiteral("SELECT id, code, name, ") + column(field) +
                  QStringLiteral(" AS old, cost FROM products WHERE type = ?");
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
    for (const Row& row : LocalDb::instance().database().rawQuery(sql, args)) {
        const double old = row.toDouble(QStringLiteral("old"));
        const auto after =
            PriceRule::next(mode, rounding, old, row.toDouble(QStringLiteral("cost")), v);
        // A product for which the rule yields no value is left out, so it is neither shown nor
        // written.
        if (!after)
            continue;
        rows << PreviewRow{row.toInt(QStringLiteral("id")), row.toText(QStringLiteral("code")),
                           row.toText(QStringLiteral("name")), old, *after};
    }
    return rows;
}

int PriceUpdateService::apply(const QString& scopeText, PriceField field,
                              const QList<PreviewRow>& rows, const QString& userName) const {
    // Without rows there is no transaction and no activity entry.
    if (rows.isEmpty())
        return 0;
    const QString target = column(field);
    LocalDb::instance().database().transaction([&](AppExec& exec) {
        auto batch = exec.batch();
        for (const PreviewRow& row : rows)
            batch->update(QStringLiteral("products"), {{target, row.after}},
                          QStringLiteral("id = ?"), {row.id});
        batch->commit(true);
    });
    // Twelve rows of the second price within "Bebidas" read "Cambió precio 2 a 12 producto(s)
    // (Bebidas)".
    QString text = QStringLiteral("Cambió ") + label(field).toLower() + QStringLiteral(" a ") +
                   QString::number(rows.size()) + QStringLiteral(" producto(s)");
    if (!scopeText.isEmpty())
        text += QStringLiteral(" (") + scopeText + u')';
    ActivityRepository::log(text, ActivityKind::price, {}, userName);
    return static_cast<int>(rows.size());
}
