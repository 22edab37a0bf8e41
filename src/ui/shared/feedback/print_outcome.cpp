/*
 * Turns a print result into one reaction, taking the first that applies: confirmed, sent but
 * unconfirmed, preview, error. The order matters, as a confirmed result must not reach the offer
 * to reprint.
 */
#include "ui/shared/feedback/print_outcome.h"

#include "printing/print_result.h"
#include "ui/shared/dialogs/ticket_preview_dialog.h"
#include "ui/shared/feedback/app_toast.h"

void showPrintOutcome(QWidget* context, const PrintResult& result, const PrintOutcomeTexts& texts,
                      const std::function<void()>& again) {
    if (result.confirmed)
        AppToast::success(context, texts.printed);
    else if (result.printed)
        AppToast::withAction(
            context, QStringLiteral("El ticket se mandó pero la impresora no confirmó"),
            QStringLiteral("Impresión"), ToastType::warning, {QStringLiteral("Reimprimir"), again});
    else if (result.preview)
        showTicketPreview(context, *result.preview, texts.previewTitle, texts.previewSubtitle);
    else {
        // A missing error and an empty one are treated alike, and both show the caller's fallback
        // text.
        const QString said = result.error.value_or(QString());
        AppToast::error(context, said.isEmpty() ? texts.errorFallback : said, texts.errorTitle);
    }
}

// For number 15 the toast reads "Recibo de 15 reimpreso"; errorFallback is left empty here.
PrintOutcomeTexts PrintOutcomeTexts::reprintOf(const QString& number) {
    return {.printed = QStringLiteral("Recibo de ") + number + QStringLiteral(" reimpreso"),
            .previewTitle = QStringLiteral("Recibo"),
            .previewSubtitle = QStringLiteral("Reimpresión de ") + number,
            .errorTitle = QStringLiteral("No se pudo imprimir")};
}
