/*
 * Asks how many of each variant arrived, with one quantity field per variant, and returns the
 * variants that have a count. variants_, fields_ and inputs_ are filled in the same order, and
 * add() relies on that to pair a quantity with its variant. The result travels in counts_, which
 * ask() reads once the dialog has been accepted.
 */
#include "ui/purchases/purchase_variant_dialog.h"

#include "core/text_format.h"
#include "core/typed_value.h"
#include "ui/shared/inputs/app_input.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 460;
constexpr int kGap = 12;

// The marked quantity is only quoted in this sentence; the typed counts are not compared with it.
QString subtitleOf(const QString& productName, const QString& unit, double marked) {
    return QStringLiteral("Marcaste ") + formatQuantity(marked) + u' ' + unit + QStringLiteral(" de ") +
           productName + QStringLiteral(". Escribí cuántas llegaron de cada variante.");
}

}  // namespace

PurchaseVariantDialog::PurchaseVariantDialog(QWidget* context, const QString& productName,
                                             const QString& unit,
                                             const QList<ProductVariant>& variants, double marked)
    : AppDialog(context, QStringLiteral("style"), QStringLiteral("¿Cuántas de cada variante?"),
                subtitleOf(productName, unit, marked), new QWidget, kWidth),
      variants_(variants) {
    setCloseLabel(QStringLiteral("Cancelar"));
    setAction(QStringLiteral("Agregar"), QStringLiteral("add"), [this] { add(); });
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    for (const ProductVariant& variant : variants_) {
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("VariantArrived"));
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        AppInput* input = appInput(
            field, variant.name,
            {.helper = QStringLiteral("Hay ") + formatQuantity(variant.stock) + u' ' + unit});
        // A field may stay empty or hold 0, since some variants may not have arrived.
        input->watch(TypedRule::quantity().orZero().optional());
        fields_ << field;
        inputs_ << input;
        column->addWidget(input);
    }
    if (!fields_.isEmpty())
        QTimer::singleShot(0, fields_.first(), [field = fields_.first()] {
            field->setFocus(Qt::OtherFocusReason);
        });
}

std::optional<QList<PurchaseVariantDialog::Count>> PurchaseVariantDialog::ask(
    QWidget* context, const QString& productName, const QString& unit,
    const QList<ProductVariant>& variants, double marked) {
    PurchaseVariantDialog dialog(context, productName, unit, variants, marked);
    if (!dialog.run())
        return std::nullopt;
    return dialog.counts_;
}

// Gathers the counts in a local list and stops at the first field that is refused, so the dialog
// stays open and counts_ keeps its value. With 2, nothing and 1 typed for three variants, the
// result holds the first with 2 and the third with 1.
void PurchaseVariantDialog::add() {
    QList<Count> counts;
    for (qsizetype index = 0; index < inputs_.size(); ++index) {
        const std::optional<double> qty = inputs_.at(index)->checkedNumber();
        if (!qty)
            return;
        if (*qty > 0)
            counts.append({variants_.at(index), *qty});
    }
    if (counts.isEmpty()) {
        inputs_.first()->refuse(QStringLiteral("Escribí cuántas llegaron de al menos una variante."));
        return;
    }
    // Has to be set before closing: closeWith(true) only says that the dialog was accepted, and
    // ask() then takes the list from here.
    counts_ = counts;
    closeWith(true);
}
