/*
 * Shows the register's figures as a grid of tiles, followed by a blind-count notice or chips for
 * card and transfer takings, and two movement buttons. The constructor chooses tiles and texts
 * once from the summary, the counts and the blind flag, so new figures need a new card. Afterwards
 * only the arrangement changes: each resize works out the tile columns and the direction of the
 * buttons again. The buttons record nothing here; they emit `movementRequested` with the type.
 */
#include "ui/caja/caja_summary_card.h"

#include "core/money.h"
#include "data/models/cash_movement.h"
#include "ui/caja/caja_stat_tile.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/layout/grid_rows.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/layout/tinted_box.h"
#include "ui/shared/text/app_label.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kGap = 12;
// Used both for the side margins and for the content width in `placeTiles`; the two must agree or
// the columns are chosen for the wrong width.
constexpr int kPadding = 20;

QString inParens(int count) {
    return u'(' + QString::number(count) + u')';
}

// "Tarjeta recibido: L 250.00", the amount in bold.
QWidget* receiptChip(const QString& label, const QString& icon, double amount) {
    auto* chip = new AppBox(nullptr, tintedFill(AppColorRole::accent, 0.08, 12));
    chip->setObjectName(QStringLiteral("receipt:") + label);
    auto* row = rowLayout(chip, 6, {10, 6, 12, 6});
    row->addWidget(new AppIconTile(icon, AppColorRole::accent, {20, 16, 6, 0}));
    row->addWidget(new AppLabel(label + QStringLiteral(" recibido: "), {13, 500}));
    row->addWidget(new AppLabel(Money::format(amount), {13, 800}));
    return chip;
}

}  // namespace

