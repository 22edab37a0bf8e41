/*
 * Runs the selling page: it stacks a waiting page, the sale and the closed-register gate, and
 * shows the one that fits the session's state. User actions are wrapped in `guarded` and passed to
 * the selling session; its signals come back to the redraw functions, which bring the widgets up
 * to date. The widgets are built before the signals are connected and before the first read
 * starts, because the redraws use them unchecked. `arrange` decides from the width whether
 * catalogue and order stand side by side or take turns, and `focusCounter` brings the keyboard
 * back to the code box.
 */
#include "ui/pos/pos_screen.h"

#include "core/clock.h"
#include "core/module_notifiers.h"
#include "core/money.h"
#include "data/company/local_db.h"
#include "data/demo/demo_data_service.h"
#include "data/settings/business_kind.h"
#include "data/settings/pos_settings.h"
#include "selling/selling_session.h"
#include "ui/pos/catalog_grid.h"
#include "ui/pos/catalog_model.h"
#include "ui/pos/closed_register_gate.h"
#include "ui/pos/density_selector.h"
#include "ui/pos/pos_action_bar.h"
#include "ui/pos/pos_cart_panel.h"
#include "ui/pos/pos_widget_prompts.h"
#include "ui/pos/product_card.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/category_chips.h"
#include "ui/shared/inputs/on_screen_keyboard.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/demo_banner.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString itemWord() {
    return BusinessKind::current().shop.item;
}

}  // namespace

// The session is constructed with a reference to the prompts, so these have to be made first.
PosScreen::PosScreen(std::function<void(const QString&)> goTo, QWidget* parent)
    : QWidget(parent),
      goTo_(std::move(goTo)),
      prompts_(std::make_unique<PosWidgetPrompts>(this, [this] { focusCounter(); })),
      session_(std::make_unique<SellingSession>(*prompts_)) {
    // The order of adding matters: 0 is the waiting page, 1 the sale and 2 the gate.
    // `redrawCheckout` and `redrawKeyboard` use these numbers.
    stack_ = new QStackedLayout(this);
    auto* waiting = new QWidget;
    auto* centred = new QVBoxLayout(waiting);
    centred->addWidget(appBusyBar(session_->loads()), 0, Qt::AlignCenter);
    stack_->addWidget(waiting);
    sale_ = buildSale();
    stack_->addWidget(sale_);
    gate_ = new ClosedRegisterGate(
        [this] { guarded(this, [this] { session_->checkout().openRegister(); }); },
        [this] { guarded(this, [this] { session_->checkout().recheckRegister(); }); });
    stack_->addWidget(gate_);

    // After the building, since it connects straight to `search_` and to redraws that touch each
    // part of the page.
    connectSession();
    new ModuleRefresh(this, kModuleLabel,
                      [this] { session_->refresh(LocalDb::instance().database()); }, {search_});
    connect(&kNewOrderName(), &NotifierBase::changed, this, &PosScreen::takeHandOver);
    connect(&kOpenHeldOrder(), &NotifierBase::changed, this, &PosScreen::takeHandOver);
    addShortcuts();
    // The first read runs off the UI thread behind the progress indicator; a
    // table handed over before the page existed comes in once it is done.
    connect(session_.get(), &SellingSession::loaded, this, &PosScreen::takeHandOver,
            Qt::SingleShotConnection);
    // Started after the connections, so that `loaded` cannot be missed. Slots run in the order
    // they were connected: the page is redrawn first, and then takes what was handed over.
    session_->loadInBackground();
    // Draws the state of this moment as well, so the page is consistent before `loaded` arrives.
    redraw();
    // Looked at once a second, redrawn when the minute turns.
    auto* clockTick = new QTimer(this);
    connect(clockTick, &QTimer::timeout, this, &PosScreen::redrawClock);
    clockTick->start(kClockTickMs);
}

// Defined here because deleting through the unique pointers needs the complete types.
PosScreen::~PosScreen() = default;

