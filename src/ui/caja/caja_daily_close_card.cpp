/*
 * Shows one day's totals as a card: a heading with two buttons, four tiles, and a breakdown of
 * cash in, cash out and the result. The content is built once in the constructor; afterwards only
 * its arrangement changes. place() runs at the end of construction and on every resize, choosing
 * directions and tiles per row from the width. A day without movement gets an empty state instead,
 * which leaves grid_ and detailLayout_ null. The buttons only emit signals, so picking a day and
 * printing are left to whoever is connected.
 */
#include "ui/caja/caja_daily_close_card.h"

#include "core/money.h"
#include "ui/caja/caja_daily_close_text.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/dialogs/app_pickers.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/grid_rows.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/net_sales_text.h"
#include "ui/shared/theme/app_text_style.h"
#include "ui/shared/theme/app_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kTileGap = 14;

// Adds a bare "s", so it suits only words that form their plural that way: 1 gives "1 caja", while
// 0 and 2 give "0 cajas" and "2 cajas".
QString plural(int count, const QString& word) {
    return QString::number(count) + u' ' + word + (count == 1 ? QString() : QStringLiteral("s"));
}

AppLabel* columnHeading(const QString& text) {
    return new AppLabel(text, appTh());
}

// Children appear in list order. The closing stretch takes the spare height, so the shorter of two
// columns standing side by side keeps its lines together at the top.
QWidget* stacked(const QList<QWidget*>& children) {
    auto* holder = new QWidget;
    auto* layout = columnLayout(holder, 8);
    for (QWidget* child : children)
        layout->addWidget(child);
    layout->addStretch();
    return holder;
}

QWidget* notClosedLine() {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("notAllClosed"));
    auto* layout = rowLayout(row, 8);
    // Aligned to the top so the icon stays beside the first line when the text wraps.
    layout->addWidget(
        new AppIconTile(QStringLiteral("info"), AppColorRole::warning, {20, 18, 6, 0}), 0,
        Qt::AlignTop);
    auto* text = everyLineLabel(QStringLiteral("Todavía hay una caja abierta: el cierre general no "
                                               "es definitivo hasta que todos cierren su turno."),
                                {13, 500, AppColorRole::warning});
    layout->addWidget(text, 1);
    return row;
}

}  // namespace

CajaDailyCloseCard::CajaDailyCloseCard(const DailyClose& day, const QDate& date, const QDate& today,
                                       QWidget* parent)
    : AppBox(parent) {
    setObjectName(QStringLiteral("dailyCloseCard"));
    // A vertical policy of Maximum makes the size hint the upper limit, so the card does not
    // stretch to fill a taller page.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = columnLayout(this, kTileGap, {kPadding, 18, kPadding, 18});
    // Has to come before either call to place() below: it creates headingLayout_, which place()
    // uses without a null check.
    layout->addWidget(heading(day, date, today));
    // All three must be absent. A day with returns but no sales or registers still has figures to
    // show, so it gets the full card.
    if (day.registers.isEmpty() && day.sales.count == 0 && !(day.sales.returned > 0)) {
        layout->addWidget(new AppEmptyState(QStringLiteral("event_busy"),
                                            QStringLiteral("Ese día no hubo movimiento"),
                                            QStringLiteral("Ni ventas ni cajas abiertas.")));
        // Even the empty card has a heading with buttons to arrange, so place() is needed on this
        // path too.
        place();
        return;
    }
    auto* tileArea = new QWidget;
    grid_ = new QGridLayout(tileArea);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(kTileGap);
    addTiles(day);
    layout->addWidget(tileArea);
    layout->addWidget(new AppDivider);
    layout->addWidget(detail(day));
    // Comes last because it arranges the grid, the tiles and the detail, which must all exist by
    // now.
    place();
}

