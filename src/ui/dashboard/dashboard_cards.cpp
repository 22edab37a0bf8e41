/*
 * Builds the dashboard's cards from data the caller has already read. card() makes the box and its
 * title and hands back the column to fill; linkedCard() adds the link to a module, and tableCard()
 * adds a table or a line for an empty list. The three lists go through tableCard(), the activity
 * through linkedCard() and the chart straight through card(). What the user presses leaves through
 * the callbacks in DashboardActions, which are copied into the widgets' lambdas because the
 * widgets outlive the call that builds them.
 */
#include "ui/dashboard/dashboard_cards.h"

#include "core/clock.h"
#include "core/money.h"
#include "core/text_format.h"
#include "data/settings/business_kind.h"
#include "ui/dashboard/dashboard_colors.h"
#include "ui/dashboard/dashboard_table.h"
#include "ui/dashboard/product_badge.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/charts/day_bar_chart.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/add_at_edge.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/text/day_text.h"
#include "ui/shared/text/sale_styles.h"
#include "ui/shared/theme/app_text_style.h"
#include "ui/shared/theme/app_theme.h"

#include <QBoxLayout>
#include <QPushButton>

#include <utility>

namespace {

constexpr int kPadding = 22;
constexpr int kRecentShown = 2;
const QString kNoSales = QStringLiteral("Aún no hay ventas.");

// Looks up the current kind of business on each call, so a card takes the words in force when it
// is built.
const ShopTerms& terms() {
    return BusinessKind::current().shop;
}

// For text that may be cut: it keeps to one line, and the small minimum width lets a layout
// squeeze it below its full length. Amounts and dates go through figure() instead, which sets
// neither limit.
AppLabel* cell(const QString& text, AppTextStyle style, Qt::Alignment align = Qt::AlignLeft) {
    auto* label = new AppLabel(text, style);
    label->setMaxLines(1);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setMinimumWidth(20);
    return label;
}

AppLabel* muted(const QString& text) {
    auto* label = new AppLabel(text, {13, 400, AppColorRole::muted});
    label->setObjectName(QStringLiteral("emptyLine"));
    return label;
}

// An amount, a date or a number: shown whole, its column as wide as it needs.
AppLabel* figure(const QString& text, AppTextStyle style, Qt::Alignment align = Qt::AlignLeft) {
    auto* label = new AppLabel(text, style);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

// A pill at the start or the end of its column, its own width whatever the column's.
QWidget* pillCell(AppPill* pill, Qt::Alignment align) {
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    addAtEdge(row, pill, align);
    return holder;
}

// The products' names: on a narrow card the position gives way before a name
// would shorten past reading.
DashboardTable::Column nameColumn() {
    constexpr int kNameRoom = 150;
    return {terms().itemCap(), 3, Qt::AlignLeft, 0, -1, true, kNameRoom};
}

// The name gets the stretch, so it takes the room the badge leaves and is the part that gives way
// in a narrow column.
QWidget* badgeAndName(const QString& name, const QString& image) {
    auto* holder = new QWidget;
    auto* row = rowLayout(holder, 10);
    row->addWidget(new ProductBadge(name, image));
    row->addWidget(cell(name, {13.5, 700}), 1);
    return holder;
}

// The sale's number whole, its buyer under it (shortened, whole in its tooltip).
QWidget* numberAndBuyer(const QString& number, const QString& buyer) {
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, 1);
    column->addWidget(figure(number, {13.5, 700}));
    auto* name = cell(buyer, {12, 400, AppColorRole::muted});
    name->setObjectName(QStringLiteral("recentBuyer"));
    column->addWidget(name);
    return holder;
}

// Prefers the CAI number and falls back to the reference when there is none. The sales table and
// the activity list both use it, so a sale carries the same number in both.
QString saleNumber(const Sale& sale) {
    return sale.caiNumber.isEmpty() ? sale.reference : sale.caiNumber;
}

// Lays out one item as an icon, two lines of words and, if there is one, a time. The words take
// the stretch, which pushes the time to the far edge.
QWidget* activityRow(const ActivityItem& item) {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("activityItem"));
    auto* row = rowLayout(line, 12, QMargins(0, 7, 0, 7));
    auto* circle = new AppIconTile(item.icon, item.color, AppIconTile::Look{38, 19, 19, 0.14});
    row->addWidget(circle);
    auto* words = new QVBoxLayout;
    words->setSpacing(1);
    words->addWidget(cell(item.title, {13, 700}));
    // Wrapped rather than shortened: the line ends in a figure.
    auto* text = everyLineLabel(item.text, {12.5, 400, AppColorRole::muted});
    words->addWidget(text);
    row->addLayout(words, 1);
    // Stock and expiry items come with an empty time; skipping the label leaves its room to the
    // words.
    if (!item.time.isEmpty())
        row->addWidget(new AppLabel(item.time, {12, 600, AppColorRole::muted}));
    return line;
}

