/*
 * Draws the payment side of a purchase and reports what the user does, without changing the entry
 * itself. The constructor builds the rows, and refresh() then copies the entry into them. Input
 * travels the other way as signals: the owner is expected to update the entry and call refresh()
 * again, or the card keeps showing the earlier figures. The entry is held by reference and must
 * outlive the card.
 */
#include "ui/purchases/purchase_payment_card.h"

#include "core/money.h"
#include "core/typed_number.h"
#include "ui/purchases/purchase_entry.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_card_column.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kFieldBoxHeight = 42;

// Sets what a field shows without moving the cursor of one being typed in.
void showText(QLineEdit* field, const QString& text) {
    // QLineEdit::setText() puts the cursor at the end, so an equal text is left alone. Someone
    // correcting the first digit of "1250" keeps their place when the entry already holds the same
    // text.
    if (field->text() != text)
        field->setText(text);
}

}  // namespace

PurchasePaymentCard::PurchasePaymentCard(const PurchaseEntry& entry, QWidget* parent)
    : AppBox(parent), entry_(entry) {
    setObjectName(QStringLiteral("paymentCard"));
    QVBoxLayout* layout = appCardColumn(this, 14);
    layout->addWidget(
        new AppCardTitle(QStringLiteral("payments"), QStringLiteral("Forma de pago")));
    layout->addWidget(topRow());
    layout->addWidget(freightRow());
    layout->addWidget(creditBlock());
    // The button starts without a label; refresh() gives it the entry's text and state.
    register_ = new AppPrimaryButton(QStringLiteral("check"), QString(),
                                     [this] { Q_EMIT registerRequested(); });
    register_->setObjectName(QStringLiteral("registerPurchase"));
    layout->addWidget(register_);
    // Has to come last, since refresh() writes to widgets that the three row builders and the
    // lines above create.
    refresh();
}

// The selector and the total on one row; on a phone the total goes under it.
QWidget* PurchasePaymentCard::topRow() {
    // Each segment carries a bool as its value, false for cash and true for credit, and that bool
    // is what creditChosen passes on.
    creditSwitch_ = new AppSegmented(
        {{QStringLiteral("Contado"), false}, {QStringLiteral("Crédito"), true}}, false,
        [this](const QVariant& value) { Q_EMIT creditChosen(value.toBool()); });
    auto* figure = new QWidget;
    auto* column = columnLayout(figure, 0);
    auto* label =
        new AppLabel(QStringLiteral("Total de la compra"), {12.5, 400, AppColorRole::muted});
    label->setAlignment(Qt::AlignRight);
    column->addWidget(label);
    total_ = new AppLabel(QString(), {22, 800});
    total_->setObjectName(QStringLiteral("purchaseTotal"));
    total_->setAlignment(Qt::AlignRight);
    column->addWidget(total_);
    auto* row = new AppFieldsRow({creditSwitch_, figure});
    row->setShare(creditSwitch_, 0);
    return row;
}

QWidget* PurchasePaymentCard::freightRow() {
    auto* row = new QWidget;
    auto* line = rowLayout(row, 12);
    freight_ = new QLineEdit;
    freight_->setObjectName(QStringLiteral("freight"));
    auto* input =
        appMoneyInput(freight_, QStringLiteral("Flete y gastos"), {.prefix = QStringLiteral("L ")});
    // textEdited fires for the user's typing but not for setText(), so refresh() can fill in the
    // freight without reporting it as an edit.
    connect(freight_, &QLineEdit::textEdited, this,
            [this](const QString& text) { Q_EMIT freightEdited(text); });
    freightHelp_ = new AppLabel(QString(), {12.5, 400, AppColorRole::muted});
    freightHelp_->setObjectName(QStringLiteral("freightHelp"));
    freightHelp_->setWordWrap(true);
    freightHelp_->setKeepsEveryLine(true);

    // Caption and amount share one parent, so refresh() shows or hides them together.
    realCost_ = new QWidget;
    auto* block = columnLayout(realCost_, 0);
    auto* caption =
        new AppLabel(QStringLiteral("Costó de verdad"), {12, 600, AppColorRole::warning});
    caption->setAlignment(Qt::AlignRight);
    realCostAmount_ = new AppLabel(QString(), {16, 800, AppColorRole::warning});
    realCostAmount_->setAlignment(Qt::AlignRight);
    block->addWidget(caption);
    block->addWidget(realCostAmount_);

    auto* fields = new AppFieldsRow({input, freightHelp_});
    line->addWidget(fields, 1);
    line->addWidget(realCost_, 0, Qt::AlignVCenter);
    return row;
}