QWidget* CajaDailyCloseCard::heading(const DailyClose& day, const QDate& date, const QDate& today) {
    QString caption = date == today ? QStringLiteral("Hoy, ") : QString();
    // The quotes keep "de" as plain text; without them its d would be read as the day number.
    caption += appSpanishLocale().toString(date, QStringLiteral("dddd d 'de' MMMM")) +
               QStringLiteral("  ·  ") + plural(static_cast<int>(day.registers.size()), "caja");

    auto* titleRow = new QWidget;
    auto* titles = rowLayout(titleRow, 12);
    titles->addWidget(new AppIconTile(QStringLiteral("summarize"), AppColorRole::accent, {}), 0,
                      Qt::AlignTop);
    auto* title = wrappedLabel(QStringLiteral("Cierre general del día"), {17, 800});
    auto* subtitle = new AppLabel(caption, {13, 400, AppColorRole::muted});
    subtitle->setObjectName(QStringLiteral("dailyCloseCaption"));
    subtitle->setWordWrap(true);
    subtitle->setKeepsEveryLine(true);
    titles->addWidget(stacked({title, subtitle}), 1);

    auto* buttons = new QWidget;
    auto* buttonRow = rowLayout(buttons, 8);
    buttonRow->addWidget(appOutlinedButton(
        QStringLiteral("Elegir día"), [this] { Q_EMIT pickDayRequested(); },
        QStringLiteral("calendar_today")));
    buttonRow->addWidget(appOutlinedButton(
        QStringLiteral("Imprimir"), [this] { Q_EMIT printRequested(); }, QStringLiteral("print")));

    auto* row = new QWidget;
    // Kept in a member so place() can turn the row into a column. The direction given here lasts
    // only until the first place().
    headingLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, row);
    headingLayout_->setContentsMargins(0, 0, 0, 0);
    headingLayout_->setSpacing(12);
    headingLayout_->addWidget(titleRow, 1);
    headingLayout_->addWidget(buttons, 0, Qt::AlignTop | Qt::AlignRight);
    return row;
}

// Only creates the tiles and stores them in tiles_. They enter the grid when place() calls
// placeInRows(), so this has to run before it.
void CajaDailyCloseCard::addTiles(const DailyClose& day) {
    const QString sold =
        plural(day.sales.count, QStringLiteral("venta")) + NetSalesText::returnedSuffix(day.sales);
    const bool credit = day.creditPending > 0;
    // The card and transfer tile also takes in cheques, though its title names just the first two:
    // 100, 50 and 25 show as 175. The credit tile changes both its subtitle and its colour once
    // anything is pending.
    tiles_ = {
        new AppStatCard(QStringLiteral("sell"), QStringLiteral("Vendido"),
                        Money::format(day.sales.net()), sold, AppColorRole::accent),
        new AppStatCard(QStringLiteral("savings"), QStringLiteral("Efectivo esperado"),
                        Money::format(dailyCloseExpectedCash(day)),
                        QStringLiteral("Fondo ") + Money::format(day.openingTotal),
                        AppColorRole::teal),
        new AppStatCard(QStringLiteral("credit_card"), QStringLiteral("Tarjeta y transferencia"),
                        Money::format(day.cardReceived + day.transferReceived + day.chequeReceived),
                        QStringLiteral("No está en la gaveta"), AppTheme::colors().navy),
        new AppStatCard(
            QStringLiteral("schedule"), QStringLiteral("Quedó al crédito"),
            Money::format(day.creditPending),
            credit ? QStringLiteral("Pasó a Cuentas por cobrar") : QStringLiteral("Todo cobrado"),
            credit ? AppColorRole::warning : AppColorRole::teal)};
    // Matched to tiles_ by position, so a tile added, removed or moved above needs the same change
    // here. With fewer names than tiles, names.at(i) would run past the end.
    const QStringList names{"Vendido", "Efectivo esperado", "Tarjeta y transferencia",
                            "Quedó al crédito"};
    for (int i = 0; i < tiles_.size(); ++i)
        tiles_[i]->setObjectName(QStringLiteral("tile:") + names.at(i));
}

