#include "data/models/stock_move.h"

#include "data/models/row_fields.h"

#include <QHash>

StockMove StockMove::fromMap(const Row& row) {
    using F = RowFields;
    F::expectNumberOrNull(row, QStringLiteral("id"));
    F::requiredNumber(row, QStringLiteral("product_id"));
    F::expectTextOrNull(row, QStringLiteral("code"));
    StockMove m;
    m.date = F::requiredMoment(row, QStringLiteral("date"));
    m.kind = F::requiredText(row, QStringLiteral("kind"));
    m.reference = F::text(row, QStringLiteral("reference"));
    m.qty = F::number(row, QStringLiteral("qty"));
    m.balance = F::number(row, QStringLiteral("balance"));
    m.cost = F::number(row, QStringLiteral("cost"));
    m.price = F::number(row, QStringLiteral("price"));
    m.userName = F::text(row, QStringLiteral("user_name"));
    m.note = F::text(row, QStringLiteral("note"));
    return m;
}

QString MoveKind::label(const QString& kind) {
    static const QHash<QString, QString> labels = {
        {sale, QStringLiteral("Venta")},
        {purchase, QStringLiteral("Compra")},
        {saleReturn, QStringLiteral("Devolución")},
        {saleVoid, QStringLiteral("Factura anulada")},
        {layaway, QStringLiteral("Apartado")},
        {repair, QStringLiteral("Reparación")},
        {audit, QStringLiteral("Auditoría")},
        {manual, QStringLiteral("Ajuste manual")},
        {batch, QStringLiteral("Ingreso de lote")},
        {initial, QStringLiteral("Carga inicial")},
        {transferOut, QStringLiteral("Traslado enviado")},
        {transferIn, QStringLiteral("Traslado recibido")},
    };
    return labels.value(kind, kind);
}
