/*
 * Shows the costs that moved sharply in a purchase and asks whether to save it that way.
 * jumpRows() builds the body from texts that PurchaseEntry words, the constructor adds the
 * accepting button, and confirm() runs the dialog and reduces its result to yes or no.
 */
#include "ui/purchases/purchase_cost_jump_dialog.h"

#include "ui/purchases/purchase_entry.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QVBoxLayout>

namespace {

constexpr int kWidth = 480;

QWidget* jumpRows(const QList<SaltosDeCosto::Salto>& jumps) {
    auto* body = new QWidget;
    auto* column = columnLayout(body, 12);
    for (const SaltosDeCosto::Salto& jump : jumps) {
        auto* name = wrappedLabel(jump.nombre, {14, 700});
        auto* change =
            new AppLabel(PurchaseEntry::costJumpText(jump), {13, 400, AppColorRole::muted});
        change->setWordWrap(true);
        auto* row = new QVBoxLayout;
        // Tight spacing keeps each name visibly together with its own change.
        row->setSpacing(2);
        row->addWidget(name);
        row->addWidget(change);
        column->addLayout(row);
    }
    return body;
}

}  // namespace

PurchaseCostJumpDialog::PurchaseCostJumpDialog(QWidget* context,
                                               const QList<SaltosDeCosto::Salto>& jumps)
    : AppDialog(context, QStringLiteral("trending_up"),
                PurchaseEntry::costJumpTitle(static_cast<int>(jumps.size())),
                PurchaseEntry::kCostJumpSubtitle, jumpRows(jumps), kWidth) {
    setAccent(AppColorRole::warning);
    setAction(QStringLiteral("Guardar así"), QStringLiteral("check"), [this] { closeWith(true); });
}

bool PurchaseCostJumpDialog::confirm(QWidget* context, const QList<SaltosDeCosto::Salto>& jumps) {
    PurchaseCostJumpDialog dialog(context, jumps);
    // Only the action button calls closeWith(), so a result being present at all means yes, and
    // its value need not be looked at.
    return dialog.run().has_value();
}
