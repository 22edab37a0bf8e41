/*
 * Builds a horizontal row of controls and turns clicks on them into calls to the functions and the
 * alert feed handed to the constructor. build() makes the whole row for a phone or a desktop width
 * and runs again on a theme change or when the window crosses the phone width, so pointers to the
 * row's widgets are good only until the next build. Alerts travel in a circle: loadAlerts() asks
 * the feed to refresh, its changed signal reaches showNewAlerts(), and that updates the badge and
 * an open panel. Menu entries close the menu first and reach choose() on a later turn of the event
 * loop.
 */
#include "ui/shell/app_top_bar.h"

#include "auth/auth_service.h"
#include "core/clock.h"
#include "core/module_notifiers.h"
#include "core/text_format.h"
#include "core/theme_controller.h"
#include "data/company/company_registry.h"
#include "data/settings/business_kind.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"
#include "ui/shell/alert_feed.h"
#include "ui/shell/alert_panel.h"
#include "ui/shell/command_palette.h"
#include "ui/shell/key_cap.h"
#include "ui/support/open_support_report.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>

namespace {
constexpr int kDesktopHeight = 64;
constexpr int kPhoneHeight = 56;
constexpr int kSearchMaxWidth = 520;
constexpr int kSearchHeight = 42;
constexpr int kChipMaxWidth = 180;
// On a phone the chip's texts keep this much of their width (an address whole).
constexpr int kPhoneChipTextFloor = 140;
// Highest count written as a plain figure: 9 alerts read "9" and 10 read "9+", which keeps the
// badge narrow enough for the bell's corner.
constexpr int kBadgeLimit = 9;
// bellButton() gives the badge this name and refreshBadge() looks it up by the same one, so both
// have to use this constant.
const QString kBadgeName = QStringLiteral("bellBadge");

// The selector should carry an object name. A style sheet also reaches the children, and QLabel is
// a QFrame, so a bare "QFrame" rule would draw a box around the labels inside as well.
QString roundedBoxCss(const QString& selector, const QColor& background, const QColor& border,
                      int radius) {
    // The three-string arg() fills %1 to %3 in one go, which leaves %4 as the lowest marker for
    // the radius.
    return QStringLiteral("%1 { background: %2; border: 1px solid %3; border-radius: %4px; }")
        .arg(selector, AppTheme::css(background), AppTheme::css(border))
        .arg(radius);
}
}  // namespace

// The feed is held by reference, so it must outlive the bar. The three functions are moved into
// members because clicks call them long after construction.
AppTopBar::AppTopBar(AlertFeed& alerts, std::function<void(const QString&)> goTo,
                     std::function<void()> onLogout, std::function<QList<PaletteTarget>()> targets,
                     QWidget* parent)
    : QWidget(parent),
      alerts_(alerts),
      goTo_(std::move(goTo)),
      onLogout_(std::move(onLogout)),
      targets_(std::move(targets)),
      row_(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("appTopBar"));
    AppTheme::follow(this, [this] { build(); });
    connect(&alerts_, &AlertFeed::changed, this, &AppTopBar::showNewAlerts);
    connect(&kActiveModule(), &NotifierBase::changed, this, &AppTopBar::loadAlerts);
    // Comes after both connections, so that the answer to this first refresh already finds
    // showNewAlerts() listening.
    loadAlerts();
}

const QList<AppAlert>& AppTopBar::alerts() const {
    return alerts_.alerts();
}

QString AppTopBar::badgeFor(int count) {
    if (count <= 0)
        return {};
    return count > kBadgeLimit ? QStringLiteral("9+") : QString::number(count);
}

QString AppTopBar::badgeText() const {
    return badgeFor(int(alerts().size()));
}

QString AppTopBar::dateText(const QDate& day) {
    // The quotes keep "de" as literal text; unquoted, its "d" would be read as a day number.
    const QString text = QLocale(QLocale::Spanish, QLocale::Honduras)
                             .toString(day, QStringLiteral("dddd, d 'de' MMMM, yyyy"));
    // The Spanish weekday comes in lower case, so "miércoles, 16..." becomes "Miércoles, 16...".
    // An empty text is returned as it is, since at(0) needs at least one character.
    return text.isEmpty() ? text : text.at(0).toUpper() + text.mid(1);
}

QString AppTopBar::initialOf(const QString& name) {
    return firstLetterOf(name);
}

// Measures the window and not the bar itself, so the layout choice does not depend on how much
// room the shell leaves for the bar.
bool AppTopBar::phoneWidth() const {
    return ScreenSizeContext::isPhone(ScreenSizeContext::windowWidthOf(this));
}

