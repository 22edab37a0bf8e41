/*
 * Shows the dashboard as a stack of two views, a waiting view and a scrolled column of sections,
 * with state_ as the source of what is drawn. The first show, reload(), the retry button or a pull
 * from the top asks state_ to load; its changed signal leads to showState(), which picks the view,
 * while seriesChanged goes straight to showData(). showData() discards the sections and builds
 * them again from state_, so section widgets keep nothing between loads. Taps come back through
 * DashboardActions or goTo(), which hands a module name to the constructor's callback.
 */
#include "ui/dashboard/dashboard_page.h"

#include "core/money.h"
#include "core/theme_controller.h"
#include "data/catalogue/product_repository.h"
#include "data/demo/demo_data_service.h"
#include "data/reports/isv_rate_notice.h"
#include "data/settings/business_kind.h"
#include "printing/print_queue.h"
#include "printing/reprint.h"
#include "ui/dashboard/dashboard_cards.h"
#include "ui/dashboard/dashboard_colors.h"
#include "ui/dashboard/dashboard_columns.h"
#include "ui/dashboard/dashboard_kpi_card.h"
#include "ui/dashboard/dashboard_table.h"
#include "ui/dashboard/dashboard_texts.h"
#include "ui/dashboard/low_stock_dialog.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/feedback/app_progress_ring.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/isv_rate_notice_box.h"
#include "ui/shared/feedback/print_outcome.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/layout/demo_banner.h"
#include "ui/shared/layout/tinted_box.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStackedLayout>

#include <cmath>
#include <utility>

namespace {

constexpr int kSectionGap = 20;
constexpr int kWideMargin = 24;
constexpr int kNarrowMargin = 14;
constexpr int kWideFrom = 700;
constexpr int kSideBySide = 1100;
constexpr int kThreeAcross = 1400;

// The bounds are exclusive: 1161 px gives four cards across, 1160 and 721 give two, 720 gives one.
// Three is left out, as it would strand the fourth card on a row of its own. The second argument
// plays no part.
int kpiColumns(int width, int) {
    if (width > 1160)
        return 4;
    return width > 720 ? 2 : 1;
}

// The latest sales beside the chart only while their share of `columns`
// holds their columns side by side; else each takes the whole width.
QList<QList<ColumnPart>> chartRows(int width, int columns, int recentNeeds) {
    // `width` is the page's and `columns` the row's own. With 1180 for `columns` the smaller card
    // would get (1180 - 20) * 2 / 5 = 464 px, so a table needing 450 stays beside the chart and
    // one needing 500 drops below it. The 2 / 5 mirrors the 3 to 2 stretch and must change with
    // it.
    if (width > kSideBySide && (columns - DashboardColumns::kGap) * 2 / 5 >= recentNeeds)
        return {{{0, 3}, {1, 2}}};
    return {{{0, 1}}, {{1, 1}}};
}

// What the latest sales card needs to show its table's columns side by side.
int sideBySideWidthOf(const QWidget* recentCard) {
    const auto* table = recentCard->findChild<DashboardTable*>();
    // A card without a table asks for no room, so chartRows() then goes by the page's width.
    if (!table)
        return 0;
    const QMargins margins = recentCard->layout()->contentsMargins();
    return table->sideBySideWidth() + margins.left() + margins.right();
}

// The indices follow the order of the cards given in showData(): products, stock, activity. At
// 1401 px they share one row 4 to 3 to 3; at 1400 activity drops to a full row of its own; at 1100
// each card has its own row.
QList<QList<ColumnPart>> lowerRows(int width) {
    if (width > kThreeAcross)
        return {{{0, 4}, {1, 3}, {2, 3}}};
    if (width > kSideBySide)
        return {{{0, 3}, {1, 2}}, {{2, 1}}};
    return {{{0, 1}}, {{1, 1}}, {{2, 1}}};
}

// Navy would vanish on the dark surface: there the text colour stands in.
QColor catalogueColor() {
    return kDarkMode() ? AppTheme::color(AppColorRole::text) : DashboardColors::navy;
}

QList<double> totalsOf(const QList<DayTotal>& series) {
    QList<double> totals;
    for (const DayTotal& day : series)
        totals << day.total;
    return totals;
}

// A full-width banner tinted with its colour, bordered with it.
AppBox* tintedBanner(const QColor& color, double radius) {
    return new AppBox(nullptr, tintedFrame(color, 0.10, 0.40, radius));
}

}  // namespace

