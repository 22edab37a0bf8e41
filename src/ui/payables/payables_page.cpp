#include "ui/payables/payables_page.h"

#include "core/clock.h"
#include "core/money.h"
#include "core/text_format.h"
#include "core/typed_number.h"
#include "data/company/database_task.h"
#include "data/finance/payable_repository.h"
#include "db/error_sentence.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/dialogs/account_charge_dialog.h"
#include "ui/shared/dialogs/account_payment_dialog.h"
#include "ui/shared/dialogs/account_statement_dialog.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_filter_bar.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;
constexpr int kFourInARowAbove = 1000;
constexpr int kActionsWidth = 136;
const QString kTruck = QStringLiteral("local_shipping");

QString dayOf(const QDateTime& moment) {
    return moment.date().toString(AccountStatementDialog::kDateFormat);
}

AccountFigures figuresOf(const PayableRow& row) {
    return {row.purchase.total, row.charges, row.purchase.paid, row.owed()};
}

AccountPaymentTexts payTexts(const PayableRow& row) {
    return {.title = QStringLiteral("Pagar al proveedor"),
            .icon = QStringLiteral("payments"),
            .subtitle = row.supplierName + QStringLiteral("  ·  ") + row.purchase.reference,
            .total = QStringLiteral("Total de la compra"),
            .paid = QStringLiteral("Ya pagado"),
            .owedNow = QStringLiteral("Debés ahora"),
            .rest = QStringLiteral("Te quedaría"),
            .amount = QStringLiteral("Monto del pago *"),
            .overpaid = QStringLiteral("Debés %1. No se puede pagar de más."),
            .tooMuch = QStringLiteral("Es más de lo que debés"),
            .pay = QStringLiteral("Pagar "),
            .methods = {QStringLiteral("Efectivo"), QStringLiteral("Transferencia"),
                        AccountPaymentDialog::kCheque, QStringLiteral("Tarjeta")}};
}

AccountStatementTexts statementTexts(const PayableRow& row) {
    return {.title = QStringLiteral("Estado de la compra"),
            .icon = kTruck,
            .subtitle = row.purchase.reference + QStringLiteral("  ·  ") + row.supplierName,
            .date = QStringLiteral("Fecha de la compra"),
            .total = QStringLiteral("Total de la compra"),
            .paid = QStringLiteral("Pagado"),
            .payments = QStringLiteral("Pagos"),
            .noPayments = QStringLiteral("Todavía no le has pagado nada.")};
}

// Under the due date: how late the purchase is, or how long it has left.
AppCell dueCell(const PayableLine& line) {
    AppCell cell{.text = dayOf(line.due),
                 .ink = line.overdue ? AppInk(AppColorRole::danger) : AppColorRole::text};
    if (line.overdue) {
        cell.subtitle =
            countOf(line.daysLate, QStringLiteral("día")) + QStringLiteral(" de atraso");
        cell.subtitleInk = AppColorRole::danger;
    } else if (line.daysLate <= 0) {
        cell.subtitle = QStringLiteral("faltan ") + countOf(-line.daysLate, QStringLiteral("día"));
    }
    return cell;
}

}  // namespace

PayablesPage::PayablesPage(QWidget* parent) : QWidget(parent), loads_(new DatabaseTaskLine(this)) {
    QVBoxLayout* column = nullptr;
    auto* scroller = AppScroller::verticalPage(kMargin, kGap, column);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroller);

    column->addWidget(new AppPageHeader(
        QStringLiteral("account_balance"), QStringLiteral("Cuentas por pagar"),
        QStringLiteral("A quién le debés, cuánto y para cuándo. Pagá a tiempo y evitá recargos."),
        {appOutlinedButton(
            QStringLiteral("Actualizar"), [this] { guarded(this, [this] { load(); }); },
            QStringLiteral("refresh"))}));
    busyBar_ = appBusyBar(*loads_);
    column->addWidget(busyBar_, 0, Qt::AlignHCenter);

    content_ = new QWidget;
    auto* body = new QVBoxLayout(content_);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(kGap);
    tiles_ = new AppCardGrid([](int width, int) { return width > kFourInARowAbove ? 4 : 2; });
    body->addWidget(tiles_);
    body->addWidget(buildListCard());
    column->addWidget(content_);
    column->addStretch();

    refresh_ = new ModuleRefresh(this, kModuleLabel, [this] { load(); }, {search_});
    content_->setVisible(false);
    load();
}

