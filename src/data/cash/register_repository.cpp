/*
 * Opens, sums up and closes the cash drawer, records its manual movements and builds the day
 * report. Sales, payments and movements are tied to a register by date, not by its id:
 * `MoneySince` adds up what is dated from the opening on, and the same class bounded to one
 * calendar day feeds `dailyClose`. Opening and closing check the state and write the row inside
 * one transaction, then log the activity once it has returned, so a refused operation leaves no
 * entry. Dates are bound as the text of `DateTimeText::isoLocal`, so stored dates must share that
 * format for the comparisons to hold.
 */
#include "data/cash/register_repository.h"

#include "core/clock.h"
#include "core/date_time_text.h"
#include "core/money.h"
#include "core/typed_number.h"
#include "core/user_error.h"
#include "data/company/activity_repository.h"
#include "data/models/row_fields.h"
#include "data/sales/counted_sales.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

#include <QTime>

#include <cmath>

namespace {

const QString kRegisters = QStringLiteral("cash_registers");
// Must stay equal to the 'Efectivo' spelled out in the SQL of `MoneySince`; otherwise cash sales
// and the cash going out would be matched by different names.
const QString kEfectivo = QStringLiteral("Efectivo");

// The first column of the first row as money; 0 when it is NULL or absent.
double sumOf(AppExec& exec, const QString& sql, const QVariantList& args) {
    // Each sum is rounded on its own, so the tiny errors of adding many doubles do not pile up in
    // the totals built from it.
    return Money::roundCents(RowFields::firstNumber(exec.rawQuery(sql, args)));
}

// The sums that the summary of a register and the day report share, over
// rows dated from `from` on (and up to `to` when given). Voided sales count
// in none of them.
class MoneySince {
public:
    MoneySince(AppExec& exec, const QString& from, const std::optional<QString>& to = std::nullopt)
        : exec_(exec), from_(from), to_(to) {}

    // The counted-sale condition is pasted in as text and must bring no placeholder of its own,
    // because just the method and the dates are bound.
    double received(const QString& method) const {
        return sum(QStringLiteral("SELECT SUM(amount) FROM sale_payments WHERE method = ? AND ") +
                       CountedSales::payment() + QStringLiteral(" AND "),
                   {method});
    }
    // The count travels through the money path as a double; rounding to cents leaves a whole
    // number unchanged, so the cast loses nothing.
    int salesCount() const { return static_cast<int>(soldSum(QStringLiteral("COUNT(*)"))); }
    double supplierCashOut() const {
        return sum(QStringLiteral(
                       "SELECT SUM(amount) FROM purchase_payments WHERE method = 'Efectivo' AND "),
                   {});
    }
    // Cash movements of the type paid in "Efectivo", the refunds of returns
    // apart from every other expense.
    double movements(const QString& type) const {
        // Refunds are left out here because `refunds` adds them apart; `summaryOn` subtracts both
        // figures, and a refund counted in the two would leave the drawer twice.
        return sum(QStringLiteral("SELECT SUM(amount) FROM cash_movements WHERE type = ? AND "
                                  "method = 'Efectivo' AND category <> ? AND "),
                   {type, CashMovement::kRefundCategory});
    }
    double refunds() const {
        return sum(QStringLiteral("SELECT SUM(amount) FROM cash_movements WHERE type = ? AND "
                                  "method = 'Efectivo' AND category = ? AND "),
                   {CashMovement::kExpense, CashMovement::kRefundCategory});
    }
    // Fills the part that `RegisterSummary` and `DailyClose` have in common. Cash received from
    // sales is not in it: each caller asks `received` for it and keeps it in a field of its own.
    DrawerFlows flows() const {
        DrawerFlows flows;
        flows.cardReceived = received(QStringLiteral("Tarjeta"));
        flows.transferReceived = received(QStringLiteral("Transferencia"));
        flows.supplierCashOut = supplierCashOut();
        flows.expensesCash = movements(CashMovement::kExpense);
        flows.incomeCash = movements(CashMovement::kIncome);
        flows.refundsCash = refunds();
        return flows;
    }
    // `select` ends with "WHERE ... AND " (or "WHERE "); the date bounds follow.
    double sum(const QString& select, QVariantList args) const {
        QString sql = select + QStringLiteral("date >= ?");
        // The dates are bound last because their placeholders come after those in `select`. With
        // an upper bound, `received("Tarjeta")` binds Tarjeta, from, to, in that order.
        args << from_;
        if (to_) {
            sql += QStringLiteral(" AND date <= ?");
            args << *to_;
        }
        return sumOf(exec_, sql, args);
    }

private:
    // `aggregate` becomes part of the SQL text, so it has to be a fixed expression from the code,
    // not a value typed by someone.
    double soldSum(const QString& aggregate) const {
        return sum(QStringLiteral("SELECT ") + aggregate + QStringLiteral(" FROM sales WHERE ") +
                       CountedSales::sale() + QStringLiteral(" AND "),
                   {});
    }

