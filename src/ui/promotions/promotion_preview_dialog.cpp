#include "ui/promotions/promotion_preview_dialog.h"

PromotionPreviewDialog::PromotionPreviewDialog(QWidget* context, const Promotion& promotion,
                                               QList<PromotionPreview>)
    : AppDialog(context, QStringLiteral("preview"), QStringLiteral("Así queda"),
                promotion.vigencia(), new QWidget, 560) {}

bool PromotionPreviewDialog::confirm(QWidget*, const Promotion&, QList<PromotionPreview>) {
    return true;
}
