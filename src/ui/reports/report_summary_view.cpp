/*
 * Builds the summary tab from the shared page state: stat cards, the sales by day chart, payments
 * by method and the latest sales. Everything is created once in the constructor; afterwards
 * showChart() refreshes only the chart and its period switch from the state, and resizeEvent()
 * rearranges what exists without rebuilding it. A click on the switch goes to the state and
 * doesn't touch the chart directly, so the bars change only when showChart() runs again.
 */
#include "ui/reports/report_summary_view.h"

#include "core/clock.h"
#include "core/money.h"
#include "ui/reports/report_card.h"
#include "ui/reports/report_columns.h"
#include "ui/reports/report_figures.h"
#include "ui/reports/report_share_bar.h"
#include "ui/reports/reports_page_state.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/charts/day_bar_chart.h"
#include "ui/shared/charts/day_bar_geometry.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/lists/app_wide_table.h"
#include "ui/shared/text/app_delta.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/text/day_text.h"
#include "ui/shared/text/sale_styles.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace {

constexpr int kGap = 20;
// Exclusive: at exactly 980 px the chart and the payments are still stacked.
constexpr int kSideBySide = 980;
constexpr int kSwitchBesideAbove = 480;
constexpr int kRecentTableWidth = 640;
const QString kVsBefore = QStringLiteral("vs. período anterior");

const AppIconTile::Look kMethodTile{34, 18, 9, 0.13};
const AppIconTile::Look kSmallMethodTile{24, 14, 6, 0.13};

// The limits are exclusive: 1100 px still gives two columns and 620 px gives one. The second
// argument is part of the signature the grid calls and has no effect here.
int summaryColumns(int width, int) {
    if (width > 1100)
        return 4;
    return width > 620 ? 2 : 1;
}

AppDelta* deltaOf(double current, double previous, const QString& caption) {
    return new AppDelta(ReportFigures::delta(current, previous), caption);
}

// The latest sales' columns; the empty one keeps the total off the method.
const ReportColumns& recentColumns() {
    // Built on the first call and shared from then on, so the heading and every row use the very
    // same widths and line up.
    static const ReportColumns columns({{QStringLiteral("Nº de venta"), 3},
                                        {QStringLiteral("Fecha / Hora"), 3},
                                        {QStringLiteral("Total"), 2, 0, true},
                                        {QString(), 0, 8},
                                        {QStringLiteral("Método de pago"), 3},
                                        {QStringLiteral("Estado"), 0, 136}});
    return columns;
}

// Expects a value already in percent, such as 37.5, not a fraction such as 0.375. How many
// decimals appear is decided by percentText().
QString oneDecimal(double value) {
    return ReportFigures::percentText(value);
}

}  // namespace

ReportSummaryView::ReportSummaryView(ReportsPageState& state, QWidget* parent)
    : QWidget(parent), state_(state), cards_(new AppCardGrid(&summaryColumns)) {
    auto* column = columnLayout(this, kGap);
    // The cards are handed over once; nothing else in this class calls statCards() again, so later
    // changes in the state don't reach them.
    cards_->setCards(statCards());
    column->addWidget(cards_);
    // Starts stacked because the width isn't known yet; resizeEvent() sets the direction that
    // fits.
    middle_ = new QBoxLayout(QBoxLayout::TopToBottom);
    middle_->setSpacing(kGap);
    // Side by side, the stretch factors give the chart three parts of the width and the payments
    // two. The top alignment keeps the shorter card at its own height instead of stretching it to
    // match the other.
    middle_->addWidget(chartCard(), 3, Qt::AlignTop);
    middle_->addWidget(paymentsCard(), 2, Qt::AlignTop);
    column->addLayout(middle_);
    recent_ = recentSalesCard();
    column->addWidget(recent_);
    // Has to come after chartCard(), which creates the switch and the chart that this call fills.
    showChart();
}

QString ReportSummaryView::dayLabel(const QDate& day, const QDate& today, bool compact) {
    return DayText::barLabel(day, today, compact);
}