void PosScreen::connectSession() {
    SellingSession& session = *session_;
    connect(&session, &SellingSession::loaded, this, &PosScreen::redraw);
    connect(&session, &SellingSession::setupChanged, this, &PosScreen::redraw);
    connect(&session.catalogue(), &CounterCatalogue::changed, this, &PosScreen::redrawCatalogue);
    connect(&session.cart(), &Cart::changed, this, &PosScreen::redrawCart);
    connect(&session.held(), &HeldOrders::changed, this, [this] {
        cartPanel_->refreshHeld();
        actionBar_->refresh();
    });
    // On a narrow page the catalogue may be covering the order, so a resumed one is brought to the
    // front.
    connect(&session.held(), &HeldOrders::resumed, this, [this] { setShowOrder(true); });
    connect(&session.checkout(), &Checkout::changed, this, &PosScreen::redrawCheckout);
    connect(&session.entry(), &CartEntry::searchCleared, search_, &QLineEdit::clear);
}

// From here on the choice overrides the default in `cartShown`. It is kept while the page is wide,
// where it has no effect, and counts again when the page gets narrow.
void PosScreen::setShowOrder(bool showOrder) {
    showOrder_ = showOrder;
    arrange();
}

// The wish is stored even when the keyboard cannot show yet. If the gate covers the sale, the
// keyboard appears once `redrawCheckout` brings the sale back.
void PosScreen::setShowKeyboard(bool show) {
    showKeyboard_ = show;
    actionBar_->setKeyboardShown(show);
    redrawKeyboard();
}

void PosScreen::setDensity(const PosDensity& density) {
    density_ = density;
    PosDensity::save(density);
    densitySelector_->setCurrent(density_);
    grid_->setDensity(density_);
    // Cards receive the density when they are built, so those already there have to be made again.
    grid_->invalidate();
}

// ---- Building ----

QWidget* PosScreen::buildSale() {
    auto* sale = new QWidget;
    auto* column = columnLayout(sale, 0);
    column->addWidget(buildBody(), 1);
    actionBar_ = new PosActionBar(*session_, cartActions(), sale);
    column->addWidget(actionBar_);
    return sale;
}

QWidget* PosScreen::buildBody() {
    body_ = new QWidget;
    // The body is watched rather than the page, because `arrange` measures the body's width.
    body_->installEventFilter(this);
    auto* column = columnLayout(body_, 0);
    auto* panes = new QHBoxLayout;
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);
    catalogPane_ = buildCatalogPane();
    panes->addWidget(catalogPane_, 1);
    divider_ = new QWidget;
    divider_->setFixedWidth(1);
    divider_->setAttribute(Qt::WA_StyledBackground);
    AppTheme::follow(divider_, [this] {
        divider_->setStyleSheet(QStringLiteral("background: %1;")
                                    .arg(AppTheme::css(AppTheme::color(AppColorRole::line))));
    });
    panes->addWidget(divider_);
    cartPane_ = buildCartPane();
    panes->addWidget(cartPane_);
    column->addLayout(panes, 1);

    // Shown on narrow pages only: the button that swaps the panes, with a short charge bar above
    // it while the order is out of sight.
    switchBar_ = new QWidget;
    auto* bar = columnLayout(switchBar_, 8, {12, 8, 12, 8});
    bar->addWidget(buildChargeBar());
    switchButton_ = new QPushButton;
    switchButton_->setProperty("variant", QStringLiteral("outlined"));
    switchButton_->setMinimumHeight(44);
    switchButton_->setCursor(Qt::PointingHandCursor);
    // Reverses what is on screen now, not the stored choice, which is still unset before the first
    // click.
    connect(switchButton_, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { setShowOrder(!cartShown()); }); });
    bar->addWidget(switchButton_);
    column->addWidget(switchBar_);
    return body_;
}