// Builds the part that matters only on credit under a single widget, credit_, so one setVisible()
// call covers the down payment, the due date and the balance.
QWidget* PurchasePaymentCard::creditBlock() {
    credit_ = new QWidget;
    auto* column = columnLayout(credit_, 12);

    paid_ = new QLineEdit;
    paid_->setObjectName(QStringLiteral("downPayment"));
    paidInput_ =
        appMoneyInput(paid_, QStringLiteral("Abono inicial"), {.prefix = QStringLiteral("L ")});
    // After the field's own amount check, which would clear the error below.
    connect(paid_, &QLineEdit::textChanged, this,
            [this](const QString& text) { Q_EMIT paidEdited(text); });

    dueField_ = new QWidget;
    dueField_->setObjectName(QStringLiteral("dueField"));
    auto* dueColumn = columnLayout(dueField_, 5);
    dueColumn->addWidget(new AppLabel(QStringLiteral("Vence el"), {13, 600}));
    auto* box = new AppBox(nullptr, {AppColorRole::surface, AppInk(AppColorRole::line), 11});
    box->setMinimumHeight(kFieldBoxHeight);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 8, 10, 8);
    due_ = new AppLabel(QString(), {14, 600});
    due_->setMaxLines(1);
    boxRow->addWidget(due_, 1);
    boxRow->addWidget(new AppIconLabel(QStringLiteral("event"), AppColorRole::muted, 20, box));
    // The box only looks like a field. A tap anywhere in it emits dueRequested, and the chosen
    // date appears once the entry holds it and refresh() runs.
    dueColumn->addWidget(new AppTappable([this] { Q_EMIT dueRequested(); }, box));
    dueColumn->addStretch();
    auto* fields = new AppFieldsRow({paidInput_, dueField_});
    column->addWidget(fields);

    auto* owed = new AppBox(nullptr, {AppColorRole::warning, std::nullopt, 12, 0.12});
    auto* owedRow = rowLayout(owed, 8, QMargins(14, 10, 14, 10));
    owedRow->addWidget(new AppIconLabel(QStringLiteral("schedule"), AppColorRole::warning, 20));
    owedRow->addWidget(new AppLabel(QStringLiteral("Queda debiendo"), {13.5, 600}), 1);
    balance_ = new AppLabel(QString(), {16, 800, AppColorRole::warning});
    balance_->setObjectName(QStringLiteral("balance"));
    owedRow->addWidget(balance_);
    column->addWidget(owed);
    return credit_;
}

// Copies the whole entry into the card, whatever changed. Fields inside the credit block are
// filled even while it is hidden, so they are up to date when the user switches to credit.
void PurchasePaymentCard::refresh() {
    creditSwitch_->setCurrent(entry_.credit());
    total_->setText(Money::format(entry_.total()));
    showText(freight_, entry_.freightText);
    // Presence decides, not the amount: a real cost of 0 still shows the block and darkens the
    // help text, while no value hides the block and empties its amount.
    const std::optional<double> realCost = entry_.realCost();
    freightHelp_->setTextStyle({12.5, 400, realCost ? AppColorRole::text : AppColorRole::muted});
    freightHelp_->setText(entry_.freightHelp());
    realCost_->setVisible(realCost.has_value());
    realCostAmount_->setText(realCost ? Money::format(*realCost) : QString());

    credit_->setVisible(entry_.credit());
    // This field listens to textChanged, which setText() also fires, so a differing text emits
    // paidEdited in the middle of refresh(). An equal text emits nothing, which keeps a handler
    // that stores the text and refreshes from going round again.
    showText(paid_, entry_.paidText);
    // The entry's own payment error comes first, then the refusal of the typed amount, and an
    // empty string if there is neither. It must follow the line above, because it reads the text
    // now in the field.
    paidInput_->setError(
        entry_.paymentError().value_or(typedAmountRefusal(paid_->text()).value_or(QString())));
    due_->setTextStyle(entry_.due ? AppTextStyle{14, 600}
                                  : AppTextStyle{14, 400, AppColorRole::muted});
    due_->setText(entry_.dueText());
    balance_->setText(Money::format(entry_.balance()));

    register_->setText(entry_.registerText());
    register_->setBusy(entry_.saving);
    // Set after setBusy(), so the entry has the last word on whether the button can be pressed.
    register_->setEnabled(entry_.canRegister());
}

QString PurchasePaymentCard::totalText() const {
    return total_->fullText();
}

QString PurchasePaymentCard::freightHelpText() const {
    return freightHelp_->fullText();
}

QString PurchasePaymentCard::realCostText() const {
    // isHidden() is true only for a widget hidden itself. isVisible() would also be false while
    // the card's window is not yet on screen, and the text would wrongly come out empty.
    return realCost_->isHidden() ? QString() : realCostAmount_->fullText();
}

QString PurchasePaymentCard::balanceText() const {
    return balance_->fullText();
}

QString PurchasePaymentCard::dueText() const {
    return due_->fullText();
}
