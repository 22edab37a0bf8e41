/*
 * Edits the values a new product starts with, in two different ways. Margin and minimum stock are
 * text fields over the settings draft, while the two switches write directly to the static
 * `ProductDefaults` values. fill() reads those statics back into the switches and leaves the text
 * fields alone.
 */
#include "ui/config/product_defaults_card.h"

#include "data/catalogue/product_defaults.h"
#include "ui/config/settings_controls.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_fields_row.h"

#include <QVBoxLayout>

// The switches get their starting state from `ProductDefaults` as they are created, so the
// constructor needs no fill(). Their callbacks capture nothing, because they touch only static
// values and not the card.
ProductDefaultsCard::ProductDefaultsCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("inventory_2"),
                   QStringLiteral("Valores por defecto del producto"),
                   QStringLiteral("Con esto arranca cada producto nuevo, para no escribir lo mismo "
                                  "cien veces.")),
      barcode_(new SettingsSwitchTile(
          QStringLiteral("qr_code"), QStringLiteral("Generar código de barras automáticamente"),
          QStringLiteral("Los productos nuevos arrancan con un código válido, listo para imprimir "
                         "la etiqueta."),
          ProductDefaults::autoBarcode, [](bool on) { ProductDefaults::autoBarcode = on; })),
      exempt_(new SettingsSwitchTile(
          QStringLiteral("money_off"), QStringLiteral("Productos exentos de ISV por defecto"),
          QStringLiteral("Prendelo si casi todo lo que vendés es exento (pulpería, abarrotería). "
                         "En ferretería o repuestos dejalo apagado."),
          ProductDefaults::exempt, [](bool on) { ProductDefaults::exempt = on; })) {
    body()->addWidget(
        new AppFieldsRow({field(draft().margin, QStringLiteral("% de utilidad"),
                                {.hint = QStringLiteral("Ej. 40"), .suffix = QStringLiteral("%")}),
                          field(draft().minStock, QStringLiteral("Stock mínimo"),
                                {.hint = QStringLiteral("Ej. 5")})}));
    body()->addWidget(settingsHintLine(
        QStringLiteral("info_outline"),
        QStringLiteral("Al escribir el costo, el precio de venta se sugiere solo con ese "
                       "porcentaje. Si lo escribís a mano, el sistema ya no lo toca.")));
    body()->addWidget(new AppDivider);
    body()->addWidget(barcode_);
    body()->addWidget(exempt_);
}

// Needed when the values change other than by a click, for example on a reload: the switches would
// otherwise go on showing the state they were built with.
void ProductDefaultsCard::fill() {
    barcode_->setChecked(ProductDefaults::autoBarcode);
    exempt_->setChecked(ProductDefaults::exempt);
}