// Creates new widgets on every call and leaves them to the caller. The result has eight cards, or
// nine when there were tips.
QList<QWidget*> ReportSummaryView::statCards() const {
    const ReportData& data = state_.data();
    const SalesSummary& s = data.summary;
    // The figures that need arithmetic or a previous period come from here, while plain totals are
    // read straight from the summary.
    const SummaryFigures f = ReportFigures::summary(s, data.previous);
    QList<QWidget*> cards = {
        new AppStatCard(QStringLiteral("trending_up"), QStringLiteral("Ventas netas"),
                        Money::format(f.netSales), {}, AppColorRole::accent,
                        deltaOf(f.netSales, f.previousNetSales, kVsBefore)),
        new AppStatCard(QStringLiteral("point_of_sale"), QStringLiteral("Ventas brutas"),
                        Money::format(s.gross), {}, AppColorRole::text,
                        deltaOf(s.gross, f.previousGross,
                                QString::number(s.count) + QStringLiteral(" venta(s)"))),
        new AppStatCard(QStringLiteral("savings"), QStringLiteral("Utilidad bruta"),
                        Money::format(f.grossProfit),
                        QStringLiteral("Margen: ") + oneDecimal(f.margin),
                        f.grossProfit >= 0 ? AppColorRole::teal : AppColorRole::danger),
        new AppStatCard(QStringLiteral("inventory"), QStringLiteral("Costo de venta"),
                        Money::format(s.cost), {}, AppColorRole::warning,
                        deltaOf(s.cost, f.previousCost, kVsBefore)),
        new AppStatCard(QStringLiteral("receipt_long"), QStringLiteral("ISV cobrado"),
                        Money::format(s.tax), QStringLiteral("A declarar"), AppColorRole::text),
        new AppStatCard(QStringLiteral("assignment_return"), QStringLiteral("Devoluciones"),
                        Money::format(s.returns), QStringLiteral("Restadas del neto"),
                        s.returns > 0 ? AppColorRole::danger : AppColorRole::muted),
        new AppStatCard(QStringLiteral("percent"), QStringLiteral("Descuentos"),
                        Money::format(s.discount), QStringLiteral("Otorgados"),
                        AppColorRole::muted),
    };
    // Left out altogether when there were no tips, and added before the average ticket so that
    // card stays last.
    if (s.tips > 0)
        cards << new AppStatCard(QStringLiteral("volunteer_activism"),
                                 QStringLiteral("Propinas cobradas"), Money::format(s.tips),
                                 QStringLiteral("No es venta: se entrega al personal"),
                                 AppColorRole::teal);
    // Added after the list above rather than in it, so the optional tips card can go between them.
    cards << new AppStatCard(QStringLiteral("receipt"), QStringLiteral("Ticket promedio"),
                             Money::format(f.averageTicket), {}, AppColorRole::accent,
                             deltaOf(f.averageTicket, f.previousAverageTicket, kVsBefore));
    return cards;
}

QWidget* ReportSummaryView::chartCard() {
    // The value 0 stands for the current month, the other two are numbers of days; changeChart()
    // receives them as they are.
    switch_ =
        new AppSegmented({{QStringLiteral("7 días"), 7},
                          {QStringLiteral("30 días"), 30},
                          {QStringLiteral("Este mes"), 0}},
                         state_.chartPeriod(), [this](const QVariant& value) {
                             // The inner callback copies the value, because the reference passed
                             // to the outer one may be gone by the time the guarded action runs.
                             guarded(this, [this, value] { state_.changeChart(value.toInt()); });
                         });
    // Two holders exist for the single switch, one in the card's header and one under it. It
    // starts in the header, and resizeEvent() moves it between them.
    switchBeside_ = new QWidget;
    (new QHBoxLayout(switchBeside_))->setContentsMargins(0, 0, 0, 0);
    switchBeside_->layout()->addWidget(switch_);
    auto* card = new ReportCard(QStringLiteral("show_chart"), QStringLiteral("Ventas por día"),
                                AppColorRole::accent, {switchBeside_});
    switchBelow_ = new QWidget;
    auto* below = new QHBoxLayout(switchBelow_);
    below->setContentsMargins(0, 12, 0, 0);
    // The stretch is added first, so the switch lands after it, on the right, when it is moved
    // here.
    below->addStretch();
    card->body()->addWidget(switchBelow_);
    // Hidden at the start to agree with the switch being in the header: resizeEvent() reads this
    // visibility to know where the switch is.
    switchBelow_->hide();
    card->body()->addSpacing(14);
    chart_ = new DayBarChart;
    card->body()->addWidget(chart_);
    return card;
}

void ReportSummaryView::showChart() {
    // Taken from the state and not from the last click, so the switch matches the period the bars
    // belong to.
    switch_->setCurrent(state_.chartPeriod());
    const QList<DayTotal>& days = state_.data().byDay;
    const bool compact = days.size() > DayBarGeometry::kCompactAbove;
    // Read once before the loop, so all labels are compared with the same date even if midnight
    // passes meanwhile.
    const QDate today = Clock::today();
    QList<double> values;
    QStringList labels;
    // Values and labels are filled together, one of each per day, so both lists have the same
    // length and bar i goes with label i.
    for (const DayTotal& day : days) {
        values << day.total;
        labels << dayLabel(day.day.date(), today, compact);
    }
    chart_->setDays(std::move(values), std::move(labels));
}

