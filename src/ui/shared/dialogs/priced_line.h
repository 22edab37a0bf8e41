#pragma once

#include "ui/shared/dialogs/priced_pick.h"

#include <QString>

#include <functional>
#include <optional>

// The document line a priced pick makes: the product as picked, its quantity
// and the price typed. None when the signed-in user may not give the product
// that price; `refused` hears the sentence then.
template <typename Line>
std::optional<Line> pricedLine(const PickedItem& picked,
                               const std::function<void(const QString&)>& refused) {
    const PickerProduct& product = picked.product;
    if (const QString sentence = PricedPick::refusal(picked.price, product.price);
        !sentence.isEmpty()) {
        refused(sentence);
        return std::nullopt;
    }
    Line line;
    line.productId = product.id;
    line.code = product.code;
    line.name = product.name;
    line.qty = picked.qty;
    line.price = picked.price;
    return line;
}
