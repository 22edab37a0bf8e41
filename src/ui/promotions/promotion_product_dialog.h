#pragma once

#include "ui/shared/dialogs/product_match_dialog.h"

#include <QSet>

#include <optional>

// Finds one product of the catalogue by comma-separated terms (the lookup
// asks the repository at each keystroke, so the catalogue is never held);
// each match shows its name and "category  ·  price". Products in `taken`
// show "ya está" and cannot be tapped. Closes with the tapped product.
class PromotionProductDialog : public ProductMatchDialog {
    Q_OBJECT
public:
    PromotionProductDialog(QWidget* context, const QString& title, ProductLookup lookup,
                           QSet<qint64> taken);

    static std::optional<PickerProduct> pick(QWidget* context, const QString& title,
                                             ProductLookup lookup, QSet<qint64> taken = {});

    const std::optional<PickerProduct>& picked() const { return picked_; }

private:
    void showMatch(MatchRows::Row& row, const PickerProduct& product) override;
    void choose(const PickerProduct& product);

    QSet<qint64> taken_;
    std::optional<PickerProduct> picked_;
};