// Empties the row and fills it again from left to right. Colours, the signed-in user, the company
// and today's date are read here, so a change in one of them shows after the next build.
void AppTopBar::build() {
    clearLayout(row_);
    // Stored before setFixedHeight(), which can resize the bar on the spot: resizeEvent() then
    // compares with the new value and does not start a second build inside this one.
    phone_ = phoneWidth();
    setFixedHeight(phone_ ? kPhoneHeight : kDesktopHeight);
    row_->setContentsMargins(phone_ ? 10 : 20, 0, phone_ ? 10 : 20, 0);
    row_->setSpacing(phone_ ? 6 : 10);
    // These four exist in the desktop layout alone. Clearing them keeps the getters from handing
    // out widgets of the previous row after a switch to phone width; the other widget pointers are
    // assigned again in both layouts.
    searchBox_ = nullptr;
    searchHint_ = nullptr;
    date_ = nullptr;
    report_ = nullptr;

    if (phone_) {
        QAbstractButton* search = iconButton(QStringLiteral("search"), QStringLiteral("Buscar"));
        search->setObjectName(QStringLiteral("phoneSearch"));
        connect(search, &QAbstractButton::clicked, this, &AppTopBar::abrirBuscador);
        row_->addWidget(search);
    } else {
        row_->addWidget(searchField(), 1);
    }
    companyChip_ = companyChipFor(phone_);
    // A null chip is a normal result and simply leaves no gap in the row.
    if (companyChip_)
        row_->addWidget(companyChip_, 0, Qt::AlignVCenter);
    // On a phone this stretch pushes the bell and the user button to the right edge. On desktop
    // the search box holds the stretch factor instead.
    row_->addStretch(phone_ ? 1 : 0);
    if (!phone_) {
        report_ = iconButton(QStringLiteral("feedback"),
                             QStringLiteral("Reportar un problema o mandar una idea"));
        connect(report_, &QAbstractButton::clicked, this, [this] {
            // The active module is read at the moment of the click, so the report carries the
            // module open then and not the one open when the bar was built.
            guarded(this, [this] { openSupportReport(this, kActiveModule().value()); });
        });
        row_->addWidget(report_);
    }
    bell_ = bellButton();
    row_->addWidget(bell_);
    if (!phone_) {
        row_->addSpacing(6);
        row_->addWidget(
            new AppIconLabel(QStringLiteral("calendar_today"), AppColorRole::muted, 16));
        date_ = new AppLabel(dateText(Clock::today()), {13, 600, AppColorRole::muted});
        date_->setObjectName(QStringLiteral("topBarDate"));
        // The search box gives way first: a date is read whole or not at all.
        date_->setMinimumWidth(date_->sizeHint().width());
        row_->addWidget(date_);
        auto* divider = new QFrame;
        divider->setFixedSize(1, 28);
        divider->setStyleSheet(
            QStringLiteral("background: %1;").arg(AppTheme::css(AppTheme::colors().line)));
        row_->addSpacing(6);
        row_->addWidget(divider);
    }
    userButton_ = userMenuButton(phone_);
    row_->addWidget(userButton_);
    // The new bell starts with an empty badge, so it is filled at once from the figures the feed
    // already holds, without waiting for a refresh.
    refreshBadge();
}

QWidget* AppTopBar::searchField() {
    const AppColors& colors = AppTheme::colors();
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("topBarSearchBox"));
    box->setStyleSheet(roundedBoxCss(QStringLiteral("QFrame#topBarSearchBox"), colors.background,
                                     colors.line, 12));
    auto* row = rowLayout(box, 8, {12, 0, 10, 0});
    row->addWidget(new AppIconLabel(QStringLiteral("search"), AppColorRole::muted, 20));
    auto* hint = new AppLabel(QStringLiteral("Buscar ") + BusinessKind::current().shop.items() +
                                  QStringLiteral(", ventas, clientes..."),
                              {14, 400, AppColorRole::muted});
    hint->setMaxLines(1);
    // However narrow the bar, "Buscar" reads whole.
    hint->ensurePolished();
    // ensurePolished() has applied the style's font by now; without it the width could be measured
    // with another font. The 2 extra pixels are slack against rounding.
    hint->setMinimumWidth(hint->fontMetrics().horizontalAdvance(QStringLiteral("Buscar…")) + 2);
    searchHint_ = hint;
    row->addWidget(searchHint_, 1);
    row->addWidget(keyCap(QStringLiteral("Ctrl")));
    row->addWidget(keyCap(QStringLiteral("K")));
    auto* tappable = new AppTappable([this] { abrirBuscador(); }, box);
    tappable->setObjectName(QStringLiteral("topBarSearch"));
    tappable->setCursor(Qt::PointingHandCursor);
    // The box takes the spare width of the bar through its stretch factor, but stops growing here.
    tappable->setMaximumWidth(kSearchMaxWidth);
    tappable->setFixedHeight(kSearchHeight);
    searchBox_ = tappable;
    return tappable;
}