// Both views and the widgets in them must exist before the closing showState(), which sets the
// spinner, error and retry button and picks the view. No load is asked for here; that waits for
// the first show or a reload().
DashboardPage::DashboardPage(std::function<void(const QString&)> goTo, QWidget* parent)
    : QWidget(parent), goTo_(std::move(goTo)) {
    stack_ = new QStackedLayout(this);
    waiting_ = buildWaiting();
    stack_->addWidget(waiting_);
    QVBoxLayout* column = nullptr;
    scroller_ = AppScroller::verticalPage(kWideMargin, kSectionGap, column);
    column->setContentsMargins(kWideMargin, 20, kWideMargin, 28);
    // `this->goTo` is needed: a bare goTo would name the constructor's parameter, already moved
    // into goTo_ and not captured.
    demo_ = new DemoBanner([] { return DemoDataService::seededRubro(); },
                           [this] { this->goTo(QStringLiteral("Datos")); });
    column->addWidget(demo_);
    auto* holder = new QWidget;
    sections_ = columnLayout(holder, kSectionGap);
    column->addWidget(holder);
    column->addStretch();
    stack_->addWidget(scroller_);
    scroller_->widget()->installEventFilter(this);

    connect(&state_, &DashboardPageState::changed, this,
            [this] { guarded(this, [this] { showState(); }); });
    connect(&state_, &DashboardPageState::seriesChanged, this,
            [this] { guarded(this, [this] { showData(); }); });
    connect(&state_, &DashboardPageState::failed, this,
            [this](const QString& sentence, const QString& title) {
                AppToast::error(this, sentence, title);
            });
    showState();
}

QWidget* DashboardPage::buildWaiting() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addStretch();
    spinner_ = new AppProgressRing(36);
    column->addWidget(spinner_, 0, Qt::AlignHCenter);
    error_ = new AppLabel(QString(), {14, 600, AppColorRole::danger});
    error_->setObjectName(QStringLiteral("loadError"));
    error_->setAlignment(Qt::AlignCenter);
    error_->setWordWrap(true);
    column->addWidget(error_);
    retry_ = new AppPrimaryButton(QStringLiteral("refresh"), QStringLiteral("Reintentar"),
                                  [this] { guarded(this, [this] { state_.load(true); }); });
    column->addWidget(retry_, 0, Qt::AlignHCenter);
    column->addStretch();
    return page;
}

void DashboardPage::reload() {
    // Set before the load, so a reload() called ahead of the first show isn't followed by a second
    // load from showEvent().
    started_ = true;
    state_.load(true);
}

void DashboardPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!started_)
        guarded(this, [this] { reload(); });
}

bool DashboardPage::showsSpinner() const {
    // isVisibleTo() asks whether the spinner would show once its parent does, so the answer also
    // holds while the page itself is hidden.
    return stack_->currentWidget() == waiting_ && spinner_->isVisibleTo(waiting_);
}

QList<DashboardKpiCard*> DashboardPage::kpiCards() const {
    return kpis_ ? kpis_->findChildren<DashboardKpiCard*>() : QList<DashboardKpiCard*>{};
}

void DashboardPage::goTo(const QString& module) const {
    if (goTo_)
        goTo_(module);
}

void DashboardPage::showState() {
    // A failed first load is seen as a state still loading with an error text set. So loading
    // without an error shows the spinner, loading with one shows the error and the retry button,
    // and not loading shows the sections.
    const bool failedFirst = state_.loading() && !state_.firstError().isEmpty();
    spinner_->setVisible(state_.loading() && !failedFirst);
    error_->setVisible(failedFirst);
    error_->setText(QStringLiteral("No se pudo cargar el inicio: ") + state_.firstError());
    retry_->setVisible(failedFirst);
    if (state_.loading()) {
        stack_->setCurrentWidget(waiting_);
        return;
    }
    stack_->setCurrentWidget(scroller_);
    showData();
}

