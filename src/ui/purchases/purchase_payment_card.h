#pragma once

#include "ui/shared/layout/app_box.h"

class AppInput;
class AppLabel;
class AppPrimaryButton;
class AppSegmented;
class PurchaseEntry;
class QLineEdit;

// "Forma de pago": cash or credit, the freight, the down payment and due
// date of a purchase on credit, and the button that registers it. It draws
// the entry it is handed and says what the user typed or asked for.
class PurchasePaymentCard : public AppBox {
    Q_OBJECT
public:
    explicit PurchasePaymentCard(const PurchaseEntry& entry, QWidget* parent = nullptr);

    // Draws the entry again; a field being typed in keeps its cursor.
    void refresh();

    AppSegmented* creditSwitch() const { return creditSwitch_; }
    QLineEdit* freightField() const { return freight_; }
    QLineEdit* paidField() const { return paid_; }
    AppInput* paidInput() const { return paidInput_; }
    QWidget* dueField() const { return dueField_; }
    AppPrimaryButton* registerButton() const { return register_; }
    QString totalText() const;
    QString freightHelpText() const;
    // "Costó de verdad" and its amount, empty while hidden.
    QString realCostText() const;
    QString balanceText() const;
    QString dueText() const;

Q_SIGNALS:
    void creditChosen(bool credit);
    void freightEdited(const QString& text);
    void paidEdited(const QString& text);
    void dueRequested();
    void registerRequested();

private:
    QWidget* topRow();
    QWidget* freightRow();
    QWidget* creditBlock();

    const PurchaseEntry& entry_;
    AppSegmented* creditSwitch_ = nullptr;
    AppLabel* total_ = nullptr;
    QLineEdit* freight_ = nullptr;
    AppLabel* freightHelp_ = nullptr;
    QWidget* realCost_ = nullptr;
    AppLabel* realCostAmount_ = nullptr;
    QWidget* credit_ = nullptr;
    QLineEdit* paid_ = nullptr;
    AppInput* paidInput_ = nullptr;
    QWidget* dueField_ = nullptr;
    AppLabel* due_ = nullptr;
    AppLabel* balance_ = nullptr;
    AppPrimaryButton* register_ = nullptr;
};