// The rows of "Últimas ventas", each with the way to print its receipt again.
QWidget* salesTable(const QList<DetailedSale>& sales, const DashboardActions& actions) {
    // Declares six columns, and each addRow() below passes six cells in the same order. A column
    // added, dropped or moved here needs the same change in the row.
    auto* table = new DashboardTable({{QStringLiteral("#"), 0, Qt::AlignLeft, 34, -1, false},
                                      {QStringLiteral("Producto/Descripción"), 3},
                                      {QStringLiteral("Fecha y hora"), 2, Qt::AlignLeft, 0, 1},
                                      {QStringLiteral("Total"), 2, Qt::AlignRight},
                                      {QStringLiteral("Estado"), 0, Qt::AlignLeft, 0, 1},
                                      {QString(), 0, Qt::AlignLeft, 32, 3}});
    table->setObjectName(QStringLiteral("recentSalesTable"));
    for (const DetailedSale& row : sales) {
        const Sale& sale = row.sale;
        const SaleStyle status = SaleStyles::status(row);
        auto* pill = new AppPill(status.text, status.ink);
        pill->setObjectName(QStringLiteral("statusPill"));
        // Copies both the callback and the sale, because `actions` and `sales` are references that
        // may be gone by the time the button is pressed.
        auto* print = new AppRowAction(
            QStringLiteral("print"), QStringLiteral("Reimprimir el recibo"), DashboardColors::blue,
            [reprint = actions.reprint, sale] { reprint(sale); });
        // The number goes through figure() and stays whole, while the buyer under it can shorten.
        // The date shows day, month and time but no year.
        table->addRow({new AppIconLabel(QStringLiteral("receipt_long"), DashboardColors::blue, 18),
                       numberAndBuyer(saleNumber(sale), row.printedBuyer()),
                       figure(sale.date.toString(QStringLiteral("dd/MM HH:mm")), {13, 400}),
                       figure(Money::format(sale.total), {13.5, 800}, Qt::AlignRight),
                       pillCell(pill, Qt::AlignLeft), print});
    }
    return table;
}

// Numbers the products in the order they arrive and does no sorting, so the caller must pass them
// with the best seller first.
QWidget* bestSellersTable(const QList<TopProduct>& products) {
    auto* table = new DashboardTable({{QStringLiteral("#"), 0, Qt::AlignLeft, 30, -1, false},
                                      nameColumn(),
                                      {QStringLiteral("Cantidad"), 2, Qt::AlignRight},
                                      {QStringLiteral("Total"), 2, Qt::AlignRight}});
    int position = 0;
    for (const TopProduct& product : products)
        table->addRow({figure(QString::number(++position), {13, 800, AppColorRole::muted}),
                       badgeAndName(product.name, product.image),
                       figure(formatQuantity(product.qty), {13, 600}, Qt::AlignRight),
                       figure(Money::format(product.total), {13, 700}, Qt::AlignRight)});
    return table;
}

// Works like bestSellersTable(), with the order again left to the caller, but has no total and
// shows the quantity in a pill: a stock of 12 reads "12 en inventario".
QWidget* stockTable(const QList<Product>& products) {
    auto* table = new DashboardTable({{QStringLiteral("#"), 0, Qt::AlignLeft, 30, -1, false},
                                      nameColumn(),
                                      {QStringLiteral("Cantidad"), 2, Qt::AlignRight}});
    int position = 0;
    for (const Product& product : products)
        table->addRow(
            {figure(QString::number(++position), {13, 800, AppColorRole::muted}),
             badgeAndName(product.name, product.imagePath),
             pillCell(new AppPill(formatQuantity(product.stock) + QStringLiteral(" en inventario"),
                                  DashboardColors::blue),
                      Qt::AlignRight)});
    return table;
}

}  // namespace

// Returns the box and, through `body`, the column inside it that already holds the title; what the
// caller adds goes below that. The box has no parent yet, so whoever receives it must place it in
// a layout.
QWidget* DashboardCards::card(const QString& icon, const QString& title, const QColor& accent,
                              QList<QWidget*> trailing, QVBoxLayout*& body) {
    auto* box = new AppBox;
    body = columnLayout(box, 0, kPadding);
    body->addWidget(new AppCardTitle(icon, title, accent, std::move(trailing)));
    return box;
}

