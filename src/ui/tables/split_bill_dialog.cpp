/*
 * Divides a table's bill in one of two ways: it charges the ticked lines as a sale of their own,
 * or it only works out equal shares. showSplitBillDialog() joins this widget to an AppDialog,
 * whose subtitle and action button the widget then drives through dialog_. load() fetches the held
 * order once the event loop runs; changes to mode_, selected_ or parts_ end in rebuild(), which
 * recreates the content and refreshes the button. Charging happens in cobrarParte() alone.
 */
#include "ui/tables/split_bill_dialog.h"

#include "auth/auth_service.h"
#include "core/cents_total.h"
#include "core/money.h"
#include "core/text_format.h"
#include "core/user_error.h"
#include "data/cash/register_repository.h"
#include "data/sales/held_order_repository.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/dialog_answer.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kWidth = 560;

}  // namespace

// The answer is true once a part has been charged and false when the user acknowledged the equal
// shares, where nothing was charged.
std::optional<bool> showSplitBillDialog(QWidget* context, const TableState& table) {
    auto* body = new SplitBillDialog(table, context);
    // The total starts at 0 because the order is not loaded yet; refreshAction() replaces it.
    AppDialog dialog(context, QStringLiteral("call_split"),
                     QStringLiteral("Dividir la cuenta · ") + table.table.name,
                     QStringLiteral("Total de la mesa: ") + Money::format(0), body, kWidth);
    dialog.setCloseLabel(QStringLiteral("Cancelar"));
    // The body has to exist before the dialog that receives it, so refreshAction() had no dialog
    // to work on during construction. This call makes up for it.
    body->attach(&dialog);
    return answerOf<bool>(dialog);
}

SplitBillDialog::SplitBillDialog(const TableState& table, QWidget* context, QWidget* parent)
    : QWidget(parent), table_(table), context_(context) {
    auto* layout = columnLayout(this, 14);
    auto* tab = new QWidget;
    tab_ = columnLayout(tab, 10);
    layout->addWidget(tab);
    rebuild();
    // Reading the order is put off until the event loop runs, after construction and attach() are
    // done. With this widget as context, the call is dropped if the widget is destroyed first.
    QTimer::singleShot(0, this, [this] { load(); });
}

void SplitBillDialog::attach(AppDialog* dialog) {
    dialog_ = dialog;
    refreshAction();
}

// Gives 0 as long as there is no order.
double SplitBillDialog::total() const {
    // Each line as it is charged: less its discount, to the cent.
    return order_ ? CentsTotal::of(order_->items, &HeldItem::amount) : 0;
}

// Adds the ticked lines by the same amounts as total(), so the two figures on screen add up to the
// bill. With lines of 10.50, 4.25 and 3.00 and the first and last ticked, this gives 13.50 and
// 4.25 stays on the table.
double SplitBillDialog::parte() const {
    if (!order_)
        return 0;
    QList<HeldItem> ticked;
    // A line without an id cannot be ticked, since selected_ holds ids.
    for (const HeldItem& item : order_->items)
        if (item.id && selected_.contains(*item.id))
            ticked << item;
    return CentsTotal::of(ticked, &HeldItem::amount);
}

void SplitBillDialog::load() {
    // Becomes null if the widget is destroyed while guarded() runs; no member may be touched after
    // that.
    const QPointer<SplitBillDialog> alive(this);
    std::optional<HeldOrder> order;
    // A table without an order skips the query and goes on with an empty one.
    if (table_.orderId &&
        !guarded(this, [&] { order = HeldOrderRepository().byId(*table_.orderId); }))
        return;
    if (!alive)
        return;
    order_ = std::move(order);
    // Must be cleared before rebuild(), which would otherwise show the busy bar again.
    loading_ = false;
    rebuild();
}

// The ticks and the number of parts are kept, so switching back finds them as they were left.
void SplitBillDialog::setMode(const QString& mode) {
    mode_ = mode;
    rebuild();
}

void SplitBillDialog::toggle(qint64 lineId) {
    if (selected_.contains(lineId))
        selected_.remove(lineId);
    else
        selected_.insert(lineId);
    // A tick changes the look of the line, both totals and the amount on the button, so everything
    // is redrawn.
    rebuild();
}

void SplitBillDialog::setParts(int parts) {
    // At least one part is needed because enPartesIguales() reads the first and last share of the
    // split; 0 becomes 1, and anything above kMaxParts becomes kMaxParts.
    parts_ = std::clamp(parts, 1, kMaxParts);
    rebuild();
}

