#include "ui/pos/pos_screen.h"

#include "core/module_notifiers.h"
#include "data/business_kind.h"
#include "data/local_db.h"
#include "data/pos_settings.h"
#include "ui/pos/catalog_grid.h"
#include "ui/pos/catalog_model.h"
#include "ui/pos/category_chips.h"
#include "ui/pos/closed_register_gate.h"
#include "ui/pos/density_selector.h"
#include "ui/pos/pos_action_bar.h"
#include "ui/pos/pos_cart_panel.h"
#include "ui/pos/pos_screen_state.h"
#include "ui/pos/pos_widget_prompts.h"
#include "ui/pos/product_card.h"
#include "ui/shared/app_icon.h"
#include "ui/shared/app_label.h"
#include "ui/shared/app_search_field.h"
#include "ui/shared/app_theme.h"
#include "ui/shared/demo_banner.h"
#include "ui/shared/guarded.h"
#include "ui/shared/module_refresh.h"
#include "ui/shared/on_screen_keyboard.h"
#include "ui/shared/screen_size_context.h"

#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString itemWord() {
    return BusinessKind::current().shop.item;
}

std::optional<QString> storedSampleKind() {
    const QString kind = LocalDb::instance().getMeta(QStringLiteral("demo_seeded"));
    if (kind.isEmpty())
        return std::nullopt;
    return kind;
}

}  // namespace

PosScreen::PosScreen(std::function<void(const QString&)> goTo, QWidget* parent)
    : QWidget(parent),
      goTo_(std::move(goTo)),
      prompts_(std::make_unique<PosWidgetPrompts>(this)),
      state_(std::make_unique<PosScreenState>(*prompts_)) {
    stack_ = new QStackedLayout(this);
    progress_ = new QProgressBar;
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setMaximumWidth(220);
    auto* waiting = new QWidget;
    auto* centred = new QVBoxLayout(waiting);
    centred->addWidget(progress_, 0, Qt::AlignCenter);
    stack_->addWidget(waiting);
    sale_ = buildSale();
    stack_->addWidget(sale_);
    gate_ = new ClosedRegisterGate(
        [this] { guarded(this, [this] { state_->openRegisterPrompt(); }); },
        [this] { guarded(this, [this] { state_->recheckRegister(); }); });
    stack_->addWidget(gate_);

    connect(state_.get(), &PosScreenState::changed, this, &PosScreen::redraw);
    connect(state_.get(), &PosScreenState::searchCleared, search_, &QLineEdit::clear);
    new ModuleRefresh(this, kModuleLabel, [this] { state_->load(); }, {search_});
    connect(&kNewOrderName(), &NotifierBase::changed, this, &PosScreen::takeHandOver);
    connect(&kOpenHeldOrder(), &NotifierBase::changed, this, &PosScreen::takeHandOver);
    addShortcuts();
    // The first read runs once the page is on screen, behind the progress
    // indicator; a table handed over before the page existed comes in after it.
    QTimer::singleShot(0, this, [this] {
        guarded(this, [this] { state_->load(); });
        takeHandOver();
    });
    redraw();
}

PosScreen::~PosScreen() = default;

// ---- Building ----

QWidget* PosScreen::buildSale() {
    auto* sale = new QWidget;
    auto* column = new QVBoxLayout(sale);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    demoBanner_ = new DemoBanner(
        storedSampleKind,
        [this] {
            if (goTo_)
                goTo_(QStringLiteral("Datos"));
        },
        QMargins(16, 12, 16, 0), sale);
    column->addWidget(demoBanner_);
    column->addWidget(buildBody(), 1);
    actionBar_ = new PosActionBar(*state_, cartActions(), sale);
    column->addWidget(actionBar_);
    return sale;
}

QWidget* PosScreen::buildBody() {
    body_ = new QWidget;
    body_->installEventFilter(this);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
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

    switchBar_ = new QWidget;
    auto* bar = new QHBoxLayout(switchBar_);
    bar->setContentsMargins(12, 8, 12, 8);
    switchButton_ = new QPushButton;
    switchButton_->setProperty("variant", QStringLiteral("outlined"));
    switchButton_->setMinimumHeight(44);
    switchButton_->setCursor(Qt::PointingHandCursor);
    connect(switchButton_, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { state_->setShowOrder(!cartShown()); }); });
    bar->addWidget(switchButton_);
    column->addWidget(switchBar_);
    return body_;
}

