/*
 * Turns marked catalogue values into a list of variant names and lets the user choose those values
 * with chips. A click on a chip changes the marks, and the combinations are then computed again
 * for both the preview text and the action button, so the two always agree. The same computation
 * gives the caller its answer once the dialog is accepted. The marks are the single source: chips,
 * preview and result are derived from them.
 */
#include "ui/products/generate_variants_dialog.h"

#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/layout/tinted_box.h"
#include "ui/shared/text/app_label.h"

#include <QVBoxLayout>

namespace {

constexpr int kWidth = 620;
const QString kNameJoint = QStringLiteral(" · ");
const QString kIcon = QStringLiteral("auto_fix_high");

}  // namespace

QStringList variantCombinations(const QList<VariantAttribute>& attributes,
                                const QMap<qint64, QStringList>& marked) {
    // Starts with one empty combination, not an empty list, because each pass extends what is
    // already there. With S and M marked, then Rojo and Azul, the list grows from 1 to 2 to 4: S ·
    // Rojo, S · Azul, M · Rojo, M · Azul.
    QList<QStringList> combinations{{}};
    bool any = false;
    for (const VariantAttribute& attribute : attributes) {
        // An attribute without marks is skipped; multiplying by its zero values would wipe out the
        // combinations built so far.
        const QStringList values = marked.value(attribute.id);
        if (values.isEmpty())
            continue;
        any = true;
        QList<QStringList> longer;
        for (const QStringList& combination : combinations) {
            for (const QString& value : values)
                longer << (QStringList(combination) << value);
        }
        combinations = longer;
    }
    QStringList names;
    // Without this test the empty starting combination would come out as one blank name.
    if (!any)
        return names;
    for (const QStringList& combination : combinations)
        names << combination.join(kNameJoint);
    return names;
}

GenerateVariantsDialog::GenerateVariantsDialog(QWidget* context,
                                               const QList<VariantAttribute>& attributes)
    : AppDialog(context, kIcon, QStringLiteral("Generar variantes"),
                QStringLiteral("Marcá los valores y se crean todas las combinaciones."),
                new QWidget, kWidth),
      attributes_(attributes) {
    setObjectName(QStringLiteral("GenerateVariantsDialog"));
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    for (const VariantAttribute& attribute : attributes_) {
        column->addWidget(new AppLabel(attribute.name, {14, 700}, body()));
        auto* values = new QWidget(body());
        auto* flow = new FlowLayout(values);
        QList<AppChip*> row;
        for (const VariantValue& value : attribute.values) {
            auto* chip = new AppChip(value.value, false, values);
            // The id and text are captured by value since the loop variables are gone by the time
            // of a click.
            connect(
                chip, &AppChip::clicked, this,
                [this, id = attribute.id, text = value.value, chip] { toggle(id, text, chip); });
            flow->addWidget(chip);
            row << chip;
        }
        chips_ << row;
        column->addWidget(values);
    }
    auto* box = new AppBox(body(), tintedFill(AppColorRole::accent, 0.08, 12));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(14, 12, 14, 12);
    preview_ = new AppLabel(QString(), {13, 400}, box);
    preview_->setObjectName(QStringLiteral("VariantsPreview"));
    preview_->setWordWrap(true);
    preview_->setKeepsEveryLine(true);
    boxLayout->addWidget(preview_);
    column->addSpacing(4);
    column->addWidget(box);
    setCloseLabel(QStringLiteral("Cancelar"));
    // Runs last because it writes to the preview label, and it also sets the action for the state
    // with no marks.
    showCombinations();
}

std::optional<QStringList> GenerateVariantsDialog::ask(QWidget* context,
                                                       const QList<VariantAttribute>& attributes) {
    GenerateVariantsDialog dialog(context, attributes);
    if (dialog.run())
        return dialog.combinations();
    return std::nullopt;
}

QStringList GenerateVariantsDialog::combinations() const {
    return variantCombinations(attributes_, marked_);
}

void GenerateVariantsDialog::toggle(qint64 attributeId, const QString& value, AppChip* chip) {
    // The reference points into the map, so the edit below is kept. Unmarking the last value
    // leaves an empty list, which the combinations skip.
    QStringList& values = marked_[attributeId];
    // Marked again, a value goes to the end of its attribute's order.
    if (values.removeAll(value) == 0)
        values << value;
    chip->setIncluded(values.contains(value));
    showCombinations();
}

void GenerateVariantsDialog::showCombinations() {
    const QStringList names = combinations();
    if (names.isEmpty()) {
        preview_->setText(QStringLiteral("Marcá al menos un valor para ver las combinaciones."));
        // There is no callback here, so the dialog cannot be accepted with an empty list.
        setAction(QStringLiteral("Generar"), kIcon, nullptr);
        return;
    }
    // Eight names show the first six and an ellipsis; exactly six show no ellipsis.
    const QString shown = names.mid(0, kPreviewNames).join(QStringLiteral(", ")) +
                          (names.size() > kPreviewNames ? QStringLiteral("…") : QString());
    // The count is filled in before the names are appended, so a percent sign in a name is not
    // taken for a placeholder.
    preview_->setText(QStringLiteral("Se van a crear %1: ").arg(names.size()) + shown);
    setAction(QStringLiteral("Generar %1 variante").arg(names.size()) +
                  (names.size() == 1 ? QString() : QStringLiteral("s")),
              kIcon, [this] { closeWith(true); });
}
