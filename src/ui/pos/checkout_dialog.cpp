/*
 * Runs the payment dialog of a sale: it collects method, amounts, discount, tip, points and note,
 * and hands back a result once the sale is charged. The widgets hold no rules; typed text goes
 * into state_, and refresh then redraws the figures, the visible fields and the charge button from
 * it. The constructor builds both sides first, then arranges them for the width, and refreshes
 * last, since those steps use widgets that the builders create. Code that changes state_ by itself
 * must also write the field and call refresh.
 */
#include "ui/pos/checkout_dialog.h"

#include "core/app_paths.h"
#include "core/clock.h"
#include "core/money.h"
#include "core/text_format.h"
#include "data/settings/business_kind.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/inputs/num_pad.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/layout/tinted_box.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/app_icon.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 980;
// Serves both as the field's limit and as the figure after the slash in the counter, so the two
// agree.
constexpr int kNoteMax = 100;
const QString kLast4Refusal = QStringLiteral("Escribí solo los 4 números del final.");

AppBox* tinted(AppInk ink) {
    return new AppBox(nullptr, tintedFrame(ink, 0.08, 0.35, 14));
}

// The layout must stay a vertical box: buildSummary and buildInfo cast box->layout() to
// QVBoxLayout without a check.
AppBox* sideCard() {
    auto* box = new AppBox(nullptr, appCard());
    columnLayout(box, 8, 14);
    return box;
}

// An icon and a bold title, the heading of a box.
QWidget* heading(const QString& icon, const QString& title, AppIconLabel** iconOut = nullptr,
                 AppLabel** titleOut = nullptr) {
    auto* line = new QWidget;
    QHBoxLayout* row = rowLayout(line, 8);
    auto* glyph = new AppIconLabel(icon, AppColorRole::accent, 20);
    auto* text = new AppLabel(title, {14, 700});
    row->addWidget(glyph);
    row->addWidget(text, 1);
    if (iconOut)
        *iconOut = glyph;
    if (titleOut)
        *titleOut = text;
    return line;
}

// Label at the left, value at the right; the value label is returned.
AppLabel* addLine(QVBoxLayout* column, const QString& label, const QString& icon = {},
                  QWidget** lineOut = nullptr, AppTextStyle style = {13.5, 500}) {
    auto* line = new QWidget;
    QHBoxLayout* row = rowLayout(line, 6);
    if (!icon.isEmpty())
        row->addWidget(new AppIconLabel(icon, AppColorRole::muted, 16));
    auto* caption = new AppLabel(label, {13.5, 400, AppColorRole::muted});
    caption->setMaxLines(1);
    row->addWidget(caption, 1);
    auto* value = new AppLabel(QString(), style);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value);
    column->addWidget(line);
    if (lineOut)
        *lineOut = line;
    return value;
}

// Controls beside a field, level with the field itself whether or not a
// sentence shows under it.
QWidget* besideTheField(const AppInput* input, const QList<QWidget*>& controls) {
    auto* side = new QWidget;
    QHBoxLayout* row = rowLayout(side, 8);
    // A label 18 high and a field 40 high give a top margin of 23 and a total height of 63, which
    // leaves the controls the same 40 as the field.
    const int above = input->label() ? input->label()->sizeHint().height() + 5 : 0;
    row->setContentsMargins(0, above, 0, 0);
    for (QWidget* control : controls)
        row->addWidget(control, 0, Qt::AlignVCenter);
    // Taken from the field's minimum height and not from the whole input, so a sentence appearing
    // under the field does not move the controls. The callers add the result aligned to the top
    // for the same reason.
    side->setFixedHeight(above + input->field()->minimumHeight());
    return side;
}

// Returns the edit it was given, so that it can wrap a call to field().
QLineEdit* bigFigures(QLineEdit* edit) {
    QFont font = edit->font();
    font.setPixelSize(22);
    font.setWeight(QFont::Bold);
    edit->setFont(font);
    return edit;
}

// For captions only: a rate of 12.6 reads as 13, while the sums come from the state.
QString wholeRate(double rate) {
    return QString::number(rate, 'f', 0);
}

}  // namespace

