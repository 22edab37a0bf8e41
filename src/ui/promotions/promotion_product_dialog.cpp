#include "ui/promotions/promotion_product_dialog.h"

PromotionProductDialog::PromotionProductDialog(QWidget* context, const QString& title,
                                               ProductLookup lookup, QSet<qint64> taken)
    : AppDialog(context, QStringLiteral("search"), title, QString(), new QWidget, 480),
      lookup_(std::move(lookup)),
      taken_(std::move(taken)) {}

std::optional<PickerProduct> PromotionProductDialog::pick(QWidget*, const QString&, ProductLookup,
                                                          QSet<qint64>) {
    return std::nullopt;
}

QList<AppTappable*> PromotionProductDialog::matchRows() const {
    return {};
}