QWidget* ReportSummaryView::paymentsCard() const {
    auto* card = new ReportCard(QStringLiteral("account_balance_wallet"),
                                QStringLiteral("Cobros por forma de pago"));
    QVBoxLayout* body = card->body();
    const QList<PaymentMethodRow>& rows = state_.data().byPayment;
    // Without this return the empty state would be followed by the loop's setup for no rows; the
    // card comes back with just the message.
    if (rows.isEmpty()) {
        body->addWidget(new AppEmptyState(QStringLiteral("payments"), QStringLiteral("Sin cobros"),
                                          QStringLiteral("No hubo cobros en este período.")));
        return card;
    }
    QList<double> amounts;
    for (const PaymentMethodRow& row : rows)
        amounts << row.amount;
    // The shares keep the order of the rows and are fractions. A method with 0.75 is written as
    // 0.75 × 100 = 75 percent, while its bar below takes 0.75 directly.
    const QList<double> shares = ReportFigures::sharesOfSum(amounts);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const SaleStyle style = SaleStyles::method(rows[i].method);
        body->addSpacing(16);
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        line->addWidget(new AppIconTile(style.icon, style.ink, kMethodTile));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto* method = new AppLabel(rows[i].method, {12, 500, AppColorRole::muted});
        method->setMaxLines(1);
        texts->addWidget(method);
        texts->addWidget(new AppLabel(Money::format(rows[i].amount), {16, 800}));
        line->addLayout(texts, 1);
        line->addWidget(new AppLabel(oneDecimal(shares[i] * 100), {13, 700}));
        body->addLayout(line);
        body->addSpacing(8);
        // Drawn without its own percentage, since the line above already shows it; the bar can
        // then use the full width.
        body->addWidget(new ReportShareBar(style.ink, shares[i], false));
    }
    return card;
}

QWidget* ReportSummaryView::recentSalesCard() const {
    auto* card = new ReportCard(QStringLiteral("receipt_long"), QStringLiteral("Últimas ventas"));
    QVBoxLayout* body = card->body();
    const QList<DetailedSale>& sales = state_.data().recent;
    // The message speaks of no sales at all, not of the period, unlike the one in the payments
    // card.
    if (sales.isEmpty()) {
        body->addWidget(new AppEmptyState(QStringLiteral("receipt_long"),
                                          QStringLiteral("Sin ventas"),
                                          QStringLiteral("Todavía no hay ventas registradas.")));
        return card;
    }
    auto* table = new QWidget;
    auto* rows = columnLayout(table, 0);
    rows->addWidget(recentColumns().heading());
    rows->addWidget(new AppDivider);
    for (const DetailedSale& row : sales)
        rows->addWidget(recentRow(row));
    body->addSpacing(16);
    // The table is given a width of its own, so on a narrow page its columns aren't tied to the
    // width of the card.
    body->addWidget(new AppWideTable(table, kRecentTableWidth));
    return card;
}

// Returns one line of the table. The six cells must follow the order of recentColumns(), including
// the blank widget that fills the empty fourth column.
QWidget* ReportSummaryView::recentRow(const DetailedSale& row) const {
    const Sale& sale = row.sale;
    auto* number = new AppLabel(sale.printedNumber(), {13, 700});
    number->setMaxLines(1);
    auto* total = new AppLabel(Money::format(sale.total), {13, 700});
    const SaleStyle method = SaleStyles::method(sale.paymentMethod);
    auto* methodCell = new QWidget;
    auto* methodRow = rowLayout(methodCell, 8);
    methodRow->addWidget(new AppIconTile(method.icon, method.ink, kSmallMethodTile));
    auto* methodText = new AppLabel(method.text, {12.5, 500});
    methodText->setMaxLines(1);
    methodRow->addWidget(methodText, 1);
    // The status is worked out from the whole detailed row, while the payment method needs only
    // the name stored in the sale.
    const SaleStyle status = SaleStyles::status(row);
    auto* statusCell = new QWidget;
    auto* statusRow = new QHBoxLayout(statusCell);
    statusRow->setContentsMargins(0, 0, 0, 0);
    auto* pill = new AppPill(status.text, status.ink, status.icon);
    // Every row's pill gets this same name, so a lookup by name has to ask for all of them and
    // take them in row order.
    pill->setObjectName(QStringLiteral("saleStatus"));
    statusRow->addWidget(pill);
    // Takes up the rest of the column, so the pill keeps its natural width at the left instead of
    // filling the cell.
    statusRow->addStretch();
    return recentColumns().row({number,
                                new AppLabel(sale.date.toString(QStringLiteral("dd/MM HH:mm")),
                                             {12.5, 400, AppColorRole::muted}),
                                total, new QWidget, methodCell, statusCell});
}

bool ReportSummaryView::chartBesidePayments() const {
    // Read back from the layout itself, so there is no separate flag that could disagree with what
    // is on screen.
    return middle_->direction() == QBoxLayout::LeftToRight;
}

void ReportSummaryView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    middle_->setDirection(width() > kSideBySide ? QBoxLayout::LeftToRight
                                                : QBoxLayout::TopToBottom);
    // On a phone the switch goes under the title, which it would squeeze out.
    const bool below = width() < kSwitchBesideAbove;
    // isVisibleTo() answers as if this view were shown, so the test also works for resizes before
    // the first show, when isVisible() would be false. At 400 px the switch moves below; a further
    // resize to 450 px finds it there already and stops here.
    if (below == switchBelow_->isVisibleTo(this))
        return;
    QWidget* holder = below ? switchBelow_ : switchBeside_;
    // Adding the switch to another holder's layout takes it out of the old one and gives it a new
    // parent. It stays the same widget, so its selection and its connection to the state survive
    // the move.
    holder->layout()->addWidget(switch_);
    // Must change together with the holder: this visibility is what the next resize checks, and
    // the holder left empty is hidden so it takes no room.
    switchBelow_->setVisible(below);
    switchBeside_->setVisible(!below);
}
