/*
 * Builds the order column once, in the constructor, and from then on rewrites the texts,
 * visibility and enabled state of the same widgets from the selling session. The cart lines are
 * the exception: each refresh of them empties their layout and makes new rows. A click changes
 * nothing in the panel itself. It calls one of the handed-in actions, and the panel shows the
 * result when its owner calls a refresh. The public refreshes differ in cost: the full one
 * rebuilds the rows, while the held-order and button ones leave rows and totals alone.
 */
#include "ui/pos/pos_cart_panel.h"

#include "core/money.h"
#include "data/settings/business_kind.h"
#include "selling/checkout_dialog_state.h"
#include "selling/selling_session.h"
#include "ui/pos/cart_line_row.h"
#include "ui/pos/whatsapp_order_button.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/feedback/app_progress_ring.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr int kButtonHeight = 50;
constexpr int kTileHeight = 62;

}  // namespace

// Rounds to a whole percent, halves away from zero: 15.0 gives "ISV (15%)" and 12.5 gives "ISV
// (13%)". The second percent sign in the pattern has no digit after it, so `arg` leaves it as
// text.
QString PosCartPanel::isvLabel(double taxRate) {
    return QStringLiteral("ISV (%1%)").arg(std::round(taxRate), 0, 'f', 0);
}

PosCartPanel::PosCartPanel(const SellingSession& session, PosCartActions actions, QWidget* parent)
    : QWidget(parent), session_(session), actions_(std::move(actions)) {
    auto* column = columnLayout(this, 10, 12);
    column->addWidget(buildHeader());
    column->addWidget(buildHeldBar());
    column->addWidget(buildCustomerBox());
    // The lines get the stretch, so spare height goes to them while the header and the totals keep
    // their own.
    column->addWidget(buildLines(), 1);
    column->addWidget(new AppDivider(this));
    column->addWidget(buildSummary());
    // Must come last: it writes through the label and button pointers that the build functions
    // set, and most of those have no value before.
    refresh();
}

// ---- Building ----

QWidget* PosCartPanel::buildHeader() {
    auto* header = new QWidget(this);
    auto* row = rowLayout(header, 8);
    title_ = new AppLabel(QString(), {18, 800}, header);
    title_->setMaxLines(1);
    row->addWidget(title_, 1);
    whatsApp_ = new WhatsAppOrderButton(header);
    connect(whatsApp_, &QAbstractButton::clicked, this, [this] { run(actions_.whatsApp); });
    row->addWidget(whatsApp_);
    clear_ = appTextButton(QStringLiteral("Limpiar"), QStringLiteral("delete_outline"),
                           AppColorRole::danger);
    // The factory got no parent above, so the button is put under the header here.
    clear_->setParent(header);
    connect(clear_, &QPushButton::clicked, this, [this] { run(actions_.clear); });
    row->addWidget(clear_);
    return header;
}

QWidget* PosCartPanel::buildHeldBar() {
    heldBar_ = new QWidget(this);
    auto* row = rowLayout(heldBar_, 8);
    auto* box = new AppBox(heldBar_,
                           {AppColorRole::warning, AppInk(AppColorRole::warning), 12, 0.12, 0.45});
    auto* inside = rowLayout(box, 8, {10, 8, 10, 8});
    inside->addWidget(
        new AppIconLabel(QStringLiteral("pending_actions"), AppColorRole::warning, 18, box));
    editingLabel_ = new AppLabel(QString(), {13, 700, AppColorRole::warning}, box);
    editingLabel_->setMaxLines(1);
    inside->addWidget(editingLabel_, 1);
    editingBox_ = box;
    row->addWidget(box, 1);
    held_ = appOutlinedButton(
        QString(), [this] { run(actions_.openHeld); }, QStringLiteral("receipt_long"), heldBar_);
    held_->setStyleSheet(QStringLiteral("QPushButton { padding: 8px 12px; }"));
    held_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Alone it keeps to the right end.
    row->addWidget(held_, 0, Qt::AlignRight);
    return heldBar_;
}

