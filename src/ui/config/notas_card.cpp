/*
 * Builds the card for the ticket's fixed texts: a one-line heading and three multi-line notes.
 * Each input is handed a string of the shared settings draft, so what is typed collects there and
 * this card stores nothing itself. All the work happens in the constructor.
 */
#include "ui/config/notas_card.h"

#include "ui/config/settings_controls.h"
#include "ui/shared/inputs/app_text_area.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

NotasCard::NotasCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("notes"), QStringLiteral("Encabezado y notas"),
                   QStringLiteral("El texto fijo que acompaña a cada factura.")) {
    body()->addWidget(
        field(draft().header, QStringLiteral("Encabezado"),
              {.hint = QStringLiteral("Si lo dejás vacío va el nombre del negocio")}));
    // `target` has to stay a reference into the draft: with a copy, the typed note would go to a
    // temporary and be lost. The hint is a placeholder, shown only while the box is empty, so the
    // example never becomes part of the note.
    const auto area = [this](QString& target, const QString& label, const QString& hint,
                             int lines) {
        AppTextArea* text = textArea(target, label, lines, lines);
        text->field()->setPlaceholderText(hint);
        body()->addWidget(text);
    };
    area(draft().noteTop, QStringLiteral("Nota al inicio"),
         QStringLiteral("Ej. Factura emitida conforme a la ley"), 2);
    area(draft().noteBottom, QStringLiteral("Nota al pie"),
         QStringLiteral("Ej. ¡Gracias por su compra!"), 3);
    area(draft().noteCredit, QStringLiteral("Nota solo para facturas al crédito"),
         QStringLiteral("Condiciones de pago, términos y línea de firma"), 5);
    body()->addWidget(settingsInfoBox(
        QStringLiteral("info_outline"),
        QStringLiteral("La nota de crédito se imprime solo cuando la venta queda con saldo "
                       "pendiente, debajo del total. Ahí es donde va la línea para que el cliente "
                       "firme que recibió la mercadería.")));
}
