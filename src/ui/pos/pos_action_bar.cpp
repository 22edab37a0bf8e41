/*
 * Draws the selling page's row of action buttons and forwards clicks to the callbacks in
 * PosCartActions. The bar holds no sale data: refresh() reads the session and sets each button's
 * label, visibility, enabled state and look. Nothing here listens to the session, so a change in
 * the cart or held orders shows at the next refresh(). Phone mode and the keyboard flag are the
 * bar's own state, and their setters refresh only on a real change. The fiscal button is kept
 * apart from buttons_, as its text, icon and tint all vary with the checkout.
 */
#include "ui/pos/pos_action_bar.h"

#include "data/settings/pos_settings.h"
#include "selling/checkout_dialog_state.h"
#include "selling/selling_session.h"
#include "ui/pos/fiscal_choice_dialog.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace {

// Used as both minimum width and height in addButton(), so a button reduced to its icon is still
// at least 44 by 44.
constexpr int kHeight = 44;

// A bar button's look: solid in its tint when filled, else outlined in it;
// highlighted while active.
QString barSheet(AppInk tint, bool filled, bool active, bool iconOnly) {
    const AppColors& colors = AppTheme::colors();
    const QColor fill = tint.color();
    // Icon-only wins over filled. The outlined padding is 9px because its 1px border brings it to
    // the 10px of a filled button, keeping the heights equal.
    const QString padding = iconOnly ? QStringLiteral("10px")
                            : filled ? QStringLiteral("10px 18px")
                                     : QStringLiteral("9px 14px");
    if (filled)
        return QStringLiteral(
                   "QPushButton { background: %1; color: white; border: none;"
                   " border-radius: 12px; padding: %2; font-weight: 700; }"
                   "QPushButton:hover { background: %3; }"
                   "QPushButton:disabled { background: %4; color: %5; }")
            .arg(AppTheme::css(fill), padding, AppTheme::css(fill.darker(110)),
                 AppTheme::css(colors.line), AppTheme::css(colors.muted));
    // Active buttons get a 0.14 tint behind them and a full-strength border, and their hover goes
    // up to 0.22 so that it still shows over that tint.
    return QStringLiteral(
               "QPushButton { background: %1; color: %2; border: 1px solid %3;"
               " border-radius: 12px; padding: %4; font-weight: 700; }"
               "QPushButton:hover { background: %5; }"
               "QPushButton:disabled { background: transparent; color: %6;"
               " border-color: %7; }")
        .arg(active ? AppTheme::css(AppTheme::tint(fill, 0.14)) : QStringLiteral("transparent"),
             AppTheme::css(tint.textColor()),
             AppTheme::css(active ? fill : AppTheme::tint(fill, 0.45)), padding,
             AppTheme::css(AppTheme::tint(fill, active ? 0.22 : 0.08)), AppTheme::css(colors.muted),
             AppTheme::css(colors.line));
}

// Sets the look only when it changed: restyling every button at each
// redraw of the page would cost a style pass each time.
void applyLook(QPushButton* button, const QString& icon, AppInk tint, bool filled, bool active,
               bool iconOnly) {
    const QString sheet = barSheet(tint, filled, active, iconOnly);
    const QColor ink = filled ? QColor(Qt::white) : tint.textColor();
    // The sheet text contains the theme colours, including the muted one used for the disabled
    // icon, so a theme change alters the key and forces a restyle. A button without the property
    // yields an empty string, which never equals a key, so its first call always applies.
    const QString key = sheet + icon + ink.name(QColor::HexArgb);
    if (button->property("look").toString() == key)
        return;
    button->setProperty("look", key);
    button->setStyleSheet(sheet);
    button->setIcon(AppIcon::icon(icon, ink, 20, AppTheme::colors().muted));
}

}  // namespace

// The session is kept by reference and must outlive the bar. Callbacks may be left empty;
// refresh() then disables their buttons.
PosActionBar::PosActionBar(const SellingSession& session, PosCartActions actions, QWidget* parent)
    : QWidget(parent), session_(session), actions_(std::move(actions)) {
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(12, 8, 12, 8);
    grid_->setHorizontalSpacing(8);
    // Equal ends keep the middle row centred on the bar.
    grid_->setColumnStretch(0, 1);
    grid_->setColumnStretch(2, 1);
    middle_ = new QHBoxLayout;
    middle_->setSpacing(8);
    grid_->addLayout(middle_, 0, 1, Qt::AlignCenter);

    keyboard_ = addButton(QStringLiteral("Teclado"), QStringLiteral("keyboard"),
                          AppColorRole::accent, false, [this] { run(actions_.toggleKeyboard); });
    addButton(QStringLiteral("Retener"), QStringLiteral("pause"), AppColorRole::accent, false,
              [this] { run(actions_.hold); });
    addButton(QStringLiteral("Anular"), QStringLiteral("delete"), AppColorRole::danger, false,
              [this] { run(actions_.confirmClear); });
    addButton(QStringLiteral("Cobrar"), QStringLiteral("payments"), AppColorRole::accent, true,
              [this] {
                  // Does its own empty check instead of using run(), because this callback takes
                  // an argument: the payment kind the checkout starts with.
                  if (actions_.checkout)
                      guarded(this, [this] { actions_.checkout(CheckoutDialogState::kCash); });
              });
    addButton(QStringLiteral("Pedidos"), QStringLiteral("receipt_long"), AppColorRole::accent,
              false, [this] { run(actions_.openHeld); });
    // Adds the buttons in creation order, leaving out the keyboard one, whose place depends on
    // phone mode.
    for (const BarButton& bar : buttons_)
        if (bar.button != keyboard_)
            middle_->addWidget(bar.button);
    placeKeyboard();

    // Must exist before the theme callback below is registered, since refresh() ends by updating
    // it.
    fiscal_ = new QPushButton(this);
    fiscal_->setCursor(Qt::PointingHandCursor);
    fiscal_->setMinimumHeight(kHeight);
    fiscal_->setAutoDefault(false);
    connect(fiscal_, &QPushButton::clicked, this, [this] { run(actions_.chooseFiscal); });
    grid_->addWidget(fiscal_, 0, 2, Qt::AlignRight | Qt::AlignVCenter);

    // The first call draws the bar.
    AppTheme::follow(this, [this] { refresh(); });
}