QWidget* PosCartPanel::buildCustomerBox() {
    // Made without a parent because it is handed to the tappable below, which is the widget that
    // goes into the column.
    auto* box = new AppBox(nullptr, {AppColorRole::surface, AppInk(AppColorRole::line), 12});
    auto* row = rowLayout(box, 10, {12, 8, 10, 8});
    row->addWidget(new AppIconLabel(QStringLiteral("person"), AppColorRole::accent, 20, box));
    customerName_ = new AppLabel(QString(), {14, 600}, box);
    customerName_->setMaxLines(1);
    row->addWidget(customerName_, 1);
    row->addWidget(new AppIconLabel(QStringLiteral("expand_more"), AppColorRole::muted, 20, box));
    customerBox_ = new AppTappable([this] { run(actions_.pickCustomer); }, box, this);
    return customerBox_;
}

QWidget* PosCartPanel::buildLines() {
    auto* list = new QWidget;
    // Kept as a member because `refreshLines` empties and refills this layout, while the scroller
    // around it stays.
    linesLayout_ = columnLayout(list, 0);
    linesArea_ = new AppScroller(list, Qt::Vertical, this);
    return linesArea_;
}

QWidget* PosCartPanel::buildSummary() {
    auto* summary = new QWidget(this);
    auto* column = columnLayout(summary, 4, {0, 2, 0, 0});
    exempt_ = sumRow(QStringLiteral("Exento"), summary);
    taxed_ = sumRow(QStringLiteral("Gravado"), summary);
    // Starts without a label: its text carries the tax rate, which `refreshSummary` writes with
    // `isvLabel`.
    isv_ = sumRow(QString(), summary);
    for (const SumRow* row : {&exempt_, &taxed_, &isv_})
        column->addWidget(row->row);

    auto* totalRow = new QHBoxLayout;
    totalRow->setSpacing(8);
    totalRow->addWidget(
        new AppLabel(QStringLiteral("TOTAL A PAGAR"), {13, 800, AppColorRole::muted}, summary));
    totalRow->addStretch();
    total_ = new AppLabel(QString(), {28, 800}, summary);
    total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalRow->addWidget(total_);
    column->addLayout(totalRow);
    waitNotice_ = everyLineLabel(QString(), {12.5, 700, AppColorRole::warning}, summary);
    // A hidden widget takes no room in the layout, so the notice pushes the buttons down only
    // while it has something to say.
    waitNotice_->setVisible(false);
    column->addWidget(waitNotice_);
    column->addSpacing(6);
    column->addWidget(buildButtons(summary));
    column->addSpacing(4);
    column->addWidget(buildPayTiles(summary));
    return summary;
}

// Both labels sit in a widget of their own so that hiding `row` takes the whole line away.
// `breakdown` reads that same hidden flag to tell which sums are shown.
PosCartPanel::SumRow PosCartPanel::sumRow(const QString& label, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* name = new AppLabel(label, {13.5, 500, AppColorRole::muted}, row);
    auto* value = new AppLabel(QString(), {13.5, 600}, row);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(name);
    line->addStretch();
    line->addWidget(value);
    return {row, name, value};
}

QWidget* PosCartPanel::buildButtons(QWidget* parent) {
    auto* buttons = new QWidget(parent);
    auto* row = rowLayout(buttons, 8);

    // Charging needs a payment method, so it cannot go through `run`, which takes actions without
    // arguments. The check for an empty action is therefore made here.
    charge_ = new AppPrimaryButton(
        QStringLiteral("point_of_sale"), QStringLiteral("Cobrar"),
        [this] {
            if (actions_.checkout)
                actions_.checkout(CheckoutDialogState::kCash);
        },
        AppColorRole::accent, buttons, 22);
    charge_->setFixedHeight(kButtonHeight);
    // With the width hint ignored, the button's width comes from the stretch factors and not from
    // its text, so changing "Cobrar" to "Preguntar de nuevo" does not move its neighbour.
    charge_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // A layout inside the button lays the ring, the status and the key name over its face.
    // `refreshButtons` empties the button's own text while the ring and status show, so that they
    // do not overlap.
    auto* inside = new QHBoxLayout(charge_);
    inside->setContentsMargins(8, 0, 10, 0);
    ring_ = new AppProgressRing(22, AppColorRole::accent, charge_);
    saving_ = new AppLabel(QStringLiteral("Guardando la venta…"), {12, 700, AppColorRole::muted},
                           charge_);
    chargeKey_ =
        new AppLabel(QStringLiteral("F12"), {12, 700, QColor(255, 255, 255, 210)}, charge_);
    // Mouse events over these labels go to the button beneath, as if the labels were not there.
    for (AppLabel* label : {saving_, chargeKey_})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->setSpacing(0);
    // Equal stretches on both sides centre the ring and its status. The key name comes after the
    // second one and so stays at the right end.
    inside->addStretch(1);
    inside->addWidget(ring_);
    inside->addSpacing(4);
    inside->addWidget(saving_);
    inside->addStretch(1);
    inside->addWidget(chargeKey_);
    // Shares the row 3 to 2 with the save button: of 400 pixels, 240 and 160. While the save
    // button is hidden, this one takes the whole row.
    row->addWidget(charge_, 3);

    save_ = appOutlinedButton(
        QString(), [this] { run(actions_.hold); }, QStringLiteral("pending_actions"), buttons);
    save_->setFixedHeight(kButtonHeight);
    save_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    save_->setStyleSheet(QStringLiteral("QPushButton { padding: 0px 8px; }"));
    row->addWidget(save_, 2);
    return buttons;
}