QWidget* PosScreen::buildChargeBar() {
    chargeBar_ = new QWidget;
    auto* row = rowLayout(chargeBar_, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(new AppLabel(QStringLiteral("TOTAL"), {12, 800, AppColorRole::muted}));
    barTotal_ = new AppLabel(QString(), {20, 800});
    texts->addWidget(barTotal_);
    row->addLayout(texts);
    row->addStretch(1);
    // Copies the one function out of the temporary set of actions. It already runs through
    // `guarded` and `chargeWith`, so this button follows the same path as the cart's.
    barCharge_ = new AppPrimaryButton(
        QStringLiteral("point_of_sale"), QStringLiteral("Cobrar"),
        [charge = cartActions().checkout] { charge(CheckoutDialogState::kCash); },
        AppColorRole::accent, chargeBar_);
    barCharge_->setMinimumHeight(44);
    row->addWidget(barCharge_);
    return chargeBar_;
}

QWidget* PosScreen::buildCatalogPane() {
    auto* pane = new QWidget;
    auto* column = columnLayout(pane, 10, {16, 12, 16, 0});

    // Over the catalogue only: the cart keeps the whole height for its lines.
    auto* top = new QVBoxLayout;
    top->setSpacing(0);
    demoBanner_ = new DemoBanner([] { return DemoDataService::seededRubro(); },
                                 [this] {
                                     if (goTo_)
                                         goTo_(QStringLiteral("Datos"));
                                 },
                                 QMargins(0, 0, 0, 10), pane);
    top->addWidget(demoBanner_);
    auto* topBar = new QHBoxLayout;
    topBar->setSpacing(10);
    top->addLayout(topBar);
    search_ = new AppSearchField(
        QString(), [this](const QString& text) { searchChanged(text); }, true, pane);
    connect(search_, &QLineEdit::returnPressed, this, &PosScreen::submitScan);
    topBar->addWidget(search_, 1);
    densitySelector_ = new DensitySelector(
        [this](const PosDensity& density) {
            guarded(this, [this, &density] { setDensity(density); });
        },
        pane);
    topBar->addWidget(densitySelector_);
    column->addLayout(top);

    // `grid_` is created further down, so this callback must not run before the pane is finished.
    chips_ = new CategoryChips(
        [this](const std::optional<QString>& category) {
            grid_->scrollToTop();
            guarded(this, [this, &category] { session_->catalogue().setCategory(category); });
            focusCounter();
        },
        pane);
    column->addWidget(chips_);

    model_ = new CatalogModel(session_->catalogue(), this);
    grid_ = new CatalogGrid(
        model_, CatalogModel::kProductRole,
        [this](int row, QWidget* parent) { return buildCard(row, parent); }, pane);
    emptyCatalog_ = new AppLabel(QString(), {15, 600, AppColorRole::muted}, pane);
    emptyCatalog_->setAlignment(Qt::AlignCenter);
    // Holds the grid and the "Sin …" text in the same place; `redrawCatalog` picks one by the
    // number of rows.
    gridOrEmpty_ = new QStackedWidget(pane);
    gridOrEmpty_->addWidget(grid_);
    gridOrEmpty_->addWidget(emptyCatalog_);
    column->addWidget(gridOrEmpty_, 1);
    return pane;
}

QList<ProductUnit> PosScreen::unitsOnCard(qint64 productId) {
    try {
        return session_->catalogue().unitsOf(productId, LocalDb::instance().database());
    } catch (...) {
        // A card is drawn while the grid scrolls: without its presentations
        // when they cannot be read, it still sells the base unit.
        return {};
    }
}

QWidget* PosScreen::buildCard(int row, QWidget* parent) {
    const CounterCatalogue& catalogue = session_->catalogue();
    // A grid row is not a position in the product list; the model translates it.
    const Product& product = catalogue.products().at(model_->productIndex(row));
    std::optional<qint64> servings;
    QList<ProductUnit> units;
    std::optional<qint64> chosen;
    // A product without an id can have no servings, presentations or chosen unit looked up, so the
    // card gets empty values for them.
    if (product.id) {
        const auto found = catalogue.servings().constFind(*product.id);
        // A product missing from the table keeps `servings` unset, which is different from zero
        // servings.
        if (found != catalogue.servings().cend())
            servings = *found;
        units = unitsOnCard(*product.id);
        chosen = catalogue.chosenUnit(*product.id);
    }
    ProductCard::Data data{.product = product,
                           .priceLevel = session_->cart().level(),
                           .servings = servings,
                           .density = density_,
                           .units = units,
                           .selectedUnitId = chosen};
    // The click handlers keep copies of the product and its id, because the reference into the
    // catalogue may not last as long as the card.
    auto* card = new ProductCard(
        std::move(data),
        [this, product] {
            // The page may be gone when the action returns. The pointer turns null in that case
            // and the focus is left alone.
            const QPointer<PosScreen> alive(this);
            guarded(this, [this, &product] { session_->entry().addProduct(product); });
            if (alive)
                focusCounter();
        },
        [this, id = product.id](std::optional<qint64> unitId) {
            if (id)
                guarded(this,
                        [this, id, unitId] { session_->catalogue().setChosenUnit(*id, unitId); });
            focusCounter();
        },
        parent);
    return card;
}

QWidget* PosScreen::buildCartPane() {
    auto* pane = new QWidget;
    auto* column = columnLayout(pane, 2, {0, 12, 0, 0});
    date_ = new AppLabel(QString(), {14, 700}, pane);
    date_->setMaxLines(1);
    date_->setAlignment(Qt::AlignRight);
    time_ = new AppLabel(QString(), {13, 600, AppColorRole::muted}, pane);
    time_->setAlignment(Qt::AlignRight);
    for (AppLabel* label : {date_, time_}) {
        label->setContentsMargins(12, 0, 12, 0);
        column->addWidget(label);
    }
    cartPanel_ = new PosCartPanel(*session_, cartActions(), pane);
    column->addWidget(cartPanel_, 1);
    return pane;
}

// Each call makes a new set, so the cart panel, the action bar and the narrow charge bar all work
// on the same session without sharing the functions themselves.
PosCartActions PosScreen::cartActions() {
    PosCartActions actions;
    // Captured by reference below: that refers to the session object, which the page owns, and not
    // to this local name, so it stays valid after the return.
    SellingSession& session = *session_;
    actions.whatsApp = run([&session] { session.entry().addChatOrder(); });
    actions.clear = run([&session] { session.held().clearOrder(); });
    actions.confirmClear = run([&session] { session.held().confirmClear(); });
    actions.hold = run([&session] { session.held().hold(); });
    actions.openHeld = run([&session] { session.held().openList(); });
    actions.pickCustomer = run([&session] { session.cart().pickCustomer(); });
    actions.chooseFiscal = run([&session] { session.checkout().chooseFiscal(); });
    // Goes through `chargeWith`, so whether charging is allowed is asked again at the click and
    // not just when the button was drawn.
    actions.checkout = [this](const QString& method) {
        guarded(this, [this, &method] { chargeWith(method); });
    };
    actions.toggleKeyboard = [this] { guarded(this, [this] { setShowKeyboard(!showKeyboard_); }); };
    // Called once for each row while the panel draws. The index is fixed in the functions, so they
    // are good for that drawing of the cart only.
    actions.lineActions = [this](int i) {
        return CartLineRow::Actions{
            [this, i](double step) {
                guarded(this, [this, i, step] { session_->cart().changeQty(i, step); });
            },
            onLine(&Cart::editQty, i), onLine(&Cart::pickPrice, i), onLine(&Cart::pickUnit, i),
            onLine(&Cart::removeLine, i)};
    };
    return actions;
}

AppTappable* PosScreen::customerBox() const {
    return cartPanel_->customerBox();
}

AppLabel* PosScreen::customerName() const {
    return cartPanel_->customerName();
}

const QList<CartLineRow*>& PosScreen::lines() const {
    return cartPanel_->lines();
}

AppLabel* PosScreen::totalLabel() const {
    return cartPanel_->totalLabel();
}

WhatsAppOrderButton* PosScreen::whatsAppButton() const {
    return cartPanel_->whatsAppButton();
}

QPushButton* PosScreen::fiscalButton() const {
    return actionBar_->fiscalButton();
}

void PosScreen::takeHandOver() {
    guarded(this, [this] { session_->takeHandOver(); });
}

// ---- Keys ----

void PosScreen::addShortcut(int key, const std::function<void()>& action) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    // The keys work only while the focus is on the page or inside it, so the same keys stay free
    // for other pages.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    shortcut->setAutoRepeat(true);
    connect(shortcut, &QShortcut::activated, this, [this, action] { guarded(this, action); });
}

