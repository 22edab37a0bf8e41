/*
 * Lists cash movements as rows of icon, texts and signed amount, in the order they are given, or
 * shows an empty-state message. The constructor calls row() once per movement, and row() takes its
 * heading from titleOf(). Both ask isRefund() before they look at the expense side, and that order
 * decides how a refund looks and what it is called.
 */
#include "ui/caja/caja_movements_card.h"

#include "core/money.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

CajaMovementsCard::CajaMovementsCard(const QList<CashMovement>& movements, QWidget* parent)
    : AppBox(parent) {
    setObjectName(QStringLiteral("movementsCard"));
    auto* layout = columnLayout(this, 10, {20, 18, 20, 18});
    layout->addWidget(new AppCardTitle(
        QStringLiteral("swap_vert"), QStringLiteral("Movimientos del día"), AppColorRole::accent));
    if (movements.isEmpty()) {
        layout->addWidget(new AppEmptyState(
            QStringLiteral("receipt_long"),
            QStringLiteral("Aún no hay gastos ni ingresos manuales"),
            QStringLiteral("Los movimientos aparecerán aquí cuando los registres en la caja.")));
        return;
    }
    for (const CashMovement& movement : movements)
        layout->addWidget(row(movement));
}

// Colour, icon and object name treat a refund as a kind of its own, but the sign of the amount
// follows isExpense() alone. A refund that is also an expense therefore gets the warning colour,
// the return icon and a minus.
QWidget* CajaMovementsCard::row(const CashMovement& m) {
    const bool expense = m.isExpense();
    const AppInk ink = m.isRefund() ? AppInk(AppColorRole::warning)
                       : expense    ? AppInk(AppColorRole::danger)
                                    : AppInk(AppColorRole::teal);
    auto* row = new QWidget;
    row->setObjectName(m.isRefund() ? QStringLiteral("refund") : QStringLiteral("movement"));
    auto* layout = rowLayout(row, 12, {0, 4, 0, 4});
    const QString icon = m.isRefund() ? QStringLiteral("assignment_return")
                         : expense    ? QStringLiteral("south_west")
                                      : QStringLiteral("north_east");
    layout->addWidget(new AppIconTile(icon, ink, {36, 20, 10, 0.12}));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new AppLabel(titleOf(m), {14, 700});
    name->setObjectName(QStringLiteral("movementTitle"));
    texts->addWidget(name);
    QString detail = m.date.toString(QStringLiteral("HH:mm")) + QStringLiteral(" · ") + m.method;
    // The note is optional; without it the line ends at the method and leaves no dangling
    // separator.
    if (!m.note.isEmpty())
        detail += QStringLiteral(" · ") + m.note;
    auto* line = wrappedLabel(detail, {12.5, 400, AppColorRole::muted});
    texts->addWidget(line);
    // The stretch of 1 gives the spare width to the texts, which pushes the amount to the right
    // edge.
    layout->addLayout(texts, 1);
    layout->addWidget(new AppLabel(
        (expense ? QStringLiteral("\u2212 ") : QStringLiteral("+ ")) + Money::format(m.amount),
        {15, 800, ink}));
    return row;
}

// A refund with category "Devolución" and sale "V-12" reads "Devolución V-12"; without a sale
// number the category stands alone, with no trailing space. The generic words at the end are
// reached only by a movement that is no refund and has an empty category.
QString CajaMovementsCard::titleOf(const CashMovement& m) {
    if (m.isRefund())
        return m.refundedSale.isEmpty() ? m.category : m.category + u' ' + m.refundedSale;
    if (!m.category.isEmpty())
        return m.category;
    return m.isExpense() ? QStringLiteral("Gasto") : QStringLiteral("Ingreso");
}