QWidget* PosCartPanel::buildPayTiles(QWidget* parent) {
    auto* tiles = new QWidget(parent);
    auto* row = rowLayout(tiles, 8);
    // `label` is what the tile shows and `method` is what checkout receives, so a label may be
    // shortened, as "Transfer." is. `key` only feeds the tooltip; the shortcuts themselves are set
    // up by the selling page.
    const struct {
        const char* icon;
        QString label;
        QString method;
        const char* key;
    } kinds[] = {
        {"payments", QStringLiteral("Efectivo"), CheckoutDialogState::kCash, "F5"},
        {"credit_card", QStringLiteral("Tarjeta"), CheckoutDialogState::kCard, "F6"},
        {"account_balance", QStringLiteral("Transfer."), CheckoutDialogState::kTransfer, "F7"},
        {"more_horiz", QStringLiteral("Otro"), CheckoutDialogState::kOther, "F8"},
    };
    for (const auto& kind : kinds) {
        QToolButton* button =
            payTileButton(QLatin1String(kind.icon), kind.label, kind.method, tiles);
        // Remembered with its method and key, so that `refreshButtons` can update the tiles and
        // `payTile` can find one.
        tiles_.append({kind.method, QLatin1String(kind.key), button});
        row->addWidget(button, 1);
    }
    return tiles;
}

QToolButton* PosCartPanel::payTileButton(const QString& icon, const QString& label,
                                         const QString& method, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(label);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(24, 24));
    button->setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was, for instance in the code box.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedHeight(kTileHeight);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The colours are read inside the function, so each run takes those of the current theme. The
    // icon name is copied, since the parameter is a reference that ends with this call.
    AppTheme::follow(button, [button, icon] {
        const AppColors& colors = AppTheme::colors();
        button->setIcon(
            AppIcon::icon(icon, AppTheme::textColor(AppColorRole::accent), 24, colors.muted));
        button->setStyleSheet(
            QStringLiteral("QToolButton { background: %1; color: %2; border: 1px solid %3;"
                           " border-radius: 12px; padding: 6px 2px; font-size: 12px;"
                           " font-weight: 600; }"
                           "QToolButton:hover { background: %4; }"
                           "QToolButton:disabled { background: transparent; color: %5; }")
                .arg(AppTheme::css(colors.surface), AppTheme::css(colors.text),
                     AppTheme::css(colors.line), AppTheme::css(AppTheme::tint(colors.accent, 0.08)),
                     AppTheme::css(colors.muted)));
    });
    // The method is copied as well: the table it comes from is gone once `buildPayTiles` returns,
    // long before a click.
    connect(button, &QToolButton::clicked, this, [this, method] {
        if (actions_.checkout)
            guarded(this, [this, method] { actions_.checkout(method); });
    });
    return button;
}

// ---- Drawing the session ----

void PosCartPanel::setPhone(bool phone) {
    // The selling page passes this on at each resize, so an unchanged value must cost nothing. The
    // buttons are enough to redraw, because only the tile tooltips depend on it.
    if (phone_ == phone)
        return;
    phone_ = phone;
    refreshButtons();
}

