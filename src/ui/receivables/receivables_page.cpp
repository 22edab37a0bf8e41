#include "ui/receivables/receivables_page.h"

#include "core/clock.h"
#include "core/money.h"
#include "core/text_format.h"
#include "core/typed_number.h"
#include "core/whatsapp.h"
#include "data/company/database_task.h"
#include "data/finance/receivable_repository.h"
#include "data/settings/business_repository.h"
#include "ui/receivables/payment_receipt.h"
#include "ui/receivables/receivable_line.h"
#include "ui/receivables/receivable_reminders.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/account_charge_dialog.h"
#include "ui/shared/dialogs/account_payment_dialog.h"
#include "ui/shared/dialogs/account_statement_dialog.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/dialogs/whatsapp_dialog.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_filter_bar.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;
constexpr int kFourInARowAbove = 1000;
constexpr int kActionsWidth = 184;
const QString kStatementAnswer = QStringLiteral("statement");

QString dayOf(const QDateTime& moment) {
    return moment.date().toString(AccountStatementDialog::kDateFormat);
}

QString initialOf(const QString& name) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

AccountFigures figuresOf(const ReceivableRow& row) {
    return {row.sale.total, row.charges, row.sale.paid, row.owed()};
}

AccountPaymentTexts abonoTexts(const ReceivableRow& row) {
    return {.title = QStringLiteral("Registrar abono"),
            .icon = QStringLiteral("payments"),
            .subtitle = row.customerName + QStringLiteral("  ·  ") + row.sale.reference,
            .total = QStringLiteral("Total de la factura"),
            .paid = QStringLiteral("Ya abonado"),
            .owedNow = QStringLiteral("Debe ahora"),
            .rest = QStringLiteral("Le quedaría"),
            .amount = QStringLiteral("Monto del abono *"),
            .overpaid = QStringLiteral("Debe %1. No se puede abonar de más."),
            .tooMuch = QStringLiteral("Es más de lo que debe"),
            .pay = QStringLiteral("Abonar "),
            .methods = {QStringLiteral("Efectivo"), QStringLiteral("Tarjeta"),
                        QStringLiteral("Transferencia"), AccountPaymentDialog::kCheque}};
}

AccountStatementTexts statementTexts(const ReceivableRow& row) {
    return {.title = QStringLiteral("Estado de la factura"),
            .icon = QStringLiteral("receipt_long"),
            .subtitle = row.sale.reference + QStringLiteral("  ·  ") + row.customerName,
            .date = QStringLiteral("Fecha de la venta"),
            .total = QStringLiteral("Total de la factura"),
            .paid = QStringLiteral("Abonado"),
            .payments = QStringLiteral("Abonos"),
            .noPayments = QStringLiteral("Todavía no ha abonado nada.")};
}

// Under the due date: how late the invoice is, or how long it has left.
AppCell dueCell(const ReceivableLine& line) {
    const qint64 late = line.daysLate;
    AppCell cell{.text = dayOf(line.due),
                 .ink = line.overdue ? AppInk(AppColorRole::danger) : AppColorRole::text};
    if (line.overdue) {
        cell.subtitle = countOf(late, QStringLiteral("día")) + QStringLiteral(" de atraso");
        cell.subtitleInk = AppColorRole::danger;
    } else if (late <= 0) {
        cell.subtitle = QStringLiteral("faltan ") + countOf(-late, QStringLiteral("día"));
    }
    return cell;
}

// An outlined action whose words wrap on a narrow dialog, as a button's cannot.
QWidget* statementAction(qsizetype invoices, std::function<void()> onTap) {
    auto* box =
        new AppBox(nullptr, {AppColorRole::success, AppInk(AppColorRole::success), 12, 0.06, 0.5});
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(10);
    row->addWidget(new AppIconLabel(AppIcon::kWhatsApp, AppColorRole::success, 20));
    auto* words = new AppLabel(QStringLiteral("Mandarle el estado de cuenta completo (") +
                                   QString::number(invoices) + QStringLiteral(" facturas)"),
                               {14, 700, AppColorRole::success});
    words->setKeepsEveryLine(true);
    row->addWidget(words, 1);
    auto* action = new AppTappable(std::move(onTap), box);
    action->setObjectName(QStringLiteral("statementAction"));
    action->setCursor(Qt::PointingHandCursor);
    return action;
}

}  // namespace