// `onTap` must hold a function, since calling an empty std::function throws. The lambda keeps its
// own copy, so the caller's may be a temporary.
QWidget* DashboardCards::seeAll(const std::function<void()>& onTap) {
    QPushButton* link = appTextButton(QStringLiteral("Ver todas"), QStringLiteral("arrow_forward"),
                                      DashboardColors::blue);
    // A button draws its icon on the leading side; reversing the direction puts the arrow after
    // the words.
    link->setLayoutDirection(Qt::RightToLeft);
    // With the button as context, the connection ends when the button is destroyed.
    QObject::connect(link, &QPushButton::clicked, link, [onTap] { onTap(); });
    return link;
}

// 7 and 30 have titles of their own; any other value, such as the 0 that the toggle uses, reads as
// this month.
QString DashboardCards::chartTitle(int period) {
    if (period == 7)
        return QStringLiteral("Ventas de los últimos 7 días");
    if (period == 30)
        return QStringLiteral("Ventas de los últimos 30 días");
    return QStringLiteral("Ventas de este mes");
}

// Draws the chart for one period under a toggle. Choosing another period only calls changePeriod;
// this card keeps its title and its series, so showing the new period takes a new card.
QWidget* DashboardCards::salesChart(const QList<DayTotal>& series, int period,
                                    const DashboardActions& actions) {
    // The values 7, 30 and 0 are the ones chartTitle() tells apart, so a new choice here needs a
    // title there too.
    auto* toggle = new AppSegmented(
        {{QStringLiteral("7 días"), 7},
         {QStringLiteral("30 días"), 30},
         {QStringLiteral("Este mes"), 0}},
        period, [change = actions.changePeriod](const QVariant& value) { change(value.toInt()); });
    toggle->setObjectName(QStringLiteral("periodToggle"));
    QVBoxLayout* body = nullptr;
    QWidget* box = card(QStringLiteral("bar_chart"), chartTitle(period), DashboardColors::blue,
                        {toggle}, body);
    // The selector beside the title fits a phone with a little less margin.
    body->setContentsMargins(kPadding - 4, kPadding, kPadding - 4, kPadding);
    auto* chart = new DayBarChart(DayBarOptions::dashboard());
    chart->setObjectName(QStringLiteral("salesChart"));
    QList<double> values;
    QStringList labels;
    // Decided once from the length of the whole series, so that all its labels are made in the
    // same form. A series of exactly kCompactAbove days is not packed yet.
    const bool packed = series.size() > DayBarGeometry::kCompactAbove;
    // Read once before the loop, so that labels made around midnight are still compared with one
    // and the same day.
    const QDate today = Clock::today();
    // Both lists grow by one entry per day, so the label at an index belongs to the bar at that
    // index.
    for (const DayTotal& day : series) {
        values << day.total;
        labels << DayText::barLabel(day.day.date(), today, packed);
    }
    chart->setDays(values, labels);
    body->addSpacing(12);
    body->addWidget(chart);
    // Beside a taller card the room left goes under the chart, not around the heading.
    body->addStretch();
    return box;
}

// Takes `look` by reference, and its callers pass a temporary. That is why the lambda copies the
// module name and the callback instead of holding on to `look` or `actions`.
QWidget* DashboardCards::linkedCard(const LinkedCard& look, const DashboardActions& actions,
                                    QVBoxLayout*& body) {
    QWidget* box = card(look.icon, look.title, look.accent,
                        {seeAll([go = actions.goTo, module = look.module] { go(module); })}, body);
    // The name goes on the outer box, so looking up "recentSales" or "activity" finds the whole
    // card with its title.
    box->setObjectName(look.name);
    return box;
}

// A null `table` means there is nothing to list, and the muted `empty` line takes its place. A
// table that is given becomes a child of the card once it is added to the layout.
QWidget* DashboardCards::tableCard(const LinkedCard& look, const DashboardActions& actions,
                                   QWidget* table, const QString& empty) {
    QVBoxLayout* body = nullptr;
    QWidget* box = linkedCard(look, actions, body);
    body->addSpacing(10);
    body->addWidget(table ? table : muted(empty));
    // Takes up the spare height when the card is stretched, so the rows stay together under the
    // title.
    body->addStretch();
    return box;
}