CajaSummaryCard::CajaSummaryCard(const RegisterSummary& s, const MovementCounts& counts, bool blind,
                                 QWidget* parent)
    : AppBox(parent) {
    setObjectName(QStringLiteral("summaryCard"));

    auto* layout = columnLayout(this, 14, {kPadding, 18, kPadding, 18});
    layout->addWidget(new AppCardTitle(QStringLiteral("bar_chart"),
                                       QStringLiteral("Resumen de caja"), AppColorRole::accent));

    const QString sales = QStringLiteral("Ventas en efectivo");
    const QString incomes = QStringLiteral("Otros ingresos");
    const QString refunds = QStringLiteral("Devoluciones");
    const QString expenses = QStringLiteral("Gastos");
    const QString salesIcon = QStringLiteral("point_of_sale");
    const QString incomeIcon = QStringLiteral("add_circle_outline");
    const QString refundIcon = QStringLiteral("assignment_return");
    const QString expenseIcon = QStringLiteral("remove_circle_outline");
    // Either sign is enough: refunds counted with no cash handed back still get a tile, and so
    // does refunded cash with a count of zero.
    const bool anyRefund = counts.refund > 0 || s.refundsCash > 0;
    // In this branch the tiles receive counts only, never a money amount, and the last one shows
    // dashes where the other branch shows the expected cash.
    if (blind) {
        tiles_ = {new CajaStatTile(salesIcon, sales, {}, QString::number(s.salesCount),
                                   AppColorRole::accent),
                  new CajaStatTile(incomeIcon, incomes, {}, QString::number(counts.income),
                                   AppColorRole::teal)};
        if (anyRefund)
            tiles_ << new CajaStatTile(refundIcon, refunds, {}, QString::number(counts.refund),
                                       AppColorRole::warning);
        tiles_ << new CajaStatTile(expenseIcon, expenses, {}, QString::number(counts.expense),
                                   AppColorRole::danger)
               << new CajaStatTile(QStringLiteral("visibility_off"),
                                   QStringLiteral("CONTEO A CIEGAS"), {},
                                   QStringLiteral("\u2014  \u2014"), AppColorRole::text, true);
    } else {
        tiles_ = {new CajaStatTile(QStringLiteral("account_balance_wallet"),
                                   QStringLiteral("Efectivo inicial"), QStringLiteral("(fondo)"),
                                   Money::format(s.opening), AppColorRole::accent),
                  new CajaStatTile(salesIcon, sales, inParens(s.salesCount),
                                   Money::format(s.cashSales), AppColorRole::accent),
                  new CajaStatTile(incomeIcon, incomes, inParens(counts.income),
                                   Money::format(s.incomeCash), AppColorRole::teal)};
        if (anyRefund)
            tiles_ << new CajaStatTile(refundIcon, refunds, inParens(counts.refund),
                                       Money::format(s.refundsCash), AppColorRole::warning);
        // The amount joins expenses and cash paid to suppliers, so 300 and 200 show as 500, while
        // the number in parentheses comes from `counts.expense` alone.
        tiles_ << new CajaStatTile(expenseIcon, expenses, inParens(counts.expense),
                                   Money::format(s.expensesCash + s.supplierCashOut),
                                   AppColorRole::danger)
               << new CajaStatTile(QStringLiteral("savings"), QStringLiteral("EFECTIVO ESPERADO"),
                                   {}, Money::format(s.expected), AppColorRole::success, true);
    }
    auto* tileArea = new QWidget;
    grid_ = new QGridLayout(tileArea);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(kGap);
    layout->addWidget(tileArea);
    // Needs `grid_` and the full tile list. It places the tiles even before the card has its final
    // width, because `columns_` starts at 0 and `columnsFor` returns at least 2; a later resize
    // corrects the choice.
    placeTiles();

    if (blind) {
        layout->addWidget(new AppNoticeBox(
            QStringLiteral("visibility_off"), {},
            QStringLiteral("Contá el efectivo de la gaveta y escribí el total. El sistema compara "
                           "solo; el dueño ve el resultado."),
            AppColorRole::accent));
    } else if (s.cardReceived > 0 || s.transferReceived > 0) {
        // The row is created only when there is a chip to put in it, so a register without such
        // takings gets no empty gap in the column.
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(chips, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        if (s.cardReceived > 0)
            flow->addWidget(receiptChip(QStringLiteral("Tarjeta"), QStringLiteral("credit_card"),
                                        s.cardReceived));
        if (s.transferReceived > 0)
            flow->addWidget(receiptChip(QStringLiteral("Transferencia"),
                                        QStringLiteral("swap_horiz"), s.transferReceived));
        layout->addWidget(chips);
    }

    auto* buttons = new QBoxLayout(QBoxLayout::LeftToRight);
    // Kept as a member because `placeButtons` turns this same layout on each resize, without
    // taking the buttons out.
    buttons_ = buttons;
    buttons->setSpacing(kGap);
    QPushButton* expense = appOutlinedButton(
        QStringLiteral("Registrar gasto"),
        [this] { Q_EMIT movementRequested(CashMovement::kExpense); }, expenseIcon,
        AppColorRole::danger);
    QPushButton* income = appOutlinedButton(
        QStringLiteral("Otro ingreso"), [this] { Q_EMIT movementRequested(CashMovement::kIncome); },
        incomeIcon, AppColorRole::teal);
    buttons->addWidget(expense);
    buttons->addWidget(income);
    layout->addLayout(buttons);
}

// Both limits are exclusive: 760 still gives three columns and 420 gives two. Above 760 there are
// at least five, and six when the refund tile makes six, so the tiles stay in one row; at 500
// those six take two rows of three.
int CajaSummaryCard::columnsFor(int contentWidth, int tiles) {
    if (contentWidth > 760)
        return std::max(5, tiles);
    return contentWidth > 420 ? 3 : 2;
}

void CajaSummaryCard::resizeEvent(QResizeEvent* event) {
    AppBox::resizeEvent(event);
    placeTiles();
    placeButtons();
}

// Goes by the width of the whole window, not of the card as the tiles do, so a narrow card in a
// wide window keeps its buttons side by side.
void CajaSummaryCard::placeButtons() {
    buttons_->setDirection(ScreenSizeContext::isPhone(ScreenSizeContext::windowWidthOf(this))
                               ? QBoxLayout::TopToBottom
                               : QBoxLayout::LeftToRight);
}

// The content is the card less both paddings: a card 800 wide leaves 760 and gets three columns,
// one of 801 gets the single row.
void CajaSummaryCard::placeTiles() {
    const int columns = columnsFor(width() - 2 * kPadding, static_cast<int>(tiles_.size()));
    // Most resize steps do not cross a limit, and leaving here spares them from rebuilding the
    // grid.
    if (columns == columns_)
        return;
    columns_ = columns;
    placeInRows(grid_, tiles_, columns);
}
