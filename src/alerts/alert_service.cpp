/*
 * Turns the state of the open company into a list of alerts for its owner. build() hands one
 * growing list to a rule per subject; each rule reads its repository or the AlertInputs and
 * appends nothing when all is well. Most sum their rows into one or two alerts, while fiscal
 * ranges are judged one by one. The rules share nothing but the list, so their order matters only
 * among alerts of equal level. The caller supplies the moment, so the rules that judge ages all
 * use the same one.
 */
#include "alerts/alert_service.h"

#include "core/date_time_text.h"
#include "core/money.h"

#include <algorithm>

namespace {

// These go into AppAlert::module, so each has to equal the label of a shell module.
const QString kProducts = QStringLiteral("Productos");
const QString kExpiries = QStringLiteral("Vencimientos");
const QString kConfig = QStringLiteral("Config");
const QString kData = QStringLiteral("Datos");
// Also the name AlertInputs::read() passes to OptionalModules::isOn(), so the two literals change
// together.
const QString kTransfersModule = QStringLiteral("Traslados");

// The first two limits still warn when reached (50 numbers, 30 days). The three ages warn only
// once passed: a transfer is stale at 4 days, a backup old at 3 and an outside copy old at 8.
constexpr int kFewNumbersLeft = 50;
constexpr int kDeadlineWarningDays = 30;
constexpr qint64 kStaleTransferDays = 3;
constexpr qint64 kOldBackupDays = 2;
constexpr qint64 kOldOffsiteDays = 7;

// "<n> <singular>" for one, "<n> <plural>" otherwise.
QString counted(qint64 n, const char* singular, const char* plural) {
    return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? singular : plural);
}

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

// The repositories get the address of exec and query later, from build(), so exec has to stay
// alive as long as the service is used.
AlertService::AlertService(AppExec& exec)
    : products_(&exec),
      batches_(&exec),
      business_(&exec),
      ranges_(&exec),
      receivables_(&exec),
      payables_(&exec),
      audits_(&exec),
      transfers_(&exec) {}

QList<AppAlert> AlertService::build(const AlertInputs& inputs, const QDateTime& now) const {
    QList<AppAlert> alerts;
    stock(alerts);
    batches(alerts, now.date());
    fiscalRanges(alerts, now.date());
    receivables(alerts, now);
    payables(alerts, now);
    stockCounts(alerts);
    if (inputs.transfersOn)
        transfers(alerts, now);
    backups(alerts, inputs, now);
    // Levels compare by their order in AlertLevel, critical being the smallest. A plain sort could
    // swap equals: warning A, critical B, warning C must come out as B, A, C.
    std::stable_sort(alerts.begin(), alerts.end(),
                     [](const AppAlert& a, const AppAlert& b) { return a.level < b.level; });
    return alerts;
}

// Splits the low-stock products in two: stocks of 0, -2 and 3 give two sold out and one low. A
// negative stock counts as sold out.
void AlertService::stock(QList<AppAlert>& alerts) const {
    // Kept whole, not just counted, because a single sold-out product is named in the alert.
    QList<Product> soldOut;
    qint64 low = 0;
    for (const Product& product : products_.lowStock()) {
        if (product.stock <= 0)
            soldOut << product;
        else
            ++low;
    }
    if (!soldOut.isEmpty())
        alerts.append(
            {AlertLevel::critical, QStringLiteral("remove_shopping_cart"),
             counted(soldOut.size(), "producto sin existencia", "productos sin existencia"),
             soldOut.size() == 1 ? text("Se agotó: ") + soldOut.first().name
                                 : text("Ya no podés venderlos hasta reponerlos."),
             kProducts});
    if (low > 0)
        alerts.append({AlertLevel::warning, QStringLiteral("inventory_2"),
                       counted(low, "producto con stock bajo", "productos con stock bajo"),
                       text("Están por debajo del mínimo que definiste."), kProducts});
}

void AlertService::batches(QList<AppAlert>& alerts, const QDate& today) const {
    const BatchRepository::AlertCounts counts = batches_.alertCounts(today);
    if (counts.expired > 0)
        alerts.append({AlertLevel::critical, QStringLiteral("event_busy"),
                       counted(counts.expired, "lote vencido", "lotes vencidos"),
                       text("Retiralos de la venta cuanto antes."), kExpiries});
    if (counts.soon > 0)
        alerts.append({AlertLevel::warning, QStringLiteral("schedule"),
                       counted(counts.soon, "lote por vencer", "lotes por vencer"),
                       text("Dales salida antes de que se venzan."), kExpiries});
}