QWidget* DashboardCards::recentSales(const QList<DetailedSale>& sales,
                                     const DashboardActions& actions) {
    // The table is built only when there are sales; otherwise nullptr lets tableCard() show its
    // line, and no table with bare headers appears.
    return tableCard(
        {QStringLiteral("shopping_cart"), QStringLiteral("Últimas ventas"), DashboardColors::rose,
         QStringLiteral("Ventas"), QStringLiteral("recentSales")},
        actions, sales.isEmpty() ? nullptr : salesTable(sales, actions), kNoSales);
}

QWidget* DashboardCards::topProducts(const QList<TopProduct>& products,
                                     const DashboardActions& actions) {
    return tableCard(
        {QStringLiteral("local_fire_department"),
         terms().productsTitle + QStringLiteral(" más vendidos"), DashboardColors::amber,
         QStringLiteral("Informes"), QStringLiteral("topProducts")},
        actions, products.isEmpty() ? nullptr : bestSellersTable(products), kNoSales);
}

QWidget* DashboardCards::topStock(const QList<Product>& products, const DashboardActions& actions) {
    return tableCard(
        {QStringLiteral("inventory_2"), terms().productsTitle + QStringLiteral(" con más stock"),
         DashboardColors::violet, QStringLiteral("Productos"), QStringLiteral("topStock")},
        actions, products.isEmpty() ? nullptr : stockTable(products),
        QStringLiteral("Todavía no hay existencia cargada."));
}

// Lists sales first, then the open register, low stock and expiry dates. Each part adds items only
// when its data calls for it, and the closing check puts in a line of its own if none did, so the
// result is never empty.
QList<ActivityItem> DashboardCards::activityItems(const DashboardData& data) {
    QList<ActivityItem> items;
    // std::min keeps the index in range when fewer than kRecentShown sales exist: with one sale
    // the loop runs once. The first entries are taken as they come, so the newest must lead the
    // list.
    for (qsizetype i = 0; i < std::min<qsizetype>(kRecentShown, data.recent.size()); ++i) {
        const Sale& sale = data.recent[i].sale;
        items << ActivityItem{
            QStringLiteral("point_of_sale"), DashboardColors::blue,
            QStringLiteral("Venta realizada"),
            saleNumber(sale) + QStringLiteral("  ·  ") + Money::format(sale.total),
            sale.date.toString(QStringLiteral("HH:mm"))};
    }
    if (data.openRegister)
        items << ActivityItem{
            QStringLiteral("account_balance_wallet"), DashboardColors::teal,
            QStringLiteral("Apertura de caja"),
            QStringLiteral("Fondo inicial ") + Money::format(data.openRegister->openingCash),
            data.openRegister->openedAt.toString(QStringLiteral("HH:mm"))};
    if (data.lowStockCount > 0)
        items << ActivityItem{
            QStringLiteral("warning"),
            DashboardColors::rose,
            QStringLiteral("Stock bajo"),
            QString::number(data.lowStockCount) + QStringLiteral(" producto(s) por reponer"),
            {}};
    // Expired batches win over those about to expire: with 2 expired and 5 soon, the item is rose
    // and reads "2 lote(s) vencido(s)", and the 5 are not mentioned. They appear, in amber, only
    // when none has expired.
    if (data.expiredBatches > 0 || data.soonBatches > 0) {
        const bool expired = data.expiredBatches > 0;
        items << ActivityItem{
            QStringLiteral("event_busy"),
            expired ? DashboardColors::rose : DashboardColors::amber,
            QStringLiteral("Vencimientos"),
            expired ? QString::number(data.expiredBatches) + QStringLiteral(" lote(s) vencido(s)")
                    : QString::number(data.soonBatches) + QStringLiteral(" lote(s) por vencer"),
            {}};
    }
    // Tested after all the other parts, since any item added above makes this line wrong.
    if (items.isEmpty())
        items << ActivityItem{QStringLiteral("check_circle"),
                              DashboardColors::teal,
                              QStringLiteral("Todo al día"),
                              QStringLiteral("No hay actividad reciente"),
                              {}};
    return items;
}

// Needs no line for an empty list, unlike the table cards, because activityItems() returns at
// least one item.
QWidget* DashboardCards::activity(const DashboardData& data, const DashboardActions& actions) {
    QVBoxLayout* body = nullptr;
    QWidget* box =
        linkedCard({QStringLiteral("history"), QStringLiteral("Actividad reciente"),
                    DashboardColors::green, QStringLiteral("Ventas"), QStringLiteral("activity")},
                   actions, body);
    body->addSpacing(8);
    for (const ActivityItem& item : activityItems(data))
        body->addWidget(activityRow(item));
    body->addStretch();
    return box;
}
