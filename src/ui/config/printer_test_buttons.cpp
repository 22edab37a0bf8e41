#include "ui/config/printer_test_buttons.h"

#include "data/print_settings.h"
#include "printing/print_queue.h"
#include "printing/printer_service.h"
#include "ui/shared/app_label.h"
#include "ui/shared/app_outlined_button.h"
#include "ui/shared/app_toast.h"
#include "ui/shared/ticket_preview_dialog.h"

#include <QVBoxLayout>

namespace {

const QString kNoPrinter = QStringLiteral("Sin impresora configurada: así saldría");
const QString kFailed = QStringLiteral("No se pudo imprimir");

// Answers a test print: the success toast, the preview, or the error.
void answer(QWidget* context, const PrintResult& result, const QString& printed,
            const QString& previewTitle, const QString& icon) {
    if (result.printed)
        AppToast::success(context, printed);
    else if (!result.error)
        showTicketPreview(context, result.preview.value_or(QString()), previewTitle, kNoPrinter,
                          icon);
    else
        AppToast::error(context, *result.error, kFailed);
}

}  // namespace

PrinterTestButtons::PrinterTestButtons(std::function<bool()> saveFirst, QWidget* parent)
    : QWidget(parent), saveFirst_(std::move(saveFirst)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(appOutlinedButton(QStringLiteral("Probar impresora"),
                                        [this] { _probarImpresora(); }, QStringLiteral("print")),
                      0, Qt::AlignLeft);
    auto* note = new AppLabel(
        QStringLiteral("Sale una hoja con la regla de columnas, una línea con acentos y el corte. "
                       "Es la forma de saber que quedó bien SIN tener que hacer una venta de "
                       "verdad."),
        {12, 400, AppColorRole::muted});
    note->setWordWrap(true);
    column->addWidget(note);
    column->addWidget(appOutlinedButton(QStringLiteral("Probar comanda de cocina"),
                                        [this] { _probarComanda(false); },
                                        QStringLiteral("soup_kitchen")),
                      0, Qt::AlignLeft);
    barTest_ = appOutlinedButton(QStringLiteral("Probar orden de barra"),
                                 [this] { _probarComanda(true); }, QStringLiteral("local_bar"));
    column->addWidget(barTest_, 0, Qt::AlignLeft);
    refresh();
}

void PrinterTestButtons::refresh() {
    barTest_->setVisible(PrintSettings::hasBar());
}

void PrinterTestButtons::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void PrinterTestButtons::_probarImpresora() {
    if (saveFirst_ && !saveFirst_())
        return;
    PrintQueue::whenDone(PrinterService::instance().printTest(), this,
                         [this](const PrintResult& result) {
                             answer(this, result,
                                    QStringLiteral("Se guardó la configuración y salió la prueba. "
                                                   "Mirá el papel."),
                                    QStringLiteral("Prueba de impresión"), QStringLiteral("print"));
                         });
}

void PrinterTestButtons::_probarComanda(bool bar) {
    if (saveFirst_ && !saveFirst_())
        return;
    PrintQueue::whenDone(
        PrinterService::instance().printKitchenTest(bar), this,
        [this, bar](const PrintResult& result) {
            answer(this, result,
                   QStringLiteral("Se guardó la configuración y salió la comanda de prueba. Mirá "
                                  "el papel."),
                   bar ? QStringLiteral("Orden de barra") : QStringLiteral("Comanda de cocina"),
                   QStringLiteral("soup_kitchen"));
        });
}
