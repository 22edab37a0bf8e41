#include "ui/batches/batch_quantity_dialog.h"

#include "core/text_format.h"
#include "core/typed_number.h"
#include "core/typed_value.h"
#include "ui/shared/dialogs/dialog_answer.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/focus_on_show.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 420;
// Room under the refusal: the dialog measures a body with a decorated field
// a few pixels short, which would cut the sentence's lower edge.
constexpr int kBodyBottom = 8;
// A line of 13 px bold text with its leading.
constexpr int kRefusalHeight = 22;
const QString kNoRefusal = QStringLiteral("\u00A0");
const QString kNotANumber = QStringLiteral("La cantidad no es un número");

}  // namespace

BatchQuantityDialog::BatchQuantityDialog(QWidget* context, const Batch& batch)
    : AppDialog(context, QStringLiteral("edit"), QStringLiteral("Cantidad del lote"), batch.name,
                new QWidget, kWidth) {
    auto* layout = columnLayout(body(), 6, QMargins(0, 0, 0, kBodyBottom));
    quantity_ = new QLineEdit(formatQuantity(batch.qty));
    quantity_->setObjectName(QStringLiteral("batchQuantity"));
    quantity_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    layout->addWidget(
        appInput(quantity_, QStringLiteral("Cantidad en el lote *"),
                 {.helper = QStringLiteral("Lo que queda de este lote, no el stock total")}));
    // Its line is kept from the start (a blank holds it), so a refusal never
    // changes the card's height.
    refusal_ = new AppLabel(kNoRefusal, {13, 600, AppColorRole::danger});
    refusal_->setMinimumHeight(kRefusalHeight);
    layout->addWidget(refusal_);
    connect(quantity_, &QLineEdit::returnPressed, this, [this] { save(); });
    connect(quantity_, &QLineEdit::textEdited, this, [this] { refuse({}); });
    setAction(QStringLiteral("Guardar"), QStringLiteral("save"), [this] { save(); });
    focusSelectedOnShow(quantity_);
}

void BatchQuantityDialog::save() {
    const std::optional<double> qty = parseTypedNumber(quantity_->text());
    if (!qty) {
        refuse(kNotANumber);
        return;
    }
    // A negative quantity would take its value off the sums at risk.
    if (*qty < 0) {
        refuse(QStringLiteral("La cantidad no puede ser negativa."));
        return;
    }
    // Past what any stock holds it would show, and sum, as infinite.
    if (*qty > TypedValue::kMaxStock) {
        refuse(QStringLiteral("La cantidad no puede pasar de ") +
               wholeNumber(static_cast<qint64>(TypedValue::kMaxStock)) + u'.');
        return;
    }
    closeWith(*qty);
}

void BatchQuantityDialog::refuse(const QString& sentence) {
    refusal_->setText(sentence.isEmpty() ? kNoRefusal : sentence);
}

QString BatchQuantityDialog::refusal() const {
    return refusal_->text() == kNoRefusal ? QString() : refusal_->text();
}

std::optional<double> BatchQuantityDialog::ask(QWidget* context, const Batch& batch) {
    BatchQuantityDialog dialog(context, batch);
    return answerOf<double>(dialog);
}