// Returns null when no company is open, or when fewer than two are known and the open one is not
// remote. With one local company there is nothing to tell apart, while a remote one gets its chip
// even if it is alone.
QWidget* AppTopBar::companyChipFor(bool phone) {
    Company company;
    try {
        company = CompanyRegistry::current();
    } catch (const std::exception&) {
        return nullptr;  // no company open
    }
    // A register always says whose business it sells in.
    if (CompanyRegistry::all().size() < 2 && !company.isRemote())
        return nullptr;
    const AppColors& colors = AppTheme::colors();
    auto* chip = new QFrame;
    chip->setObjectName(QStringLiteral("companyChipBox"));
    chip->setStyleSheet(roundedBoxCss(QStringLiteral("QFrame#companyChipBox"),
                                      AppTheme::tint(colors.accent, 0.10),
                                      AppTheme::tint(colors.accent, 0.25), 10));
    auto* row = rowLayout(chip, 6, {10, 5, 12, 5});
    row->addWidget(
        new AppIconLabel(company.isRemote() ? QStringLiteral("hub") : QStringLiteral("business"),
                         AppColorRole::accent, 18));
    // Two businesses may share a name: the second line tells where each lives.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* name = new AppLabel(company.name, {13, 700, AppColorRole::accent});
    name->setObjectName(QStringLiteral("companyChipName"));
    auto* where = new AppLabel(company.where(), {11, 600, AppColorRole::muted});
    where->setObjectName(QStringLiteral("companyChipWhere"));
    for (AppLabel* label : {name, where}) {
        label->setMaxLines(1);
        label->setMaximumWidth(kChipMaxWidth);
        // The floor never exceeds what the text needs. With a hint of 250 the label may not go
        // below 180 on desktop or 140 on a phone; with a hint of 100 the floor is 100 on both.
        label->setMinimumWidth(
            std::min(phone ? kPhoneChipTextFloor : kChipMaxWidth, label->sizeHint().width()));
        texts->addWidget(label);
    }
    row->addLayout(texts, 1);
    auto* tappable =
        new AppTappable([this] { QTimer::singleShot(0, this, [this] { onLogout_(); }); }, chip);
    tappable->setObjectName(QStringLiteral("companyChip"));
    tappable->setToolTip(QStringLiteral("Estás trabajando en ") + company.name);
    tappable->setCursor(Qt::PointingHandCursor);
    if (phone) {
        // Maximum makes the size hint an upper bound: on a narrow bar the chip can shrink, down to
        // 48, but it does not spread into free space.
        tappable->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        tappable->setMinimumWidth(48);
    }
    return tappable;
}

QAbstractButton* AppTopBar::iconButton(const QString& icon, const QString& tooltip) {
    auto* button = new QToolButton;
    // The icon and the hover colour are fixed with the theme of this moment, which is one reason a
    // theme change has to rebuild the bar.
    button->setIcon(AppIcon::icon(icon, AppTheme::colors().text, 22));
    button->setIconSize({22, 22});
    button->setToolTip(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(40, 40);
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 20px; background: transparent; }"
                       "QToolButton:hover { background: %1; }")
            .arg(AppTheme::css(AppTheme::colors().softSurface)));
    return button;
}

QAbstractButton* AppTopBar::bellButton() {
    QAbstractButton* bell =
        iconButton(QStringLiteral("notifications"), QStringLiteral("Notificaciones"));
    bell->setObjectName(QStringLiteral("bell"));
    connect(bell, &QAbstractButton::clicked, this, &AppTopBar::showAlerts);
    // A child of the bell and not part of a layout: refreshBadge() sets its size and place by
    // hand.
    auto* badge = new QLabel(bell);
    badge->setObjectName(kBadgeName);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: white; border-radius: 8px; "
                       "font-size: 10px; font-weight: 800; padding: 0 4px; }")
            .arg(AppTheme::css(AppTheme::colors().danger)));
    // The badge covers a corner of the bell; clicks there have to pass through to the button
    // below.
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    return bell;
}

