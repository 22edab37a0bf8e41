#pragma once

#include "data/models/product.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class QLineEdit;

// What was typed in the adjustment dialog, read by the page once it closed.
struct StockAdjustEntry {
    QString counted;
    QString reason;
};

// Asks for the stock actually on the shelf and why it differs. Takes any
// text; only "Aplicar ajuste" confirms (Enter does not).
class StockAdjustDialog : public AppDialog {
    Q_OBJECT
public:
    StockAdjustDialog(QWidget* context, const Product& product);

    static std::optional<StockAdjustEntry> ask(QWidget* context, const Product& product);

    QLineEdit* countedField() const { return counted_; }
    QLineEdit* reasonField() const { return reason_; }

private:
    QWidget* productBox(const Product& product);

    QLineEdit* counted_;
    QLineEdit* reason_;
};