CheckoutDialog::CheckoutDialog(QWidget* context, const CheckoutInput& input, bool numberPad)
    : AppDialog(context, QStringLiteral("payments"), QStringLiteral("Cobrar"),
                QStringLiteral("Completa el método de pago para finalizar la venta"), new QWidget,
                kWidth),
      state_(input) {
    setCloseLabel(QStringLiteral("Cancelar"));
    // The label is empty here because refresh writes it with the current total. The state is asked
    // again at the moment of charging, and result_ is filled before closing, so that ask finds it;
    // any other way out leaves result_ empty.
    setAction(QString(), QStringLiteral("payments"), [this] {
        if (!state_.canConfirm())
            return;
        result_ = state_.confirm();
        closeWith(true);
    });
    columns_ = rowLayout(body(), 16);
    // Held to 3 : 2 whatever their contents ask, so a narrow window squeezes both.
    for (auto [side, stretch] : {std::pair{buildLeft(), 3}, std::pair{buildRight(), 2}}) {
        // Ignored takes the size hints out of the sharing and leaves the stretch alone to decide:
        // 900 to share becomes 540 and 360.
        side->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        columns_->addWidget(side, stretch);
    }
    // The method buttons and status boxes enter their grids here; the builders only create them.
    // The first resize switches to the phone arrangement if the window is narrow.
    arrangeFor(false);
    // The pad writes into the received field and its callback copies that text into the state. Its
    // chips are the first four quick amounts as they stand now; a later discount or tip does not
    // change them, unlike the buttons beside the field.
    if (numberPad)
        cashFields_->layout()->addWidget(new NumPad(received_,
                                                    {.decimals = true,
                                                     .chips = state_.quickAmounts().mid(0, 4),
                                                     .onChanged =
                                                         [this] {
                                                             state_.receivedText =
                                                                 received_->text();
                                                             refresh();
                                                         }},
                                                    cashFields_));
    // The amount typed, Tab reaches the charge button.
    setTabOrder(received_, actionButton());
    // Fills in the labels that were built empty, and hides the fields that do not belong to the
    // starting method.
    refresh();
}

int CheckoutDialog::maxCardHeight(int areaHeight) const {
    // phone_ is the mode that arrangeFor set last, so that must have run for the current width.
    return phone_ ? areaHeight : AppDialog::maxCardHeight(areaHeight);
}

void CheckoutDialog::resizeEvent(QResizeEvent* event) {
    // Comes before the base class handles the event, so that it works with the limits and the
    // height rule of the new width.
    arrangeFor(ScreenSizeContext::isPhone(width()));
    AppDialog::resizeEvent(event);
}

