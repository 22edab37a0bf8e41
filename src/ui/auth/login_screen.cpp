/*
 * Takes a PIN from the on-screen keypad or the keyboard, has AuthService check it without
 * blocking, and calls onLoggedIn_ when a user comes back. It also lists the companies on offer and
 * switches between them. The lasting widgets are built once by buildParts(); arrange() then moves
 * them into a new wide or narrow card when the window size crosses the limits. Typed digits,
 * messages, notices and the busy flag are kept in members, and the refresh methods redraw from
 * them, so a change of state has to be followed by the matching refresh. While busy_ is set, new
 * digits, submits and company switches are refused.
 */
#include "ui/auth/login_screen.h"

#include "ui/shared/layout/clear_layout.h"

#include "auth/auth_service.h"
#include "auth/factory_pin_notice.h"
#include "core/app_paths.h"
#include "core/factory_pin.h"
#include "core/global_store.h"
#include "data/company/company_registry.h"
#include "data/company/database_task.h"
#include "data/company/sign_in_companies.h"
#include "data/settings/pos_settings.h"
#include "session/company_session.h"
#include "ui/auth/pin_dots.h"
#include "ui/auth/pin_keypad.h"
#include "ui/auth/sign_in_panel.h"
#include "ui/companies/company_manager_dialog.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSvgWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QColor kNavy(0x0B, 0x1D, 0x3A);
// In the wide card the PIN panel takes 340 of these 740 pixels, which leaves 400 for the company
// panel.
constexpr int kWideCardWidth = 740;
constexpr int kNarrowCardWidth = 380;
constexpr int kPinPanelWidth = 340;
constexpr int kWideHeight = 452;
constexpr int kWideHeightWithNotice = 470;
// Caps the company list in the narrow card; longer lists scroll inside it, so the keypad is not
// pushed further down.
constexpr int kNarrowRowsHeight = 152;

// Texts on the dark left panel are white; elsewhere they follow the theme.
AppInk strongInk(bool onDark) {
    return onDark ? AppInk(Qt::white) : AppInk(AppColorRole::text);
}
AppInk softInk(bool onDark) {
    return onDark ? AppInk(QColor(255, 255, 255, 166)) : AppInk(AppColorRole::muted);
}

QPushButton* flatButton(const QString& icon, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setProperty("variant", "text");
    // Without focus of its own, a clicked button leaves the keyboard with the screen, whose
    // keyPressEvent() reads the PIN.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(AppIcon::icon(icon, AppTheme::textColor(AppColorRole::accent), 18));
    return button;
}

}  // namespace

// The order of the calls at the end matters: the keypad has to exist before it gets its digit
// order, and the factory check may redraw the PIN block, which needs all its parts. The narrow
// layout comes first; resizeEvent() changes to the wide one if there is room.
LoginScreen::LoginScreen(std::function<void()> onLoggedIn, QWidget* parent)
    : QWidget(parent),
      onLoggedIn_(std::move(onLoggedIn)),
      refresh_(new QTimer(this)),
      factoryCheck_(new DatabaseTaskLine(this)) {
    setObjectName(QStringLiteral("LoginScreen"));
    setFocusPolicy(Qt::StrongFocus);
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#LoginScreen { background: %1; }").arg(kNavy.name()));
    refresh_->setInterval(1000);
    // Ticks once a second while a wait runs, to move the countdown. The tick that finds the wait
    // over stops the timer and still redraws, so the countdown gives way to the ordinary message.
    connect(refresh_, &QTimer::timeout, this, [this] {
        if (!AuthService::instance().espera())
            refresh_->stop();
        refreshPinBlock();
    });
    buildParts();
    keypad_->setOrder(PinKeypad::digitOrder(shuffledKeypad()));
    checkFactoryNotice();
    arrange(false);
}

LoginScreen::~LoginScreen() = default;