QWidget* PosScreen::buildCatalogPane() {
    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(10);

    auto* topBar = new QHBoxLayout;
    topBar->setSpacing(10);
    search_ = new AppSearchField(
        QString(), [this](const QString& text) { searchChanged(text); }, true, pane);
    connect(search_, &QLineEdit::returnPressed, this, &PosScreen::submitScan);
    topBar->addWidget(search_, 1);
    densitySelector_ = new DensitySelector(
        [this](const PosDensity& density) {
            guarded(this, [this, &density] { state_->setDensity(density); });
        },
        pane);
    topBar->addWidget(densitySelector_);
    column->addLayout(topBar);

    chips_ = new CategoryChips(
        [this](const std::optional<QString>& category) {
            grid_->scrollToTop();
            guarded(this, [this, &category] { state_->setCategory(category); });
        },
        pane);
    column->addWidget(chips_);

    model_ = new CatalogModel(*state_, this);
    grid_ = new CatalogGrid(
        model_, CatalogModel::kProductRole,
        [this](int row, QWidget* parent) { return buildCard(row, parent); }, pane);
    emptyCatalog_ = new AppLabel(QString(), {15, 600, AppColorRole::muted}, pane);
    emptyCatalog_->setAlignment(Qt::AlignCenter);
    gridOrEmpty_ = new QStackedWidget(pane);
    gridOrEmpty_->addWidget(grid_);
    gridOrEmpty_->addWidget(emptyCatalog_);
    column->addWidget(gridOrEmpty_, 1);
    return pane;
}

QWidget* PosScreen::buildCard(int row, QWidget* parent) {
    const Product& product = state_->products().at(model_->productIndex(row));
    std::optional<qint64> servings;
    QList<ProductUnit> units;
    std::optional<qint64> chosen;
    if (product.id) {
        const auto found = state_->servings().constFind(*product.id);
        if (found != state_->servings().cend())
            servings = *found;
        units = state_->unitsByProduct().value(*product.id);
        chosen = state_->chosenUnit(*product.id);
    }
    ProductCard::Data data{.product = product,
                           .priceLevel = state_->level(),
                           .servings = servings,
                           .density = state_->density(),
                           .units = units,
                           .selectedUnitId = chosen};
    auto* card = new ProductCard(
        std::move(data),
        [this, product] { guarded(this, [this, &product] { state_->addToCart(product); }); },
        [this, id = product.id](std::optional<qint64> unitId) {
            if (id)
                guarded(this, [this, id, unitId] { state_->setChosenUnit(*id, unitId); });
        },
        parent);
    return card;
}

QWidget* PosScreen::buildCartPane() {
    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(2);
    date_ = new AppLabel(QString(), {14, 700}, pane);
    date_->setMaxLines(1);
    date_->setAlignment(Qt::AlignRight);
    time_ = new AppLabel(QString(), {13, 600, AppColorRole::muted}, pane);
    time_->setAlignment(Qt::AlignRight);
    for (AppLabel* label : {date_, time_}) {
        label->setContentsMargins(12, 0, 12, 0);
        column->addWidget(label);
    }
    cartPanel_ = new PosCartPanel(*state_, cartActions(), pane);
    column->addWidget(cartPanel_, 1);
    return pane;
}

PosCartActions PosScreen::cartActions() {
    PosCartActions actions;
    actions.whatsApp = run(&PosScreenState::pedidoWhatsApp);
    actions.clear = run(&PosScreenState::clearCart);
    actions.confirmClear = run(&PosScreenState::confirmClear);
    actions.hold = run(&PosScreenState::holdOrder);
    actions.openHeld = run(&PosScreenState::openHeldOrders);
    actions.pickCustomer = run(&PosScreenState::pickCustomer);
    actions.abrirFiscal = run(&PosScreenState::abrirFiscal);
    actions.checkout = [this](const QString& method) {
        guarded(this, [this, &method] { chargeWith(method); });
    };
    actions.toggleKeyboard = [this] {
        guarded(this, [this] { state_->setShowKeyboard(!state_->showKeyboard()); });
    };
    actions.lineActions = [this](int i) {
        return CartLineRow::Actions{
            [this, i](double step) {
                guarded(this, [this, i, step] { state_->changeQty(i, step); });
            },
            onLine(&PosScreenState::editQty, i), onLine(&PosScreenState::pickPrice, i),
            onLine(&PosScreenState::pickUnit, i), onLine(&PosScreenState::removeLine, i)};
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
    // Before the first read there is no catalogue to put a table's lines in.
    if (state_->loading())
        return;
    guarded(this, [this] {
        state_->nombreDesdeSalon();
        state_->abrirDesdeSalon();
    });
}

// ---- Keys ----

void PosScreen::addShortcut(int key, const std::function<void()>& action) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    shortcut->setAutoRepeat(true);
    connect(shortcut, &QShortcut::activated, this, [this, action] { guarded(this, action); });
}

