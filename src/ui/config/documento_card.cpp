/*
 * Edits the document format directly in PrintSettings instead of in the draft. A pick in one of
 * the segmented controls writes its setting and then calls fill(), which sets the three controls
 * again from PrintSettings, so the shared values decide what is shown. The two tiles at the top
 * change no setting; they emit a signal that asks for a designer.
 */
#include "ui/config/documento_card.h"

#include "data/settings/print_settings.h"
#include "ui/config/settings_controls.h"
#include "ui/shared/inputs/app_option_tile.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QVBoxLayout>

namespace {

// These strings are the values of PrintSettings::paper, not labels, so changing one would leave a
// setting stored earlier without a matching segment.
const QString kLetter = QStringLiteral("letter");
const QString kHalf = QStringLiteral("half");

QWidget* headed(const QString& heading, QWidget* control) {
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, 8);
    column->addWidget(new AppLabel(heading, appTh()));
    // Left alignment keeps the control at its preferred width; without it the layout could stretch
    // it across the card.
    column->addWidget(control, 0, Qt::AlignLeft);
    return holder;
}

}  // namespace

DocumentoCard::DocumentoCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("description"), QStringLiteral("Formato del documento"),
                   QStringLiteral("Qué papel usás y cómo se cierra la impresión.")),
      paper_(new AppSegmented(
          {{QStringLiteral("Carta"), kLetter}, {QStringLiteral("Media carta"), kHalf}},
          PrintSettings::paper, [this](const QVariant& value) {
              // fill() dereferences copies_ and cutLines_ too, and these are set further down, so
              // this callback must not run before the constructor has finished.
              PrintSettings::paper = value.toString();
              fill();
          })) {
    addDesignerWay(
        QStringLiteral("design_services"), QStringLiteral("Diseñar la factura"),
        QStringLiteral("Acomodá el orden de los bloques, las columnas y los colores de la factura "
                       "en carta y media carta."),
        &DocumentoCard::designerRequested);
    addDesignerWay(
        QStringLiteral("receipt_long"), QStringLiteral("Diseñar el ticket"),
        QStringLiteral("El rollito de la impresora térmica: en qué orden salen los bloques, código "
                       "de barras y QR."),
        &DocumentoCard::ticketDesignerRequested);
    body()->addWidget(new AppDivider);
    body()->addWidget(headed(QStringLiteral("Tamaño de factura y reportes"), paper_));
    copies_ = chips(QStringLiteral("Copias por factura"),
                    {{QStringLiteral("1 (solo cliente)"), 1},
                     {QStringLiteral("2"), 2},
                     {QStringLiteral("3"), 3}},
                    PrintSettings::copies);
    cutLines_ = chips(QStringLiteral("Líneas en blanco antes del corte"),
                      {{QStringLiteral("0"), 0},
                       {QStringLiteral("2"), 2},
                       {QStringLiteral("3"), 3},
                       {QStringLiteral("5"), 5},
                       {QStringLiteral("8"), 8}},
                      PrintSettings::cutLines);
    body()->addWidget(new AppDivider);
    body()->addWidget(liveSwitch(
        QStringLiteral("content_cut"), QStringLiteral("Cortar el papel al terminar"),
        QStringLiteral("Manda el comando de corte a la impresora térmica. Apagalo si tu impresora "
                       "no corta."),
        PrintSettings::cutPaper));
    body()->addWidget(liveSwitch(
        QStringLiteral("point_of_sale"), QStringLiteral("Abrir la gaveta de dinero"),
        QStringLiteral("Al cobrar en efectivo manda el pulso para que se abra la gaveta conectada "
                       "a la impresora."),
        PrintSettings::openDrawer));
    body()->addWidget(liveSwitch(
        QStringLiteral("layers_clear"), QStringLiteral("Papel preimpreso"),
        QStringLiteral("Quita logo, bordes y fondos porque el papel ya los trae impresos de la "
                       "imprenta."),
        PrintSettings::preprinted));
}

void DocumentoCard::addDesignerWay(const QString& icon, const QString& title, const QString& text,
                                   void (DocumentoCard::*requested)()) {
    auto* tile = new AppOptionTile(icon, title, text, AppColorRole::accent);
    // Signal connected to signal, so no slot is needed in between. clicked carries a bool that the
    // card's signals do not take, and Qt drops the extra argument.
    connect(tile, &QAbstractButton::clicked, this, requested);
    body()->addWidget(tile);
}

AppSegmented* DocumentoCard::chips(const QString& heading,
                                   const QList<std::pair<QString, int>>& options, int& setting) {
    QList<AppSegment> segments;
    for (const auto& [label, value] : options)
        segments.append({label, value});
    // The lambda refers to the setting itself after this method has returned, so pass a variable
    // that outlives the card, as the PrintSettings ones do. Picking "3" under copies writes 3 to
    // PrintSettings::copies, and fill() then calls copies_->setCurrent(3).
    auto* row = new AppSegmented(segments, setting, [this, &setting](const QVariant& value) {
        setting = value.toInt();
        fill();
    });
    body()->addWidget(headed(heading, row));
    return row;
}

void DocumentoCard::fill() {
    // The constructor does not need to call this, since each control gets its starting value when
    // it is created.
    paper_->setCurrent(PrintSettings::paper);
    copies_->setCurrent(PrintSettings::copies);
    cutLines_->setCurrent(PrintSettings::cutLines);
}
