#include "ui/promotions/promotion_combo_section.h"

PromotionComboSection::PromotionComboSection(PromotionComboContents& contents,
                                             std::function<QString()> packagePriceText,
                                             std::function<void()> changed, QWidget* parent)
    : QWidget(parent),
      contents_(contents),
      packagePriceText_(std::move(packagePriceText)),
      changed_(std::move(changed)) {}

void PromotionComboSection::redraw() {}
