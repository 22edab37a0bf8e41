/*
 * Lays out one row of three text fields, each tied to its own label string in the settings draft.
 * Level 1 gets no field; the subtitle only tells the user what it is called.
 */
#include "ui/config/precios_card.h"

#include "ui/config/settings_controls.h"
#include "ui/shared/layout/app_fields_row.h"

#include <QVBoxLayout>

PreciosCard::PreciosCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("sell"), QStringLiteral("Precios de venta"),
                   QStringLiteral("Nombres de los precios 2, 3 y 4 (el 1 es \"Precio\").")) {
    body()->addWidget(
        new AppFieldsRow({field(draft().priceLabel2, QStringLiteral("Precio 2 · Mayorista")),
                          field(draft().priceLabel3, QStringLiteral("Precio 3 · Distribuidor")),
                          field(draft().priceLabel4, QStringLiteral("Precio 4 · Especial"))}));
}
