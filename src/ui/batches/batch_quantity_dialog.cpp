#include "ui/batches/batch_quantity_dialog.h"

#include "core/text_format.h"
#include "core/typed_number.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/text/app_label.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 420;

}  // namespace

BatchQuantityDialog::BatchQuantityDialog(QWidget* context, const Batch& batch)
    : AppDialog(context, QStringLiteral("edit"), QStringLiteral("Cantidad del lote"), batch.name,
                new QWidget, kWidth) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    quantity_ = new QLineEdit(formatQuantity(batch.qty));
    quantity_->setObjectName(QStringLiteral("batchQuantity"));
    quantity_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    layout->setSpacing(12);
    layout->addWidget(
        appInput(quantity_, QStringLiteral("Cantidad en el lote *"),
                 {.helper = QStringLiteral("Lo que queda de este lote, no el stock total")}));
    refusal_ = new AppNoticeBox(QStringLiteral("error_outline"), {}, {}, AppColorRole::danger);
    refusal_->hide();
    layout->addWidget(refusal_);
    connect(quantity_, &QLineEdit::returnPressed, this, [this] { save(); });
    connect(quantity_, &QLineEdit::textEdited, this, [this] { refuse({}); });
    setAction(QStringLiteral("Guardar"), QStringLiteral("save"), [this] { save(); });
    QTimer::singleShot(0, quantity_, [this] {
        quantity_->setFocus();
        quantity_->selectAll();
    });
}

void BatchQuantityDialog::save() {
    const std::optional<double> qty = parseTypedNumber(quantity_->text());
    if (!qty) {
        refuse(QStringLiteral("La cantidad no es un número"));
        return;
    }
    // A negative quantity would take its value off the sums at risk.
    if (*qty < 0) {
        refuse(QStringLiteral("La cantidad no puede ser negativa."));
        return;
    }
    closeWith(*qty);
}

void BatchQuantityDialog::refuse(const QString& sentence) {
    refusal_->setText(sentence);
    refusal_->setVisible(!sentence.isEmpty());
}

QString BatchQuantityDialog::refusal() const {
    return refusal_->isHidden() ? QString() : refusal_->textLabel()->text();
}

std::optional<double> BatchQuantityDialog::ask(QWidget* context, const Batch& batch) {
    BatchQuantityDialog dialog(context, batch);
    const std::optional<QVariant> saved = dialog.run();
    if (!saved)
        return std::nullopt;
    return saved->toDouble();
}
