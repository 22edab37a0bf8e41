/*
 * Builds the card that shows one product's stock moves under a period selector and a kind
 * selector. The constructor creates the widgets once, and showHistory() refills them from a
 * history and the filter that goes with it. A click changes no rows here: it leaves through the
 * callbacks in Actions, and the card changes when showHistory() is called again. The list and the
 * two empty states share one column, and showHistory() keeps exactly one of the three visible.
 */
#include "ui/stock_history/stock_moves_card.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"

#include <QBoxLayout>
#include <QLocale>
#include <QPushButton>

namespace {
constexpr int kPadding = 18;
constexpr int kSelectorGap = 8;

// The locale is built on the first call and shared after that, so the date cells don't construct
// one per row.
const QLocale& spanish() {
    static const QLocale locale(QLocale::Spanish);
    return locale;
}

// The sign of the quantity is the only thing that tells an entry from an exit; the kind plays no
// part. A quantity of zero takes the exit colour, and the arrow in buildList() uses the same test
// so that both agree.
AppInk moveInk(const StockMove& move) {
    return move.qty > 0 ? AppInk(AppColorRole::teal) : AppInk(AppColorRole::danger);
}

// Zero and negative amounts both become a dash, so a move without a cost or price doesn't read as
// free.
QString moneyOrDash(double amount) {
    return amount > 0 ? Money::format(amount) : QStringLiteral("—");
}

// With 500 rows loaded out of 1200 this gives "Mostrando 500 de 1200"; with all of them loaded,
// only the total is worded.
QString captionOf(qsizetype loaded, qint64 total) {
    if (loaded < total)
        return QStringLiteral("Mostrando %1 de %2").arg(loaded).arg(total);
    return countOf(total, QStringLiteral("registro"));
}

}  // namespace

StockMovesCard::StockMovesCard(Actions actions, QWidget* parent) : AppBox(parent) {
    auto* column = columnLayout(this, 14, kPadding);
    // Created before the title because the title takes it in its list of extra widgets.
    caption_ = new AppLabel(QString(), {13, 400, AppColorRole::muted});
    column->addWidget(new AppCardTitle(QStringLiteral("history"), QStringLiteral("Movimientos"),
                                       AppColorRole::accent, {caption_}));
    column->addWidget(selectors(actions));
    // notice_ is null until this call, so it has to come before the addWidget() below; buildList()
    // and list_ follow the same order.
    buildNotice(actions);
    column->addWidget(notice_);
    noMovesAtAll_ = new AppEmptyState(
        QStringLiteral("history"), QStringLiteral("Sin movimientos"),
        QStringLiteral("Este producto todavía no ha entrado ni salido. El historial se arma solo "
                       "a partir de ahora, con cada venta y compra."));
    noMovesMatch_ =
        new AppEmptyState(QStringLiteral("filter_alt_off"), QStringLiteral("Sin movimientos"),
                          QStringLiteral("Ningún movimiento coincide con los filtros."));
    column->addWidget(noMovesAtAll_);
    column->addWidget(noMovesMatch_);
    buildList();
    column->addWidget(list_);
}

// The option values are the ones StockMovesFilter holds, days as a number and the kind as text, so
// showHistory() can pass the filter straight to setCurrent(). A new option needs a value that the
// receiver of the callback understands.
QWidget* StockMovesCard::selectors(const Actions& actions) {
    // The callback is copied into the lambda because `actions` belongs to the constructor and is
    // gone by the time someone clicks.
    periods_ = new AppSegmented(
        {{QStringLiteral("Todo"), 0},
         {QStringLiteral("7 días"), 7},
         {QStringLiteral("30 días"), 30},
         {QStringLiteral("90 días"), 90}},
        0, [onPeriod = actions.period](const QVariant& value) { onPeriod(value.toInt()); });
    kinds_ = new AppSegmented(
        {{QStringLiteral("Todos"), QString()},
         {QStringLiteral("Ventas"), QStringLiteral("sale")},
         {QStringLiteral("Compras"), QStringLiteral("purchase")},
         {QStringLiteral("Devoluciones"), QStringLiteral("return")},
         {QStringLiteral("Ajustes"), QStringLiteral("manual")},
         {QStringLiteral("Auditoría"), QStringLiteral("audit")}},
        QString(), [onKind = actions.kind](const QVariant& value) { onKind(value.toString()); });
    auto* area = new QWidget;
    // Kept as a member because resizeEvent() turns this row into a column when space runs out.
    selectorsRow_ = new QBoxLayout(QBoxLayout::LeftToRight, area);
    selectorsRow_->setContentsMargins(0, 0, 0, 0);
    selectorsRow_->setSpacing(kSelectorGap);
    selectorsRow_->addWidget(AppScroller::sideways(periods_));
    selectorsRow_->addWidget(AppScroller::sideways(kinds_));
    // Takes the spare width, so the selectors stay together at the left.
    selectorsRow_->addStretch();
    return area;
}

