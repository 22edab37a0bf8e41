#pragma once

#include "data/models/product_unit.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class AppLabel;
class AppInput;
class QLineEdit;

// Creates or edits one presentation of a product (a box, a sack, a roll):
// its name, how many base units it holds, its own price and barcode.
// "Guardar" is on only while the name is not blank and the factor is above
// 0 and not 1. It writes nothing: the caller stores what it returns.
class PresentationDialog : public AppDialog {
    Q_OBJECT
public:
    // `baseUnit` names the product's unit ("Unidad"); `edited` is none for a
    // new presentation.
    PresentationDialog(QWidget* context, qint64 productId, const QString& baseUnit,
                       const std::optional<ProductUnit>& edited);

    // The presentation as typed, or none when the dialog was dismissed.
    static std::optional<ProductUnit> ask(QWidget* context, qint64 productId,
                                          const QString& baseUnit,
                                          const std::optional<ProductUnit>& edited);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* factorField() const { return factor_; }
    QLineEdit* priceField() const { return price_; }
    QLineEdit* codeField() const { return code_; }
    AppLabel* factorLine() const { return factorLine_; }
    bool valid() const;
    ProductUnit typed() const;

private:
    double factor() const;
    void follow();

    qint64 productId_;
    QString unitWord_;
    ProductUnit edited_;
    QLineEdit* name_;
    QLineEdit* factor_;
    QLineEdit* price_;
    AppInput* priceInput_ = nullptr;
    QLineEdit* code_;
    AppLabel* factorLine_;
};