void LoginScreen::buildParts() {
    brand_ = new QWidget(this);
    auto* brandLayout = rowLayout(brand_, 12);
    auto* mark = new QSvgWidget(QStringLiteral(":/assets/brand/tavrin-isotipo.svg"), brand_);
    mark->setFixedSize(44, 44);
    mark->setAccessibleName(QStringLiteral("Tavrin"));
    auto* names = new QVBoxLayout();
    names->setSpacing(0);
    brandName_ = new AppLabel(QStringLiteral("Tavrin"), {22, 800}, brand_);
    brandLine_ = new AppLabel(QStringLiteral("Punto de venta"), {13, 500}, brand_);
    names->addWidget(brandName_);
    names->addWidget(brandLine_);
    brandLayout->addWidget(mark);
    brandLayout->addLayout(names);
    brandLayout->addStretch();

    notices_ = new QWidget(this);
    noticesLayout_ = columnLayout(notices_, 8);

    companyHeader_ = new AppLabel({}, {11.5, 800}, this);
    companyScroll_ = new QScrollArea(this);
    companyScroll_->setWidgetResizable(true);
    companyScroll_->setFrameShape(QFrame::NoFrame);
    companyScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport and its content would otherwise paint their own background over the card or the
    // dark panel behind them.
    companyScroll_->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));

    manage_ = flatButton(QStringLiteral("tune"), QStringLiteral("Administrar negocios"), this);
    manage_->setObjectName(QStringLiteral("ManageCompanies"));
    connect(manage_, &QPushButton::clicked, this, [this] { openCompanyManager(); });

    title_ = new AppLabel(QStringLiteral("Ingresá tu PIN"), {22, 800}, this);
    title_->setAlignment(Qt::AlignHCenter);

    pinBlock_ = new QWidget(this);
    auto* pinLayout = columnLayout(pinBlock_, 12);
    dots_ = new PinDots(pinBlock_);
    messageLine_ = new QWidget(pinBlock_);
    auto* messageLayout = rowLayout(messageLine_, 6);
    messageLayout->addStretch();
    messageLayout->addWidget(
        new AppIconLabel(QStringLiteral("error_outline"), AppColorRole::danger, 16, messageLine_));
    messageLabel_ = new AppLabel({}, {13, 600, AppColorRole::danger}, messageLine_);
    messageLabel_->setObjectName(QStringLiteral("LoginMessage"));
    // The countdown is longer than the panel is wide: it wraps, never cut.
    messageLabel_->setKeepsEveryLine(true);
    messageLabel_->setAlignment(Qt::AlignCenter);
    messageLayout->addWidget(messageLabel_);
    messageLayout->addStretch();
    messageLine_->setMinimumHeight(22);
    keypad_ = new PinKeypad(pinBlock_);
    connect(keypad_, &PinKeypad::digitTapped, this, &LoginScreen::tapDigit);
    connect(keypad_, &PinKeypad::backspaceTapped, this, &LoginScreen::backspace);
    connect(keypad_, &PinKeypad::submitTapped, this, &LoginScreen::submit);

    factoryBox_ = new AppBox(pinBlock_, {AppColorRole::warning, std::nullopt, 12, 0.14});
    factoryBox_->setObjectName(QStringLiteral("FactoryNotice"));
    auto* factoryLayout = rowLayout(factoryBox_, 8, QMargins(12, 10, 12, 10));
    factoryLayout->addWidget(
        new AppIconLabel(QStringLiteral("key"), AppColorRole::warning, 18, factoryBox_));
    factoryText_ = new QLabel(factoryBox_);
    factoryText_->setWordWrap(true);
    factoryLayout->addWidget(factoryText_, 1);

    recoverLink_ =
        flatButton(QStringLiteral("lock_reset"), QStringLiteral("Olvidé mi PIN"), pinBlock_);
    recoverLink_->setObjectName(QStringLiteral("RecoverPin"));
    connect(recoverLink_, &QPushButton::clicked, this, [this] { recover(); });

    pinLayout->addWidget(dots_, 0, Qt::AlignHCenter);
    pinLayout->addWidget(messageLine_);
    pinLayout->addWidget(keypad_, 0, Qt::AlignHCenter);
    pinLayout->addWidget(factoryBox_);
    pinLayout->addWidget(recoverLink_, 0, Qt::AlignHCenter);

    outer_ = new QScrollArea(this);
    outer_->setObjectName(QStringLiteral("LoginScroll"));
    outer_->setWidgetResizable(true);
    outer_->setFrameShape(QFrame::NoFrame);
    outer_->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(outer_);
}

