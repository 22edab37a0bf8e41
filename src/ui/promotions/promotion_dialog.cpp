#include "ui/promotions/promotion_dialog.h"

std::optional<bool> showPromotionDialog(QWidget*, const std::optional<Promotion>&) {
    return std::nullopt;
}
