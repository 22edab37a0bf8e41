#pragma once

#include "data/models/purchase.h"

#include <QString>

#include <memory>

// A purchase as stored, and what failed after it was stored: the refresh of
// the recipe and combo costs. A caller shows the warning and must not record
// the purchase again. The warning is known once the outermost transaction
// that stored the purchase has committed.
struct SavedPurchase {
    Purchase purchase;
    std::shared_ptr<QString> afterCommitWarning = std::make_shared<QString>();

    QString warning() const { return *afterCommitWarning; }
};