void PosCartPanel::refresh() {
    refreshHeader();
    refreshLines();
    refreshSummary();
    refreshButtons();
}

// The line rows and the totals stay as they are. The buttons are included because the save button
// reads "Actualizar" while a held order is being edited and "Guardar" otherwise.
void PosCartPanel::refreshHeld() {
    refreshHeader();
    refreshButtons();
}

void PosCartPanel::refreshHeader() {
    const bool editing = session_.held().editingId().has_value();
    const QString& name = session_.held().name();
    // Three cases: "Lista de pedido" for a new order, "Pedido abierto" for a held one without a
    // name, and otherwise the name itself, such as "Mesa 4".
    title_->setText(!editing         ? QStringLiteral("Lista de pedido")
                    : name.isEmpty() ? QStringLiteral("Pedido abierto")
                                     : name);
    clear_->setVisible(!session_.cart().lines().isEmpty());

    const int count = session_.held().count();
    // Either reason is enough to show the bar, and each half is then shown for its own reason.
    // Editing with none parked shows just the amber box; three parked and none edited shows just
    // "Pedidos (3)".
    heldBar_->setVisible(editing || count > 0);
    editingBox_->setVisible(editing);
    editingLabel_->setText(QStringLiteral("Editando \"") + name + u'"');
    held_->setVisible(count > 0);
    held_->setText(QStringLiteral("Pedidos (%1)").arg(count));

    const std::optional<Customer>& customer = session_.cart().customer();
    customerName_->setText(customer ? customer->name : Customer::kDefaultName);
}

void PosCartPanel::refreshLines() {
    // The pointers below have to be reset together with the layout. Otherwise `lines` and
    // `emptyCart` would go on handing out the widgets of the previous drawing, and `alignAmounts`
    // would measure them.
    clearLayout(linesLayout_);
    rows_.clear();
    empty_ = nullptr;
    const QList<CartLine>& cart = session_.cart().lines();
    if (cart.isEmpty()) {
        empty_ = new AppEmptyState(QStringLiteral("shopping_cart"), QStringLiteral("Carrito vacío"),
                                   QStringLiteral("Escaneá o tocá un ") +
                                       BusinessKind::current().shop.item +
                                       QStringLiteral(" para agregarlo"));
        // One stretch above and one below keep the message in the middle of the free height.
        linesLayout_->addStretch(1);
        linesLayout_->addWidget(empty_);
        linesLayout_->addStretch(1);
        return;
    }
    for (int i = 0; i < cart.size(); ++i) {
        const CartLine& line = cart.at(i);
        // Dividers go between rows, never before the first: three lines get two.
        if (i > 0)
            linesLayout_->addWidget(new AppDivider);
        // The id is tested first, as a line without one cannot be looked up; it counts as having
        // no presentations.
        const bool hasUnits =
            line.product.id && session_.catalogue().idsWithUnits().contains(*line.product.id);
        // The actions are tied to index `i`, not to the product. The rows must therefore be made
        // again whenever lines are added, removed or moved, or a button would act on another line.
        auto* row = new CartLineRow(
            line, hasUnits,
            actions_.lineActions ? actions_.lineActions(i) : CartLineRow::Actions{});
        // A row that emits this later has the whole column measured again, since its new width may
        // be the widest or may no longer be.
        connect(row, &CartLineRow::partsPlaced, this, &PosCartPanel::alignAmounts);
        rows_.append(row);
        linesLayout_->addWidget(row);
    }
    // Takes the height left over, so that a few rows stay at the top instead of spreading out.
    linesLayout_->addStretch(1);
    alignAmounts();
}

void PosCartPanel::alignAmounts() {
    // Two passes, because the widest is known only after each row has been measured: 80, 112 and
    // 95 all become 112. Starting from 0 lets the column shrink again when a wide amount is gone.
    int widest = 0;
    // `as_const` keeps the loop from detaching, and so copying, the shared list.
    for (const CartLineRow* row : std::as_const(rows_))
        widest = std::max(widest, row->amountsWidth());
    for (CartLineRow* row : std::as_const(rows_))
        row->setAmountsWidth(widest);
}

