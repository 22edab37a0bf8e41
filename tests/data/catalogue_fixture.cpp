/*
 * Fills a temporary company with products, combo parts and batches, and reads stock, row counts
 * and batches back for the tests to compare. Products and combo parts are inserted straight into
 * their tables, whereas batches go through BatchRepository. The company is a member, so it lasts
 * as long as the fixture.
 */
#include "catalogue_fixture.h"

#include "data/catalogue/batch_repository.h"
#include "data/catalogue/product_repository.h"
#include "db/app_exec.h"

CatalogueFixture::CatalogueFixture() = default;

qint64 CatalogueFixture::addProduct(const QString& code, double stock, const QString& type,
                                    double price, double cost) {
    Product p;
    p.code = code;
    p.name = QStringLiteral("Producto ") + code;
    p.stock = stock;
    p.type = type;
    p.price = price;
    p.cost = cost;
    return db().insert(QStringLiteral("products"), p.toMap());
}

void CatalogueFixture::addComponent(qint64 comboId, std::optional<qint64> productId,
                                    const QString& code, double qty) {
    db().insert(QStringLiteral("combo_items"),
                {{QStringLiteral("combo_id"), comboId},
                 {QStringLiteral("product_id"), productId ? QVariant(*productId) : QVariant()},
                 {QStringLiteral("code"), code},
                 {QStringLiteral("name"), QString(QStringLiteral("Componente ") + code)},
                 {QStringLiteral("qty"), qty}});
}

qint64 CatalogueFixture::addBatch(qint64 productId, const QString& code, double qty,
                                  const QString& expiry) {
    return *BatchRepository().create(code, expiry, QStringLiteral("Lote"), productId, qty).id;
}

double CatalogueFixture::stockOf(const QString& code) {
    return company_.productValue(code, QStringLiteral("stock")).toDouble();
}

qint64 CatalogueFixture::countOf(const QString& table) {
    // A table name can't be a bound parameter, so it is placed in the SQL text as given and must
    // be a plain table name.
    return db()
        .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table))
        .first()
        .toInt(QStringLiteral("n"));
}

QStringList CatalogueFixture::batchesOf(qint64 productId) {
    QStringList out;
    // ISO dates sort correctly as text, which makes the order by expiry chronological.
    const Rows rows = db().rawQuery(
        QStringLiteral("SELECT expiry, qty FROM batches WHERE product_id = ? ORDER BY expiry"),
        {productId});
    for (const Row& row : rows)
        out << row.toText(QStringLiteral("expiry")) + u':' +
                   QString::number(row.toDouble(QStringLiteral("qty")));
    return out;
}
