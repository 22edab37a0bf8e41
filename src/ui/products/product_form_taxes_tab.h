#pragma once

#include <QWidget>

class AppCheckCard;
class ProductFormState;

// The "Impuestos" tab of the product form: whether the item is exempt from
// ISV, sold in fractions and sent to the bar instead of the kitchen. Any
// combination is kept as chosen.
class ProductFormTaxesTab : public QWidget {
    Q_OBJECT
public:
    explicit ProductFormTaxesTab(ProductFormState& state, QWidget* parent = nullptr);

    AppCheckCard* exemptCard() const { return exempt_; }
    AppCheckCard* fractionCard() const { return fraction_; }
    AppCheckCard* skipKitchenCard() const { return skipKitchen_; }

private:
    AppCheckCard* exempt_;
    AppCheckCard* fraction_;
    AppCheckCard* skipKitchen_;
};
