/*
 * Shows one variant attribute as a card with a heading above its values. The constructor copies
 * the attribute and hands the actions to two builders: heading() ties three of them to row
 * buttons, and valuesArea() ties the other two to a chip for each value. The card changes no data
 * itself, and nothing here updates the widgets after construction, so a changed attribute needs a
 * new card.
 */
#include "ui/variants/variant_attribute_card.h"

#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/variants/variant_value_chip.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

VariantAttributeCard::VariantAttributeCard(const VariantAttribute& attribute,
                                           const VariantCardActions& actions, QWidget* parent)
    : AppBox(parent), attribute_(attribute) {
    auto* layout = columnLayout(this, 14, QMargins(20, 18, 20, 18));
    layout->addWidget(heading(actions));
    layout->addWidget(valuesArea(actions));
}

// Zero is handled first because it has a wording of its own; after that only 1 takes the singular.
QString VariantAttributeCard::valueCountText(qsizetype values) {
    if (values == 0)
        return QStringLiteral("Sin valores todavía");
    return QString::number(values) +
           (values == 1 ? QStringLiteral(" valor") : QStringLiteral(" valores"));
}

QWidget* VariantAttributeCard::heading(const VariantCardActions& actions) {
    auto* buttons = new QWidget;
    auto* row = rowLayout(buttons, 6);
    row->addWidget(new AppRowAction(QStringLiteral("add"), QStringLiteral("Agregar valor"),
                                    AppColorRole::teal, actions.addValue));
    row->addWidget(new AppRowAction(QStringLiteral("edit"), QStringLiteral("Renombrar"),
                                    AppColorRole::accent, actions.rename));
    row->addWidget(new AppRowAction(QStringLiteral("delete"), QStringLiteral("Eliminar"),
                                    AppColorRole::danger, actions.remove));
    auto* heading = new QWidget;
    auto* column = columnLayout(heading, 2);
    // The actions go under a name too long to stand beside them whole.
    column->addWidget(
        new AppCardTitle(QStringLiteral("sell"), attribute_.name, AppColorRole::accent, {buttons}));
    auto* count =
        new AppLabel(valueCountText(attribute_.values.size()), {12.5, 500, AppColorRole::muted});
    count->setMaxLines(1);
    // Ignored makes the layout disregard the label's preferred width, so this one-line text cannot
    // force the card wider.
    count->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Under the name, past the card title's tile and its gap.
    count->setContentsMargins(48, 0, 0, 0);
    column->addWidget(count);
    return heading;
}

QWidget* VariantAttributeCard::valuesArea(const VariantCardActions& actions) {
    auto* area = new QWidget;
    // Without values a hint takes the place of the chips, and chips_ stays empty.
    if (attribute_.values.isEmpty()) {
        auto* line = rowLayout(area, 6);
        line->addWidget(new AppIconLabel(QStringLiteral("info"), AppColorRole::muted, 16));
        line->addWidget(new AppLabel(QStringLiteral("Agregá valores con el botón +"),
                                     {13, 400, AppColorRole::muted}),
                        1);
        return area;
    }
    auto* flow = new FlowLayout(area, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const VariantValue& value : attribute_.values) {
        // Each callback holds its own copies of the action and the value, so it stays usable after
        // the constructor's arguments are gone. Calling an empty std::function throws, so the
        // caller must fill in both actions.
        auto* chip = new VariantValueChip(
            value.value, [renameValue = actions.renameValue, value] { renameValue(value); },
            [deleteValue = actions.deleteValue, value] { deleteValue(value); });
        chips_ << chip;
        flow->addWidget(chip);
    }
    return area;
}