// A range can raise two alerts, one for its numbers and one for its deadline, because the two run
// out independently.
void AlertService::fiscalRanges(QList<AppAlert>& alerts, const QDate& today) const {
    if (!business_.get().sarEnabled)
        return;
    const QString receipt = QStringLiteral("receipt_long");
    for (const FiscalRange& range : ranges_.all()) {
        // A range with no CAI or with numbers below 1 is passed over. This also protects the clamp
        // below, whose upper bound, rangeTo, must not be under 0.
        if (range.cai.trimmed().isEmpty() || range.rangeTo < 1 || range.nextNumber < 1)
            continue;
        const QString name = range.name.toLower();
        // The + 1 counts nextNumber itself as available: with rangeTo 500, nextNumber 451 leaves
        // 50 and warns, while 501 leaves 0 and is critical. A nextNumber further past the end is
        // held at 0 and so still reads as used up.
        const qint64 left =
            std::clamp(range.rangeTo - range.nextNumber + 1, qint64(0), range.rangeTo);
        if (left == 0)
            alerts.append({AlertLevel::critical, receipt, text("Se agotó el rango de ") + name,
                           text("No podés emitir más. Solicitá un CAI nuevo al SAR."), kConfig});
        else if (left <= kFewNumbersLeft)
            alerts.append({AlertLevel::warning, receipt,
                           text("Te quedan ") + QString::number(left) + text(" de ") + name,
                           text("Tramitá el siguiente rango antes de quedarte sin números."),
                           kConfig});

        // A blank or unreadable date gives an invalid QDate. The numbers were checked first, so
        // that alert stands even without a deadline.
        const QDate deadline = QDate::fromString(range.limitDate.trimmed(), Qt::ISODate);
        if (!deadline.isValid())
            continue;
        // Negative once the deadline has passed and 0 on the day itself, which is still only a
        // warning; 31 days or more add nothing.
        const qint64 daysLeft = today.daysTo(deadline);
        const QString detail = text("Fecha límite de emisión: ") + range.limitDate + u'.';
        if (daysLeft < 0)
            alerts.append(
                {AlertLevel::critical, QStringLiteral("event_busy"),
                 text("Venció el CAI de ") + name,
                 text("La fecha límite de emisión ya pasó (") + range.limitDate + text(")."),
                 kConfig});
        else if (daysLeft == 0)
            alerts.append({AlertLevel::warning, QStringLiteral("event"),
                           text("Hoy vence el CAI de ") + name, detail, kConfig});
        else if (daysLeft == 1)
            alerts.append({AlertLevel::warning, QStringLiteral("event"),
                           text("El CAI de ") + name + text(" vence en 1 día"), detail, kConfig});
        else if (daysLeft <= kDeadlineWarningDays)
            alerts.append({AlertLevel::warning, QStringLiteral("event"),
                           text("El CAI de ") + name + text(" vence en ") +
                               QString::number(daysLeft) + text(" días"),
                           detail, kConfig});
    }
}

void AlertService::receivables(QList<AppAlert>& alerts, const QDateTime& now) const {
    const int days = receivables_.defaultTermDays();
    qint64 overdue = 0;
    double late = 0;
    // Points into rows, so that list has to stay a named local, unchanged until the alert is
    // built.
    const ReceivableRow* worst = nullptr;
    qint64 worstDays = 0;
    const QList<ReceivableRow> rows = receivables_.creditSales();
    for (const ReceivableRow& row : rows) {
        const qint64 daysLate = row.daysLate(days, now);
        // A balance within the tolerance counts as paid, and a row at 0 days late is not overdue
        // yet.
        if (row.owed() <= Money::kPaidTolerance || daysLate <= 0)
            continue;
        ++overdue;
        late += row.owed();
        // The null test lets the first overdue row in, so worst is set whenever overdue is above
        // 0. On equal days the later row wins: rows 5, 9 and 9 days late name the third.
        if (!worst || daysLate >= worstDays) {
            worst = &row;
            worstDays = daysLate;
        }
    }
    if (overdue == 0)
        return;
    alerts.append({AlertLevel::critical, QStringLiteral("schedule"),
                   counted(overdue, "factura vencida sin cobrar", "facturas vencidas sin cobrar"),
                   Money::format(late) + text(" atrasado. El peor: ") + worst->customerName +
                       text(", ") + QString::number(worstDays) + text(" días."),
                   QStringLiteral("Por cobrar")});
}