    // Kept as a reference, so this object must not outlive the executor. Within a transaction it
    // has to be the executor of that transaction.
    AppExec& exec_;
    QString from_;
    // Empty for a register summary, which then has no upper limit; set for the day report.
    std::optional<QString> to_;
};

// Takes the executor so that `close` can read the row inside its own transaction. Empty when the
// id has no row.
std::optional<CashRegister> registerById(AppExec& exec, qint64 id) {
    const Rows rows =
        exec.rawQuery(QStringLiteral("SELECT * FROM cash_registers WHERE id = ? LIMIT 1"), {id});
    return rows.isEmpty() ? std::nullopt : std::optional(CashRegister::fromMap(rows.first()));
}

// Takes the executor so that `open` can look for an open register in the transaction that inserts
// the new one, while `currentOpen` uses it outside of one.
std::optional<CashRegister> openRegister(AppExec& exec) {
    const Rows rows = exec.rawQuery(QStringLiteral(
        "SELECT * FROM cash_registers WHERE status = 'open' ORDER BY id DESC LIMIT 1"));
    return rows.isEmpty() ? std::nullopt : std::optional(CashRegister::fromMap(rows.first()));
}

// ", 25 minutos después de las 08:00" when the judgement is early or late.
QString fueraDeHora(const JuicioDelHorario& juicio) {
    if (juicio.estado != EstadoDelHorario::tarde && juicio.estado != EstadoDelHorario::temprano)
        return {};
    return QStringLiteral(", ") + juicio.enPalabras() + u' ' + juicio.sentido() +
           QStringLiteral(" de las ") + juicio.hora.value_or(QString());
}

// An empty reason gives empty text, so the log line does not end in a bare pair of parentheses.
QString motivoEntreParentesis(const QString& motivo) {
    return motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + u')';
}

// Expects counted minus expected: positive is a surplus, negative a shortage. A difference of -20
// is reported as "faltó" with 20, the sign being carried by the word; anything under the tolerance
// counts as balanced.
QString veredicto(double difference) {
    if (std::abs(difference) < Money::kRegisterTolerance)
        return QStringLiteral(" (cuadrada)");
    if (difference > 0)
        return QStringLiteral(" (sobró ") + Money::plain(difference) + u')';
    return QStringLiteral(" (faltó ") + Money::plain(std::abs(difference)) + u')';
}

}  // namespace

// The object returned is filled with the same rounded and trimmed values that go into the row, so
// the caller need not read it back.
CashRegister RegisterRepository::open(std::optional<qint64> userId, const QString& userName,
                                      double openingCash,
                                      const std::optional<HorarioDeCaja>& horario,
                                      const QString& motivoApertura) const {
    // Written as a negated comparison so that NaN is refused too, since comparing NaN gives false;
    // `isfinite` then stops infinity.
    if (!(openingCash >= 0) || !std::isfinite(openingCash))
        throw UserError(QStringLiteral("El fondo de cambio no puede ser negativo."));
    requireAmountFits(openingCash);
    CashRegister opened;
    opened.userId = userId;
    opened.userName = userName;
    opened.openedAt = Clock::now();
    opened.openingCash = Money::roundCents(openingCash);
    // The expected hours are copied into the register, so its closing is judged by the schedule
    // given at opening. Without a schedule no hours are set here.
    if (horario) {
        opened.horaEsperadaApertura = horario->horaEsperadaApertura().value_or(QString());
        opened.horaEsperadaCierre = horario->horaEsperadaCierre().value_or(QString());
    }
    opened.motivoApertura = motivoApertura.trimmed();
    opened.id = inTransaction(db(), [&](AppExec& exec) {
        if (openRegister(exec))
            throw UserError(QStringLiteral("Ya hay una caja abierta."));
        return exec.insert(kRegisters,
                           {{QStringLiteral("user_id"), RowFields::idValue(userId)},
                            {QStringLiteral("user_name"), userName},
                            {QStringLiteral("opened_at"), DateTimeText::isoLocal(opened.openedAt)},
                            {QStringLiteral("opening_cash"), opened.openingCash},
                            {QStringLiteral("status"), CashRegister::kOpen},
                            {QStringLiteral("hora_esperada_apertura"), opened.horaEsperadaApertura},
                            {QStringLiteral("hora_esperada_cierre"), opened.horaEsperadaCierre},
                            {QStringLiteral("motivo_apertura"), opened.motivoApertura}});
    });
    // Opening without a schedule has nothing to be judged against, and the log line then says
    // nothing about the hour.
    const QString juicio = horario ? fueraDeHora(horario->comoAbrio(opened.openedAt)) : QString();
    ActivityRepository::log(QStringLiteral("Abrió la caja con ") +
                                Money::plain(opened.openingCash) + QStringLiteral(" de fondo") +
                                juicio + motivoEntreParentesis(opened.motivoApertura),
                            QStringLiteral("cash"), {}, userName);
    return opened;
}