ReceivablesPage::ReceivablesPage(QWidget* parent)
    : QWidget(parent), loads_(new DatabaseTaskLine(this)) {
    QVBoxLayout* column = nullptr;
    auto* scroller = AppScroller::verticalPage(kMargin, kGap, column);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroller);

    column->addWidget(new AppPageHeader(
        QStringLiteral("request_quote"), QStringLiteral("Cuentas por cobrar"),
        QStringLiteral("Quién te debe, cuánto y desde cuándo. Los abonos entran directo a la caja "
                       "abierta."),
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

QWidget* ReceivablesPage::buildListCard() {
    auto* card = new QWidget;
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    shownCount_ = new AppLabel({}, {13, 600, AppColorRole::muted});
    layout->addWidget(new AppCardTitle(QStringLiteral("receipt_long"),
                                       QStringLiteral("Facturas al crédito"), AppColorRole::accent,
                                       {shownCount_}));

    search_ = new AppSearchField(QStringLiteral("Buscar por cliente o número de factura..."),
                                 [this](const QString&) { guarded(this, [this] { showRows(); }); });
    filterSwitch_ =
        accountFilterSwitch([this](Filter filter) { guarded(this, [&] { setFilter(filter); }); });
    layout->addWidget(new AppFilterBar(search_, {filterSwitch_}));

    nothingOwed_ =
        new AppEmptyState(QStringLiteral("task_alt"), QStringLiteral("No hay nada por cobrar"),
                          QStringLiteral("Todas las ventas están pagadas. Así se trabaja."));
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

void ReceivablesPage::buildList() {
    list_ = new AppDataList<ReceivableLine>({
        {.header = QStringLiteral("Cliente"),
         .cell =
             [](const ReceivableLine& line) {
                 return AppCell{.text = line.row.customerName,
                                .bold = true,
                                .badge = initialOf(line.row.customerName),
                                .badgeInk = line.overdue ? AppInk(AppColorRole::danger)
                                                         : AppColorRole::accent};
             },
         .flex = 4,
         .cardTitle = true},
        {.header = QStringLiteral("Factura"),
         .cell =
             [](const ReceivableLine& line) {
                 const Sale& sale = line.row.sale;
                 return AppCell{.text = sale.caiNumber.isEmpty() ? sale.reference : sale.caiNumber,
                                .subtitle = dayOf(sale.date)};
             },
         .flex = 3},
        {.header = QStringLiteral("Vence"),
         .cell = [](const ReceivableLine& line) { return dueCell(line); },
         .whole = true},
        {.header = QStringLiteral("Total"),
         .cell =
             [](const ReceivableLine& line) {
                 AppCell cell{.text = Money::format(line.row.sale.total)};
                 if (line.row.charges > 0) {
                     cell.subtitle = QStringLiteral("+") + Money::format(line.row.charges);
                     cell.subtitleInk = AppColorRole::warning;
                 }
                 return cell;
             },
         .rightAligned = true,
         .hiddenOnCard = true,
         .whole = true},
        {.header = QStringLiteral("Abonado"),
         .cell =
             [](const ReceivableLine& line) {
                 return AppCell{.text = Money::format(line.row.sale.paid),
                                .ink = AppColorRole::teal};
             },
         .rightAligned = true,
         .hiddenOnCard = true,
         .whole = true},
        {.header = QStringLiteral("Saldo"),
         .cell =
             [](const ReceivableLine& line) {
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
    list_->setActions([this](const ReceivableLine& line) { return actionsOf(line.row); },
                      kActionsWidth);
    list_->setOnTap(
        [this](const ReceivableLine& line) { guarded(this, [&] { showDetail(line.row); }); });
}

QList<AppListAction> ReceivablesPage::actionsOf(const ReceivableRow& row) {
    QList<AppListAction> actions;
    if (WhatsApp::sePuede(row.customerPhone))
        actions.append({AppIcon::kWhatsApp, QStringLiteral("Cobrar por WhatsApp"),
                        AppColorRole::success,
                        [this, row] { guarded(this, [&] { remind(row); }); }});
    actions.append({QStringLiteral("gavel"), QStringLiteral("Cargar recargo por mora"),
                    AppColorRole::warning,
                    [this, row] { guarded(this, [&] { addCharge(row); }); }});
    actions.append({QStringLiteral("payments"), QStringLiteral("Abonar"), AppColorRole::accent,
                    [this, row] { guarded(this, [&] { pay(row); }); }});
    return actions;
}

void ReceivablesPage::load() {
    // The settings come from the UI thread's company, before the job leaves it.
    Loaded settings;
    const bool read = guarded(
        this,
        [&] {
            settings.creditDays = ReceivableRepository().defaultCreditDays();
            settings.business = BusinessRepository().get();
        },
        QStringLiteral("No se pudo cargar: "));
    if (!read) {
        failed_ = true;
        return;
    }
    const int creditDays = settings.creditDays;
    loads_->run<QList<ReceivableLine>>(
        [creditDays](AppDb& db, TaskProgress&) {
            const QDateTime now = Clock::now();
            QList<ReceivableLine> lines;
            for (ReceivableRow& row : ReceivableRepository(&db).creditSales())
                lines.append(ReceivableLine::of(std::move(row), creditDays, now));
            return lines;
        },
        [this, settings](QList<ReceivableLine> lines) {
            guarded(this, [&] { take(std::move(lines), settings); });
        },
        [this](const QString& sentence) { loadFailed(sentence); });
}

void ReceivablesPage::take(QList<ReceivableLine> lines, const Loaded& settings) {
    lines_ = std::move(lines);
    rows_.clear();
    rows_.reserve(lines_.size());
    for (const ReceivableLine& line : lines_)
        rows_.append(line.row);
    creditDays_ = settings.creditDays;
    business_ = settings.business;
    loading_ = false;
    failed_ = false;
    content_->setVisible(true);
    rebuildTiles();
    showRows();
}

void ReceivablesPage::loadFailed(const QString& sentence) {
    failed_ = true;
    AppToast::error(this, QStringLiteral("No se pudo cargar: ") + sentence);
}

void ReceivablesPage::setFilter(Filter filter) {
    filter_ = filter;
    filterSwitch_->setCurrent(static_cast<int>(filter));
    showRows();
}

QList<ReceivableLine> ReceivablesPage::visibleLines() const {
    return visibleAccountLines(lines_, filter_, search_->text());
}

void ReceivablesPage::showRows() {
    const QList<ReceivableLine> shown = visibleLines();
    shownCount_->setText(QString::number(shown.size()) + QStringLiteral(" en pantalla"));
    shownTotal_->setText(Money::format(owedOf(shown)));
    nothingOwed_->setVisible(lines_.isEmpty());
    list_->setVisible(!lines_.isEmpty());
    totalBar_->setVisible(!shown.isEmpty());
    list_->setRows(shown);
}

void ReceivablesPage::rebuildTiles() {
    QList<ReceivableLine> late;
    double charges = 0;
    QSet<QString> customers;
    for (const ReceivableLine& line : lines_) {
        if (line.overdue)
            late.append(line);
        charges += line.row.charges;
        customers.insert(line.row.customerName);
    }
    const double lateOwed = owedOf(late);
    const qsizetype lateCount = late.size();
    tiles_->setCards({
        new AppStatCard(QStringLiteral("account_balance_wallet"), QStringLiteral("Por cobrar"),
                        Money::format(owedOf(lines_)),
                        countOf(lines_.size(), QStringLiteral("factura")), AppColorRole::accent),
        new AppStatCard(
            QStringLiteral("schedule"), QStringLiteral("Vencido"), Money::format(lateOwed),
            lateCount == 0
                ? QStringLiteral("Nadie está atrasado")
                : countOf(lateCount, QStringLiteral("factura")) +
                      (lateCount == 1 ? QStringLiteral(" atrasada") : QStringLiteral(" atrasadas")),
            lateOwed > 0 ? AppInk(AppColorRole::danger) : AppColorRole::teal),
        new AppStatCard(QStringLiteral("gavel"), QStringLiteral("Recargos"), Money::format(charges),
                        QStringLiteral("Mora cargada a clientes"), AppColorRole::warning),
        new AppStatCard(QStringLiteral("people"), QStringLiteral("Clientes con saldo"),
                        QString::number(customers.size()),
                        QStringLiteral("Plazo general: ") + QString::number(creditDays_) +
                            QStringLiteral(" días"),
                        AppColorRole::teal),
    });
}

void ReceivablesPage::showDetail(const ReceivableRow& row) {
    const ReceivableRepository receivables;
    const QList<AccountPayment> payments = receivables.paymentsOf(*row.sale.id);
    const QList<AccountCharge> charges = receivables.chargesOf(*row.sale.id);
    const qsizetype open = ReceivableReminders::openInvoicesOf(rows_, row.customerName).size();
    const QPointer<ReceivablesPage> self(this);
    bool removed = false;
    AccountStatementDialog* shown = nullptr;
    QWidget* statement = nullptr;
    if (open > 1 && WhatsApp::sePuede(row.customerPhone))
        statement = statementAction(open, [&shown] { shown->closeWith(kStatementAnswer); });
    AccountStatementDialog dialog(
        this, statementTexts(row),
        {row.sale.date, row.dueDate(creditDays_), row.isOverdue(creditDays_), figuresOf(row)},
        payments, charges,
        [&](const AccountCharge& charge) { removed = removeCharge(shown, charge.id); }, statement);
    shown = &dialog;
    const std::optional<QVariant> answer = dialog.run();
    if (!self)
        return;
    if (removed)
        load();
    else if (answer && answer->toString() == kStatementAnswer)
        sendStatement(row.customerName);
}

// Asks first; true once the charge is gone and the statement closed.
bool ReceivablesPage::removeCharge(AppDialog* statement, const std::optional<qint64>& chargeId) {
    if (!confirmDialog(statement, QStringLiteral("¿Quitar este recargo?")) || !chargeId)
        return false;
    if (!guarded(
            this, [&] { ReceivableRepository().deleteCharge(*chargeId); },
            QStringLiteral("No se pudo quitar el recargo: ")))
        return false;
    statement->closeWith({});
    return true;
}

void ReceivablesPage::pay(const ReceivableRow& row) {
    std::optional<AppliedPayment> applied;
    const QPointer<ReceivablesPage> self(this);
    const std::optional<AccountPaymentResult> payment = AccountPaymentDialog::ask(
        this, abonoTexts(row), figuresOf(row), [&](const AccountPaymentResult& paying) {
            applied = ReceivableRepository().registerPayment(*row.sale.id, paying.amount,
                                                             paying.method, paying.note,
                                                             paying.bank, paying.chequeNumber);
        });
    if (!self || !payment || !applied)
        return;
    paid(row, *payment, *applied);
}

// The payment is stored: its toast and receipt come whatever the reload does.
void ReceivablesPage::paid(const ReceivableRow& row, const AccountPaymentResult& payment,
                           const AppliedPayment& applied) {
    AppToast::success(this, applied.balance > Money::kPaidTolerance
                                ? QString(QStringLiteral("Abono registrado · queda ") +
                                          Money::format(applied.balance))
                                : QStringLiteral("Factura ") + row.sale.reference +
                                      QStringLiteral(" pagada por completo"));
    PaymentReceipt::print(this, row, payment, applied);
    load();
}

void ReceivablesPage::addCharge(const ReceivableRow& row) {
    const QPointer<ReceivablesPage> self(this);
    const std::optional<AccountChargeDialog::Typed> typed = AccountChargeDialog::ask(
        this,
        {.title = QStringLiteral("Cargar recargo"),
         .subtitle =
             QStringLiteral("Se suma a lo que debe el cliente, sin alterar la factura emitida."),
         .action = QStringLiteral("Cargar recargo"),
         .reasonHint = QStringLiteral("Ej. Mora de 15 días, gastos de cobranza"),
         .documentLabel = QStringLiteral("Factura"),
         .ownerLabel = QStringLiteral("Cliente")},
        {row.sale.reference, row.customerName, row.owed(), row.daysLate(creditDays_)});
    if (!self || !typed)
        return;
    const double amount = readTypedNumber(typed->amount);
    if (!(amount > 0)) {
        AppToast::error(this, QStringLiteral("Escribí un monto mayor que cero"));
        return;
    }
    if (!guarded(
            this, [&] { ReceivableRepository().addCharge(*row.sale.id, amount, typed->reason); },
            QStringLiteral("No se pudo cargar el recargo: ")))
        return;
    AppToast::success(
        this, QStringLiteral("Recargo de ") + Money::format(amount) + QStringLiteral(" cargado"));
    load();
}

void ReceivablesPage::remind(const ReceivableRow& row) {
    showWhatsAppDialog(this, row.customerName,
                       ReceivableReminders::reminder(row, creditDays_, business_.name),
                       row.customerPhone, QStringLiteral("Cobrar por WhatsApp"));
}

void ReceivablesPage::sendStatement(const QString& customer) {
    const std::optional<ReceivableReminders::Message> message =
        ReceivableReminders::statement(rows_, customer, creditDays_, business_.name);
    if (!message)
        return;
    showWhatsAppDialog(this, customer, message->text, message->phone,
                       QStringLiteral("Estado de cuenta por WhatsApp"));
}
