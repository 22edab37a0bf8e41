#pragma once

#include "data/models/product.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class AppInput;
class QLineEdit;

// What the adjustment dialog took: the counted stock and the trimmed reason.
struct StockAdjustEntry {
    double counted = 0;
    QString reason;
};

// Asks for the stock actually on the shelf and why it differs. Only
// "Aplicar ajuste" confirms (Enter does not), and only once the count is a
// stock the rule takes and a reason is written; otherwise the sentence shows
// under the field and the dialog stays open with what was typed.
class StockAdjustDialog : public AppDialog {
    Q_OBJECT
public:
    StockAdjustDialog(QWidget* context, const Product& product);

    static std::optional<StockAdjustEntry> ask(QWidget* context, const Product& product);

    QLineEdit* countedField() const { return counted_; }
    QLineEdit* reasonField() const { return reason_; }

    AppInput* countedInput() const { return countedInput_; }
    AppInput* reasonInput() const { return reasonInput_; }

private:
    QWidget* productBox(const Product& product);
    void apply();

    QLineEdit* counted_;
    QLineEdit* reason_;
    AppInput* countedInput_;
    AppInput* reasonInput_;
    StockAdjustEntry entry_;
};