// Builds a new card for the chosen shape and moves the lasting widgets into it. Adding a widget to
// a new layout takes it out of the old one, and installing the layouts gives it its new parent.
// That must be finished before the previous centre is deleted, or the shared widgets would go with
// it.
void LoginScreen::arrange(bool wide) {
    wide_ = wide;
    arranged_ = true;
    auto* centre = new QWidget();
    auto* centreLayout = new QVBoxLayout(centre);
    // Narrow: the card and a scroll bar beside it still fit a 360-wide phone.
    centreLayout->setContentsMargins(wide ? 16 : 8, 24, wide ? 16 : 8, 24);
    centreLayout->addStretch();

    auto* card = new AppBox(centre, {AppColorRole::surface, std::nullopt, 24});
    card->setObjectName(QStringLiteral("LoginCard"));
    // In the narrow shape this is the card itself, so companyLayout is nested in the card's column
    // below. In the wide shape it is a separate panel that takes companyLayout as its own.
    auto* companies = wide ? static_cast<QWidget*>(new SignInPanel(card)) : card;
    auto* companyLayout = new QVBoxLayout();
    companyLayout->setSpacing(12);
    companyLayout->addWidget(brand_);
    companyLayout->addWidget(notices_);
    companyLayout->addWidget(companyHeader_);
    companyLayout->addWidget(companyScroll_, wide ? 1 : 0);
    companyLayout->addWidget(manage_, 0, Qt::AlignLeft);

    auto* pinColumn = new QVBoxLayout();
    pinColumn->setSpacing(14);
    pinColumn->addWidget(title_);
    pinColumn->addWidget(pinBlock_);

    if (wide) {
        card->setFixedWidth(kWideCardWidth);
        companyLayout->setContentsMargins(26, 26, 26, 20);
        companies->setLayout(companyLayout);
        auto* pinPanel = new QWidget(card);
        pinPanel->setFixedWidth(kPinPanelWidth);
        pinColumn->setContentsMargins(20, 26, 20, 20);
        // One stretch at the end and one inserted at the front centre the title and the keypad
        // vertically in the panel.
        pinColumn->addStretch();
        pinColumn->insertStretch(0);
        pinPanel->setLayout(pinColumn);
        auto* row = rowLayout(card, 0);
        row->addWidget(companies, 1);
        row->addWidget(pinPanel);
        // The scroll area outlives each arrangement, so the cap left by a narrow layout has to be
        // lifted here.
        companyScroll_->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        // A maximum instead of a fixed width lets the card shrink on windows narrower than 380
        // pixels.
        card->setMaximumWidth(kNarrowCardWidth);
        auto* column = columnLayout(card, 14, QMargins(22, 22, 22, 18));
        column->addLayout(companyLayout);
        column->addLayout(pinColumn);
        companyScroll_->setMaximumHeight(kNarrowRowsHeight);
    }
    centreLayout->addWidget(card, 0, Qt::AlignHCenter);
    centreLayout->addStretch();
    card_ = card;

    brandName_->setTextStyle({22, 800, strongInk(wide)});
    brandLine_->setTextStyle({13, 500, softInk(wide)});
    companyHeader_->setTextStyle({11.5, 800, softInk(wide)});
    const QColor manageColor = wide ? QColor(Qt::white) : AppTheme::textColor(AppColorRole::accent);
    manage_->setStyleSheet(QStringLiteral("color: %1;").arg(manageColor.name()));
    manage_->setIcon(AppIcon::icon(QStringLiteral("tune"), manageColor, 18));
    // setWidget() deletes the widget the scroll area still holds, so the old centre is taken out
    // first. Deleting it later lets an event handler still running inside it return.
    QWidget* previous = outer_->takeWidget();
    outer_->setWidget(centre);
    if (previous)
        previous->deleteLater();
    // Rows and notices have the colours of wide_ built into them, so they are made anew for the
    // new shape. refreshPinBlock() then sets the minimum height on the new card.
    refreshCompanies();
    refreshNotices();
    refreshPinBlock();
}

void LoginScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Both limits must be met: a tall but narrow window stays with the single column, and so does
    // a broad but low one. Sizes that stay on the same side of the limits cause no rebuild.
    const bool wide = width() >= kWideMinWidth && height() >= kWideMinHeight;
    if (wide != wide_ || !arranged_)
        arrange(wide);
}

void LoginScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Takes the keyboard whenever the screen appears, so a PIN can be typed without clicking
    // first.
    setFocus();
}