// Works like receivables(), but leaves the test to PayableRow::isOverdue(), names no supplier and
// raises a warning instead of a critical alert.
void AlertService::payables(QList<AppAlert>& alerts, const QDateTime& now) const {
    const int term = payables_.defaultTermDays();
    qint64 overdue = 0;
    double owed = 0;
    for (const PayableRow& row : payables_.creditPurchases()) {
        if (!row.isOverdue(term, now))
            continue;
        ++overdue;
        owed += row.owed();
    }
    if (overdue == 0)
        return;
    alerts.append({AlertLevel::warning, QStringLiteral("account_balance"),
                   counted(overdue, "compra vencida sin pagar", "compras vencidas sin pagar"),
                   Money::format(owed) +
                       text(" que ya debías haber pagado. Los proveedores cobran recargos."),
                   QStringLiteral("Por pagar")});
}

void AlertService::stockCounts(QList<AppAlert>& alerts) const {
    const QList<InventoryAudit> counts = audits_.all();
    const qint64 open = std::count_if(counts.begin(), counts.end(),
                                      [](const InventoryAudit& audit) { return audit.isOpen(); });
    if (open == 0)
        return;
    // The title for a single count has no number in it, so counted() does not fit here.
    alerts.append({AlertLevel::info, QStringLiteral("checklist"),
                   open == 1 ? text("Hay una auditoría sin finalizar")
                             : QString::number(open) + text(" auditorías sin finalizar"),
                   text("Mientras no se finalicen, las diferencias no se aplican al inventario."),
                   QStringLiteral("Auditoría")});
}

// Appends one alert at most: a single stale transfer turns the plain notice into the warning,
// which leaves out the value in transit.
void AlertService::transfers(QList<AppAlert>& alerts, const QDateTime& now) const {
    const QList<TransferRow> moving = transfers_.inTransit();
    if (moving.isEmpty())
        return;
    qint64 stale = 0;
    qint64 oldestDays = 0;
    double value = 0;
    for (const TransferRow& transfer : moving) {
        value += transfer.value;
        const qint64 days = transfer.daysInTransit(now);
        if (days <= kStaleTransferDays)
            continue;
        // True only for the first stale row, so the age shown is the oldest as long as inTransit()
        // lists the oldest transfer first. A change to that order has to change this too.
        if (stale++ == 0)
            oldestDays = days;
    }
    const QString truck = QStringLiteral("local_shipping");
    if (stale > 0)
        alerts.append({AlertLevel::warning, truck,
                       QString::number(stale) + text(" traslado(s) llevan días sin confirmarse"),
                       text("El más viejo salió hace ") + QString::number(oldestDays) +
                           text(" días. Mercadería que sale y nadie confirma no está en el "
                                "camino: está perdida."),
                       kTransfersModule});
    else
        alerts.append({AlertLevel::info, truck,
                       QString::number(moving.size()) + text(" traslado(s) en camino"),
                       Money::format(value) + text(" que no está en ninguna de las dos tiendas."),
                       kTransfersModule});
}

void AlertService::backups(QList<AppAlert>& alerts, const AlertInputs& inputs,
                           const QDateTime& now) {
    // Must come first: a register's backup date is left blank and would otherwise read as having
    // no backup at all.
    if (inputs.backupsOnPrincipal)
        return;
    if (!inputs.newestBackup.isValid()) {
        alerts.append(
            {AlertLevel::critical, QStringLiteral("backup"), text("No tenés ningún respaldo"),
             text("Si este disco falla hoy, se pierde todo. Tarda dos segundos."), kData});
        return;
    }
    const qint64 age = DateTimeText::wholeDays(inputs.newestBackup, now);
    // Does not return, so an old backup and a missing outside folder can both be reported.
    if (age > kOldBackupDays)
        alerts.append(
            {AlertLevel::warning, QStringLiteral("backup"),
             text("Tu último respaldo es de hace ") + QString::number(age) + text(" días"),
             text("Todo lo que vendiste desde entonces no está respaldado."), kData});
    if (!inputs.hasOffsite) {
        alerts.append({AlertLevel::warning, QStringLiteral("usb"),
                       text("Tus respaldos nunca salen de esta computadora"),
                       text("Están en el mismo disco que el sistema: si ese disco falla, se "
                            "pierden los dos. Poné una USB o una carpeta de Drive en Datos."),
                       kData});
        return;
    }
    const QDateTime& last = inputs.lastOffsite;
    const QString detail =
        text("La carpeta no estaba disponible al respaldar. Si es una USB, conectala.");
    // The never-made case goes first because an age can only be worked out from a valid date.
    if (!last.isValid())
        alerts.append({AlertLevel::warning, QStringLiteral("usb_off"),
                       text("La copia de afuera nunca se ha hecho"), detail, kData});
    else if (const qint64 days = DateTimeText::wholeDays(last, now); days > kOldOffsiteDays)
        alerts.append(
            {AlertLevel::warning, QStringLiteral("usb_off"),
             text("La copia de afuera es de hace ") + QString::number(days) + text(" días"), detail,
             kData});
}