void PosCartPanel::refreshSummary() {
    const double rate = session_.business().taxRate;
    const CartTotals totals = session_.cart().totals();
    // Without tax there is nothing to split: the three rows hide and the total stands alone. Their
    // values are still written, but `breakdown` skips hidden rows.
    const bool breakdown = totals.isv > 0;
    exempt_.row->setVisible(breakdown && totals.exempt > 0);
    exempt_.value->setText(Money::format(totals.exempt));
    taxed_.row->setVisible(breakdown);
    // `taxed` includes its tax, so the tax comes off here. With 50 exempt, 115 taxed and 15 of
    // tax, the rows read 50, 100 and 15, which add up to 165.
    taxed_.value->setText(Money::format(totals.taxed - totals.isv));
    isv_.row->setVisible(breakdown);
    isv_.label->setText(isvLabel(rate));
    isv_.value->setText(Money::format(totals.isv));
    total_->setText(Money::format(totals.total));
}

void PosCartPanel::refreshButtons() {
    const Checkout& checkout = session_.checkout();
    const bool hasLines = !session_.cart().lines().isEmpty();
    // Both are needed: the checkout must allow charging, and the owner must have given an action
    // to call.
    const bool canCharge = checkout.canCharge() && static_cast<bool>(actions_.checkout);
    const bool busy = checkout.charging() || checkout.checking();
    const bool unconfirmed = checkout.saleUnconfirmed();
    charge_->setEnabled(canCharge);
    // Busy wins over unconfirmed. While busy, text and icon are emptied to leave the face to the
    // ring and the status.
    charge_->setText(busy          ? QString()
                     : unconfirmed ? QStringLiteral("Preguntar de nuevo")
                                   : QStringLiteral("Cobrar"));
    charge_->setIconName(busy          ? QString()
                         : unconfirmed ? QStringLiteral("refresh")
                                       : QStringLiteral("point_of_sale"));
    ring_->setVisible(busy);
    saving_->setText(checkout.checking() ? QStringLiteral("Revisando la caja y la existencia…")
                                         : QStringLiteral("Guardando la venta…"));
    saving_->setVisible(busy);
    // Also hidden beside "Preguntar de nuevo", although the button can be enabled then.
    chargeKey_->setVisible(canCharge && !busy && !unconfirmed);
    const QString notice = checkout.waitNotice();
    waitNotice_->setText(notice);
    waitNotice_->setVisible(!notice.isEmpty());
    // A sale on its way, or whose answer never came, keeps its cart as it was sent.
    const bool locked = checkout.cartLocked();
    // Disabling a container disables what is inside it, so the held orders, the customer and the
    // line steppers need no handling of their own. The charge button is not in this list: its
    // state comes from `canCharge`.
    for (QWidget* part : std::initializer_list<QWidget*>{whatsApp_, clear_, heldBar_, customerBox_,
                                                         linesArea_, save_})
        part->setEnabled(!locked);

    save_->setVisible(hasLines);
    save_->setText(session_.held().editingId() ? QStringLiteral("Actualizar")
                                               : QStringLiteral("Guardar"));

    for (const PayTile& tile : tiles_) {
        // Stricter than the charge button: when charging is allowed but the cart is locked,
        // "Cobrar" stays enabled and the tiles do not.
        tile.button->setEnabled(canCharge && !locked);
        tile.button->setToolTip(phone_ ? tile.method
                                       : tile.method + QStringLiteral(" · ") + tile.key);
    }
}

void PosCartPanel::run(const std::function<void()>& action) {
    if (action)
        guarded(this, action);
}

QList<std::pair<QString, QString>> PosCartPanel::breakdown() const {
    QList<std::pair<QString, QString>> rows;
    // `isHidden` looks at the row's own flag. `isVisible` would also be false while the panel or
    // its window is not on screen, and the list would come out empty.
    for (const SumRow* row : {&exempt_, &taxed_, &isv_})
        if (!row->row->isHidden())
            rows.append({row->label->text(), row->value->text()});
    return rows;
}

QToolButton* PosCartPanel::payTile(const QString& method) const {
    for (const PayTile& tile : tiles_)
        if (tile.method == method)
            return tile.button;
    // No tile has that method; callers must be ready for null.
    return nullptr;
}

void PosCartPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::colors().surface);
}
