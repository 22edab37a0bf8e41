/*
 * Converts users between rows and AppUser through one column table, and holds the catalogue of
 * permissions. The table writes the permissions as comma-joined keys but does not read them;
 * fromMap splits that text itself once the other columns are read. Keys are not checked against
 * the catalogue, so an unknown one is kept and written back.
 */
#include "data/models/app_user.h"

#include "data/models/record_columns.h"

namespace {

const RecordColumns<AppUser>& columns() {
    static const RecordColumns<AppUser> table{
        {"id", &AppUser::id, ColumnRule::whenSet},
        {"name", &AppUser::name},
        {"username", &AppUser::username},
        {"pin", &AppUser::pin},
        {"role", &AppUser::role},
        // Read by fromMap, which keeps each key once.
        {"permissions",
         [](const AppUser& user) { return QVariant(user.permissions.join(QLatin1Char(','))); }},
        {"is_owner", &AppUser::isOwner},
        {"commission_percent", &AppUser::commissionPercent},
        {"commission_base", &AppUser::commissionBase},
    };
    return table;
}

}  // namespace

AppUser AppUser::fromMap(const Row& row) {
    AppUser user = columns().read(row);
    // The text "discount, refund,,discount" gives discount and refund: pieces are trimmed, and
    // empty or repeated ones dropped. An empty text splits into one empty piece, so it grants
    // nothing.
    for (const QString& piece :
         RowFields::text(row, QStringLiteral("permissions")).split(QLatin1Char(','))) {
        const QString key = piece.trimmed();
        if (!key.isEmpty() && !user.permissions.contains(key))
            user.permissions << key;
    }
    return user;
}

Row AppUser::toMap() const {
    return columns().write(*this);
}

// The keys are what users' rows store and what AppUser::can compares, so renaming one here would
// part it from the users who already hold it. The other texts can change freely.
const QList<Permission>& kPermissions() {
    // Decodes as UTF-8 because the texts hold accented letters.
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    // Each entry is filled by position: key, label, hint, right.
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
