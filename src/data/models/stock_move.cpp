/*
 * Maps a stock movement's row for the history and turns its stored kind into a Spanish label. The
 * two meet in the kind text, which the mapping keeps as it is stored.
 */
#include "data/models/stock_move.h"

#include "data/models/record_columns.h"

#include <QHash>

const RecordColumns<StockMove>& StockMove::columns() {
    // The first three entries are checks without a member; of them only product_id uses the check
    // that does not name NULL as accepted.
    static const RecordColumns<StockMove> table{
        {"id", ColumnCheck::numberOrNull},
        {"product_id", ColumnCheck::number},
        {"code", ColumnCheck::textOrNull},
        {"date", &StockMove::date, ColumnRule::required},
        {"kind", &StockMove::kind, ColumnRule::required},
        {"reference", &StockMove::reference},
        {"qty", &StockMove::qty},
        {"balance", &StockMove::balance},
        {"cost", &StockMove::cost},
        {"price", &StockMove::price},
        {"user_name", &StockMove::userName},
        {"note", &StockMove::note},
    };
    return table;
}

QString MoveKind::label(const QString& kind) {
    // Keyed by the stored texts, so "return" gives "Devolución". A kind added to the class needs
    // an entry here, or its raw text is shown.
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