// Sets the subtitle and picks one of three buttons: acknowledge in equal parts, a prompt while
// nothing is ticked, or charge with the amount of the ticked lines. Before attach() there is no
// dialog and nothing happens.
void SplitBillDialog::refreshAction() {
    if (!dialog_)
        return;
    dialog_->setSubtitle(QStringLiteral("Total de la mesa: ") + Money::format(total()));
    if (mode_ == kEqual) {
        dialog_->setAction(QStringLiteral("Entendido"), QStringLiteral("payments"),
                           [this] { dialog_->closeWith(false); });
        return;
    }
    if (selected_.isEmpty()) {
        // The empty callback means there is nothing to run: the button only tells the user what to
        // do first.
        dialog_->setAction(QStringLiteral("Elegí qué cobrar"), QStringLiteral("payments"), {});
        return;
    }
    // While a charge is running the amount stays on the button, but its callback is empty.
    dialog_->setAction(
        QStringLiteral("Cobrar ") + Money::format(parte()), QStringLiteral("payments"),
        busy_ ? std::function<void()>() : std::function<void()>([this] { cobrarParte(); }));
}

void SplitBillDialog::cobrarParte() {
    // A second press that reaches here while the first charges, or after it
    // charged, must not charge again.
    if (busy_ || charged_ || selected_.isEmpty() || !order_ || !order_->id)
        return;
    // Set before the charge starts and shown at once, so the button loses its callback for as long
    // as it takes.
    busy_ = true;
    refreshAction();
    const QString userName = AuthService::instance().currentUserName();
    const QPointer<SplitBillDialog> alive(this);
    // Stays empty when the block below throws, which is how a failed charge is recognised further
    // down.
    std::optional<Sale> sale;
    guarded(this, [&] {
        // A part paid in cash outside any register would turn up as a surplus at the next count.
        if (!RegisterRepository().hasOpen())
            throw UserError(QStringLiteral("La caja está cerrada. Abrila en Caja para cobrar."));
        // The part is identified by line ids and order id; the amount shown on the button is not
        // passed along.
        sale = repo_.chargePart(QList<qint64>(selected_.cbegin(), selected_.cend()), *order_->id,
                                userName);
    });
    if (!alive)
        return;
    busy_ = false;
    if (!sale) {
        // Gives the button its callback back. The ticks are untouched, so the user can try again
        // with the same lines.
        refreshAction();
        return;
    }
    // busy_ is already false here, so from now on it is this flag that stops another charge.
    charged_ = true;
    // Copied out of the member because this widget may go away with its dialog, while the toast
    // still needs the window behind it. The QPointer turns null if that window is gone too.
    const QPointer<QWidget> context = context_;
    dialog_->closeWith(true);
    AppToast::success(context, QStringLiteral("Cobrado ") + Money::format(sale->total) +
                                   QStringLiteral(" · factura ") + sale->printedNumber());
}

void SplitBillDialog::rebuild() {
    clearLayout(tab_);
    // The control it pointed to was in the layout just cleared. It stays null while loading, when
    // no control is made.
    modes_ = nullptr;
    // Comes before the early return below, so the subtitle and button are also updated while the
    // order is loading.
    refreshAction();
    if (loading_) {
        tab_->addWidget(appBusyBar(), 0, Qt::AlignHCenter);
        return;
    }
    modes_ = new AppSegmented({{QStringLiteral("Cada quien lo suyo"), kItems},
                               {QStringLiteral("En partes iguales"), kEqual}},
                              mode_, [this](const QVariant& value) { setMode(value.toString()); });
    modes_->setObjectName(QStringLiteral("modes"));
    tab_->addWidget(modes_, 0, Qt::AlignLeft);
    tab_->addWidget(mode_ == kEqual ? enPartesIguales() : porArticulos());
}

QWidget* SplitBillDialog::porArticulos() {
    auto* holder = new QWidget;
    auto* layout = columnLayout(holder, 6);
    auto* intro = everyLineLabel(QStringLiteral("Marcá lo que paga esta persona. Sale una factura "
                                                "con esos platos y la mesa se queda con el resto."),
                                 {13, 400, AppColorRole::muted});
    layout->addWidget(intro);
    // Without lines only the introduction is shown, with no totals of zero beneath it.
    if (!order_ || order_->items.isEmpty())
        return holder;
    for (const HeldItem& item : order_->items)
        layout->addWidget(linea(item));
    layout->addWidget(new AppDivider);
    layout->addWidget(totalRow(QStringLiteral("Esta cuenta"), parte(), QStringLiteral("parte")));
    // What stays is the difference of the two sums, so it covers lines without an id as well,
    // which cannot be ticked.
    layout->addWidget(
        totalRow(QStringLiteral("Queda en la mesa"), total() - parte(), QStringLiteral("resto")));
    return holder;
}