void PosScreen::addShortcuts() {
    addShortcut(Qt::Key_F2, [this] {
        // With the old text selected, the next scan or letter replaces it.
        search_->selectAll();
        search_->setFocus(Qt::ShortcutFocusReason);
    });
    addShortcut(Qt::Key_F5, [this] { chargeWith(CheckoutDialogState::kCash); });
    addShortcut(Qt::Key_F6, [this] { chargeWith(QStringLiteral("Tarjeta")); });
    addShortcut(Qt::Key_F7, [this] { chargeWith(QStringLiteral("Transferencia")); });
    addShortcut(Qt::Key_F8, [this] { chargeWith(QStringLiteral("Otro")); });
    addShortcut(Qt::Key_F12, [this] { chargeWith(CheckoutDialogState::kCash); });
    addShortcut(Qt::Key_Escape, [this] { escape(); });
}

void PosScreen::chargeWith(const QString& method) {
    // A shortcut does not pass through a button and so is not stopped by a disabled one. This
    // check makes F5 to F8 and F12 do nothing while charging is not allowed.
    if (session_->checkout().canCharge())
        session_->checkout().charge(method);
}

void PosScreen::escape() {
    if (!search_->text().isEmpty())
        search_->clear();
    // The focus goes to the page rather than nowhere, which keeps the shortcuts alive. The next
    // letter typed comes back to the code box through `keyPressEvent`.
    if (search_->hasFocus())
        setFocus(Qt::ShortcutFocusReason);
}