void CheckoutDialog::arrangeFor(bool phone) {
    // Resizing within the same mode costs nothing. The test for an empty grid lets the
    // constructor's call through, when the mode may already match but nothing has been placed.
    if (phone_ == phone && !methodsGrid_->isEmpty())
        return;
    phone_ = phone;
    // On a phone the dialog is a sheet over the whole window, its parts one under the other.
    setCardLimits(kWidth, phone ? 0 : 16, phone ? 0 : 24);
    columns_->setDirection(phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // The stretch works along the layout's direction. Kept at 3 and 2 on a phone, it would divide
    // the height, so there each side takes the height it asks for.
    columns_->setStretch(0, phone ? 0 : 3);
    columns_->setStretch(1, phone ? 0 : 2);
    bannerIcon_->setVisible(!phone);
    // On a phone the button at index 2 goes to row 2 / 2 = 1, column 2 % 2 = 0; in the wide form
    // the division gives row 0 throughout.
    const int perRow = phone ? 2 : static_cast<int>(methods_.size());
    // A grid keeps the stretch of a column after its widgets leave, so the columns beyond perRow
    // are set back to 0; otherwise they would go on taking width on a phone.
    for (int column = 0; column < methods_.size(); ++column)
        methodsGrid_->setColumnStretch(column, column < perRow ? 1 : 0);
    for (int i = 0; i < methods_.size(); ++i) {
        methodsGrid_->removeWidget(methods_.at(i));
        methodsGrid_->addWidget(methods_.at(i), i / perRow, i % perRow);
    }
    receivedLine_->setDirection(phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    nonCashLine_->setDirection(phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Cambio and Monto pagado side by side, Estado under them.
    for (int column = 0; column < statusBoxes_.size(); ++column) {
        // All boxes leave the grid before the first is placed again, so that no box shares a cell
        // with one still in its old place.
        statusGrid_->removeWidget(statusBoxes_.at(column));
        statusGrid_->setColumnStretch(column, phone && column == 2 ? 0 : 1);
    }
    for (int i = 0; i < statusBoxes_.size(); ++i) {
        const bool last = i + 1 == statusBoxes_.size();
        // With three boxes on a phone, indexes 0 and 1 take row 0, columns 0 and 1, and index 2
        // takes row 1 across both columns. In the wide form the index is simply the column.
        if (phone)
            statusGrid_->addWidget(statusBoxes_.at(i), last ? 1 : 0, last ? 0 : i, 1, last ? 2 : 1);
        else
            statusGrid_->addWidget(statusBoxes_.at(i), 0, i);
    }
}

// The dialog lives on the stack for the length of run, and the result is copied out before it
// goes. Empty means that nothing was charged.
std::optional<CheckoutResult> CheckoutDialog::ask(QWidget* context, const CheckoutInput& input,
                                                  bool numberPad) {
    CheckoutDialog dialog(context, input, numberPad);
    dialog.run();
    return dialog.result_;
}

QString CheckoutDialog::money(double amount) const {
    return Money::format(amount, state_.input().symbol);
}

// Ties a line edit to one of the state's texts. The target is captured by reference, so it must
// live as long as the edit; the callers pass members of state_. The link runs from the edit to the
// state alone: textEdited is not emitted by setText, so a button that changes the state has to
// write the field and refresh as well.
QLineEdit* CheckoutDialog::field(QString& target, const QString& hint) {
    auto* edit = new QLineEdit(target);
    edit->setPlaceholderText(hint);
    connect(edit, &QLineEdit::textEdited, this, [this, &target](const QString& text) {
        target = text;
        refresh();
    });
    return edit;
}

QWidget* CheckoutDialog::buildLeft() {
    auto* left = new QWidget;
    QVBoxLayout* column = columnLayout(left, 12);
    column->addWidget(buildBanner());
    column->addWidget(buildMethods());
    auto* fields = tinted(AppColorRole::accent);
    QVBoxLayout* inside = columnLayout(fields, 8, 12);
    // Both groups share the tinted box, and refresh shows one of them according to the method.
    inside->addWidget(buildCashFields());
    inside->addWidget(buildNonCashFields());
    column->addWidget(fields);
    column->addWidget(buildStatusBoxes());
    warning_ =
        new AppNoticeBox(QStringLiteral("warning"), QString(), QString(), AppColorRole::warning);
    column->addWidget(warning_);
    // Without this permission pct_ is never assigned, which is why refresh tests it before use.
    // The same goes for suggestedTip_ and the tip row.
    if (state_.input().canDiscount)
        column->addWidget(buildDiscountRow());
    if (state_.input().tipOn)
        column->addWidget(buildTipRow());
    // Built whether or not there are points to redeem, since refresh uses its labels without a
    // test and hides the whole box instead.
    column->addWidget(buildRedeemBox());
    column->addWidget(buildNote());
    column->addStretch(1);
    return left;
}

QWidget* CheckoutDialog::buildBanner() {
    auto* banner = new AppBox(nullptr, {QColor(0x1e, 0x3a, 0x8a), std::nullopt, 16});
    QHBoxLayout* row = rowLayout(banner, 12);
    row->setContentsMargins(16, 12, 16, 12);
    bannerIcon_ = new AppIconLabel(QStringLiteral("point_of_sale"), Qt::white, 30);
    row->addWidget(bannerIcon_);
    auto* texts = new QWidget;
    QVBoxLayout* column = columnLayout(texts, 2);
    column->addWidget(
        new AppLabel(QStringLiteral("TOTAL A PAGAR"), {12, 700, QColor(255, 255, 255, 200)}));
    bannerTotal_ = new AppLabel(QString(), {30, 800, Qt::white});
    column->addWidget(bannerTotal_);
    row->addWidget(texts, 1);
    // Counts the lines of the sale and not the units: one line with a quantity of 3 reads as 1
    // artículo.
    const int count = state_.input().items.size();
    const QString products = BusinessKind::current().shop.productsTitle;
    auto* pill =
        new AppLabel(products + u'\n' + QString::number(count) +
                         (count == 1 ? QStringLiteral(" artículo") : QStringLiteral(" artículos")),
                     {12, 600, Qt::white});
    pill->setAlignment(Qt::AlignCenter);
    row->addWidget(pill);
    return banner;
}

QWidget* CheckoutDialog::buildMethods() {
    auto* buttons = new QWidget;
    methodsGrid_ = new QGridLayout(buttons);
    methodsGrid_->setContentsMargins(0, 0, 0, 0);
    methodsGrid_->setSpacing(8);
    // Matched to the methods by position, so a new or moved method needs its icon at the same
    // place; at() requires one for each.
    const QStringList icons = {QStringLiteral("payments"), QStringLiteral("credit_card"),
                               QStringLiteral("account_balance"), QStringLiteral("more_horiz")};
    for (int i = 0; i < CheckoutDialogState::methods().size(); ++i) {
        const QString method = CheckoutDialogState::methods().at(i);
        auto* button = new QToolButton;
        button->setText(method);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setCheckable(true);
        button->setFixedHeight(62);
        // With their own widths ignored, the buttons share the row equally through the column
        // stretch, however long their names are.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setIcon(AppIcon::icon(icons.at(i), AppTheme::textColor(AppColorRole::accent), 22));
        button->setIconSize({22, 22});
        // Choosing a method by tap or click leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QToolButton::clicked, this, [this, method] { selectMethod(method); });
        // The order of this list is relied on: methodButton looks a method up by its position in
        // methods(), and arrangeFor derives the cells from it.
        methods_.append(button);
    }
    return buttons;
}

QWidget* CheckoutDialog::buildCashFields() {
    cashFields_ = new QWidget;
    QVBoxLayout* column = columnLayout(cashFields_, 8);
    column->addWidget(heading(QStringLiteral("payments"), QStringLiteral("Monto recibido")));
    auto* line = new QWidget;
    receivedLine_ = rowLayout(line, 8);
    // The field edits state_.receivedText directly, and the received_ pointer is kept for the
    // places that rewrite the text from code.
    received_ = bigFigures(field(state_.receivedText));
    AppInput* received =
        appMoneyInput(received_, QString(), {.prefix = state_.input().symbol + u' '});
    received->watch(CheckoutDialogState::amountRule());
    receivedLine_->addWidget(received, 1);
    auto* quickAmounts = new QWidget;
    QHBoxLayout* quickRow = rowLayout(quickAmounts, 8);
    // A fixed set of three buttons without text; refresh labels them and hides those for which
    // there is no amount.
    for (int i = 0; i < 3; ++i) {
        auto* quick = new QPushButton;
        quick->setFocusPolicy(Qt::NoFocus);
        quick->setMinimumHeight(40);
        connect(quick, &QPushButton::clicked, this, [this, i] {
            // Asked at the time of the click, because the amounts may have changed since the
            // button was made. Position i is the same one that refresh used for the label.
            const QList<double> amounts = state_.quickAmounts();
            if (i >= amounts.size())
                return;
            // The state formats the amount as text first, and the field then shows that same text,
            // so the two cannot differ.
            state_.writeReceived(amounts.at(i));
            received_->setText(state_.receivedText);
            refresh();
        });
        quick_.append(quick);
        quickRow->addWidget(quick, 1);
    }
    receivedLine_->addWidget(quickAmounts);
    column->addWidget(line);
    return cashFields_;
}

QWidget* CheckoutDialog::buildNonCashFields() {
    nonCashFields_ = new QWidget;
    QVBoxLayout* column = columnLayout(nonCashFields_, 8);
    column->addWidget(heading(QStringLiteral("credit_card"), QStringLiteral("Datos de la tarjeta"),
                              &nonCashIcon_, &nonCashTitle_));
    auto* line = new QWidget;
    nonCashLine_ = rowLayout(line, 8);
    QBoxLayout* row = nonCashLine_;
    row->setAlignment(Qt::AlignTop);
    otherMethod_ = new QComboBox;
    otherMethod_->addItems(CheckoutDialogState::otherMethods());
    // Set before the signal is connected: a refresh at this point would reach widgets that have
    // not been built yet.
    otherMethod_->setCurrentText(state_.otherMethod);
    connect(otherMethod_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        state_.otherMethod = text;
        refresh();
    });
    otherMethodField_ = appComboInput(otherMethod_, QStringLiteral("Forma de pago"));
    row->addWidget(otherMethodField_, 0, Qt::AlignTop);
    last4Field_ = new QWidget;
    QVBoxLayout* last4Column = columnLayout(last4Field_, 2);
    last4_ = field(state_.last4Text);
    // The length limit and the validator both refuse input, so a fifth digit counts as rejected
    // just as a letter does. That alone shows no error, because refresh asks last4Ok first.
    last4_->setMaxLength(4);
    last4_->setInputMethodHints(Qt::ImhDigitsOnly);
    last4_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), last4_));
    // A letter never gets in; the line under the fields says why.
    connect(last4_, &QLineEdit::inputRejected, this, [this] {
        last4Rejected_ = true;
        refresh();
    });
    // Runs after the handler that field() connected, since slots run in the order of connection.
    // By then the text is in the state, and the second refresh takes away a refusal caused by an
    // earlier key.
    connect(last4_, &QLineEdit::textEdited, this, [this] {
        last4Rejected_ = false;
        refresh();
    });
    last4Column->addWidget(appInput(last4_, QStringLiteral("Últimos 4 dígitos")));
    row->addWidget(last4Field_, 0, Qt::AlignTop);
    referenceField_ =
        appInput(field(state_.referenceText), QStringLiteral("Referencia (opcional)"));
    row->addWidget(referenceField_, 0, Qt::AlignTop);
    // A text separate from the cash one: selecting a method reloads both fields from the state.
    amount_ = bigFigures(field(state_.amountText));
    AppInput* amount =
        appMoneyInput(amount_, QStringLiteral("Monto"), {.prefix = state_.input().symbol + u' '});
    amount->watch(CheckoutDialogState::amountRule());
    row->addWidget(amount, 1, Qt::AlignTop);
    column->addWidget(line);
    // The whole width: under the narrow field the sentence would take many lines.
    last4Error_ = new AppLabel(kLast4Refusal, {12, 500, AppColorRole::danger});
    last4Error_->setObjectName(QStringLiteral("last4Error"));
    last4Error_->setWordWrap(true);
    column->addWidget(last4Error_);
    last4Hint_ = wrappedLabel(QStringLiteral("Registrá los últimos 4 dígitos de la tarjeta: se "
                                             "guardan con la venta para la contabilidad."),
                              {12.5, 400, AppColorRole::muted});
    column->addWidget(last4Hint_);
    return nonCashFields_;
}

