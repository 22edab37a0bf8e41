#include "ui/promotions/promotion_combo_contents.h"

bool PromotionComboContents::contains(qint64) const {
    return false;
}

std::optional<PickerProduct> PromotionComboContents::product(qint64) const {
    return std::nullopt;
}

void PromotionComboContents::addStored(const ComboSet&) {}
void PromotionComboContents::know(const QList<PickerProduct>&) {}
void PromotionComboContents::add(const PickerProduct&) {}
void PromotionComboContents::raise(qint64) {}
void PromotionComboContents::lower(qint64) {}
void PromotionComboContents::remove(qint64) {}

double PromotionComboContents::looseTotal() const {
    return 0;
}

ComboSet PromotionComboContents::items() const {
    return {};
}