// ---- Drawing ----

std::function<void()> PosScreen::run(const std::function<void()>& action) {
    // The action is copied, so the returned function can be kept and called many times.
    return [this, action] { guarded(this, action); };
}

// Ties one of the cart's line methods to an index: `onLine(&Cart::editQty, 2)` gives a function
// that calls `editQty(2)` on the session's cart.
std::function<void()> PosScreen::onLine(void (Cart::*action)(int), int index) {
    return [this, action, index] {
        guarded(this, [this, action, index] { (session_->cart().*action)(index); });
    };
}

void PosScreen::submitScan() {
    // The same precaution as on the cards: scanning may outlive the page. The code box is not
    // emptied here; that happens when the entry emits `searchCleared`.
    const QPointer<PosScreen> alive(this);
    guarded(this, [this] { session_->entry().scan(search_->text()); });
    if (alive)
        focusCounter();
}

void PosScreen::focusCounter() {
    // The later cases win over the earlier: the code box, then the gate's button while the gate is
    // up, then the page itself during the first read.
    QWidget* target = search_;
    if (stack_->currentWidget() == gate_)
        target = gate_->openButton();
    // While the first read runs the page itself holds the keyboard and keeps
    // what is typed for the code box.
    if (session_->loading() && isVisible())
        target = this;
    // A hidden or disabled target is left alone. On a narrow page showing the order, the code box
    // is out of sight and the focus stays where it is.
    if (target->isVisible() && target->isEnabled() && !target->hasFocus())
        target->setFocus(Qt::OtherFocusReason);
}

void PosScreen::searchChanged(const QString& text) {
    session_->catalogue().setSearch(text);
    grid_->scrollToTop();
    redrawCatalog();
}

bool PosScreen::isPhone() const {
    return ScreenSizeContext::isPhone(ScreenSizeContext::windowWidthOf(this));
}

bool PosScreen::cartShown() const {
    // Side by side there is nothing to choose, so the stored choice counts only on a narrow page.
    if (wide_)
        return true;
    if (showOrder_)
        return *showOrder_;
    return !isPhone() && PosSettings::compactOrder;
}

bool PosScreen::catalogShown() const {
    return wide_ || !cartShown();
}

void PosScreen::redraw() {
    redrawTopBars();
    // The selector and the grid get the density before the catalogue is redrawn, so its new cards
    // are made for the right size.
    densitySelector_->setCurrent(density_);
    grid_->setDensity(density_);
    redrawCatalogue();
    redrawCart();
    redrawCheckout();
    arrange();
}