QWidget* PayablesPage::buildListCard() {
    auto* card = new QWidget;
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    shownCount_ = new AppLabel({}, {13, 600, AppColorRole::muted});
    layout->addWidget(new AppCardTitle(kTruck, QStringLiteral("Compras al crédito"),
                                       AppColorRole::accent, {shownCount_}));

    search_ = new AppSearchField(QStringLiteral("Buscar por proveedor o número de compra..."),
                                 [this](const QString&) { guarded(this, [this] { showRows(); }); });
    filterSwitch_ =
        accountFilterSwitch([this](Filter filter) { guarded(this, [&] { setFilter(filter); }); });
    layout->addWidget(new AppFilterBar(search_, {filterSwitch_}));

    nothingOwed_ =
        new AppEmptyState(QStringLiteral("task_alt"), QStringLiteral("No le debés a nadie"),
                          QStringLiteral("Todas las compras están pagadas."));
    layout->addWidget(nothingOwed_);
    buildList();
    layout->addWidget(list_);

    totalBar_ = new QWidget;
    auto* total = new QHBoxLayout(totalBar_);
    total->setContentsMargins(4, 0, 4, 0);
    total->addWidget(new AppLabel(QStringLiteral("Total en pantalla"), {14, 600}), 1);
    shownTotal_ = new AppLabel({}, {16, 800});
    total->addWidget(shownTotal_);
    layout->addWidget(totalBar_);
    return card;
}

void PayablesPage::buildList() {
    list_ = new AppDataList<PayableLine>({
        {.header = QStringLiteral("Proveedor"),
         .cell =
             [](const PayableLine& line) {
                 return AppCell{.text = line.row.supplierName, .bold = true, .icon = kTruck};
             },
         .flex = 4,
         .cardTitle = true},
        {.header = QStringLiteral("Compra"),
         .cell =
             [](const PayableLine& line) {
                 return AppCell{.text = line.row.purchase.reference,
                                .subtitle = dayOf(line.row.purchase.date)};
             },
         .flex = 3},
        {.header = QStringLiteral("Vence"),
         .cell = [](const PayableLine& line) { return dueCell(line); },
         .whole = true},
        {.header = QStringLiteral("Total"),
         .cell =
             [](const PayableLine& line) {
                 AppCell cell{.text = Money::format(line.row.purchase.total)};
                 if (line.row.charges > 0) {
                     cell.subtitle = QStringLiteral("+") + Money::format(line.row.charges);
                     cell.subtitleInk = AppColorRole::warning;
                 }
                 return cell;
             },
         .rightAligned = true,
         .whole = true},
        {.header = QStringLiteral("Pagado"),
         .cell =
             [](const PayableLine& line) {
                 return AppCell{.text = Money::format(line.row.purchase.paid),
                                .ink = AppColorRole::teal};
             },
         .rightAligned = true,
         .whole = true},
        {.header = QStringLiteral("Saldo"),
         .cell =
             [](const PayableLine& line) {
                 return AppCell{
                     .text = Money::format(line.row.owed()),
                     .ink = line.overdue ? AppInk(AppColorRole::danger) : AppColorRole::text,
                     .bold = true};
             },
         .rightAligned = true,
         .whole = true},
    });
    list_->setEmpty(new AppEmptyState(QStringLiteral("search_off"), QStringLiteral("Nada coincide"),
                                      QStringLiteral("Cambiá el filtro o la búsqueda.")));
    list_->setActions([this](const PayableLine& line) { return actionsOf(line); }, kActionsWidth);
    list_->setOnTap([this](const PayableLine& line) { guarded(this, [&] { showDetail(line); }); });
}

