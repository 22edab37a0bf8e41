#pragma once

#include "ui/shared/dialogs/product_picker_dialog.h"

#include <QString>

#include <optional>

class QWidget;

// A catalogue product picked for a document that is sold later (a layaway,
// a repair's part), with its quantity and the price typed, under the till's
// rule: another price than the list price needs the right to change prices.
class PricedPick {
public:
    // The catalogue is searched as typed, never read whole.
    static constexpr int kPickerRows = 40;

    // None when the picker was closed.
    static std::optional<PickedItem> pick(QWidget* context);
    // The sentence that refuses the signed-in user `price` for a product
    // listed at `listPrice`; empty when the price may stand.
    static QString refusal(double price, double listPrice);
};