void PosScreen::redrawCatalogue() {
    const CounterCatalogue& catalogue = session_->catalogue();
    chips_->setCategories(catalogue.visibleCategories(), catalogue.categoryIcons(),
                          catalogue.category());
    redrawCatalog();
    // Prices, stock or chosen presentations may have changed.
    grid_->invalidate();
}

void PosScreen::redrawCart() {
    cartPanel_->refresh();
    actionBar_->refresh();
    redrawSwitch();
    // The cards show the prices of the customer's level.
    const int level = session_->cart().level();
    // A change that keeps the level, such as a quantity, leaves the cards as they are; they are
    // made again only when their prices would differ.
    if (level != gridLevel_) {
        gridLevel_ = level;
        grid_->invalidate();
    }
}

void PosScreen::redrawCheckout() {
    // Positions in the stack. Loading is asked first, so the gate does not flash up before the
    // register's state has been read.
    const int shown = session_->loading() ? 0 : session_->checkout().registerOpen() ? 1 : 2;
    // Compared before the next line moves the stack, or it would always be false.
    const bool switched = shown != stack_->currentIndex();
    stack_->setCurrentIndex(shown);
    // Nothing reaches the cart while its sale is on its way or unconfirmed.
    const bool locked = session_->checkout().cartLocked();
    // Locking took the focus from the code box: unlocked, the scanner gets it back.
    const bool unlocked = !locked && !catalogPane_->isEnabledTo(this);
    // Has to follow the check above, which reads the old state. `isEnabledTo` looks no further
    // than the page, so disabling the whole page from outside does not count as a lock.
    catalogPane_->setEnabled(!locked);
    actionBar_->setEnabled(!locked);
    cartPanel_->refreshButtons();
    actionBar_->refresh();
    redrawSwitch();
    // The keyboard belongs to the sale alone, so a change of stacked page may remove it or bring
    // it back.
    redrawKeyboard();
    // Other changes of the checkout leave the focus where the user put it.
    if (switched || unlocked)
        focusCounter();
}

void PosScreen::redrawCatalog() {
    // First, because the row count below has to be that of the new search or category.
    model_->refresh();
    const bool empty = model_->rowCount() == 0;
    if (empty)
        emptyCatalog_->setText(QStringLiteral("Sin ") + BusinessKind::current().shop.items());
    gridOrEmpty_->setCurrentWidget(empty ? static_cast<QWidget*>(emptyCatalog_) : grid_);
    redrawSwitch();
}

void PosScreen::redrawTopBars() {
    // Runs again at each resize, since a window can cross the phone width while it is open.
    const bool phone = isPhone();
    search_->setPlaceholderText(
        phone ? QStringLiteral("Buscar ") + itemWord() + QStringLiteral(" o escanear")
              : QStringLiteral("Escanee el código o escriba para buscar · F2 buscar · F12 cobrar"));
    densitySelector_->setVisible(!phone);
    cartPanel_->setPhone(phone);
    actionBar_->setPhone(phone);
    redrawClock();
}

void PosScreen::redrawClock() {
    const QDateTime now = Clock::now();
    const QString time = now.time().toString(QStringLiteral("HH:mm"));
    // Called each second, it sets the labels only when "HH:mm" differs. The date needs no check of
    // its own, as midnight changes the time too; the empty date lets the first call through.
    if (time == time_->fullText() && !date_->fullText().isEmpty())
        return;
    QString date =
        QLocale(QLocale::Spanish).toString(now.date(), QStringLiteral("ddd d 'de' MMM, yyyy"));
    // Spanish writes the names of days in lower case, but here one opens the line.
    if (!date.isEmpty())
        date[0] = date.at(0).toUpper();
    date_->setText(date);
    time_->setText(time);
}