// Creates and records the button but doesn't place it in a layout. The name is also the key that
// refresh() and button() compare against, so renaming a button means changing those comparisons
// too.
QPushButton* PosActionBar::addButton(const QString& name, const QString& icon, AppInk tint,
                                     bool filled, const std::function<void()>& action) {
    auto* button = new QPushButton(name, this);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumSize(kHeight, kHeight);
    button->setIconSize(QSize(20, 20));
    button->setAutoDefault(false);
    // Clicking a button without a focus policy leaves the keyboard focus where it was, for
    // instance in a field being typed into.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(name);
    connect(button, &QPushButton::clicked, this, action);
    buttons_.append({name, icon, tint, filled, button});
    return button;
}

// Takes the button out of both layouts first, so it is never managed by two at once. On the first
// call it is in neither, and the removals do nothing. On a phone it goes first in the centred row,
// otherwise alone at the left end.
void PosActionBar::placeKeyboard() {
    grid_->removeWidget(keyboard_);
    middle_->removeWidget(keyboard_);
    if (phone_)
        middle_->insertWidget(0, keyboard_);
    else
        grid_->addWidget(keyboard_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
}

// The refresh is needed besides the move, because phone mode also turns labels into tooltips and
// hides "Cobrar".
void PosActionBar::setPhone(bool phone) {
    if (phone_ == phone)
        return;
    phone_ = phone;
    placeKeyboard();
    refresh();
}

void PosActionBar::setKeyboardShown(bool shown) {
    if (keyboardShown_ == shown)
        return;
    keyboardShown_ = shown;
    refresh();
}

// A button is enabled only if its callback is set. "Retener" and "Anular" also need a cart with
// lines, and "Cobrar" a checkout that can charge.
void PosActionBar::refresh() {
    const bool hasLines = !session_.cart().isEmpty();
    const int held = session_.held().count();
    for (const BarButton& bar : buttons_) {
        if (bar.name == QLatin1String("Teclado")) {
            bar.button->setVisible(PosSettings::onScreenKeyboard());
            refreshButton(bar, bar.name, static_cast<bool>(actions_.toggleKeyboard),
                          keyboardShown_);
        } else if (bar.name == QLatin1String("Retener")) {
            refreshButton(bar, bar.name, hasLines && actions_.hold, false);
        } else if (bar.name == QLatin1String("Anular")) {
            refreshButton(bar, bar.name, hasLines && actions_.confirmClear, false);
        } else if (bar.name == QLatin1String("Cobrar")) {
            bar.button->setVisible(!phone_);
            refreshButton(bar, bar.name, session_.checkout().canCharge() && actions_.checkout,
                          false);
        } else {
            // Handles whatever the names above didn't match, which today is "Pedidos". With 3 held
            // orders it reads "Pedidos (3)", with none the plain name. It stays enabled at zero.
            refreshButton(bar, held > 0 ? QStringLiteral("Pedidos (%1)").arg(held) : bar.name,
                          static_cast<bool>(actions_.openHeld), false);
        }
    }
    refreshFiscal();
}

// On a phone the label moves to the tooltip and only the icon remains; bar.name stays unchanged,
// so lookups still work.
void PosActionBar::refreshButton(const BarButton& bar, const QString& label, bool enabled,
                                 bool active) {
    QPushButton* button = bar.button;
    button->setText(phone_ ? QString() : label);
    button->setToolTip(phone_ ? label : QString());
    button->setEnabled(enabled);
    applyLook(button, bar.icon, bar.tint, bar.filled, active, phone_);
}

// Passes false for icon-only, so this button keeps its text on a phone as well. An official
// invoice is drawn as active in the accent colour, a plain ticket in the warning colour without
// the highlight.
void PosActionBar::refreshFiscal() {
    fiscal_->setVisible(session_.business().sarConfigured());
    fiscal_->setText(FiscalChoiceDialog::buttonLabel(session_.checkout()));
    const bool on = session_.checkout().fiscalInvoice();
    applyLook(fiscal_, on ? QStringLiteral("receipt") : QStringLiteral("receipt_long"),
              on ? AppColorRole::accent : AppColorRole::warning, false, on, false);
}

// An empty action is skipped, since calling an empty std::function would throw.
void PosActionBar::run(const std::function<void()>& action) {
    if (action)
        guarded(this, action);
}

// Finds a button by its fixed name, so "Pedidos" matches even while a count is displayed. Returns
// null for an unknown name, and the fiscal button can't be found this way.
QPushButton* PosActionBar::button(const QString& name) const {
    for (const BarButton& bar : buttons_)
        if (bar.name == name)
            return bar.button;
    return nullptr;
}

void PosActionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const AppColors& colors = AppTheme::colors();
    painter.fillRect(rect(), colors.surface);
    // Painted after the background, which would otherwise cover this one-pixel line along the top
    // edge.
    painter.fillRect(QRect(0, 0, width(), 1), colors.line);
}