void PosScreen::addShortcuts() {
    addShortcut(Qt::Key_F2, [this] {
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
    if (state_->canCharge())
        state_->checkout(method);
}

void PosScreen::escape() {
    if (!search_->text().isEmpty())
        search_->clear();
    if (search_->hasFocus())
        setFocus(Qt::ShortcutFocusReason);
}

// ---- Drawing ----

std::function<void()> PosScreen::run(void (PosScreenState::*action)()) {
    return [this, action] { guarded(this, [this, action] { (*state_.*action)(); }); };
}

std::function<void()> PosScreen::onLine(void (PosScreenState::*action)(int), int index) {
    return [this, action, index] {
        guarded(this, [this, action, index] { (*state_.*action)(index); });
    };
}

void PosScreen::submitScan() {
    const QPointer<PosScreen> alive(this);
    guarded(this, [this] { state_->onScan(search_->text()); });
    if (alive)
        search_->setFocus(Qt::OtherFocusReason);
}

void PosScreen::searchChanged(const QString& text) {
    state_->setSearch(text);
    grid_->scrollToTop();
    redrawCatalog();
}

bool PosScreen::isPhone() const {
    return ScreenSizeContext::isPhone(ScreenSizeContext::windowWidthOf(this));
}

bool PosScreen::cartShown() const {
    if (wide_)
        return true;
    if (state_->showOrder())
        return *state_->showOrder();
    return !isPhone() && PosSettings::compactOrder;
}

bool PosScreen::catalogShown() const {
    return wide_ || !cartShown();
}

void PosScreen::redraw() {
    stack_->setCurrentIndex(state_->loading() ? 0 : state_->registerOpen() ? 1 : 2);
    cartPanel_->refresh();
    actionBar_->refresh();
    redrawTopBars();
    chips_->setCategories(state_->visibleCategories(), state_->categoryIcons(),
                          state_->category());
    densitySelector_->setCurrent(state_->density());
    grid_->setDensity(state_->density());
    redrawCatalog();
    // Prices, stock, chosen presentations or the customer may have changed.
    grid_->invalidate();
    arrange();
    redrawKeyboard();
}

void PosScreen::redrawCatalog() {
    model_->refresh();
    const bool empty = model_->rowCount() == 0;
    if (empty)
        emptyCatalog_->setText(QStringLiteral("Sin ") + BusinessKind::current().shop.items());
    gridOrEmpty_->setCurrentWidget(empty ? static_cast<QWidget*>(emptyCatalog_) : grid_);
    redrawSwitch();
}

void PosScreen::redrawTopBars() {
    const bool phone = isPhone();
    search_->setPlaceholderText(
        phone ? QStringLiteral("Buscar ") + itemWord() + QStringLiteral(" o escanear")
              : QStringLiteral(
                    "Escanee el código o escriba para buscar · F2 buscar · F12 cobrar"));
    densitySelector_->setVisible(!phone);
    cartPanel_->setPhone(phone);
    actionBar_->setPhone(phone);
    QString date = QLocale(QLocale::Spanish).toString(QDate::currentDate(),
                                                      QStringLiteral("ddd d 'de' MMM, yyyy"));
    if (!date.isEmpty())
        date[0] = date.at(0).toUpper();
    date_->setText(date);
    time_->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
}

void PosScreen::redrawSwitch() {
    if (cartShown()) {
        switchButton_->setIcon(
            AppIcon::icon(QStringLiteral("grid_view"), AppTheme::color(AppColorRole::text), 20));
        switchButton_->setText(QStringLiteral("Ver ") +
                               (itemWord() == QLatin1String("plato") ? QStringLiteral("el menú")
                                                                      : QStringLiteral("el catálogo")));
        return;
    }
    switchButton_->setIcon(
        AppIcon::icon(QStringLiteral("shopping_cart"), AppTheme::color(AppColorRole::text), 20));
    const qsizetype lines = state_->cart().size();
    switchButton_->setText(lines == 0 ? QStringLiteral("Ver el pedido")
                                      : QStringLiteral("Ver el pedido (%1)").arg(lines));
}

void PosScreen::arrange() {
    wide_ = body_->width() >= kWideFrom;
    const bool cart = cartShown();
    catalogPane_->setVisible(wide_ || !cart);
    cartPane_->setVisible(wide_ || cart);
    divider_->setVisible(wide_);
    switchBar_->setVisible(!wide_);
    cartPane_->setMinimumWidth(wide_ ? kCartColumn : 0);
    cartPane_->setMaximumWidth(wide_ ? kCartColumn : QWIDGETSIZE_MAX);
    redrawSwitch();
}

void PosScreen::redrawKeyboard() {
    const bool wanted = state_->showKeyboard() && PosSettings::onScreenKeyboard() &&
                        stack_->currentIndex() == 1;
    if (!wanted) {
        delete keyboard_;
        keyboard_ = nullptr;
        return;
    }
    if (keyboard_)
        return;
    const auto hide = [this] {
        QTimer::singleShot(0, this, [this] { state_->setShowKeyboard(false); });
    };
    keyboard_ = new OnScreenKeyboard(search_, {{}, hide, hide}, this);
    keyboard_->show();
    keyboard_->raise();
}

bool PosScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_ && event->type() == QEvent::Resize) {
        arrange();
        redrawTopBars();
    }
    return QWidget::eventFilter(watched, event);
}

void PosScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    arrange();
}
