#pragma once

#include "core/promotion.h"

#include <optional>

class QWidget;

// The editor of one promotion: what it takes off, to what and to whom it
// applies and when it is valid; a preview of what it lowers before saving
// (not for a combo). True once it was saved; none when closed otherwise.
std::optional<bool> showPromotionDialog(QWidget* context,
                                        const std::optional<Promotion>& existing = std::nullopt);
