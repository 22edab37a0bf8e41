/*
 * Lists the open orders as tappable rows and returns the one picked together with what to do with
 * it. Each row carries its position in orders_, and that index is the dialog's result. A tap
 * closes with kind_ still at resume, while the bin asks first and switches kind_ to remove before
 * closing. pick() joins the two into a HeldOrderChoice. Ages are read once while the rows are
 * built, so they don't advance while the dialog is open.
 */
#include "ui/pos/held_orders_dialog.h"

#include "core/cents_total.h"
#include "core/money.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <chrono>

namespace {

// The cast truncates, so an order 59 seconds old counts as 0 minutes.
qint64 minutesOf(const HeldOrder& order) {
    return std::chrono::duration_cast<std::chrono::minutes>(order.age()).count();
}

}  // namespace

// The list is copied into orders_, which the rows' indexes refer to for the dialog's whole life.
// Rows appear in the order given; nothing is sorted here.
HeldOrdersDialog::HeldOrdersDialog(QWidget* context, const QList<HeldOrder>& orders)
    : AppDialog(context, QStringLiteral("pending_actions"), QStringLiteral("Pedidos abiertos"),
                subtitleOf(orders), new QWidget, 560),
      orders_(orders) {
    setShowAction(false);
    setCloseLabel(QStringLiteral("Cerrar"));
    auto* column = columnLayout(body(), 8);
    for (qsizetype i = 0; i < orders_.size(); ++i)
        column->addWidget(row(orders_.at(i), i));
    column->addStretch();
}

// Whole hours come from integer division: 60 and 119 minutes both read "1 h", 120 reads "2 h".
QString HeldOrdersDialog::ageText(qint64 minutes) {
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min");
    return QString::number(minutes / 60) + QStringLiteral(" h");
}

// Takes the age as a parameter, so the row's text and its late colour come from the same reading
// of the clock. The user's name is left out when empty.
QString HeldOrdersDialog::detailOf(const HeldOrder& order, qint64 minutes) {
    const qsizetype lines = order.lineCount();
    QString detail = QString::number(lines) + QStringLiteral(" línea") +
                     (lines == 1 ? QString() : QStringLiteral("s")) + QStringLiteral("  ·  hace ") +
                     ageText(minutes);
    if (!order.userName.isEmpty())
        detail += QStringLiteral("  ·  ") + order.userName;
    return detail;
}

QString HeldOrdersDialog::subtitleOf(const QList<HeldOrder>& orders) {
    const double total = CentsTotal::of(orders, &HeldOrder::total);
    return QString::number(orders.size()) + QStringLiteral(" pedido") +
           (orders.size() == 1 ? QString() : QStringLiteral("s")) +
           QStringLiteral(" sin cobrar · ") + Money::format(total) + QStringLiteral(" en la calle");
}

// Appends one entry to rows_ and one to deletes_ per call. As the constructor calls it in list
// order, position i in both lists belongs to orders_.at(i).
QWidget* HeldOrdersDialog::row(const HeldOrder& order, qsizetype index) {
    const qint64 minutes = minutesOf(order);
    // Late means more than 45 minutes: 45 is still normal, 46 turns the icon, border and detail to
    // the warning colour and the detail bold.
    const bool late = isLate(minutes);
    const AppInk tone = late ? AppInk(AppColorRole::warning) : AppInk(AppColorRole::accent);
    auto* box = new AppBox(
        nullptr, {AppColorRole::surface,
                  late ? AppInk(AppColorRole::warning) : AppInk(AppColorRole::line), 14, 1.0, 1.0});
    auto* line = rowLayout(box, 12, {12, 10, 10, 10});
    line->addWidget(new AppIconTile(QStringLiteral("receipt_long"), tone, {38, 20, 11, 0.12}, box),
                    0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    const QString title = order.name.isEmpty() ? QStringLiteral("Pedido") : order.name;
    auto* name = new AppLabel(title, {14.5, 700}, box);
    name->setMaxLines(1);
    // As wide as its text and no wider, so the pill follows it; cut when short of room.
    name->ensurePolished();
    // The label is polished first so that its metrics reflect the styled font; measuring earlier
    // could give a width for the wrong one. The 2 extra pixels keep the text from being cut at its
    // exact width.
    name->setMaximumWidth(name->fontMetrics().horizontalAdvance(title) + 2);
    name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    top->addWidget(name, 1);
    top->addStretch(0);
    texts->addLayout(top);
    // On a line of its own: beside a long name on a phone it left the name a bare "…".
    if (order.sentToKitchen())
        texts->addWidget(new AppPill(QStringLiteral("En cocina"), AppColorRole::teal,
                                     QStringLiteral("soup_kitchen")),
                         0, Qt::AlignLeft);
    auto* detail =
        new AppLabel(detailOf(order, minutes),
                     {12.5, late ? 700 : 400,
                      late ? AppInk(AppColorRole::warning) : AppInk(AppColorRole::muted)},
                     box);
    detail->setMaxLines(1);
    texts->addWidget(detail);
    if (!order.note.isEmpty()) {
        auto* note = new AppLabel(order.note, {12.5, 400, AppColorRole::muted}, box);
        note->setMaxLines(1);
        texts->addWidget(note);
    }
    line->addLayout(texts, 1);
    line->addWidget(new AppLabel(Money::format(order.total()), {15, 800}, box), 0,
                    Qt::AlignVCenter);
    // Captures the index, not the order reference, and askToRemove() looks the order up again.
    auto* remove = new AppRowAction(
        QStringLiteral("delete_outline"), QStringLiteral("Anular el pedido"), AppColorRole::danger,
        [this, index] { askToRemove(index); }, box);
    deletes_.append(remove);
    line->addWidget(remove, 0, Qt::AlignVCenter);
    auto* tappable =
        new AppTappable([this, index] { closeWith(static_cast<qlonglong>(index)); }, box, body());
    rows_.append(tappable);
    return tappable;
}

// An empty answer returns with the list still open and kind_ untouched, so a later tap on a row
// still resumes.
void HeldOrdersDialog::askToRemove(qsizetype index) {
    const HeldOrder& order = orders_.at(index);
    const std::optional<bool> yes =
        confirmDialog(this, QStringLiteral("¿Anular el pedido \"") + order.name +
                                QStringLiteral("\"? No se cobró nada, solo se borra lo anotado."));
    if (!yes)
        return;
    // Must be set before closeWith(), because the index alone doesn't tell pick() whether to
    // resume or remove.
    kind_ = SellingPrompts::HeldOrderChoice::Kind::remove;
    closeWith(static_cast<qlonglong>(index));
}

// Returns nothing when the dialog closes without a choice. The index was made against the dialog's
// copy but is applied to the caller's list, so that list must not change until run() returns.
std::optional<SellingPrompts::HeldOrderChoice> HeldOrdersDialog::pick(
    QWidget* context, const QList<HeldOrder>& orders) {
    HeldOrdersDialog dialog(context, orders);
    const std::optional<QVariant> chosen = dialog.run();
    if (!chosen)
        return std::nullopt;
    return SellingPrompts::HeldOrderChoice{dialog.kind_, orders.at(chosen->toLongLong())};
}