void AppTopBar::loadAlerts() {
    alerts_.refresh();
}

// Answers the feed's signal. panel_ is a QPointer, so it reads as null once the panel has been
// destroyed and just the badge is updated.
void AppTopBar::showNewAlerts() {
    refreshBadge();
    if (panel_)
        panel_->setAlerts(alerts());
}

void AppTopBar::refreshBadge() {
    if (!bell_)
        return;
    // Every bell comes from bellButton(), which adds this label, so the result is used without a
    // null check.
    auto* badge = bell_->findChild<QLabel*>(kBadgeName);
    badge->setText(badgeText());
    badge->setVisible(!alerts().isEmpty());
    badge->adjustSize();
    // At least 16 wide, so a single digit sits in a circle, while "9+" can stretch it into a pill.
    badge->setFixedSize(std::max(16, badge->sizeHint().width()), 16);
    // Places the badge 2 pixels from the top right corner: on the 40 pixel bell, a badge 16 wide
    // starts at x = 40 - 16 - 2 = 22.
    badge->move(bell_->width() - badge->width() - 2, 2);
}

// With soloInicial the button holds just the round avatar, which saves the width of the name and
// the arrow on a phone. Without a signed-in user the name is empty.
QAbstractButton* AppTopBar::userMenuButton(bool soloInicial) {
    const AppColors& colors = AppTheme::colors();
    const std::optional<AppUser>& user = AuthService::instance().currentUser();
    const QString name = user ? user->name : QString();
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("userMenuButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 12px; background: transparent; }"
                       "QToolButton:hover { background: %1; }")
            .arg(AppTheme::css(colors.softSurface)));
    auto* row = rowLayout(button, 8, {4, 4, 6, 4});
    auto* avatar = new QLabel(initialOf(name));
    avatar->setObjectName(QStringLiteral("userInitial"));
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFixedSize(32, 32);
    avatar->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; "
                                         "border-radius: 16px; font-weight: 800; }")
                              .arg(AppTheme::css(colors.accent)));
    row->addWidget(avatar);
    if (!soloInicial) {
        row->addWidget(new AppLabel(name, {14, 700}));
        row->addWidget(
            new AppIconLabel(QStringLiteral("arrow_drop_down"), AppColorRole::muted, 20));
    }
    // A tool button works out its own size hint from its icon and text and has neither here, so
    // the size is taken from the layout inside it.
    button->setFixedSize(row->sizeHint());
    connect(button, &QAbstractButton::clicked, this, [this, button] {
        userMenu()->popup(button->mapToGlobal(QPoint(button->width(), button->height())) -
                          QPoint(userMenu()->sizeHint().width(), -4));
    });
    return button;
}

// Builds the menu anew so that the user, the alert count and the theme entry match the moment. The
// previous menu is queued for deletion, so a pointer from an earlier call should not be kept.
QMenu* AppTopBar::userMenu() {
    if (menu_)
        menu_->deleteLater();
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("userMenu"));
    const std::optional<AppUser>& user = AuthService::instance().currentUser();
    const QString name = user ? user->name : QString();

    auto* header = new QWidget;
    auto* row = rowLayout(header, 10, {14, 10, 14, 10});
    auto* avatar = new QLabel(initialOf(name));
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFixedSize(38, 38);
    avatar->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; "
                                         "border-radius: 19px; font-weight: 800; }")
                              .arg(AppTheme::css(AppTheme::colors().accent)));
    row->addWidget(avatar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(new AppLabel(name, {14, 800}));
    texts->addWidget(new AppLabel(AuthService::instance().isAdmin()
                                      ? QStringLiteral("Administrador")
                                      : QStringLiteral("Vendedor"),
                                  {12, 500, AppColorRole::muted}));
    row->addLayout(texts);
    auto* headerAction = new QWidgetAction(menu_);
    headerAction->setDefaultWidget(header);
    // Disabled so that the header shows who is signed in but cannot be chosen like the entries
    // below it.
    headerAction->setEnabled(false);
    menu_->addAction(headerAction);
    menu_->addSeparator();

    // The count is written in full here: with 12 alerts the bell says "9+" and this entry says
    // "12".
    addMenuEntry(menu_, QStringLiteral("alerts"), QStringLiteral("notifications"),
                 QStringLiteral("Ver notificaciones"),
                 alerts().isEmpty() ? QString() : QString::number(alerts().size()));
    addMenuEntry(menu_, QStringLiteral("users"), QStringLiteral("manage_accounts"),
                 QStringLiteral("Perfil y contraseñas"));
    addMenuEntry(menu_, QStringLiteral("pos"), QStringLiteral("bolt"),
                 QStringLiteral("Ir al POS (acceso rápido)"));
    addMenuEntry(menu_, QStringLiteral("config"), QStringLiteral("settings"),
                 QStringLiteral("Configuración"));
    addMenuEntry(menu_, QStringLiteral("company"), QStringLiteral("business"),
                 QStringLiteral("Cambiar de empresa"));
    menu_->addSeparator();
    // The entry names the mode a click would switch to, not the one in use.
    const bool dark = kDarkMode();
    addMenuEntry(menu_, QStringLiteral("theme"),
                 dark ? QStringLiteral("light_mode") : QStringLiteral("dark_mode"),
                 dark ? QStringLiteral("Modo claro") : QStringLiteral("Modo oscuro"));
    return menu_;
}

