#pragma once

#include "ui/shared/dialogs/product_match_dialog.h"

#include <optional>

// Finds one product of a catalogue held in memory by any of several
// comma-separated terms (the lookup gives at most the first 60 matches);
// closes with the tapped product's id, or nothing.
class ProductSearchDialog : public ProductMatchDialog {
    Q_OBJECT
public:
    ProductSearchDialog(QWidget* context, ProductLookup lookup);

    static std::optional<qint64> pick(QWidget* context, ProductLookup lookup);

    std::optional<qint64> picked() const { return picked_; }

private:
    void showMatch(MatchRows::Row& row, const PickerProduct& product) override;
    void choose(qint64 id);

    std::optional<qint64> picked_;
};