void DashboardPage::showData() {
    // seriesChanged calls here without passing through showState(), so the state may still be
    // loading with no figures to draw.
    if (state_.loading())
        return;
    const DashboardData& data = state_.data();
    // `sale` is caught by reference, which relies on guarded() running its body before it returns;
    // reprint() makes the copy that outlives the call.
    const DashboardActions actions{
        [this](const QString& module) { goTo(module); },
        [this](const Sale& sale) { guarded(this, [this, &sale] { reprint(sale); }); },
        [this](int period) { guarded(this, [this, period] { state_.changePeriod(period); }); }};
    // A page 700 px wide gets side margins of 24, one of 699 gets 14; they are set again at each
    // rebuild.
    const int margin = width() >= kWideFrom ? kWideMargin : kNarrowMargin;
    if (auto* column = qobject_cast<QVBoxLayout*>(scroller_->widget()->layout()))
        column->setContentsMargins(margin, 20, margin, 28);
    // The old sections go first, or the new ones would be added below them. The order of the calls
    // that follow is the order on the page.
    clearLayout(sections_);
    if (data.expiredBatches > 0 || data.soonBatches > 0)
        sections_->addWidget(expiryBanner());
    if (data.isvRateNotice)
        sections_->addWidget(
            new IsvRateNoticeBox([this] { goTo(IsvRateNotice::settingsModule()); }));
    if (!state_.alertas().isEmpty())
        sections_->addWidget(findingsStrip());
    sections_->addWidget(kpiRow());
    // Built ahead of its row because the rule needs the pointer, and the row's constructor already
    // runs the rule once. The row becomes the card's parent, so the pointer lasts as long as the
    // rule that uses it.
    QWidget* recent = DashboardCards::recentSales(data.recent, actions);
    // Measured when the row is laid out: by then the texts have their fonts.
    sections_->addWidget(new DashboardColumns(
        {DashboardCards::salesChart(data.series, state_.period(), actions), recent},
        [this, recent](int columns) {
            return chartRows(width(), columns, sideBySideWidthOf(recent));
        }));
    sections_->addWidget(new DashboardColumns(
        {DashboardCards::topProducts(data.topProducts, actions),
         DashboardCards::topStock(data.topStock, actions), DashboardCards::activity(data, actions)},
        [this](int) { return lowerRows(width()); }));
}

QWidget* DashboardPage::expiryBanner() const {
    const DashboardData& data = state_.data();
    // Expired outranks expiring: 2 expired and 5 soon give the rose banner, 0 and 5 the amber one.
    // The text gets both counts either way.
    const bool expired = data.expiredBatches > 0;
    const QColor color = expired ? DashboardColors::rose : DashboardColors::amber;
    AppBox* banner = tintedBanner(color, 14);
    auto* row = rowLayout(banner, 10, QMargins(16, 12, 16, 12));
    row->addWidget(new AppIconLabel(expired ? QStringLiteral("error") : QStringLiteral("schedule"),
                                    color, 20));
    auto* text = new AppLabel(DashboardTexts::expiryText(data.expiredBatches, data.soonBatches),
                              {13.5, 700, color});
    text->setObjectName(QStringLiteral("expiryText"));
    text->setWordWrap(true);
    row->addWidget(text, 1);
    QPushButton* see = appTextButton(QStringLiteral("Ver"), QStringLiteral("chevron_right"), color);
    // Reversed so that the chevron comes after the word.
    see->setLayoutDirection(Qt::RightToLeft);
    const auto open = [this] { goTo(QStringLiteral("Vencimientos")); };
    connect(see, &QPushButton::clicked, this, open);
    row->addWidget(see);
    auto* tappable = new AppTappable(open, banner);
    tappable->setObjectName(QStringLiteral("expiryBanner"));
    return tappable;
}