// Colours are picked from wide_ and the theme at build time and do not change afterwards; a row is
// replaced, not updated, when the layout or the open company changes.
QWidget* LoginScreen::companyRow(const Company& company, bool isOpen) {
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("CompanyRow"));
    content->setAttribute(Qt::WA_StyledBackground);
    const QColor highlight = wide_ ? QColor(255, 255, 255, 36)
                                   : AppTheme::tint(AppTheme::color(AppColorRole::accent), 0.12);
    content->setStyleSheet(
        QStringLiteral("#CompanyRow { background: %1; border-radius: 12px; }")
            .arg(isOpen ? AppTheme::css(highlight) : QStringLiteral("transparent")));
    auto* layout = rowLayout(content, 10, QMargins(10, 8, 10, 8));
    const AppInk plateInk = wide_ ? AppInk(Qt::white) : AppInk(AppColorRole::accent);
    auto* plate =
        new AppIconLabel(company.isRemote() ? QStringLiteral("hub") : QStringLiteral("storefront"),
                         plateInk, 22, content);
    plate->setFixedSize(36, 36);
    layout->addWidget(plate);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(1);
    auto* name = new AppLabel(company.name, {14.5, 700, strongInk(wide_)}, content);
    name->setMaxLines(1);
    auto* where = new AppLabel(company.where(), {12, 500, softInk(wide_)}, content);
    where->setMaxLines(1);
    texts->addWidget(name);
    texts->addWidget(where);
    layout->addLayout(texts, 1);
    if (isOpen)
        layout->addWidget(new AppIconLabel(QStringLiteral("check_circle"),
                                           wide_ ? AppInk(Qt::white) : AppInk(AppColorRole::accent),
                                           20, content));

    // Stays empty for the open company, so tapping its row switches nothing.
    std::function<void()> onTap;
    if (!isOpen) {
        // The company is captured by value because the list it comes from is gone once
        // refreshCompanies() returns. busy_ is tested at the tap, not when the row is built.
        onTap = [this, company] {
            if (!busy_)
                switchTo(company, false);
        };
    }
    auto* row = new AppTappable(onTap, content);
    row->setFocusPolicy(Qt::NoFocus);
    row->setProperty("companyId", company.id);
    return row;
}

QWidget* LoginScreen::buildCompanyRows(const QList<Company>& companies) {
    auto* list = new QWidget();
    list->setObjectName(QStringLiteral("CompanyRows"));
    auto* layout = columnLayout(list, 4);
    const QString openId = CompanyRegistry::current().id;
    for (const Company& company : companies)
        layout->addWidget(companyRow(company, company.id == openId));
    // The stretch takes the spare height, so a few rows stay together at the top of a tall list.
    layout->addStretch();
    return list;
}

void LoginScreen::refreshCompanies() {
    const QList<Company> companies = SignInCompanies::offered();
    companyHeader_->setText(companies.size() > 1 ? QStringLiteral("EN QUÉ NEGOCIO ENTRÁS")
                                                 : QStringLiteral("NEGOCIO"));
    // A tap on a row reaches this point through switchTo() while that row's handler is still
    // running. Taking the old list out and deleting it later keeps the row, and the company its
    // handler holds, alive until the handler returns.
    QWidget* previous = companyScroll_->takeWidget();
    companyScroll_->setWidget(buildCompanyRows(companies));
    if (previous)
        previous->deleteLater();
}