QList<AppListAction> PayablesPage::actionsOf(const PayableLine& line) {
    return {{QStringLiteral("visibility"), QStringLiteral("Ver estado de cuenta"),
             AppColorRole::muted, [this, line] { guarded(this, [&] { showDetail(line); }); }},
            {QStringLiteral("gavel"), QStringLiteral("Registrar recargo"), AppColorRole::warning,
             [this, line] { guarded(this, [&] { addCharge(line); }); }},
            {QStringLiteral("payments"), QStringLiteral("Pagar"), AppColorRole::accent,
             [this, line] { guarded(this, [&] { pay(line); }); }}};
}

void PayablesPage::load() {
    // The term comes from the UI thread's company, before the job leaves it.
    int termDays = PayableRepository::kDefaultTermDays;
    if (!guarded(
            this, [&] { termDays = PayableRepository().defaultTermDays(); },
            QStringLiteral("No se pudo cargar: "))) {
        failed_ = true;
        return;
    }
    loads_->run<QList<PayableLine>>(
        [termDays](AppDb& db, TaskProgress&) {
            const QDateTime now = Clock::now();
            QList<PayableLine> lines;
            for (PayableRow& row : PayableRepository(&db).creditPurchases())
                lines.append(PayableLine::of(std::move(row), termDays, now));
            return lines;
        },
        [this, termDays](QList<PayableLine> lines) {
            guarded(this, [&] { take(std::move(lines), termDays); });
        },
        [this](const QString& sentence) { loadFailed(sentence); });
}

void PayablesPage::take(QList<PayableLine> lines, int termDays) {
    lines_ = std::move(lines);
    termDays_ = termDays;
    loading_ = false;
    failed_ = false;
    content_->setVisible(true);
    rebuildTiles();
    showRows();
}

void PayablesPage::loadFailed(const QString& sentence) {
    failed_ = true;
    AppToast::error(this, QStringLiteral("No se pudo cargar: ") + sentence);
}

void PayablesPage::setFilter(Filter filter) {
    filter_ = filter;
    filterSwitch_->setCurrent(static_cast<int>(filter));
    showRows();
}

QList<PayableLine> PayablesPage::visibleLines() const {
    return visibleAccountLines(lines_, filter_, search_->text());
}

void PayablesPage::showRows() {
    const QList<PayableLine> shown = visibleLines();
    shownCount_->setText(QString::number(shown.size()) + QStringLiteral(" en pantalla"));
    shownTotal_->setText(Money::format(owedOf(shown)));
    nothingOwed_->setVisible(lines_.isEmpty());
    list_->setVisible(!lines_.isEmpty());
    totalBar_->setVisible(!shown.isEmpty());
    list_->setRows(shown);
}

void PayablesPage::rebuildTiles() {
    QList<PayableLine> late;
    double charges = 0;
    QSet<QString> suppliers;
    for (const PayableLine& line : lines_) {
        if (line.overdue)
            late.append(line);
        charges += line.row.charges;
        suppliers.insert(line.row.supplierName);
    }
    const double lateOwed = owedOf(late);
    const qsizetype lateCount = late.size();
    tiles_->setCards({
        new AppStatCard(QStringLiteral("account_balance_wallet"), QStringLiteral("Por pagar"),
                        Money::format(owedOf(lines_)),
                        countOf(lines_.size(), QStringLiteral("compra")), AppColorRole::accent),
        new AppStatCard(
            QStringLiteral("schedule"), QStringLiteral("Vencido"), Money::format(lateOwed),
            lateCount == 0
                ? QStringLiteral("Estás al día")
                : countOf(lateCount, QStringLiteral("compra")) +
                      (lateCount == 1 ? QStringLiteral(" atrasada") : QStringLiteral(" atrasadas")),
            lateOwed > 0 ? AppInk(AppColorRole::danger) : AppColorRole::teal),
        new AppStatCard(QStringLiteral("gavel"), QStringLiteral("Recargos"), Money::format(charges),
                        QStringLiteral("Lo que te costó atrasarte"), AppColorRole::warning),
        new AppStatCard(kTruck, QStringLiteral("Proveedores"), QString::number(suppliers.size()),
                        QStringLiteral("Plazo general: ") + QString::number(termDays_) +
                            QStringLiteral(" días"),
                        AppColorRole::teal),
    });
}