QWidget* CheckoutDialog::buildStatusBoxes() {
    auto* boxes = new QWidget;
    statusGrid_ = new QGridLayout(boxes);
    statusGrid_->setContentsMargins(0, 0, 0, 0);
    statusGrid_->setSpacing(8);
    // The order of the calls to this helper decides the places: arrangeFor puts the boxes in the
    // grid by their index and gives the last one a row of its own on a phone.
    const auto box = [this](const QString& caption, QWidget* value, QWidget* icon) {
        auto* frame = new AppBox(nullptr, appCard());
        QVBoxLayout* column = columnLayout(frame, 4, 10);
        auto* top = new QWidget;
        QHBoxLayout* line = rowLayout(top, 6);
        line->addWidget(new AppLabel(caption, {12, 600, AppColorRole::muted}), 1);
        if (icon)
            line->addWidget(icon);
        column->addWidget(top);
        column->addWidget(value);
        statusBoxes_.append(frame);
    };
    change_ = new AppLabel(QString(), {17, 800, AppColorRole::success});
    changeIcon_ = new AppIconLabel(QStringLiteral("sync_alt"), AppColorRole::success, 18);
    box(QStringLiteral("Cambio"), change_, changeIcon_);
    paid_ = new AppLabel(QString(), {17, 800});
    box(QStringLiteral("Monto pagado"), paid_,
        new AppIconLabel(QStringLiteral("savings"), AppColorRole::accent, 18));
    // Both pills are built into the same box, and refresh leaves one visible depending on the
    // balance.
    auto* pills = new QWidget;
    QHBoxLayout* pillRow = rowLayout(pills, 0);
    completedPill_ = new AppPill(QStringLiteral("Completado"), AppColorRole::success,
                                 QStringLiteral("check_circle"));
    creditPill_ =
        new AppPill(QStringLiteral("Crédito"), AppColorRole::warning, QStringLiteral("schedule"));
    pillRow->addWidget(completedPill_);
    pillRow->addWidget(creditPill_);
    pillRow->addStretch(1);
    box(QStringLiteral("Estado"), pills, nullptr);
    return boxes;
}

