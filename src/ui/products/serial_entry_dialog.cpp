/*
 * Offers one multi-line text area and hands its plain text back to the caller. The save action
 * closes the dialog with whatever the area holds at that moment, and `ask` turns this closing
 * answer into an optional string. Nothing is trimmed, split or checked for repeats on the way, so
 * an empty area closes with an empty text too.
 */
#include "ui/products/serial_entry_dialog.h"

#include "ui/shared/dialogs/dialog_answer.h"
#include "ui/shared/inputs/app_text_area.h"
#include "ui/shared/inputs/focus_on_show.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 480;
constexpr int kMinLines = 4;
constexpr int kMaxLines = 8;

}  // namespace

SerialEntryDialog::SerialEntryDialog(QWidget* context, const QString& productName)
    : AppDialog(context, QStringLiteral("qr_code"), QStringLiteral("Agregar números de serie"),
                productName, new QWidget, kWidth) {
    setObjectName(QStringLiteral("SerialEntryDialog"));
    auto* layout = columnLayout(body(), 12);
    auto* area = new AppTextArea(QStringLiteral("Uno por renglón"), kMinLines, kMaxLines);
    numbers_ = area->field();
    numbers_->setPlaceholderText(QStringLiteral("352099001234567\n352099001234568"));
    layout->addWidget(area);
    auto* note = everyLineLabel(QStringLiteral("Pasalos con el lector uno por uno o pegalos de una "
                                               "lista. Estos NO suben la existencia: son los que "
                                               "ya tenías."),
                                {12.5, 400, AppColorRole::muted});
    layout->addWidget(note);
    setCloseLabel(QStringLiteral("Cancelar"));
    setAction(QStringLiteral("Guardar"), QStringLiteral("save"),
              [this] { closeWith(numbers_->toPlainText()); });
    focusOnShow(numbers_);
}

std::optional<QString> SerialEntryDialog::ask(QWidget* context, const QString& productName) {
    // The dialog lives in this stack frame, so the answer leaves by value and no pointer to its
    // field may outlive the call.
    SerialEntryDialog dialog(context, productName);
    return answerOf<QString>(dialog);
}