// The answer can be out of date by the time the caller acts on it, which is why `open` looks again
// by itself.
std::optional<CashRegister> RegisterRepository::currentOpen() const {
    return openRegister(db());
}

// The register id is stored for reference, but the summaries do not filter by it: a cash movement
// dated after a register's opening enters its expected cash even with no id. What decides is the
// date, the type, the method and the category.
CashMovement RegisterRepository::addMovement(std::optional<qint64> registerId, const QString& type,
                                             const QString& category, const QString& method,
                                             const QString& note, double amount,
                                             std::optional<qint64> userId) const {
    // The direction of the money comes from `type`, so the amount itself must be positive. The
    // negated form refuses NaN as well.
    if (!(amount > 0))
        throw UserError(QStringLiteral("El monto debe ser mayor que cero."));
    requireAmountFits(amount);
    CashMovement movement;
    movement.registerId = registerId;
    movement.date = Clock::now();
    movement.type = type;
    movement.category = category;
    movement.method = method;
    movement.amount = Money::roundCents(amount);
    movement.note = note;
    movement.userId = userId;
    movement.id = db().insert(QStringLiteral("cash_movements"), movement.toMap());
    return movement;
}

// Static and given its executor, so that `close` can compute the expected cash inside its
// transaction and `summary` outside of one.
RegisterSummary RegisterRepository::summaryOn(AppExec& exec, const CashRegister& cashRegister) {
    const MoneySince money(exec, DateTimeText::isoLocal(cashRegister.openedAt));
    RegisterSummary s;
    // Assigns just the shared base part of the summary. It has to come before `expected`, which
    // reads the income, supplier, expense and refund figures from it.
    static_cast<DrawerFlows&>(s) = money.flows();
    s.opening = cashRegister.openingCash;
    s.cashSales = money.received(kEfectivo);
    s.salesCount = money.salesCount();
    // Card and transfer money stays out because it does not enter the drawer. Opening 500, cash
    // sales 1200, income 100, suppliers 300, expenses 150 and refunds 50 give 500 + 1200 + 100 -
    // 300 - 150 - 50 = 1300.
    s.expected = Money::roundCents(s.opening + s.cashSales + s.incomeCash - s.supplierCashOut -
                                   s.expensesCash - s.refundsCash);
    return s;
}

RegisterSummary RegisterRepository::summary(const CashRegister& cashRegister) const {
    return summaryOn(db(), cashRegister);
}

// Runs the queries of the whole summary for one figure; call `summary` once when more than one is
// needed.
double RegisterRepository::expectedCash(const CashRegister& cashRegister) const {
    return summary(cashRegister).expected;
}

// Uses the same counted-sale condition as the summary, so for a register's opening time both give
// the same count. A sale at exactly `since` is included.
int RegisterRepository::salesCount(const QDateTime& since) const {
    return static_cast<int>(RowFields::firstInteger(
        db().rawQuery(QStringLiteral("SELECT COUNT(*) AS c FROM sales WHERE date >= ? AND ") +
                          CountedSales::sale(),
                      {DateTimeText::isoLocal(since)})));
}