void PosScreen::redrawSwitch() {
    // The catalogue on its own still shows what the order comes to and charges it.
    chargeBar_->setVisible(!cartShown());
    barTotal_->setText(Money::format(session_->cart().totals().total));
    barCharge_->setEnabled(session_->checkout().canCharge());
    if (cartShown()) {
        switchButton_->setIcon(
            AppIcon::icon(QStringLiteral("grid_view"), AppTheme::color(AppColorRole::text), 20));
        // The button names the pane it leads to. A business whose item is a "plato" has a menu,
        // the others a catalogue.
        switchButton_->setText(QStringLiteral("Ver ") + (itemWord() == QLatin1String("plato")
                                                             ? QStringLiteral("el menú")
                                                             : QStringLiteral("el catálogo")));
        return;
    }
    switchButton_->setIcon(
        AppIcon::icon(QStringLiteral("shopping_cart"), AppTheme::color(AppColorRole::text), 20));
    const qsizetype lines = session_->cart().lines().size();
    switchButton_->setText(lines == 0 ? QStringLiteral("Ver el pedido")
                                      : QStringLiteral("Ver el pedido (%1)").arg(lines));
}

int PosScreen::cartColumnFor(int pageWidth) {
    // Forty percent of the page, held between the two limits: 1000 pixels give 400 before the
    // limits apply. Multiplying first matters, as 40 / 100 in whole numbers is 0.
    return std::clamp(pageWidth * 40 / 100, kCartColumn, kWidestCartColumn);
}

void PosScreen::arrange() {
    // Set before anything else, because `cartShown` and `redrawSwitch` read it.
    wide_ = body_->width() >= kWideFrom;
    const bool cart = cartShown();
    catalogPane_->setVisible(wide_ || !cart);
    cartPane_->setVisible(wide_ || cart);
    divider_->setVisible(wide_);
    switchBar_->setVisible(!wide_);
    const int column = cartColumnFor(body_->width());
    // Equal minimum and maximum fix the column on a wide page. On a narrow one both limits are
    // lifted, so that the order can fill the whole width.
    cartPane_->setMinimumWidth(wide_ ? column : 0);
    cartPane_->setMaximumWidth(wide_ ? column : QWIDGETSIZE_MAX);
    redrawSwitch();
}

void PosScreen::redrawKeyboard() {
    // Three conditions: the user asked for it, the setting allows it, and the sale is the page on
    // top.
    const bool wanted =
        showKeyboard_ && PosSettings::onScreenKeyboard() && stack_->currentIndex() == 1;
    if (!wanted) {
        // Deleting null does nothing, so this also serves when no keyboard was up. The pointer is
        // cleared because the test below takes it as "already shown".
        delete keyboard_;
        keyboard_ = nullptr;
        return;
    }
    if (keyboard_)
        return;
    // `setShowKeyboard(false)` deletes the keyboard, which is the very object calling this. The
    // zero timer waits until that call has returned, and is dropped if the page goes first.
    const auto hide = [this] { QTimer::singleShot(0, this, [this] { setShowKeyboard(false); }); };
    keyboard_ = new OnScreenKeyboard(search_, {{}, hide, hide}, this);
    keyboard_->show();
    keyboard_->raise();
}

bool PosScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_ && event->type() == QEvent::Resize) {
        // The layout comes before the texts; the event is still passed on below, so the body
        // handles its resize as usual.
        arrange();
        redrawTopBars();
    }
    return QWidget::eventFilter(watched, event);
}

void PosScreen::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // A printable character without Ctrl, Alt or Meta. Shift is allowed: a capital A counts, while
    // Ctrl+A and Enter do not.
    const bool typed =
        !text.isEmpty() && text.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed && session_->loading()) {
        // The code box is on a page not shown yet and cannot take the focus, so the text is put in
        // directly and is waiting there when the sale appears.
        search_->insert(text);
        return;
    }
    // The last condition prevents a loop: a key that the focused code box passed up to the page
    // must not be sent back to it.
    if (!typed || !search_->isVisible() || !search_->isEnabled() || search_->hasFocus()) {
        QWidget::keyPressEvent(event);
        return;
    }
    search_->setFocus(Qt::OtherFocusReason);
    // The same event is sent on after the focus moves, so the first character of a scanned code is
    // not lost.
    QCoreApplication::sendEvent(search_, event);
}

void PosScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Repeated on showing, since the width may have changed meanwhile and `focusCounter` skips
    // targets that are not visible.
    arrange();
    focusCounter();
}
