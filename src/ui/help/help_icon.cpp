/*
 * Maps a guide's icon key to the name of a Material icon through one fixed table. The help page
 * uses it for both the rows of its index and the header of an opened guide.
 */
#include "ui/help/help_icon.h"

#include <QHash>

QString helpIconName(const QString& key) {
    // Built on the first call and kept for the rest of the run, so later calls are a hash lookup.
    // Keys must match exactly, including case and the missing accents: "caja" is found, "Caja" is
    // not. Several keys share an icon, as "paquete" and "presentacion" do, so an icon name does
    // not lead back to one key.
    static const QHash<QString, QString> icons = {
        {QStringLiteral("bandera"), QStringLiteral("flag")},
        {QStringLiteral("dispositivos"), QStringLiteral("cable")},
        {QStringLiteral("modulos"), QStringLiteral("category")},
        {QStringLiteral("empresas"), QStringLiteral("business")},
        {QStringLiteral("caja"), QStringLiteral("point_of_sale")},
        {QStringLiteral("apartado"), QStringLiteral("bookmark")},
        {QStringLiteral("historial"), QStringLiteral("history")},
        {QStringLiteral("conteo"), QStringLiteral("fact_check")},
        {QStringLiteral("comprar"), QStringLiteral("shopping_basket")},
        {QStringLiteral("costo"), QStringLiteral("price_change")},
        {QStringLiteral("caja_fuerte"), QStringLiteral("account_balance_wallet")},
        {QStringLiteral("cobrar"), QStringLiteral("request_quote")},
        {QStringLiteral("fiscal"), QStringLiteral("receipt_long")},
        {QStringLiteral("respaldo"), QStringLiteral("backup")},
        {QStringLiteral("llave"), QStringLiteral("key")},
        {QStringLiteral("alerta"), QStringLiteral("warning_amber")},
        {QStringLiteral("anular"), QStringLiteral("undo")},
        {QStringLiteral("rtn"), QStringLiteral("badge")},
        {QStringLiteral("impresora"), QStringLiteral("print")},
        {QStringLiteral("cocina"), QStringLiteral("soup_kitchen")},
        {QStringLiteral("lan"), QStringLiteral("lan")},
        {QStringLiteral("vpn"), QStringLiteral("vpn_lock")},
        {QStringLiteral("paquete"), QStringLiteral("inventory_2")},
        {QStringLiteral("presentacion"), QStringLiteral("inventory_2")},
        {QStringLiteral("serie"), QStringLiteral("qr_code")},
        {QStringLiteral("reiniciar"), QStringLiteral("restart_alt")},
        {QStringLiteral("impuesto"), QStringLiteral("percent")},
        {QStringLiteral("libro"), QStringLiteral("menu_book")},
        {QStringLiteral("usuarios"), QStringLiteral("manage_accounts")},
        {QStringLiteral("bitacora"), QStringLiteral("manage_search")},
        {QStringLiteral("taller"), QStringLiteral("build")},
        {QStringLiteral("cotizacion"), QStringLiteral("request_quote")},
        {QStringLiteral("gasto"), QStringLiteral("account_balance_wallet")},
        {QStringLiteral("planilla"), QStringLiteral("groups")},
        {QStringLiteral("comision"), QStringLiteral("percent")},
    };
    // An empty or misspelt key gets the fallback without any error or log entry, so a new guide's
    // key has to be added to the table to show its own icon.
    return icons.value(key, QStringLiteral("help_outline"));
}