CashRegister RegisterRepository::close(const CashRegister& cashRegister, double countedCash,
                                       const QString& note, const QString& motivoCierre) const {
    if (!cashRegister.id)
        throw UserError(QStringLiteral("Esa caja ya no existe."));
    requireAmountFits(countedCash);
    CashRegister closed = inTransaction(db(), [&](AppExec& exec) {
        // The stored row, not the caller's copy, decides whether the register is still open and
        // from which moment the money is summed, since another terminal may have closed it
        // meanwhile.
        const std::optional<CashRegister> stored = registerById(exec, *cashRegister.id);
        if (!stored)
            throw UserError(QStringLiteral("Esa caja ya no existe."));
        if (!stored->isOpen())
            throw UserError(QStringLiteral("Esa caja ya estaba cerrada."));
        // Fields not set below go back as the caller passed them.
        CashRegister result = cashRegister;
        result.closedAt = Clock::now();
        result.countedCash = Money::roundCents(countedCash);
        result.expectedCash = summaryOn(exec, *stored).expected;
        // Counted minus expected, the sign that `veredicto` and `diffsByCashier` rely on: 1280
        // counted against 1300 expected stores -20, a shortage.
        result.difference = Money::roundCents(*result.countedCash - *result.expectedCash);
        result.note = note;
        result.status = CashRegister::kClosed;
        result.motivoCierre = motivoCierre.trimmed();
        // Writes just the closing columns, so the opening data in the row stays as it was.
        exec.update(kRegisters,
                    {{QStringLiteral("closed_at"), DateTimeText::isoLocal(*result.closedAt)},
                     {QStringLiteral("counted_cash"), *result.countedCash},
                     {QStringLiteral("expected_cash"), *result.expectedCash},
                     {QStringLiteral("difference"), *result.difference},
                     {QStringLiteral("note"), note},
                     {QStringLiteral("status"), CashRegister::kClosed},
                     {QStringLiteral("motivo_cierre"), result.motivoCierre}},
                    QStringLiteral("id = ?"), {*cashRegister.id});
        return result;
    });
    // The optionals can be dereferenced here because the transaction above filled the three of
    // them; a refused close has already left by exception.
    ActivityRepository::log(QStringLiteral("Cerró la caja: contó ") +
                                Money::plain(*closed.countedCash) + QStringLiteral(" de ") +
                                Money::plain(*closed.expectedCash) + QStringLiteral(" esperados") +
                                veredicto(*closed.difference) +
                                cierreFueraDeHora(closed, *closed.closedAt) +
                                motivoEntreParentesis(closed.motivoCierre),
                            QStringLiteral("cash"), {}, closed.userName);
    return closed;
}

// Ordered by id, that is by opening and not by closing time.
QList<CashRegister> RegisterRepository::recentClosed() const {
    return RowFields::mapAll<CashRegister>(db().rawQuery(
        QStringLiteral("SELECT * FROM cash_registers WHERE status = 'closed' ORDER BY id DESC "
                       "LIMIT ?"),
        {kRecentClosed}));
}

// The left join keeps movements that are not refunds, with no sale reference. A refund finds its
// return through its note, so that note must hold the return's reference unchanged. The category
// is bound before the date because the join comes first in the SQL.
QList<CashMovement> RegisterRepository::movementsSince(const QDateTime& since) const {
    return RowFields::mapAll<CashMovement>(db().rawQuery(
        QStringLiteral("SELECT m.*, r.sale_ref AS refunded_sale FROM cash_movements m "
                       "LEFT JOIN returns r ON m.category = ? AND r.reference = m.note "
                       "WHERE m.date >= ? ORDER BY m.id DESC"),
        {CashMovement::kRefundCategory, DateTimeText::isoLocal(since)}));
}

