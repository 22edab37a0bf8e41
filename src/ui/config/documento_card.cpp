#include "ui/config/documento_card.h"

#include "ui/shared/app_option_tile.h"

#include <QVBoxLayout>

DocumentoCard::DocumentoCard(SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("description"), QStringLiteral("Formato del documento"),
                   QStringLiteral("Cómo sale la factura en hoja carta o media carta.")) {
    auto* designer = new AppOptionTile(
        QStringLiteral("design_services"), QStringLiteral("Diseñar la factura"),
        QStringLiteral("Acomodá el orden de los bloques, las columnas y los colores de la factura "
                       "en carta y media carta."),
        AppColorRole::accent);
    connect(designer, &QAbstractButton::clicked, this, &DocumentoCard::designerRequested);
    body()->addWidget(designer);
    auto* ticket = new AppOptionTile(
        QStringLiteral("receipt_long"), QStringLiteral("Diseñar el ticket"),
        QStringLiteral("El rollito de la impresora térmica: en qué orden salen los bloques, código "
                       "de barras y QR."),
        AppColorRole::accent);
    connect(ticket, &QAbstractButton::clicked, this, &DocumentoCard::ticketDesignerRequested);
    body()->addWidget(ticket);
}
