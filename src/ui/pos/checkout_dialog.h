#pragma once

#include "selling/checkout_dialog_state.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>

#include <optional>

class AppBox;
class AppIconLabel;
class AppLabel;
class AppNoticeBox;
class AppPill;
class AppSegmented;
class AppSwitch;
class QBoxLayout;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QToolButton;

// The payment dialog: the method and its amount, discount, tip, points and
// note on the left, the sale's overview on the right. Every amount and rule
// is the headless state's; this only draws it and feeds it what is typed.
class CheckoutDialog : public AppDialog {
    Q_OBJECT
public:
    CheckoutDialog(QWidget* context, const CheckoutInput& input, bool numberPad);

    // The result, or none when it was closed without charging.
    static std::optional<CheckoutResult> ask(QWidget* context, const CheckoutInput& input,
                                             bool numberPad);

    const CheckoutDialogState& state() const { return state_; }
    QToolButton* methodButton(const QString& method) const;
    QLineEdit* receivedField() const { return received_; }
    QLineEdit* amountField() const { return amount_; }
    QLineEdit* last4Field() const { return last4_; }
    QLineEdit* discountField() const { return discount_; }
    // Money or "%" for the discount.
    AppSegmented* discountToggle() const { return pct_; }
    // Only when the business takes tips.
    QLineEdit* tipField() const { return tip_; }
    QLineEdit* noteField() const { return note_; }
    QComboBox* otherMethodBox() const { return otherMethod_; }
    const QList<QPushButton*>& quickButtons() const { return quick_; }
    AppNoticeBox* warningBox() const { return warning_; }
    AppSwitch* redeemSwitch() const { return redeem_; }

protected:
    int maxCardHeight(int areaHeight) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // One column of full-width parts on a phone, two columns beside each other elsewhere.
    void arrangeFor(bool phone);
    QWidget* buildLeft();
    QWidget* buildRight();
    QWidget* buildBanner();
    QWidget* buildMethods();
    QWidget* buildCashFields();
    QWidget* buildNonCashFields();
    QWidget* buildStatusBoxes();
    QWidget* buildDiscountRow();
    QWidget* buildTipRow();
    QWidget* buildRedeemBox();
    QWidget* buildNote();
    QWidget* buildSummary();
    QWidget* buildInfo();
    QWidget* buildReadyBox();
    // A field whose every edit goes into `target` and redraws.
    QLineEdit* field(QString& target, const QString& hint = {});
    void selectMethod(const QString& method);
    void refresh();
    QString money(double amount) const;

    CheckoutDialogState state_;
    bool phone_ = false;
    QBoxLayout* columns_ = nullptr;
    AppIconLabel* bannerIcon_ = nullptr;
    QGridLayout* methodsGrid_ = nullptr;
    QBoxLayout* receivedLine_ = nullptr;
    QBoxLayout* nonCashLine_ = nullptr;
    QGridLayout* statusGrid_ = nullptr;
    QList<QWidget*> statusBoxes_;
    QList<QToolButton*> methods_;
    AppLabel* bannerTotal_ = nullptr;
    QWidget* cashFields_ = nullptr;
    QWidget* nonCashFields_ = nullptr;
    QLineEdit* received_ = nullptr;
    QList<QPushButton*> quick_;
    AppIconLabel* nonCashIcon_ = nullptr;
    AppLabel* nonCashTitle_ = nullptr;
    QWidget* otherMethodField_ = nullptr;
    QComboBox* otherMethod_ = nullptr;
    QWidget* last4Field_ = nullptr;
    QLineEdit* last4_ = nullptr;
    AppLabel* last4Error_ = nullptr;
    bool last4Rejected_ = false;  // its last key or paste was refused
    QWidget* referenceField_ = nullptr;
    QLineEdit* amount_ = nullptr;
    AppLabel* last4Hint_ = nullptr;
    AppLabel* change_ = nullptr;
    AppIconLabel* changeIcon_ = nullptr;
    AppLabel* paid_ = nullptr;
    AppPill* completedPill_ = nullptr;
    AppPill* creditPill_ = nullptr;
    AppNoticeBox* warning_ = nullptr;
    QLineEdit* discount_ = nullptr;
    AppSegmented* pct_ = nullptr;
    QLineEdit* tip_ = nullptr;
    QPushButton* suggestedTip_ = nullptr;
    QWidget* redeemBox_ = nullptr;
    AppLabel* redeemTitle_ = nullptr;
    AppLabel* redeemSubtitle_ = nullptr;
    AppSwitch* redeem_ = nullptr;
    QLineEdit* note_ = nullptr;
    AppLabel* noteCount_ = nullptr;
    AppLabel* subtotal_ = nullptr;
    AppLabel* discountTotal_ = nullptr;
    AppLabel* isvTotal_ = nullptr;  // none at a rate of 0
    QWidget* tipLine_ = nullptr;
    AppLabel* tipTotal_ = nullptr;
    AppLabel* total_ = nullptr;
    AppLabel* date_ = nullptr;
    AppBox* ready_ = nullptr;
    AppIconLabel* readyIcon_ = nullptr;
    AppLabel* readyTitle_ = nullptr;
    AppLabel* readySubtitle_ = nullptr;
    std::optional<CheckoutResult> result_;
};