void PayablesPage::showDetail(const PayableLine& line) {
    const PayableRow& row = line.row;
    QList<AccountPayment> payments;
    QList<AccountCharge> charges;
    if (!guarded(
            this,
            [&] {
                const PayableRepository payables;
                payments = payables.paymentsOf(*row.purchase.id);
                charges = payables.chargesOf(*row.purchase.id);
            },
            QStringLiteral("No se pudo cargar: ")))
        return;
    const QPointer<PayablesPage> self(this);
    bool removed = false;
    AccountStatementDialog* shown = nullptr;
    AccountStatementDialog dialog(
        this, statementTexts(row), {row.purchase.date, line.due, line.overdue, figuresOf(row)},
        payments, charges, [&](const AccountCharge& charge) {
            if (!confirmDialog(shown, QStringLiteral("¿Quitar este recargo?")) || !charge.id)
                return;
            if (!guarded(
                    this, [&] { PayableRepository().deleteCharge(*charge.id); },
                    QStringLiteral("No se pudo quitar el recargo: ")))
                return;
            removed = true;
            shown->closeWith({});
        });
    shown = &dialog;
    dialog.run();
    if (self && removed)
        load();
}

void PayablesPage::pay(const PayableLine& line) {
    const PayableRow& row = line.row;
    std::optional<AppliedPayment> applied;
    const QPointer<PayablesPage> self(this);
    const std::optional<AccountPaymentResult> payment = AccountPaymentDialog::ask(
        this, payTexts(row), figuresOf(row), [&](const AccountPaymentResult& paying) {
            try {
                applied = PayableRepository().registerPayment(*row.purchase.id, paying.amount,
                                                              paying.method, paying.note,
                                                              paying.bank, paying.chequeNumber);
            } catch (...) {
                AppToast::error(this, QStringLiteral("No se pudo registrar el pago: ") +
                                          errorSentence(std::current_exception()));
                throw;
            }
        });
    if (!self || !payment || !applied)
        return;
    // The payment is stored: its toast stands whatever the reload does.
    AppToast::success(this, applied->balance > Money::kPaidTolerance
                                ? QString(QStringLiteral("Pago registrado · queda ") +
                                          Money::format(applied->balance))
                                : QStringLiteral("Compra ") + row.purchase.reference +
                                      QStringLiteral(" pagada por completo"));
    load();
}

void PayablesPage::addCharge(const PayableLine& line) {
    const QPointer<PayablesPage> self(this);
    const std::optional<AccountChargeDialog::Typed> typed = AccountChargeDialog::ask(
        this,
        {.title = QStringLiteral("Registrar recargo del proveedor"),
         .subtitle = QStringLiteral(
             "Lo que el proveedor te cargó de más por atraso. Suma a lo que le debés."),
         .action = QStringLiteral("Registrar recargo"),
         .reasonHint = QStringLiteral("Ej. Intereses por mora"),
         .documentLabel = QStringLiteral("Compra"),
         .ownerLabel = QStringLiteral("Proveedor")},
        {line.row.purchase.reference, line.row.supplierName, line.row.owed(), line.daysLate});
    if (!self || !typed)
        return;
    const double amount = readTypedNumber(typed->amount);
    if (!(amount > 0)) {
        AppToast::error(this, QStringLiteral("Escribí un monto mayor que cero"));
        return;
    }
    if (!guarded(
            this,
            [&] { PayableRepository().addCharge(*line.row.purchase.id, amount, typed->reason); },
            QStringLiteral("No se pudo registrar el recargo: ")))
        return;
    AppToast::success(this, QStringLiteral("Recargo de ") + Money::format(amount) +
                                QStringLiteral(" registrado"));
    load();
}