// The value travels twice: as the action's data, for whoever inspects the menu, and inside the
// lambda below, which hands it to choose(). The action belongs to the menu and goes away with it.
void AppTopBar::addMenuEntry(QMenu* menu, const QString& value, const QString& icon,
                             const QString& text, const QString& badge) {
    const AppColors& colors = AppTheme::colors();
    auto* action = new QWidgetAction(menu);
    action->setData(value);
    action->setText(text);
    auto* content = new QWidget;
    auto* row = rowLayout(content, 12, {14, 8, 14, 8});
    row->addWidget(new AppIconLabel(icon, AppColorRole::muted, 20));
    row->addWidget(new AppLabel(text, {14, 600}), 1);
    if (!badge.isEmpty())
        row->addWidget(new AppPill(badge, AppTheme::colors().danger));
    // The custom widget receives the mouse in place of the menu, so the tap has to trigger the
    // action itself.
    auto* entry = new AppTappable([action] { action->trigger(); }, content);
    entry->setObjectName(QStringLiteral("menuEntry"));
    // Lets the widget paint the background from its style sheet; WA_Hover repaints it when the
    // mouse enters or leaves.
    entry->setAttribute(Qt::WA_StyledBackground);
    entry->setAttribute(Qt::WA_Hover);
    entry->setMinimumWidth(250);
    entry->setStyleSheet(QStringLiteral("#menuEntry:hover { background: %1; border-radius: 8px; }")
                             .arg(AppTheme::css(colors.softSurface)));
    action->setDefaultWidget(entry);
    connect(action, &QAction::triggered, this, [this, menu, value] {
        menu->close();
        // Waits until the menu has closed and the click has unwound, because the choice may log
        // out or rebuild the bar through a theme change.
        QTimer::singleShot(0, this, [this, value] { choose(value); });
    });
    menu->addAction(action);
}

// The values must match those given to addMenuEntry() in userMenu(); an unknown one does nothing.
// "company" takes the same way out as a tap on the company chip.
void AppTopBar::choose(const QString& value) {
    if (value == QStringLiteral("alerts"))
        showAlerts();
    else if (value == QStringLiteral("users"))
        goTo_(QStringLiteral("Usuarios"));
    else if (value == QStringLiteral("pos"))
        goTo_(QStringLiteral("POS"));
    else if (value == QStringLiteral("config"))
        goTo_(QStringLiteral("Config"));
    else if (value == QStringLiteral("company"))
        onLogout_();
    else if (value == QStringLiteral("theme"))
        ThemeController::instance().toggle();
}

void AppTopBar::showAlerts() {
    // The panel opens at once with the figures on hand and takes the new ones
    // when they arrive.
    panel_ = new AlertPanel(this, alerts(), goTo_);
    panel_->openOverWindow();
    // Asked for after panel_ is set, so that showNewAlerts() finds the new panel when the figures
    // arrive.
    loadAlerts();
}

void AppTopBar::abrirBuscador() {
    // The targets are collected at this moment, so a newly opened palette searches the current
    // list.
    showCommandPalette(this, targets_(), goTo_);
}

void AppTopBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rebuilds when the width crosses the phone limit and not on each step of a resize, which
    // would replace every widget while the user drags the window edge.
    if (phoneWidth() != phone_)
        build();
}

void AppTopBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const AppColors& colors = AppTheme::colors();
    painter.fillRect(rect(), colors.surface);
    // The lowest pixel row is painted over the surface colour as the border towards the page.
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors.line);
}
