#include "data/models/app_user.h"

#include "data/models/row_fields.h"

AppUser AppUser::fromMap(const Row& row) {
    AppUser user;
    if (row.contains(QStringLiteral("id")) && !row.value(QStringLiteral("id")).isNull())
        user.id = row.toInt(QStringLiteral("id"));
    user.name = row.toText(QStringLiteral("name"), {});
    user.username = row.toText(QStringLiteral("username"), {});
    user.pin = row.toText(QStringLiteral("pin"), {});
    user.role = row.toText(QStringLiteral("role"), kCajero);
    for (const QString& piece :
         row.toText(QStringLiteral("permissions"), {}).split(QLatin1Char(','))) {
        const QString key = piece.trimmed();
        if (!key.isEmpty() && !user.permissions.contains(key))
            user.permissions << key;
    }
    user.isOwner = row.toInt(QStringLiteral("is_owner")) == 1;
    user.commissionPercent = row.toDouble(QStringLiteral("commission_percent"));
    user.commissionBase = row.toText(QStringLiteral("commission_base"), QStringLiteral("sales"));
    return user;
}

Row AppUser::toMap() const {
    Row row = RowFields::keyed(id);
    row.insert(QStringLiteral("name"), name);
    row.insert(QStringLiteral("username"), username);
    row.insert(QStringLiteral("pin"), pin);
    row.insert(QStringLiteral("role"), role);
    row.insert(QStringLiteral("permissions"), permissions.join(QLatin1Char(',')));
    row.insert(QStringLiteral("is_owner"), qint64(isOwner ? 1 : 0));
    row.insert(QStringLiteral("commission_percent"), commissionPercent);
    row.insert(QStringLiteral("commission_base"), commissionBase);
    return row;
}

const QList<Permission>& kPermissions() {
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    static const QList<Permission> permissions = {
        {s("edit_price"), s("Cambiar precios en el POS"),
         s("Elegir otro precio de la lista o escribir uno distinto."), s("cambiar precios")},
        {s("discount"), s("Dar descuentos"), s("Rebajar el total de la venta."),
         s("dar descuentos")},
        {s("refund"), s("Devoluciones y anulaciones"),
         s("Devolver productos y sacar dinero de la caja por eso."),
         s("hacer devoluciones y anulaciones")},
        {s("sell_credit"), s("Vender al crédito"),
         s("Entregar mercadería dejando saldo pendiente."), s("vender al crédito")},
        {s("cash_out"), s("Sacar dinero de la caja"),
         s("Retiros y gastos pagados con el efectivo de la gaveta."), s("sacar dinero de la caja")},
        {s("close_register"), s("Cerrar la caja"), s("Hacer el corte del turno."),
         s("cerrar la caja")},
        {s("edit_products"), s("Crear y editar productos"),
         s("Tocar el catálogo, los precios y los costos."), s("crear y editar productos")},
        {s("adjust_stock"), s("Ajustar existencias"),
         s("Corregir el stock a mano y cerrar auditorías."), s("ajustar existencias")},
        {s("view_reports"), s("Ver informes"), s("Ventas, ganancias y gastos del negocio."),
         s("ver informes")},
    };
    return permissions;
}