QWidget* CajaDailyCloseCard::line(const QString& label, double amount, std::optional<AppInk> ink,
                                  bool strong) {
    const bool negative = amount < 0;
    const QString text = negative ? QStringLiteral("\u2212 ") + Money::format(std::abs(amount))
                                  : Money::format(amount);
    // A given ink wins over the sign. Without one, -40 comes out in the danger colour and 40 in
    // the normal text colour.
    const AppInk amountInk =
        ink ? *ink : (negative ? AppInk(AppColorRole::danger) : AppInk(AppColorRole::text));
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("dcLine:") + label);
    auto* layout = rowLayout(row, 12);
    auto* name = wrappedLabel(
        label, strong ? AppTextStyle{14, 700} : AppTextStyle{13.5, 400, AppColorRole::muted});
    auto* value = new AppLabel(
        text, strong ? AppTextStyle{17, 800, amountInk} : AppTextStyle{14, 600, amountInk});
    value->setObjectName(QStringLiteral("amount"));
    layout->addWidget(name, 1);
    layout->addWidget(value, 0, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

QWidget* CajaDailyCloseCard::detail(const DailyClose& day) {
    // Money that left the drawer is passed negated, so line() writes the minus and colours it.
    // These six amounts are the same ones dailyCloseExpectedCash() combines; a movement added to
    // one place must be added to the other, or the column no longer explains the result.
    QWidget* first =
        stacked({columnHeading(QStringLiteral("Entró")),
                 line(QStringLiteral("Fondos de cambio"), day.openingTotal),
                 line(QStringLiteral("Efectivo de ventas y abonos"), day.cashReceived),
                 line(QStringLiteral("Otros ingresos en efectivo"), day.incomeCash),
                 columnHeading(QStringLiteral("Salió")),
                 line(QStringLiteral("Pagos a proveedores en efectivo"), -day.supplierCashOut),
                 line(QStringLiteral("Devoluciones en efectivo"), -day.refundsCash),
                 line(QStringLiteral("Gastos pagados de la caja"), -day.expensesCash)});
    QList<QWidget*> result{
        columnHeading(QStringLiteral("Resultado")),
        line(QStringLiteral("Efectivo que debía quedar"), dailyCloseExpectedCash(day), {}, true)};
    // The count and the difference are shown only once all registers are closed; until then a
    // notice takes their place, and the expected cash above is still shown.
    if (day.allClosed) {
        // The sign picks the label and the colour, and d keeps it on the way to line(): a shortage
        // of 15 reads "Faltante" with a minus before the 15.
        const double d = day.differenceTotal;
        result << line(QStringLiteral("Efectivo contado"), day.countedTotal);
        if (d > 0)
            result << line(QStringLiteral("Sobrante"), d, AppInk(AppColorRole::warning), true);
        else if (d < 0)
            result << line(QStringLiteral("Faltante"), d, AppInk(AppColorRole::danger), true);
        else
            result << line(QStringLiteral("Cuadró exacto"), d, AppInk(AppColorRole::teal), true);
    } else {
        result << notClosedLine();
    }
    auto* note = everyLineLabel(
        QStringLiteral(
            "Incluye los que no salieron de la caja (transferencias, cheques, planilla)."),
        {12, 400, AppColorRole::muted});
    // This total stands apart from the result above: the expected cash subtracts expensesCash, not
    // expensesTotal, and the note tells the reader why the two can differ.
    result << columnHeading(QStringLiteral("Gastos del día (libro)"))
           << line(QStringLiteral("Registrados en Gastos"), day.expensesTotal) << note;
    QWidget* second = stacked(result);

    detail_ = new QWidget;
    detail_->setObjectName(QStringLiteral("dailyCloseDetail"));
    detailLayout_ = new QBoxLayout(QBoxLayout::TopToBottom, detail_);
    detailLayout_->setContentsMargins(0, 0, 0, 0);
    detailLayout_->addWidget(first, 1);
    detailLayout_->addWidget(second, 1);
    return detail_;
}

std::optional<bool> CajaDailyCloseCard::detailSideBySideNow() const {
    if (!detailLayout_)
        return std::nullopt;
    return detailLayout_->direction() == QBoxLayout::LeftToRight;
}

// width() already holds the new size when this event arrives, so place() needs nothing from the
// event.
void CajaDailyCloseCard::resizeEvent(QResizeEvent* event) {
    AppBox::resizeEvent(event);
    place();
}

void CajaDailyCloseCard::place() {
    // The width left between the side paddings. A card 640 wide has 600 inside: the buttons stay
    // beside the title (from 560), the detail is stacked (side by side needs more than 760) and
    // the tiles go two to a row (420 to 900).
    const int inner = width() - 2 * kPadding;
    // On a narrow card the buttons go under the title.
    headingLayout_->setDirection(inner < kButtonsBesideFrom ? QBoxLayout::TopToBottom
                                                            : QBoxLayout::LeftToRight);
    // The constructor creates the grid and the detail on the same path, so this test also guards
    // detailLayout_ below.
    if (!grid_)
        return;
    const bool side = detailSideBySide(inner);
    detailLayout_->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    detailLayout_->setSpacing(side ? 28 : 18);
    const int perRow = tilesPerRow(inner);
    // Tiles are laid out again only when their number per row changes. tilesPerRow_ starts at 0, a
    // value tilesPerRow() never returns, so the first call always places them.
    if (perRow == tilesPerRow_)
        return;
    tilesPerRow_ = perRow;
    placeInRows(grid_, tiles_, perRow);
}
