#pragma once

#include "data/models/product.h"
#include "data/models/product_variant.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>

#include <optional>

class AppInput;
class AppLabel;
class QComboBox;
class QLineEdit;

// What the adjustment dialog took: the counted stock and the trimmed reason.
struct StockAdjustEntry {
    double counted = 0;
    QString reason;
    std::optional<qint64> variantId;  // the variant counted, for a product with variants
};

// Asks for the stock actually on the shelf and why it differs. Only
// "Aplicar ajuste" confirms (Enter does not), and only once the count is a
// stock the rule takes and a reason is written; otherwise the sentence shows
// under the field and the dialog stays open with what was typed.
class StockAdjustDialog : public AppDialog {
    Q_OBJECT
public:
    // A product with variants is counted one variant at a time: the dialog
    // asks which, and shows and prefills that variant's stock.
    StockAdjustDialog(QWidget* context, const Product& product,
                      const QList<ProductVariant>& variants = {});

    static std::optional<StockAdjustEntry> ask(QWidget* context, const Product& product,
                                               const QList<ProductVariant>& variants = {});

    QLineEdit* countedField() const { return counted_; }
    QLineEdit* reasonField() const { return reason_; }
    // Null for a product without variants.
    QComboBox* variantBox() const { return variant_; }

    AppInput* countedInput() const { return countedInput_; }
    AppInput* reasonInput() const { return reasonInput_; }

private:
    QWidget* productBox(const Product& product);
    QWidget* variantChoice();
    void showVariant(int index);
    void apply();

    Product product_;
    QList<ProductVariant> variants_;
    QComboBox* variant_ = nullptr;
    AppLabel* today_ = nullptr;
    QLineEdit* counted_;
    QLineEdit* reason_;
    AppInput* countedInput_;
    AppInput* reasonInput_;
    StockAdjustEntry entry_;
};
