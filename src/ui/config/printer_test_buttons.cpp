/*
 * Makes the test-print buttons of the settings page and carries out their prints. A click first
 * runs saveFirst_, then hands a job to `PrinterService`, and `PrintQueue` calls back with the
 * result, which answer() turns into a toast or a preview. The page is both the parent of this
 * object and the widget on which answers appear.
 */
#include "ui/config/printer_test_buttons.h"

#include "data/settings/print_settings.h"
#include "printing/print_queue.h"
#include "printing/printer_service.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/dialogs/ticket_preview_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kNoPrinter = QStringLiteral("Sin impresora configurada: así saldría");
const QString kFailed = QStringLiteral("No se pudo imprimir");

// Answers a test print: the success toast, the preview, or the error.
void answer(QWidget* context, const PrintResult& result, const QString& printed,
            const QString& previewTitle, const QString& icon) {
    // The order matters: a result that neither printed nor carries an error means there is no
    // printer, so the preview opens. The last branch may read *result.error only because the one
    // before has ruled out an empty error.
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
    : QObject(parent), saveFirst_(std::move(saveFirst)) {}

// The cast is unchecked. It holds because the constructor accepts only a QWidget as parent, so
// this object must not be moved under a plain QObject.
QWidget* PrinterTestButtons::context() const {
    return static_cast<QWidget*>(parent());
}

// The holder is created without a parent; the layout it is placed in takes it over. The button
// calls back into this object, which must live as long as it can be clicked.
QWidget* PrinterTestButtons::receiptTest() {
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, 8);
    column->addWidget(
        appOutlinedButton(
            QStringLiteral("Probar impresora"), [this] { testPrinter(); }, QStringLiteral("print")),
        0, Qt::AlignLeft);
    auto* note = wrappedLabel(
        QStringLiteral("Sale una hoja con la regla de columnas, una línea con acentos y el corte. "
                       "Es la forma de saber que quedó bien SIN tener que hacer una venta de "
                       "verdad."),
        {12, 400, AppColorRole::muted});
    column->addWidget(note);
    return holder;
}

QPushButton* PrinterTestButtons::kitchenTest() {
    return appOutlinedButton(
        QStringLiteral("Probar comanda de cocina"), [this] { testKitchenTicket(false); },
        QStringLiteral("soup_kitchen"));
}

QPushButton* PrinterTestButtons::barTest() {
    barTest_ = appOutlinedButton(
        QStringLiteral("Probar orden de barra"), [this] { testKitchenTicket(true); },
        QStringLiteral("local_bar"));
    // Must follow the assignment, since refresh() does nothing while barTest_ is null. That same
    // check lets a page without this button call refresh() freely.
    refresh();
    return barTest_;
}

void PrinterTestButtons::refresh() {
    if (barTest_)
        barTest_->setVisible(PrintSettings::hasBar());
}

void PrinterTestButtons::testPrinter() {
    // With an empty saveFirst_ the test goes on without saving; calling an empty std::function
    // would throw.
    if (saveFirst_ && !saveFirst_())
        return;
    // The callback captures the page and not `this`, and the same page is passed to whenDone() as
    // the context.
    QWidget* page = context();
    PrintQueue::whenDone(PrinterService::instance().printTest(), page,
                         [page](const PrintResult& result) {
                             answer(page, result,
                                    QStringLiteral("Se guardó la configuración y salió la prueba. "
                                                   "Mirá el papel."),
                                    QStringLiteral("Prueba de impresión"), QStringLiteral("print"));
                         });
}

// `bar` selects the kind of sample order and the preview title; the toast and icon are the same
// for both.
void PrinterTestButtons::testKitchenTicket(bool bar) {
    if (saveFirst_ && !saveFirst_())
        return;
    QWidget* page = context();
    PrintQueue::whenDone(
        PrinterService::instance().printKitchenTest(bar), page,
        [page, bar](const PrintResult& result) {
            answer(page, result,
                   QStringLiteral("Se guardó la configuración y salió la comanda de prueba. Mirá "
                                  "el papel."),
                   bar ? QStringLiteral("Orden de barra") : QStringLiteral("Comanda de cocina"),
                   QStringLiteral("soup_kitchen"));
        });
}