// Puts the selectors side by side only if both fit inside the padding. If they ask for 250 and
// 400, they need 658 with the gap: a card 700 wide offers 664 and keeps one row, while one 690
// wide offers 654 and stacks them. The hints come from the selectors themselves, not from the
// scrollers around them.
void StockMovesCard::resizeEvent(QResizeEvent* event) {
    AppBox::resizeEvent(event);
    const int side = periods_->sizeHint().width() + kSelectorGap + kinds_->sizeHint().width();
    selectorsRow_->setDirection(side <= width() - 2 * kPadding ? QBoxLayout::LeftToRight
                                                               : QBoxLayout::TopToBottom);
}

void StockMovesCard::buildNotice(const Actions& actions) {
    notice_ = new AppNoticeBox(QStringLiteral("info"), QString(), QString(), AppColorRole::warning);
    showAll_ = appTextButton(QStringLiteral("Ver todos"));
    connect(showAll_, &QPushButton::clicked, this, [onShowAll = actions.showAll] { onShowAll(); });
    // The cast is unchecked: it relies on AppNoticeBox using a box layout at its top level. A
    // change of layout there has to be matched here.
    static_cast<QBoxLayout*>(notice_->layout())->addWidget(showAll_, 0, Qt::AlignVCenter);
}

// The cell functions capture nothing and work from the move alone, so new rows are all the list
// needs to show another history.
void StockMovesCard::buildList() {
    list_ = new AppDataList<StockMove>({
        {.header = QStringLiteral("Fecha"),
         .cell = [](const StockMove& m) -> AppCell {
             return {.text = spanish().toString(m.date, QStringLiteral("dd/MM/yyyy")),
                     .bold = true,
                     .subtitle = spanish().toString(m.date, QStringLiteral("HH:mm"))};
         },
         .width = 120},
        {.header = QStringLiteral("Origen"),
         .cell = [](const StockMove& m) -> AppCell {
             return {.text = MoveKind::label(m.kind),
                     .ink = moveInk(m),
                     .pill = true,
                     .icon = m.qty > 0 ? QStringLiteral("arrow_downward")
                                       : QStringLiteral("arrow_upward")};
         },
         .width = 164},
        {.header = QStringLiteral("Referencia"),
         .cell = [](const StockMove& m) -> AppCell {
             // Only the texts that exist are joined, so the dot appears just when there is both a
             // note and a user name.
             QStringList under;
             if (!m.note.isEmpty())
                 under << m.note;
             if (!m.userName.isEmpty())
                 under << m.userName;
             return {.text = m.reference.isEmpty() ? QStringLiteral("—") : m.reference,
                     .subtitle = under.join(QStringLiteral("  ·  "))};
         },
         .flex = 4,
         .cardTitle = true},
        {.header = QStringLiteral("Cantidad"),
         .cell = [](const StockMove& m) -> AppCell {
             // The plus is added here for entries; other quantities go to formatQuantity() as they
             // are.
             return {.text = (m.qty > 0 ? QStringLiteral("+") : QString()) + formatQuantity(m.qty),
                     .ink = moveInk(m),
                     .bold = true};
         },
         .rightAligned = true,
         .whole = true},
        {.header = QStringLiteral("Saldo"),
         .cell = [](const StockMove& m) -> AppCell {
             return {.text = formatQuantity(m.balance), .bold = true};
         },
         .rightAligned = true,
         .whole = true},
        {.header = QStringLiteral("Costo"),
         .cell = [](const StockMove& m) -> AppCell { return {.text = moneyOrDash(m.cost)}; },
         .rightAligned = true,
         .hiddenOnCard = true,
         .whole = true},
        {.header = QStringLiteral("Precio"),
         .cell = [](const StockMove& m) -> AppCell { return {.text = moneyOrDash(m.price)}; },
         .rightAligned = true,
         .hiddenOnCard = true,
         .whole = true},
    });
}

void StockMovesCard::showHistory(const StockMoveRepository::History& history,
                                 const StockMovesFilter& filter) {
    const qsizetype loaded = history.moves.size();
    // The total counts the moves that match, not the rows read, so a smaller row count means that
    // older moves were left out.
    const bool cut = loaded < history.total;
    caption_->setText(captionOf(loaded, history.total));
    periods_->setCurrent(filter.period);
    kinds_->setCurrent(filter.kind);
    notice_->setVisible(cut);
    notice_->setText(QStringLiteral("Se están mostrando los %1 movimientos más recientes de %2. "
                                    "Las entradas y salidas de arriba sí son del total.")
                         .arg(loaded)
                         .arg(history.total));
    // An empty list has two explanations. With a period of 30 days chosen, the filters may be
    // hiding moves, so the "no match" text shows; with no filter set, the product has no moves at
    // all.
    const bool empty = history.moves.isEmpty();
    noMovesAtAll_->setVisible(empty && !filter.narrows());
    noMovesMatch_->setVisible(empty && filter.narrows());
    list_->setVisible(!empty);
    list_->setRows(history.moves);
}
