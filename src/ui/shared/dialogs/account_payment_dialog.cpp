/*
 * Takes a payment against a debt and stays open until the caller's commit accepts it or the user
 * cancels. Each edit of the amount or method runs `refresh`, which works out the remaining
 * balance, the error and the button from the fields, so no amount is stored between edits.
 * Confirming builds a result, passes it to the commit and, if nothing is thrown, keeps it for
 * `ask` to return.
 */
#include "ui/shared/dialogs/account_payment_dialog.h"

#include "core/money.h"
#include "core/typed_number.h"
#include "db/error_sentence.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kWidth = 520;

}  // namespace

AccountPaymentDialog::AccountPaymentDialog(QWidget* context, const AccountPaymentTexts& texts,
                                           const AccountFigures& figures,
                                           std::function<void(const AccountPaymentResult&)> commit)
    : AppDialog(context, texts.icon, texts.title, texts.subtitle, new QWidget, kWidth),
      texts_(texts),
      figures_(figures),
      commit_(std::move(commit)) {
    setCloseLabel(QStringLiteral("Cancelar"));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(buildFigures());
    layout->addWidget(buildAmount());

    method_ = new QComboBox;
    method_->addItems(texts_.methods);
    layout->addWidget(appComboInput(method_, QStringLiteral("Forma de pago")));
    layout->addWidget(buildCheque());

    note_ = new QLineEdit;
    layout->addWidget(appInput(note_, QStringLiteral("Nota"),
                               {.hint = QStringLiteral("Observaciones del pago")}));

    // Connected once the widgets `refresh` touches exist and the combo has its items; the direct
    // call below sets the first state without waiting for an edit.
    connect(amount_, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(method_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    refresh();
    QTimer::singleShot(0, amount_, [this] { amount_->setFocus(); });
}

QWidget* AccountPaymentDialog::buildFigures() {
    auto* box = new AppFiguresBox;
    box->addLine(texts_.total, Money::format(figures_.total));
    if (figures_.charges > 0)
        box->addLine(QStringLiteral("Recargos"),
                     QStringLiteral("+ ") + Money::format(figures_.charges), AppColorRole::warning);
    box->addLine(texts_.paid, QStringLiteral("− ") + Money::format(figures_.paid),
                 AppColorRole::teal);
    box->addDivider();
    box->addLine(texts_.owedNow, Money::format(figures_.owed), AppColorRole::text, true);
    rest_ = box->addLine(texts_.rest, {});
    return box;
}

QWidget* AccountPaymentDialog::buildAmount() {
    amount_ = new QLineEdit;
    amount_->setObjectName(QStringLiteral("paymentAmount"));
    amountInput_ = appMoneyInput(amount_, texts_.amount, {.prefix = QStringLiteral("L ")});
    all_ = appTextButton(QStringLiteral("Todo"));
    // Writes plain digits with two decimals and no thousands separators; the change of text then
    // runs `refresh` as typing would.
    connect(all_, &QPushButton::clicked, this,
            [this] { amount_->setText(QString::number(figures_.owed, 'f', 2)); });
    // Beside the field on every width: it belongs to it.
    auto* holder = new QWidget;
    auto* row = rowLayout(holder, 8);
    row->addWidget(amountInput_, 1);
    row->addWidget(all_, 0, Qt::AlignBottom);
    return holder;
}

QWidget* AccountPaymentDialog::buildCheque() {
    bank_ = new QLineEdit;
    chequeNumber_ = new QLineEdit;
    cheque_ = new AppFieldsRow(
        {appInput(bank_, QStringLiteral("Banco"), {.hint = QStringLiteral("Ej. Banco Atlántida")}),
         appInput(chequeNumber_, QStringLiteral("N.º de cheque"))});
    return cheque_;
}

double AccountPaymentDialog::typed() const {
    return readTypedNumber(amount_->text());
}

double AccountPaymentDialog::held() const {
    // The inner max keeps the upper bound at 0 or more, because std::clamp is undefined when it
    // falls below the lower one. With 100 owed, 150 typed gives 100 and -5 gives 0.
    return std::clamp(typed(), 0.0, std::max(figures_.owed, 0.0));
}

bool AccountPaymentDialog::exceeds() const {
    // Compares the raw typed value, since `held` is already cut to the debt and would hide the
    // excess.
    return typed() > figures_.owed + Money::kPaidTolerance;
}

AccountPaymentResult AccountPaymentDialog::result() const {
    // Text typed before switching to another method stays in the hidden cheque fields, so it is
    // left out of the result here.
    const bool cheque = method_->currentText() == kCheque;
    // With no method selected the first one is used, so the list must not be empty then.
    return {held(),
            method_->currentText().isEmpty() ? texts_.methods.first() : method_->currentText(),
            note_->text().trimmed(), cheque ? bank_->text().trimmed() : QString(),
            cheque ? chequeNumber_->text().trimmed() : QString()};
}

void AccountPaymentDialog::refresh() {
    cheque_->setVisible(method_->currentText() == kCheque);
    const double value = held();
    const double rest = figures_.owed - value;
    rest_.row->setVisible(value > 0);
    // A remainder within the tolerance counts as paid: 500 typed on 500 owed shows the tick
    // instead of a zero balance.
    const bool settles = rest <= Money::kPaidTolerance;
    rest_.label->setText(settles ? QStringLiteral("Queda pagada") : texts_.rest);
    rest_.value->setText(settles ? QStringLiteral("✓") : Money::format(rest));
    rest_.value->setTextStyle(
        {13.5, 700, settles ? AppInk(AppColorRole::teal) : AppColorRole::text});
    amountInput_->setError(exceeds() ? texts_.overpaid.arg(Money::format(figures_.owed))
                                     : QString());
    // Excess is tested first, because an excessive amount can also give a positive held value and
    // would otherwise be offered for payment.
    if (exceeds())
        setAction(texts_.tooMuch, QStringLiteral("check"), {});
    else if (value > 0)
        setAction(texts_.pay + Money::format(value), QStringLiteral("check"),
                  [this] { confirm(); });
    else
        setAction(QStringLiteral("Escribí el monto"), QStringLiteral("check"), {});
}

void AccountPaymentDialog::confirm() {
    const AccountPaymentResult paying = result();
    // The commit runs while the dialog is still open, so a failure leaves the typed fields in
    // place for another try.
    try {
        commit_(paying);
    } catch (...) {
        amountInput_->setError(errorSentence(std::current_exception()));
        return;
    }
    // Stored before closing, so that `ask` finds it once `run` returns.
    committed_ = paying;
    closeWith(true);
}

std::optional<AccountPaymentResult> AccountPaymentDialog::ask(
    QWidget* context, const AccountPaymentTexts& texts, const AccountFigures& figures,
    std::function<void(const AccountPaymentResult&)> commit) {
    AccountPaymentDialog dialog(context, texts, figures, std::move(commit));
    if (!dialog.run())
        return std::nullopt;
    return dialog.committed_;
}
