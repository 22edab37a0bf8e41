/*
 * Shows a margin warning as a notice and, when the warning brings a button text, the button that
 * runs the handed-in action.
 */
#include "ui/purchases/purchase_margin_panel.h"

#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"

#include <QPushButton>
#include <QVBoxLayout>

PurchaseMarginPanel::PurchaseMarginPanel(const PurchaseEntry::MarginWarning& warning,
                                         std::function<void()> onRaise, QWidget* parent)
    : QWidget(parent) {
    // Only the bad tone counts as a loss; every other tone gets the amber look.
    const bool losses = warning.tone == PurchaseEntry::Tone::bad;
    const AppInk ink = losses ? AppInk(AppColorRole::danger) : AppInk(AppColorRole::warning);
    auto* column = columnLayout(this, 8);
    notice_ = new AppNoticeBox(losses ? QStringLiteral("error") : QStringLiteral("warning"),
                               warning.title, warning.text, ink);
    column->addWidget(notice_);
    // Without a button text raise_ stays null, so users of raiseButton() must check it.
    if (warning.button) {
        raise_ = appOutlinedButton(*warning.button, onRaise, QStringLiteral("auto_fix_high"), ink);
        column->addWidget(raise_, 0, Qt::AlignLeft);
    }
}
