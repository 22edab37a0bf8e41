/*
 * Offers one switch for each optional part of the printed ticket. The switches work directly on
 * the static `PrintSettings` flags and not on the draft. Most come from a table that the
 * constructor walks through; the fiscal data, barcode and QR switches are written out because they
 * need extra arguments. The two code switches also bring the current ticket layout into line.
 */
#include "ui/config/que_se_imprime_card.h"

#include "data/settings/print_settings.h"
#include "printing/ticket_layout.h"
#include "ui/config/settings_controls.h"

#include <QVBoxLayout>

namespace {

// One row of the switch table. `setting` points at the flag itself, so the switch changes the real
// value and not a copy.
struct TicketPart {
    const char* icon;
    const char* title;
    const char* note;
    bool* setting;
};

// Given to the barcode and QR switches as their extra step, because `TicketLayout::current` has to
// follow those two flags.
void syncCodes() {
    TicketLayout::sincronizarCodigos(TicketLayout::current);
}

}  // namespace

QueSeImprimeCard::QueSeImprimeCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("checklist"), QStringLiteral("Qué se imprime"),
                   QStringLiteral("Prendé solo lo que de verdad necesitás en el papel.")) {
    // The empty braces mean no extra step; they are there to reach the last argument, which the
    // other switches leave at its default.
    body()->addWidget(liveSwitch(
        QStringLiteral("verified"), QStringLiteral("Datos fiscales SAR (RTN, CAI, rango)"),
        QStringLiteral("Si sos autoimpresor en Honduras, esto es obligatorio en la factura."),
        PrintSettings::showSar, {}, true));
    // The order here is the order on screen. The table is gone when the constructor ends, which is
    // fine because the switches receive the static flags and not the rows.
    const TicketPart parts[] = {
        {"store", "Datos del negocio", "Nombre, dirección y teléfono.",
         &PrintSettings::showBusiness},
        {"person", "Nombre del cliente", "A quién se le facturó.", &PrintSettings::showCustomer},
        {"badge", "RTN del cliente",
         "Lo piden los clientes que necesitan la factura para su contabilidad.",
         &PrintSettings::showCustomerRtn},
        {"support_agent", "Quién atendió", "El nombre del cajero que hizo la venta.",
         &PrintSettings::showCashier},
        {"qr_code_2", "Código de cada producto", "Alarga el ticket, pero ayuda en devoluciones.",
         &PrintSettings::showProductCode},
        {"local_offer", "Descuentos", "Muestra cuánto se le rebajó.",
         &PrintSettings::showDiscounts},
        {"percent", "Desglose del ISV", "Importe gravado e impuesto por separado.",
         &PrintSettings::showTax},
        {"money_off", "Total exento", "Línea aparte con lo que no lleva ISV.",
         &PrintSettings::showExempt},
        {"text_fields", "Total en letras",
         "Escribe el monto con palabras. Lo exigen algunos clientes y contadores.",
         &PrintSettings::showWords},
        {"payments", "Forma de pago", "Efectivo, tarjeta, transferencia o mixto.",
         &PrintSettings::showMethod},
        {"account_balance_wallet", "Saldo pendiente",
         "En ventas al crédito, lo que queda debiendo.", &PrintSettings::showBalance},
        {"schedule", "Hora de la venta", "Además de la fecha.", &PrintSettings::showTime},
    };
    // Titles and notes need fromUtf8: read as Latin-1, the two bytes of "ó" would show as two
    // wrong characters. The icon names are plain ASCII, where both give the same result.
    for (const TicketPart& part : parts)
        body()->addWidget(liveSwitch(QString::fromLatin1(part.icon), QString::fromUtf8(part.title),
                                     QString::fromUtf8(part.note), *part.setting));
    // Kept out of the table because a `TicketPart` has no place for syncCodes.
    body()->addWidget(
        liveSwitch(QStringLiteral("view_week"), QStringLiteral("Código de barras de la factura"),
                   QStringLiteral("Para escanear el número de factura en devoluciones."),
                   PrintSettings::barcode, syncCodes));
    body()->addWidget(liveSwitch(QStringLiteral("qr_code"), QStringLiteral("Código QR"),
                                 QStringLiteral("Con los datos de la factura."), PrintSettings::qr,
                                 syncCodes));
}