QWidget* CheckoutDialog::buildDiscountRow() {
    auto* line = new QWidget;
    QHBoxLayout* row = rowLayout(line, 8);
    discount_ = field(state_.discountText);
    discount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    AppInput* discount = appInput(discount_, QStringLiteral("Descuento"));
    // The rule depends on whether the discount is an amount or a percentage, so it is a snapshot
    // of state_.pct and has to be handed over again when the switch changes.
    discount->watch(state_.discountRule());
    row->addWidget(discount, 1);
    pct_ = new AppSegmented({{state_.input().symbol, false}, {QStringLiteral("%"), true}}, false,
                            [this, discount](const QVariant& value) {
                                state_.pct = value.toBool();
                                // "150" may be an amount but never a percentage.
                                discount->watch(state_.discountRule());
                                refresh();
                            });
    row->addWidget(besideTheField(discount, {pct_}), 0, Qt::AlignTop);
    return line;
}

QWidget* CheckoutDialog::buildTipRow() {
    auto* line = new QWidget;
    QHBoxLayout* row = rowLayout(line, 8);
    tip_ = field(state_.tipText);
    AppInput* tip =
        appMoneyInput(tip_, QStringLiteral("Servicio (") + wholeRate(state_.input().tipRate) +
                                QStringLiteral("%)"));
    tip->watch(CheckoutDialogState::amountRule());
    row->addWidget(tip, 1);
    // Has no text yet; refresh writes the suggested sum, which can move with the rest of the sale.
    suggestedTip_ = new QPushButton;
    // The state writes tipText, and the field is then loaded from it, because setText does not
    // report back. The button for no tip follows the same path.
    connect(suggestedTip_, &QPushButton::clicked, this, [this] {
        state_.useSuggestedTip();
        tip_->setText(state_.tipText);
        refresh();
    });
    auto* none = new QPushButton(QStringLiteral("Sin"));
    connect(none, &QPushButton::clicked, this, [this] {
        state_.noTip();
        tip_->setText(state_.tipText);
        refresh();
    });
    for (QPushButton* button : {suggestedTip_, none}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumHeight(38);
    }
    row->addWidget(besideTheField(tip, {suggestedTip_, none}), 0, Qt::AlignTop);
    return line;
}

