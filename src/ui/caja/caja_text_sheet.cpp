/*
 * Wraps a text in escaped rich text, puts it in a tinted monospaced box and runs a dialog around
 * it that offers only closing. The user can select the text with the mouse but not edit it.
 */
#include "ui/caja/caja_text_sheet.h"

#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/tinted_box.h"

#include <QLabel>
#include <QVBoxLayout>

void showTextSheet(QWidget* context, const QString& text) {
    auto* box = new AppBox(nullptr, tintedFill(AppColorRole::accent, 0.06, 12));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 14, 16, 14);
    // Line height 1.5 through rich text; the lines are escaped, never read as markup.
    QString html = QStringLiteral("<div style=\"line-height:150%; white-space:pre;\">");
    // Escaping comes first; done after the replacement, it would turn the inserted line breaks
    // into visible text.
    html += text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
    html += QStringLiteral("</div>");
    auto* body = new QLabel(html);
    body->setObjectName(QStringLiteral("sheetText"));
    body->setTextFormat(Qt::RichText);
    body->setFont(appMonospace(13));
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The label's own text is the HTML, so the original is kept beside it for whoever needs it
    // unchanged.
    body->setProperty("plainText", text);
    layout->addWidget(body);
    AppDialog dialog(context, QStringLiteral("receipt_long"), QStringLiteral("Cierre general"),
                     QStringLiteral("Podés anotarlo o mandarlo a la impresora de tickets."), box,
                     420);
    dialog.setShowAction(false);
    dialog.setCloseLabel(QStringLiteral("Cerrar"));
    dialog.run();
}
