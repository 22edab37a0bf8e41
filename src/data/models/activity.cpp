/*
 * Ties the columns of a log entry to its fields and keeps one ordered table of kind keys and
 * labels. ActivityKind's label and keys both walk that table, so a kind missing from it would show
 * its raw key and be left out of the list.
 */
#include "data/models/activity.h"

#include "data/models/record_columns.h"

#include <QList>
#include <QPair>

namespace {

const QList<QPair<QString, QString>>& kindLabels() {
    // Built on the first call and shared from then on. It is a list of pairs because its order is
    // the display order that keys returns.
    static const QList<QPair<QString, QString>> labels = {
        {ActivityKind::sale, QStringLiteral("Venta")},
        {ActivityKind::saleVoid, QStringLiteral("Anulación")},
        {ActivityKind::purchase, QStringLiteral("Compra")},
        {ActivityKind::product, QStringLiteral("Productos")},
        {ActivityKind::price, QStringLiteral("Precios")},
        {ActivityKind::stock, QStringLiteral("Existencias")},
        {ActivityKind::cash, QStringLiteral("Caja")},
        {ActivityKind::customer, QStringLiteral("Clientes")},
        {ActivityKind::user, QStringLiteral("Usuarios")},
        {ActivityKind::settings, QStringLiteral("Configuración")},
        {ActivityKind::backup, QStringLiteral("Respaldos")},
        {ActivityKind::session, QStringLiteral("Sesión")},
        {ActivityKind::transfer, QStringLiteral("Traslados")},
    };
    return labels;
}

}  // namespace

const RecordColumns<Activity>& Activity::columns() {
    static const RecordColumns<Activity> table{
        {"date", &Activity::date, ColumnRule::nowWhenMissing},
        {"kind", &Activity::kind},
        {"description", &Activity::description},
        {"reference", &Activity::reference},
        {"user_name", &Activity::userName},
    };
    return table;
}

QString ActivityKind::label(const QString& key) {
    // The key must match exactly: "sale_void" gives "Anulación", while "Sale_void" comes back as
    // it is.
    for (const auto& [k, label] : kindLabels()) {
        if (k == key)
            return label;
    }
    return key;
}

QStringList ActivityKind::keys() {
    QStringList keys;
    for (const auto& entry : kindLabels())
        keys << entry.first;
    return keys;
}