QWidget* SplitBillDialog::linea(const HeldItem& item) {
    const bool chosen = item.id && selected_.contains(*item.id);
    const AppInk ink = chosen ? AppInk(AppColorRole::text) : AppInk(AppColorRole::muted);
    auto* row = new QWidget;
    auto* layout = rowLayout(row, 10, {4, 6, 4, 6});
    auto* check = new QCheckBox;
    check->setChecked(chosen);
    // A line without an id is greyed out here and gets no tap action below.
    check->setEnabled(item.id.has_value());
    // Clicks on the box fall through to the tappable row, so they go through toggle() like clicks
    // elsewhere on the line. The box never changes by itself; it only mirrors selected_.
    check->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(check, 0, Qt::AlignTop);
    auto* texts = new QWidget;
    auto* column = columnLayout(texts, 2);
    auto* name = new AppLabel(formatQuantity(item.qty) + QStringLiteral("  ") + item.name,
                              {14, chosen ? 700 : 500, ink});
    name->setMaxLines(1);
    // The name takes the width that is left instead of asking for its own, so a long one cannot
    // push the price out of the row.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(name);
    if (!item.note.isEmpty())
        column->addWidget(new AppLabel(item.note, {12, 400, AppColorRole::muted}));
    layout->addWidget(texts, 1);
    layout->addWidget(new AppLabel(Money::format(item.qty * item.price), {14, 700, ink}), 0,
                      Qt::AlignTop);
    std::function<void()> onTap;
    // The id is captured by value, because item is only a reference into the order and the
    // callback outlives this call.
    if (item.id)
        onTap = [this, id = *item.id] { toggle(id); };
    auto* tap = new AppTappable(std::move(onTap), row);
    tap->setObjectName(QStringLiteral("line:") + item.name);
    return tap;
}

// `name` becomes the object name of the amount label, by which the two totals can be told apart.
QWidget* SplitBillDialog::totalRow(const QString& label, double amount, const QString& name) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(new AppLabel(label, {14, 600, AppColorRole::muted}), 1);
    auto* value = new AppLabel(Money::format(amount), {15, 800});
    value->setObjectName(name);
    layout->addWidget(value);
    return row;
}

QWidget* SplitBillDialog::enPartesIguales() {
    auto* holder = new QWidget;
    auto* layout = columnLayout(holder, 12);

    auto* counter = new QWidget;
    auto* row = rowLayout(counter, 10);
    row->addWidget(new AppLabel(QStringLiteral("Entre cuántos"), {14, 600}), 1);
    auto* minus = new AppRowAction(QStringLiteral("remove"), QStringLiteral("Uno menos"),
                                   AppColorRole::accent, [this] { setParts(parts_ - 1); });
    minus->setObjectName(QStringLiteral("minus"));
    // Both buttons are switched off at the ends of the range that setParts() enforces, 1 here and
    // kMaxParts below.
    minus->setEnabled(parts_ > 1);
    auto* count = new AppLabel(QString::number(parts_), {18, 800});
    count->setObjectName(QStringLiteral("parts"));
    count->setAlignment(Qt::AlignCenter);
    count->setMinimumWidth(32);
    auto* plus = new AppRowAction(QStringLiteral("add"), QStringLiteral("Uno más"),
                                  AppColorRole::accent, [this] { setParts(parts_ + 1); });
    plus->setObjectName(QStringLiteral("plus"));
    plus->setEnabled(parts_ < kMaxParts);
    row->addWidget(minus);
    row->addWidget(count);
    row->addWidget(plus);
    layout->addWidget(counter);

    // Relies on getting at least one share, which the lower limit of parts_ is there for.
    const QList<double> amounts = TableRepository::splitEvenly(parts_, total());
    auto* box = new AppBox(nullptr, {AppColorRole::accent, std::nullopt, 14, 0.08});
    auto* boxLayout = columnLayout(box, 4, {16, 14, 16, 14});
    boxLayout->addWidget(
        new AppLabel(QStringLiteral("Cada uno paga"), {13, 600, AppColorRole::muted}));
    auto* each = new AppLabel(Money::format(amounts.first()), {26, 800});
    each->setObjectName(QStringLiteral("each"));
    boxLayout->addWidget(each);
    // Shares of 33.34, 33.33 and 33.33 differ between first and last, so the large figure shows
    // 33.34 and the remark explains the others. Four shares of 25.00 need no remark, and neither
    // does a single part, where first and last are the same entry.
    if (amounts.first() != amounts.last()) {
        auto* remark =
            new AppLabel(QStringLiteral("Al primero le toca ") + Money::format(amounts.first()) +
                             QStringLiteral(" y a los demás ") + Money::format(amounts.last()) +
                             QStringLiteral(": así suman exacto ") + Money::format(total()) +
                             QStringLiteral(" y no sobran centavos."),
                         {13, 400, AppColorRole::muted});
        remark->setObjectName(QStringLiteral("remark"));
        remark->setWordWrap(true);
        remark->setKeepsEveryLine(true);
        boxLayout->addWidget(remark);
    }
    layout->addWidget(box);
    layout->addWidget(new AppNoticeBox(
        QStringLiteral("receipt"), {},
        QStringLiteral("Esto es UNA factura pagada entre varios, no varias facturas: cobrá la mesa "
                       "normal y repartí el pago en el cobro. Si cada quien necesita su propia "
                       "factura, usá \"cada quien lo suyo\"."),
        AppColorRole::accent));
    return holder;
}