QWidget* CheckoutDialog::buildRedeemBox() {
    redeemBox_ = tinted(AppColorRole::teal);
    QHBoxLayout* row = rowLayout(redeemBox_, 10);
    row->setContentsMargins(12, 10, 12, 10);
    auto* texts = new QWidget;
    QVBoxLayout* column = columnLayout(texts, 2);
    redeemTitle_ = new AppLabel(QString(), {13.5, 700});
    redeemSubtitle_ = new AppLabel(QString(), {12.5, 400, AppColorRole::muted});
    column->addWidget(redeemTitle_);
    column->addWidget(redeemSubtitle_);
    row->addWidget(texts, 1);
    redeem_ = new AppSwitch;
    redeem_->setCheckable(true);
    // Only the choice is stored here; what the points are worth is worked out by the state and
    // reaches the discount line and the total through refresh.
    connect(redeem_, &AppSwitch::toggled, this, [this](bool on) {
        state_.redeem = on;
        refresh();
    });
    row->addWidget(redeem_);
    return redeemBox_;
}

QWidget* CheckoutDialog::buildNote() {
    auto* box = new QWidget;
    QVBoxLayout* column = columnLayout(box, 4);
    auto* top = new QWidget;
    QHBoxLayout* row = rowLayout(top, 6);
    row->addWidget(new AppIconLabel(QStringLiteral("sticky_note_2"), AppColorRole::muted, 16));
    row->addWidget(new AppLabel(QStringLiteral("Nota "), {13, 700}));
    row->addWidget(new AppLabel(QStringLiteral("(opcional)"), {13, 400, AppColorRole::muted}));
    row->addStretch(1);
    noteCount_ = new AppLabel(QString(), {12, 400, AppColorRole::muted});
    row->addWidget(noteCount_);
    column->addWidget(top);
    // Each edit passes through field() to refresh, which is what keeps the counter above it up to
    // date.
    note_ = field(state_.noteText, QStringLiteral("Ej. Pago completo, cliente frecuente, etc..."));
    note_->setMaxLength(kNoteMax);
    column->addWidget(note_);
    return box;
}

QWidget* CheckoutDialog::buildRight() {
    auto* right = new QWidget;
    QVBoxLayout* column = columnLayout(right, 12);
    column->addWidget(buildSummary());
    column->addWidget(buildInfo());
    column->addWidget(buildReadyBox());
    column->addStretch(1);
    return right;
}