QWidget* DashboardPage::findingsStrip() const {
    AppBoxDecoration look = appCard();
    look.border = AppInk(DashboardColors::rose);
    look.borderOpacity = 0.35;
    look.radius = 14;
    auto* strip = new AppBox(nullptr, look);
    strip->setObjectName(QStringLiteral("findingsStrip"));
    auto* column = columnLayout(strip, 0, QMargins(0, 0, 0, 10));
    auto* bar = new QWidget;
    bar->setFixedHeight(4);
    bar->setAttribute(Qt::WA_StyledBackground);
    // The 14 px corners repeat look.radius and must change with it, or the bar's corners would no
    // longer follow the box.
    bar->setStyleSheet(QStringLiteral("background: %1; border-top-left-radius: 14px; "
                                      "border-top-right-radius: 14px;")
                           .arg(AppTheme::css(DashboardColors::rose)));
    column->addWidget(bar);
    const QList<Hallazgo>& alertas = state_.alertas();
    for (qsizetype i = 0; i < alertas.size(); ++i) {
        if (i > 0)
            column->addWidget(new AppDivider);
        auto* line = new QWidget;
        auto* row = rowLayout(line, 12, QMargins(18, 12, 18, 8));
        row->addWidget(new AppIconLabel(QStringLiteral("priority_high"), DashboardColors::rose, 20),
                       0, Qt::AlignTop);
        auto* words = new QVBoxLayout;
        words->setSpacing(2);
        auto* title = new AppLabel(alertas[i].titulo, {14.5, 800});
        title->setObjectName(QStringLiteral("findingTitle"));
        title->setWordWrap(true);
        words->addWidget(title);
        auto* advice = wrappedLabel(alertas[i].consejo, {12.5, 400, AppColorRole::muted});
        words->addWidget(advice);
        row->addLayout(words, 1);
        column->addWidget(line);
    }
    QPushButton* numbers =
        appTextButton(QStringLiteral("Qué dicen mis números"), QStringLiteral("auto_awesome"));
    connect(numbers, &QPushButton::clicked, this, [this] { goTo(QStringLiteral("Informes")); });
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(18, 0, 18, 0);
    footer->addStretch();
    footer->addWidget(numbers);
    column->addLayout(footer);
    return strip;
}

QWidget* DashboardPage::salesChange() const {
    const DashboardData& data = state_.data();
    const double change = DashboardTexts::changePercent(data.today.net(), data.yesterdayTotal);
    const QColor color = change >= 0 ? DashboardColors::green : DashboardColors::rose;
    auto* line = new QWidget;
    auto* row = rowLayout(line, 4);
    row->addWidget(new AppIconLabel(
        change >= 0 ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"), color,
        15));
    // The arrow carries the sign, so the number is printed without one and without decimals: -12.4
    // shows a downward arrow and 12%, -0.3 a downward arrow and 0%. No change at all counts as a
    // rise.
    auto* percent = new AppLabel(QString::number(std::abs(change), 'f', 0) + QLatin1Char('%'),
                                 {12.5, 800, color});
    percent->setObjectName(QStringLiteral("salesChange"));
    row->addWidget(percent);
    row->addWidget(new AppLabel(QStringLiteral("vs. ayer"), {12, 400, AppColorRole::muted}));
    row->addStretch();
    return line;
}

