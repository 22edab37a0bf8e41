#pragma once

#include "core/price_rule.h"
#include "data/catalogue/price_update_service.h"

#include <QString>

// What a bulk price change is asked to do, as the user chose it.
struct BulkPriceChoice {
    PriceField field = PriceField::price;
    PriceMode mode = PriceMode::increasePercent;
    PriceRounding rounding = PriceRounding::none;
    QString category = {};  // empty for every category
    QString brand = {};     // empty for every brand
    // The amount as typed; read only when the preview is asked for.
    QString amountText = QStringLiteral("10");

    // The products it covers, as the service filters them.
    PriceUpdateService::Scope scope() const { return {brand, category}; }
    // The sentence saying what will happen ("Subir 10% precio de venta en
    // todos los productos."), with the amount as typed.
    QString recap() const;
};