// The data folder goes under the sentence whatever the notice says, so the reader sees which
// folder the program is using. The tint is stronger in the wide layout, where the box lies on the
// dark panel.
QWidget* LoginScreen::noticeBox(const QString& icon, const QString& text, bool danger,
                                QWidget* parent) {
    const AppColorRole role = danger ? AppColorRole::danger : AppColorRole::warning;
    auto* box = new AppBox(parent, {role, std::nullopt, 12, wide_ ? 0.24 : 0.14});
    auto* layout = rowLayout(box, 8, QMargins(12, 10, 12, 10));
    layout->addWidget(new AppIconLabel(icon, role, 18, box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    auto* sentence = everyLineLabel(text, {12.5, 600, strongInk(wide_)}, box);
    texts->addWidget(sentence);
    auto* folder = new AppLabel(AppPaths::dataDir(), {11.5, 500, softInk(wide_)}, box);
    folder->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    folder->setMaxLines(2);
    texts->addWidget(folder);
    layout->addLayout(texts, 1);
    return box;
}

void LoginScreen::refreshNotices() {
    // The boxes are rebuilt from their sources each time, start-up notices first and the open
    // error last, so repeated calls do not pile up copies.
    clearLayout(noticesLayout_);
    for (const QString& startupNotice :
         {GlobalStore::startupNotice(), CompanyRegistry::startupNotice()}) {
        if (!startupNotice.isEmpty())
            noticesLayout_->addWidget(
                noticeBox(QStringLiteral("warning_amber"), startupNotice, false, notices_));
    }
    if (!openError_.isEmpty()) {
        auto* box = noticeBox(QStringLiteral("error_outline"), openError_, true, notices_);
        box->setObjectName(QStringLiteral("OpenErrorNotice"));
        noticesLayout_->addWidget(box);
    }
    // Hidden when it has no boxes, so the column leaves no empty gap between the brand and the
    // company header.
    notices_->setVisible(noticesLayout_->count() > 0);
}

// A running wait takes precedence over message_. After a wrong PIN that starts one, the countdown
// shows, and the wrong-PIN text returns when it ends unless a digit typed meanwhile has cleared
// it.
QString LoginScreen::messageText() const {
    return AuthService::instance().textoDeEspera().value_or(message_);
}

// Brings the whole PIN side in line with the members and can be called repeatedly. It tests card_
// because the factory check starts before arrange() has made a card.
void LoginScreen::refreshPinBlock() {
    dots_->setCount(static_cast<int>(pin_.size()));
    const QString message = messageText();
    messageLabel_->setText(message);
    // The line itself stays visible and its children are hidden instead. Its minimum height is
    // thus kept, and the keypad does not jump when a short message comes or goes.
    messageLine_->setVisible(true);
    for (QWidget* child : messageLine_->findChildren<QWidget*>())
        child->setVisible(!message.isEmpty());
    keypad_->setBusy(busy_);
    manage_->setEnabled(!busy_);
    recoverLink_->setEnabled(!busy_);
    factoryBox_->setVisible(factoryNotice_);
    // Recovery is offered when a handler has been set and the factory notice, which already tells
    // the PIN, is not showing.
    recoverLink_->setVisible(!factoryNotice_ && recoverPin_);
    factoryText_->setText(
        QStringLiteral("<span style=\"color:%1\">Primera vez: el PIN es <b "
                       "style=\"letter-spacing:3px\">%2</b>. "
                       "Cambialo en Usuarios.</span>")
            .arg(AppTheme::css(AppTheme::color(AppColorRole::text)), FactoryPin::current()));
    // The wide card grows past its usual height when its notices need it;
    // the screen scrolls when the window is shorter still.
    if (card_ && wide_)
        card_->setMinimumHeight(factoryNotice_ ? kWideHeightWithNotice : kWideHeight);
    else if (card_)
        card_->setMinimumHeight(0);
}

void LoginScreen::setOpenError(const QString& error) {
    // Kept as well as shown, since arrange() and switchTo() rebuild the notices from it later.
    openError_ = error;
    refreshNotices();
}

void LoginScreen::setRecoverPin(std::function<bool(QWidget*)> recoverPin) {
    recoverPin_ = std::move(recoverPin);
    refreshPinBlock();
}

void LoginScreen::setBusy(bool busy) {
    busy_ = busy;
    refreshPinBlock();
}

// Keypad taps and typed keys both end here, so the length limit and the busy test hold for both. A
// new digit wipes the last error, but a countdown stays on view because it does not come from
// message_.
void LoginScreen::tapDigit(const QString& digit) {
    if (busy_ || pin_.size() >= kMaxDigits)
        return;
    pin_ += digit;
    message_.clear();
    refreshPinBlock();
}

void LoginScreen::backspace() {
    if (pin_.isEmpty())
        return;
    pin_.chop(1);
    refreshPinBlock();
}

// Returns at once when the settings are already loaded. Otherwise it loads them now, and a failure
// keeps submit() from going on to check the PIN.
bool LoginScreen::loadPendingSettings() {
    if (CompanySession::settingsLoaded())
        return true;
    return guarded(this, [] { CompanySession::loadCompanySettings(); });
}

// Does nothing on an empty PIN, during a wait or while another check runs. Once busy_ is set,
// every way out has to clear it again, or the keypad would stay blocked; the early returns do so
// here and concludeSubmit() does it for a failed attempt.
void LoginScreen::submit() {
    AuthService& auth = AuthService::instance();
    if (pin_.isEmpty() || busy_ || auth.espera())
        return;
    setBusy(true);
    if (!loadPendingSettings()) {
        setBusy(false);
        return;
    }
    // The digests are checked on worker threads; the keypad keeps drawing.
    QFuture<std::optional<AppUser>> attempt;
    // Starting the check can fail apart from the check itself, so it has its own guard. The future
    // is declared outside because the lambda fills it by reference.
    if (!guarded(this, [this, &auth, &attempt] { attempt = auth.loginConPinAsync(pin_, this); })) {
        setBusy(false);
        return;
    }
    // With this screen as context, the continuation runs on its thread and is dropped if the
    // screen is destroyed first. It takes the future instead of the user, so an exception stays
    // stored until result() rethrows it under the guard in concludeSubmit().
    attempt.then(this,
                 [this](QFuture<std::optional<AppUser>> finished) { concludeSubmit(finished); });
}

void LoginScreen::concludeSubmit(QFuture<std::optional<AppUser>> attempt) {
    std::optional<AppUser> user;
    if (!guarded(this, [&attempt, &user] { user = attempt.result(); })) {
        setBusy(false);
        return;
    }
    if (user) {
        // The callback may replace this screen, so nothing is touched after it. busy_ stays set,
        // which keeps further digits and submits out until the screen is gone.
        onLoggedIn_();
        return;
    }
    // The flag is cleared directly, without setBusy(), because the single redraw at the end covers
    // it together with the empty PIN, the message and the wait.
    busy_ = false;
    pin_.clear();
    message_ = QStringLiteral("PIN incorrecto");
    keypad_->setOrder(PinKeypad::digitOrder(shuffledKeypad()));
    startLockoutRefresh();
    refreshPinBlock();
}

// Called after a failed attempt; without a wait there is nothing to count down and the timer stays
// off. Once started, it is stopped by its own tick.
void LoginScreen::startLockoutRefresh() {
    if (!AuthService::instance().espera())
        return;
    refresh_->stop();
    refresh_->start();
}

void LoginScreen::checkFactoryNotice() {
    // The answer comes through a callback, and the block is redrawn when it differs from what is
    // shown.
    FactoryPinNotice::find(*factoryCheck_, [this](bool factory) {
        if (factory != factoryNotice_) {
            factoryNotice_ = factory;
            refreshPinBlock();
        }
    });
}

bool LoginScreen::checksFactoryNotice() const {
    return factoryCheck_->busy();
}

// Read anew at each call, so an order dealt after a failed attempt follows the setting as it
// stands then.
bool LoginScreen::shuffledKeypad() const {
    return PosSettings::shuffledPinPad;
}

// Drops the typed PIN, which was meant for the company being left. Whether or not the switch
// works, the rows, notices and factory check are run again, so the screen shows the company that
// is really open.
void LoginScreen::switchTo(const Company& company, bool withSample) {
    busy_ = true;
    pin_.clear();
    message_.clear();
    refreshPinBlock();
    const bool switched = guarded(
        this, [&company, withSample] { CompanySession::switchTo(company, withSample); },
        QStringLiteral("No se pudo abrir el negocio: "));
    // After a failed switch the earlier open error still stands and its notice stays.
    if (switched)
        openError_.clear();
    busy_ = false;
    refreshCompanies();
    refreshNotices();
    checkFactoryNotice();
    refreshPinBlock();
}

void LoginScreen::openCompanyManager() {
    if (busy_)
        return;
    const std::optional<Company> chosen = showCompanyManager(this);
    if (!chosen) {
        // Companies may have been changed in the manager without one being chosen, so the list is
        // read again.
        refreshCompanies();
        return;
    }
    switchTo(*chosen, CompanyManagerDialog::takeSampleFlag());
}

void LoginScreen::recover() {
    // The tests run from left to right: the handler is called last, when the screen is idle and a
    // handler exists. A false from it leaves the typed PIN and the message untouched.
    if (busy_ || !recoverPin_ || !recoverPin_(this))
        return;
    pin_.clear();
    message_.clear();
    AppToast::success(this, QStringLiteral("Listo, ya podés entrar con el PIN nuevo"));
    // A new PIN can make the factory notice out of date, so it is looked up again.
    checkFactoryNotice();
    refreshPinBlock();
}

void LoginScreen::keyPressEvent(QKeyEvent* event) {
    // Repeats of a held key are swallowed: holding 1 types one digit and holding Enter submits
    // once.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    const QString text = event->text();
    // isDigit() also accepts digits of other scripts, such as U+0663, whose code is 1635. The
    // bound of 128 leaves just 0 to 9, from the main row or the number pad.
    if (text.size() == 1 && text[0].isDigit() && text[0].unicode() < 128) {
        tapDigit(text);
        event->accept();
        return;
    }
    switch (event->key()) {
        case Qt::Key_Backspace:
            backspace();
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            submit();
            event->accept();
            return;
        default:
            // Keys with no meaning here go to the base class, which leaves them unaccepted so that
            // a parent widget can handle them.
            QWidget::keyPressEvent(event);
    }
}