QWidget* DashboardPage::kpiRow() {
    const DashboardData& data = state_.data();
    const QList<double> trend = totalsOf(data.series);
    // Fewer than two totals make no line, so the cards that lead to a module get an empty list;
    // showsTrend() would refuse a single point anyway.
    const QList<double> navTrend = trend.size() < 2 ? QList<double>{} : trend;
    const ShopTerms& terms = BusinessKind::current().shop;
    // An expected cash of 0 can also mean that no register is open, so the card asks for the
    // register itself and shows "Cerrada" in place of an amount.
    const bool open = data.openRegister.has_value();
    // The third card shows the open orders while there are any and the catalogue's size otherwise.
    // The sales card has no callback, and the low stock card gets an empty one at a count of 0,
    // which isTappable() reads as inert.
    const QList<QWidget*> cards{
        new DashboardKpiCard({QStringLiteral("shopping_cart"),
                              DashboardColors::green,
                              QStringLiteral("Ventas de hoy"),
                              Money::format(data.today.net()),
                              DashboardTexts::todaysSales(data.today),
                              trend,
                              salesChange(),
                              {}}),
        new DashboardKpiCard(
            {QStringLiteral("account_balance_wallet"),
             open ? DashboardColors::teal : DashboardColors::amber, QStringLiteral("Caja"),
             open ? Money::format(data.expectedCash) : QStringLiteral("Cerrada"),
             open ? QStringLiteral("Efectivo esperado") : QStringLiteral("Abrir caja para vender"),
             navTrend, nullptr, [this] { goTo(QStringLiteral("Caja")); }}),
        data.heldCount > 0
            ? new DashboardKpiCard({QStringLiteral("pending_actions"), DashboardColors::amber,
                                    QStringLiteral("Pedidos abiertos"),
                                    Money::format(data.heldTotal),
                                    QString::number(data.heldCount) + QStringLiteral(" sin cobrar"),
                                    navTrend, nullptr, [this] { goTo(QStringLiteral("POS")); }})
            : new DashboardKpiCard({QStringLiteral("inventory_2"), catalogueColor(),
                                    terms.productsTitle, QString::number(data.productCount),
                                    QStringLiteral("En ") + (terms.item == QStringLiteral("plato")
                                                                 ? QStringLiteral("el menú")
                                                                 : QStringLiteral("el catálogo")),
                                    navTrend, nullptr,
                                    [this] { goTo(QStringLiteral("Productos")); }}),
        new DashboardKpiCard(
            {QStringLiteral("warning"),
             data.lowStockCount == 0 ? DashboardColors::teal : DashboardColors::rose,
             QStringLiteral("Stock bajo"), QString::number(data.lowStockCount),
             data.lowStockCount == 0 ? QStringLiteral("Todo en orden")
                                     : QStringLiteral("Ver y reponer"),
             navTrend, nullptr,
             data.lowStockCount == 0 ? std::function<void()>{}
                                     : [this] { guarded(this, [this] { showLowStock(); }); }}),
    };
    kpis_ = new AppCardGrid(kpiColumns);
    kpis_->setObjectName(QStringLiteral("kpiRow"));
    kpis_->setCards(cards);
    return kpis_;
}

void DashboardPage::showLowStock() {
    const ProductRepository products;
    const QList<Product> low = products.lowStock();
    const double threshold = products.globalThreshold();
    // The page can be deleted while the dialog waits for its answer, so the pointer is tested
    // after ask() returns and before goTo() touches the page.
    const QPointer<DashboardPage> self(this);
    if (LowStockDialog::ask(this, low, threshold) && self)
        goTo(QStringLiteral("Compras"));
}

void DashboardPage::reprint(const Sale& sale) {
    const Reprint job = reprintSale(sale);
    // The result comes later, so the sale is copied into the callback: the reference may belong to
    // a card that a reload deletes meanwhile. The function handed to showPrintOutcome() runs
    // reprint() again with that copy, and checks its QPointer because it may be called after the
    // page is gone.
    PrintQueue::whenDone(job.result, this,
                         [this, sale, number = job.number](const PrintResult& result) {
                             showPrintOutcome(this, result, PrintOutcomeTexts::reprintOf(number),
                                              [self = QPointer<DashboardPage>(this), sale] {
                                                  if (self)
                                                      guarded(self, [&] { self->reprint(sale); });
                                              });
                         });
}

bool DashboardPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != scroller_->widget())
        return QWidget::eventFilter(watched, event);
    // A drag down from the top of the page reads the figures again.
    if (event->type() == QEvent::MouseButtonPress && scroller_->verticalScrollBar()->value() == 0)
        pressY_ = static_cast<QMouseEvent*>(event)->position().toPoint().y();
    else if (event->type() == QEvent::MouseButtonRelease && pressY_ >= 0) {
        // Both positions are measured in the content widget: a press at 40 and a release at 190
        // give 150, which is compared with kPullDistance; an upward drag comes out negative.
        const int dragged = static_cast<QMouseEvent*>(event)->position().toPoint().y() - pressY_;
        // Back to -1, which stands for no press under way. A press made while scrolled down
        // records nothing, so its release isn't taken for a pull.
        pressY_ = -1;
        if (dragged >= kPullDistance)
            guarded(this, [this] { state_.load(false); });
    }
    // The event is passed on, not consumed, so watching for a pull takes no clicks from the
    // content.
    return QWidget::eventFilter(watched, event);
}
