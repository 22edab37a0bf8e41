/*
 * Turns closed registers into a titled card with a table, or with an empty-state message when
 * there are none. The constructor picks the columns for the blind mode, wires the tap and the
 * print action to one lambda that emits cutRequested, and only then hands over the rows. The cells
 * are computed from each CashRegister by the column lambdas, so the card holds no figures of its
 * own.
 */
#include "ui/caja/caja_history_card.h"

#include "core/money.h"
#include "ui/shared/dialogs/app_pickers.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/box_layouts.h"

#include <QVBoxLayout>

#include <cmath>

namespace {

const QChar kMinus(0x2212);

// A missing amount is formatted as 0, so in the list it cannot be told from a real 0.
AppCell amountCell(const std::optional<double>& amount) {
    return {Money::format(amount.value_or(0))};
}

QString timeOf(const QDateTime& moment) {
    return moment.toString(QStringLiteral("HH:mm"));
}

// Gives six columns, or four when blind: the two withheld columns are not appended at all, rather
// than added and hidden. The order of the appends is the order on screen.
QList<AppColumn<CashRegister>> columns(bool blind) {
    QList<AppColumn<CashRegister>> found;
    found.append({QStringLiteral("Fecha"),
                  [](const CashRegister& r) {
                      QString text = appSpanishLocale().toString(r.openedAt.date(),
                                                                 QStringLiteral("dd/MM/yyyy"));
                      if (!r.userName.isEmpty())
                          text += QStringLiteral(" · ") + r.userName;
                      AppCell cell{text};
                      cell.bold = true;
                      return cell;
                  },
                  3, std::nullopt, false, true});
    found.append({QStringLiteral("Apertura"),
                  [](const CashRegister& r) { return AppCell{timeOf(r.openedAt)}; }, 2});
    found.append({QStringLiteral("Cierre"),
                  [](const CashRegister& r) {
                      // closedAt is optional, so it is tested before it is dereferenced; without
                      // it the cell shows a dash.
                      return AppCell{r.closedAt ? timeOf(*r.closedAt) : QStringLiteral("\u2014")};
                  },
                  2});
    if (!blind)
        found.append({QStringLiteral("Efectivo esperado"),
                      [](const CashRegister& r) { return amountCell(r.expectedCash); }, 2,
                      std::nullopt, true, false, false, true});
    found.append({QStringLiteral("Efectivo contado"),
                  [](const CashRegister& r) { return amountCell(r.countedCash); }, 2, std::nullopt,
                  true, false, false, true});
    if (!blind)
        found.append({QStringLiteral("Diferencia"),
                      [](const CashRegister& r) {
                          return CajaHistoryCard::differenceCell(r.difference.value_or(0));
                      },
                      2, std::nullopt, true, false, false, true});
    return found;
}

}  // namespace

// The comparison with 0 has no tolerance, so a leftover of a fraction of a cent already counts as
// a difference. The sign is put in front by hand and the amount formatted without it: -25.5 gives
// the minus sign followed by the format of 25.5, in the danger colour and bold.
AppCell CajaHistoryCard::differenceCell(double difference) {
    if (difference == 0)
        return {QStringLiteral("Cuadró"), AppColorRole::success};
    AppCell cell{
        QString(difference > 0 ? QChar(u'+') : kMinus) + Money::format(std::abs(difference)),
        difference > 0 ? AppColorRole::warning : AppColorRole::danger};
    cell.bold = true;
    return cell;
}

CajaHistoryCard::CajaHistoryCard(const QList<CashRegister>& closed, bool blind, QWidget* parent)
    : AppBox(parent) {
    setObjectName(QStringLiteral("historyCard"));
    // With a vertical Maximum the card does not grow beyond its size hint when the page has height
    // to spare.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = columnLayout(this, 14, {20, 18, 20, 18});
    layout->addWidget(new AppCardTitle(QStringLiteral("history"),
                                       QStringLiteral("Historial de cajas"), AppColorRole::accent));
    // Leaves before the table is created, so list_ keeps its nullptr and callers of list() have to
    // test it.
    if (closed.isEmpty()) {
        layout->addWidget(
            new AppEmptyState(QStringLiteral("inbox"), QStringLiteral("Aún no hay cajas cerradas"),
                              QStringLiteral("El historial de cierres aparecerá aquí.")));
        return;
    }
    list_ = new AppDataList<CashRegister>(columns(blind));
    list_->setObjectName(QStringLiteral("historyList"));
    const auto print = [this](const CashRegister& r) { Q_EMIT cutRequested(r); };
    list_->setOnTap(print);
    list_->setActions(
        [print](const CashRegister& r) {
            // The action runs later than this call, so it captures the register by value; a
            // reference to the row could be gone by the time of the click.
            return QList<AppListAction>{{QStringLiteral("print"),
                                         QStringLiteral("Imprimir corte Z"), AppColorRole::muted,
                                         [print, r] { print(r); }}};
        },
        40);
    list_->setRows(closed);
    layout->addWidget(list_);
}