// Just the date of `moment` matters: the bounds run from 00:00 to 23:59:59.999 of that day, both
// included.
DailyClose RegisterRepository::dailyClose(const QDateTime& moment) const {
    const QDate date = moment.date();
    const QString from = DateTimeText::isoLocal(QDateTime(date, QTime(0, 0)));
    const QString to = DateTimeText::isoLocal(QDateTime(date, QTime(23, 59, 59, 999)));
    AppExec& exec = db();
    const MoneySince money(exec, from, to);
    DailyClose day;
    static_cast<DrawerFlows&>(day) = money.flows();
    day.day = QDateTime(date, QTime(0, 0));
    day.cashReceived = money.received(kEfectivo);
    day.chequeReceived = money.received(QStringLiteral("Cheque"));
    day.sales = CountedSales::netOf(exec, QDateTime(date, QTime(0, 0)),
                                    QDateTime(date, QTime(23, 59, 59, 999)));
    // What is still owed on credit sales dated this day, taken from their present `total` and
    // `paid`, not from how they stood when the day ended.
    day.creditPending = money.sum(
        QStringLiteral("SELECT SUM(total - paid) FROM sales WHERE status = 'credit' AND "), {});
    // Comes from the `expenses` table, whereas `expensesCash` comes from the cash movements; the
    // two are separate figures.
    day.expensesTotal = money.sum(QStringLiteral("SELECT SUM(amount) FROM expenses WHERE "), {});
    // A register belongs to the day it was opened, even if it is closed after midnight.
    day.registers = RowFields::mapAll<CashRegister>(exec.rawQuery(
        QStringLiteral("SELECT * FROM cash_registers WHERE opened_at >= ? AND opened_at <= ? "
                       "ORDER BY id"),
        {from, to}));
    bool anyOpen = false;
    for (const CashRegister& r : day.registers) {
        day.openingTotal += r.openingCash;
        // A register still open has no count or difference yet and adds 0, so these totals are
        // partial until `allClosed` is true.
        day.countedTotal += r.countedCash.value_or(0);
        day.differenceTotal += r.difference.value_or(0);
        anyOpen = anyOpen || r.isOpen();
    }
    day.openingTotal = Money::roundCents(day.openingTotal);
    day.countedTotal = Money::roundCents(day.countedTotal);
    day.differenceTotal = Money::roundCents(day.differenceTotal);
    // A day without registers is not reported as closed.
    day.allClosed = !day.registers.isEmpty() && !anyOpen;
    return day;
}

// Groups by the name shown, so cashiers sharing a name share a row, and missing or empty names
// fall together under "Sin cajero". Differences of -20, 5 and 0 give three closings, one short by
// 20, one over by 5, and a net of -15. The 0.009 margin keeps rounding noise from counting while a
// full cent does.
QList<CashierDiff> RegisterRepository::diffsByCashier() const {
    return RowFields::mapAll<CashierDiff>(db().rawQuery(QStringLiteral(
        "SELECT CASE WHEN COALESCE(user_name, '') = '' THEN 'Sin cajero' ELSE user_name END "
        "AS cajero, COUNT(*) AS cierres, "
        "SUM(CASE WHEN difference < -0.009 THEN 1 ELSE 0 END) AS con_faltante, "
        "SUM(CASE WHEN difference > 0.009 THEN 1 ELSE 0 END) AS con_sobrante, "
        "SUM(CASE WHEN difference < -0.009 THEN -difference ELSE 0 END) AS faltante, "
        "SUM(CASE WHEN difference > 0.009 THEN difference ELSE 0 END) AS sobrante, "
        "SUM(COALESCE(difference, 0)) AS neto FROM cash_registers WHERE status = 'closed' "
        "GROUP BY cajero ORDER BY faltante DESC, cajero")));
}

HorarioDeCaja RegisterRepository::horarioDe(const CashRegister& cashRegister, int aviso,
                                            int tolerancia) {
    // The constructor takes the tolerance before the warning, the reverse of this method's
    // parameters. Both are plain integers, so a swap would compile unnoticed.
    return HorarioDeCaja(cashRegister.horaEsperadaApertura, cashRegister.horaEsperadaCierre,
                         tolerancia, aviso);
}

// Adds one in SQL and reads the result back in the same transaction, so the count does not depend
// on the caller's copy. A register without an id was not stored and gives 0.
int RegisterRepository::posponerCierre(const CashRegister& cashRegister) const {
    if (!cashRegister.id)
        return 0;
    return inTransaction(db(), [&](AppExec& exec) {
        exec.rawUpdate(QStringLiteral("UPDATE cash_registers SET veces_pospuesto = "
                                      "veces_pospuesto + 1 WHERE id = ?"),
                       {*cashRegister.id});
        return static_cast<int>(RowFields::firstInteger(
            exec.rawQuery(QStringLiteral("SELECT veces_pospuesto FROM cash_registers WHERE id = ?"),
                          {*cashRegister.id})));
    });
}

QString RegisterRepository::cierreFueraDeHora(const CashRegister& cashRegister,
                                              const QDateTime& cierre) {
    if (!cashRegister.llevaHorario())
        return {};
    // Uses the default tolerance and warning, since the opening stores just the two expected
    // hours.
    return fueraDeHora(horarioDe(cashRegister).comoCerro(cashRegister.openedAt, cierre));
}