QWidget* CheckoutDialog::buildSummary() {
    AppBox* box = sideCard();
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    column->addWidget(
        heading(QStringLiteral("receipt_long"), QStringLiteral("Resumen de la venta")));
    // The item lines are written once from the input, because nothing in this dialog changes them.
    // The figures under the divider are kept as labels and follow the state.
    for (const CheckoutItem& item : state_.input().items) {
        auto* line = new QWidget;
        QHBoxLayout* row = rowLayout(line, 8);
        // An empty path and a file that cannot be read both end in a null pixmap, so one test
        // covers both and the line gets an icon tile instead.
        const QPixmap picture(item.imagePath.isEmpty() ? QString()
                                                       : AppPaths::imageFile(item.imagePath));
        if (picture.isNull()) {
            row->addWidget(new AppIconTile(QStringLiteral("inventory_2"), AppColorRole::muted,
                                           {34, 18, 8, 0.12}));
        } else {
            auto* image = new QLabel;
            image->setFixedSize(34, 34);
            // The picture is scaled until it covers the square and the label cuts off the rest:
            // 100 by 50 becomes 68 by 34, of which 34 by 34 shows.
            image->setPixmap(
                picture.scaled(34, 34, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
            row->addWidget(image);
        }
        auto* texts = new QWidget;
        QVBoxLayout* lines = columnLayout(texts, 0);
        auto* name = new AppLabel(item.name, {13, 600});
        name->setMaxLines(1);
        lines->addWidget(name);
        lines->addWidget(
            new AppLabel(formatQuantity(item.qty) + QStringLiteral(" × ") + money(item.price),
                         {12, 400, AppColorRole::muted}));
        row->addWidget(texts, 1);
        row->addWidget(new AppLabel(money(item.lineTotal), {13, 600}));
        column->addWidget(line);
    }
    column->addWidget(new AppDivider);
    const CheckoutInput& input = state_.input();
    subtotal_ = addLine(column, QStringLiteral("Subtotal"));
    discountTotal_ = addLine(column, QStringLiteral("Descuento"), QStringLiteral("sell"));
    // Without a tax rate the line is left out and isvTotal_ is not assigned, so refresh tests it.
    if (input.taxRate > 0)
        isvTotal_ = addLine(
            column, QStringLiteral("ISV (") + wholeRate(input.taxRate) + QStringLiteral("%)"));
    // The line is built even when tips are off; the widget is kept in tipLine_ so that caption,
    // icon and value can be hidden together.
    tipTotal_ = addLine(
        column, QStringLiteral("Servicio (") + wholeRate(input.tipRate) + QStringLiteral("%)"),
        QStringLiteral("volunteer_activism"), &tipLine_);
    auto* closing = tinted(AppColorRole::accent);
    QVBoxLayout* closingColumn = columnLayout(closing, 0, 10);
    total_ = addLine(closingColumn, QStringLiteral("Total a pagar"), {}, nullptr, {16, 800});
    column->addWidget(closing);
    return box;
}

QWidget* CheckoutDialog::buildInfo() {
    AppBox* box = sideCard();
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    column->addWidget(heading(QStringLiteral("person"), QStringLiteral("Información adicional")));
    // Customer and seller are fixed for the dialog's life, so their labels are not kept; the date
    // is filled in by refresh.
    addLine(column, QStringLiteral("Cliente"))->setText(state_.input().customerName);
    addLine(column, QStringLiteral("Vendedor"))->setText(state_.input().sellerName);
    date_ = addLine(column, QStringLiteral("Fecha"));
    return box;
}

QWidget* CheckoutDialog::buildReadyBox() {
    ready_ = tinted(AppColorRole::success);
    QHBoxLayout* row = rowLayout(ready_, 10);
    row->setContentsMargins(12, 10, 12, 10);
    readyIcon_ = new AppIconLabel(QStringLiteral("check_circle"), AppColorRole::success, 22);
    row->addWidget(readyIcon_, 0, Qt::AlignTop);
    auto* texts = new QWidget;
    QVBoxLayout* column = columnLayout(texts, 2);
    readyTitle_ = wrappedLabel(QString(), {13.5, 700});
    readySubtitle_ = wrappedLabel(QString(), {12.5, 400, AppColorRole::muted});
    column->addWidget(readyTitle_);
    column->addWidget(readySubtitle_);
    row->addWidget(texts, 1);
    return ready_;
}

QToolButton* CheckoutDialog::methodButton(const QString& method) const {
    const qsizetype at = CheckoutDialogState::methods().indexOf(method);
    // Null for a name that is not among the methods, so a caller has to test the result.
    return at < 0 ? nullptr : methods_.at(at);
}

void CheckoutDialog::selectMethod(const QString& method) {
    // The state may rewrite the amounts when the method changes, so both fields are loaded again,
    // including the one about to be hidden.
    state_.selectMethod(method);
    received_->setText(state_.receivedText);
    amount_->setText(state_.amountText);
    refresh();
}

// Brings the widgets into line with state_ and is called after each change to it. Apart from pct_,
// isvTotal_ and suggestedTip_, which may be null, it uses its widgets untested, so both sides must
// have been built.
void CheckoutDialog::refresh() {
    const QString& method = state_.method();
    const bool cash = method == CheckoutDialogState::kCash;
    for (QToolButton* button : methods_) {
        // The selected button is found by its text, so the caption has to remain the exact method
        // name.
        const bool selected = button->text() == method;
        // A checkable button flips itself when clicked, so tapping the method already in use would
        // leave it unchecked without this.
        button->setChecked(selected);
        const QColor accent = AppTheme::color(AppColorRole::accent);
        button->setStyleSheet(
            QStringLiteral("QToolButton { border-radius: 12px; font-size: 12px; font-weight: 600; "
                           "padding: 2px; "
                           "background: %1; border: %2px solid %3; color: %4; }")
                .arg(AppTheme::css(selected ? AppTheme::tint(accent, 0.14)
                                            : AppTheme::color(AppColorRole::surface)),
                     selected ? QStringLiteral("2") : QStringLiteral("1"),
                     AppTheme::css(selected ? accent : AppTheme::color(AppColorRole::line)),
                     AppTheme::css(selected ? AppTheme::textColor(AppColorRole::accent)
                                            : AppTheme::textColor(AppColorRole::text))));
    }
    bannerTotal_->setText(money(state_.total()));
    cashFields_->setVisible(cash);
    nonCashFields_->setVisible(!cash);
    const QList<double> amounts = state_.quickAmounts();
    for (int i = 0; i < quick_.size(); ++i) {
        // With two amounts the third button is hidden. The captions have no decimals, while a
        // click uses the amount itself.
        quick_.at(i)->setVisible(i < amounts.size());
        if (i < amounts.size())
            quick_.at(i)->setText(state_.input().symbol + u' ' +
                                  QString::number(amounts.at(i), 'f', 0));
    }
    const bool card = method == CheckoutDialogState::kCard;
    nonCashIcon_->setName(card ? QStringLiteral("credit_card") : QStringLiteral("notes"));
    nonCashTitle_->setText(card ? QStringLiteral("Datos de la tarjeta")
                                : QStringLiteral("Datos del pago"));
    otherMethodField_->setVisible(method == CheckoutDialogState::kOther);
    last4Field_->setVisible(card);
    // An untouched empty field shows the hint but no error. The error needs something typed or a
    // refused key while last4Ok is false: a letter in the empty field brings it up, and a later
    // accepted edit clears the refusal.
    last4Error_->setVisible(card && !state_.last4Ok() &&
                            (last4Rejected_ || !state_.last4Text.isEmpty()));
    referenceField_->setVisible(method == CheckoutDialogState::kTransfer);
    last4Hint_->setVisible(card && !state_.last4Ok());

    // One answer drives the colour, the icon and the warning box, so these cannot contradict one
    // another.
    const bool suspicious = state_.suspiciousChange();
    change_->setText(money(state_.change()));
    const AppInk changeInk =
        suspicious ? AppInk(AppColorRole::warning) : AppInk(AppColorRole::success);
    change_->setTextStyle({17, 800, changeInk});
    changeIcon_->setName(suspicious ? QStringLiteral("warning") : QStringLiteral("sync_alt"));
    changeIcon_->setInk(changeInk);
    paid_->setText(money(state_.paid()));
    // A remainder within the tolerance counts as paid, so a leftover from rounding does not turn
    // the sale into credit on screen.
    const bool settled = state_.balance() <= Money::kPaidTolerance;
    completedPill_->setVisible(settled);
    creditPill_->setVisible(!settled);
    warning_->setVisible(suspicious);
    if (suspicious)
        warning_->setText(QStringLiteral("Tendrías que dar ") + Money::format(state_.change()) +
                          QStringLiteral(" de vuelto por una compra de ") +
                          Money::format(state_.total()) +
                          QStringLiteral(". Revisá el monto recibido por si sobra un cero."));
    if (pct_)
        pct_->setCurrent(state_.pct);
    if (suggestedTip_)
        suggestedTip_->setText(money(state_.suggestedTip()));
    redeemBox_->setVisible(state_.canRedeem());
    redeemTitle_->setText(QStringLiteral("Canjear ") + QString::number(state_.maxRedeem()) +
                          QStringLiteral(" puntos"));
    // The most points that can be redeemed times the value of one: 120 points at 0.50 read as
    // 60.00.
    redeemSubtitle_->setText(QStringLiteral("Descuenta ") +
                             money(state_.maxRedeem() * state_.input().pointValue));
    noteCount_->setText(QString::number(note_->text().size()) + QStringLiteral("/") +
                        QString::number(kNoteMax));

    // The typed discount and the redeemed points share one line: 20 off and points worth 15 show
    // as 35.
    discountTotal_->setText(money(state_.discountAmount() + state_.redeemValue()));
    // The sale's own figures with this discount and tip, as its ticket prints them.
    subtotal_->setText(money(state_.saleSubtotal()));
    if (isvTotal_)
        isvTotal_->setText(money(state_.saleIsv()));
    // With tips on but a tip of zero the line is hidden too, so the summary does not list an empty
    // charge.
    tipLine_->setVisible(state_.input().tipOn && state_.tip() > 0);
    tipTotal_->setText(money(state_.tip()));
    total_->setText(money(state_.total()));
    // Shows the time of the latest refresh; it does not tick by itself while the dialog waits.
    date_->setText(Clock::now().toString(QStringLiteral("dd/MM/yyyy HH:mm")));

    // The same question that the charge action asks, so the box, its icon and the enabled button
    // agree with what a click will do.
    const bool ok = state_.canConfirm();
    ready_->setDecoration({ok ? AppInk(AppColorRole::success) : AppInk(AppColorRole::warning),
                           std::nullopt, 14, 0.10});
    readyIcon_->setName(ok ? QStringLiteral("check_circle") : QStringLiteral("info"));
    readyIcon_->setInk(ok ? AppInk(AppColorRole::success) : AppInk(AppColorRole::warning));
    readyTitle_->setText(state_.statusTitle());
    readySubtitle_->setText(state_.statusSubtitle());
    actionButton()->setText(QStringLiteral("Cobrar ") + money(state_.total()) +
                            QStringLiteral("  →"));
    actionButton()->setEnabled(ok);
}
