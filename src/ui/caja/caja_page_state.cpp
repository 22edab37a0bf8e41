/*
 * Holds what the cash register page shows and carries out its actions through the repositories.
 * load() reads everything and emits changed; the judgements, warning and difference are computed
 * on demand from the loaded data, the typed texts and the clock. Actions refuse by throwing, or
 * return without effect when there is no register or another action is running. They do not reload
 * the figures, so the caller has to call load() afterwards.
 */
#include "ui/caja/caja_page_state.h"

#include "auth/auth_service.h"
#include "auth/permission_refusal.h"
#include "core/clock.h"
#include "core/money.h"
#include "core/typed_number.h"
#include "core/typed_value.h"
#include "core/user_error.h"
#include "data/settings/pos_settings.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const QString kClosePermission = QStringLiteral("close_register");
const QString kCashOutPermission = QStringLiteral("cash_out");

// Clears the busy flag however the action ends.
class BusyScope {
public:
    explicit BusyScope(std::function<void(bool)> set) : set_(std::move(set)) { set_(true); }
    ~BusyScope() { set_(false); }
    // Copying is ruled out because the destructor of a copy would clear the flag while the action
    // is still running.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::function<void(bool)> set_;
};

}  // namespace

CajaPageState::CajaPageState(QObject* parent) : QObject(parent), closeDay_(Clock::now()) {}

// Everything is read into locals first and the members are assigned afterwards. If a read throws,
// the members still hold the previous set, not a mix of old and new figures, and changed is not
// emitted.
void CajaPageState::load() {
    const Business business = businessRepo_.get();
    const std::optional<CashRegister> open = registerRepo_.currentOpen();
    std::optional<RegisterSummary> summary;
    QList<CashMovement> movements;
    if (open) {
        summary = registerRepo_.summary(*open);
        movements = registerRepo_.movementsSince(open->openedAt);
    }
    QList<CashRegister> recent = registerRepo_.recentClosed();
    DailyClose daily = registerRepo_.dailyClose(closeDay_);
    QList<CashierDiff> diffs;
    if (AuthService::instance().isAdmin())
        diffs = registerRepo_.diffsByCashier();

    business_ = business;
    currentRegister_ = open;
    registerSummary_ = summary;
    movements_ = std::move(movements);
    // Without an open register the expected cash is 0.
    expected_ = summary ? summary->expected : 0;
    recentClosed_ = std::move(recent);
    dailyClose_ = std::move(daily);
    cashierDiffs_ = std::move(diffs);
    loading_ = false;
    Q_EMIT changed();
}

void CajaPageState::setCloseDay(const QDateTime& day) {
    closeDay_ = day;
}

// Administrators see the figures even when the blind setting is on.
bool CajaPageState::isBlind() const {
    return PosSettings::blindClose && !AuthService::instance().isAdmin();
}

// No register is open at this point, so the opening is judged by the schedule of the business; the
// closing goes by the one kept with the register.
std::optional<JuicioDelHorario> CajaPageState::openingJudgement() const {
    const HorarioDeCaja hours = business_.horarioDeCaja();
    if (!hours.tieneHorario())
        return std::nullopt;
    return hours.comoAbrio(Clock::now());
}

// Dereferences currentRegister_, so callers test it first. The times come from the register, but
// the warning lead and the tolerance are the business's present values.
HorarioDeCaja CajaPageState::currentRegisterHours() const {
    return RegisterRepository::horarioDe(*currentRegister_,
                                         static_cast<int>(business_.cajaAvisoMinutosAntes),
                                         static_cast<int>(business_.cajaToleranciaMinutos));
}

std::optional<JuicioDelHorario> CajaPageState::closingJudgement() const {
    if (!currentRegister_ || !currentRegister_->llevaHorario())
        return std::nullopt;
    return currentRegisterHours().comoCerro(currentRegister_->openedAt, Clock::now());
}

std::optional<AvisoDeCierre> CajaPageState::closingWarning() const {
    if (!currentRegister_ || !currentRegister_->llevaHorario())
        return std::nullopt;
    const QDateTime moment = Clock::now();
    // The postponement ends at the exact moment stored: from then on the warning is computed
    // again.
    if (warningPostponedUntil_ && moment < *warningPostponedUntil_)
        return std::nullopt;
    return currentRegisterHours().avisoDeCierre(currentRegister_->openedAt, moment);
}

// Only late and early count; any other state, or no judgement at all, needs no reason.
bool CajaPageState::outOfHours(const std::optional<JuicioDelHorario>& judgement) {
    return judgement && (judgement->estado == EstadoDelHorario::tarde ||
                         judgement->estado == EstadoDelHorario::temprano);
}

// An opening that is not late has no suggestions. For a closing, each state other than late gets
// the reasons for leaving early, so the state should be known to be out of hours before these are
// offered.
QStringList CajaPageState::suggestedReasons(bool opening, EstadoDelHorario estado) {
    const bool late = estado == EstadoDelHorario::tarde;
    if (opening)
        return late ? QStringList{QStringLiteral("Se fue la luz"),
                                  QStringLiteral("No había internet"),
                                  QStringLiteral("Llegué tarde"),
                                  QStringLiteral("Estaba atendiendo")}
                    : QStringList{};
    return late
               ? QStringList{QStringLiteral("Había clientes"),
                             QStringLiteral("Estaba cuadrando la caja"),
                             QStringLiteral("Haciendo inventario"), QStringLiteral("Se fue la luz")}
               : QStringList{QStringLiteral("No hubo clientes"),
                             QStringLiteral("Cerramos antes hoy"),
                             QStringLiteral("Me tuve que retirar")};
}

// Count minus expected: 1480 counted against 1500 expected gives -20, a shortage. An empty or
// unreadable count gives no difference, instead of making the whole expected cash look missing.
std::optional<double> CajaPageState::difference() const {
    const std::optional<double> count = parseTypedNumber(counted);
    if (!count)
        return std::nullopt;
    return *count - expected_;
}

// Each movement lands in exactly one counter. Refunds are tested first, so one that is also an
// expense is not counted among the expenses.
MovementCounts CajaPageState::movementCounts() const {
    MovementCounts counts;
    for (const CashMovement& m : movements_) {
        if (m.isRefund())
            ++counts.refund;
        else if (m.isExpense())
            ++counts.expense;
        else
            ++counts.income;
    }
    return counts;
}

// Signals only a real change, so setting the same value twice does not reach the cards.
void CajaPageState::setBusy(bool busy) {
    if (busy_ == busy)
        return;
    busy_ = busy;
    Q_EMIT busyChanged(busy);
}

void CajaPageState::openRegister() {
    if (busy_)
        return;
    // The amount is read before the busy flag is raised, so a text that is refused does not
    // disable the button for a moment.
    const double opening = TypedValue::require(openingCash, TypedRule::amount());
    BusyScope busy([this](bool on) { setBusy(on); });
    const HorarioDeCaja hours = business_.horarioDeCaja();
    // The schedule is judged again at this moment; a reason typed earlier is dropped if the
    // opening is not out of hours now.
    const QString reason = outOfHours(openingJudgement()) ? openingReason : QString();
    registerRepo_.open(AuthService::instance().currentUserId(),
                       AuthService::instance().currentUserName(), opening, hours, reason);
    // Reached only when the repository did not throw, so after a failure the typed texts are still
    // there for another try.
    openingCash = QStringLiteral("0");
    openingReason.clear();
    warningPostponedUntil_.reset();
}

// An empty string means nothing was closed. Permission and count are checked before the busy flag
// goes up; a count of 0 is accepted, a negative one is not.
QString CajaPageState::closeRegister() {
    if (!currentRegister_ || busy_)
        return {};
    if (!AuthService::instance().can(kClosePermission))
        throw UserError(PermissionRefusal::of(kClosePermission));
    const std::optional<double> count = parseTypedNumber(counted);
    if (!count)
        throw UserError(QStringLiteral("Ingresá el efectivo contado."));
    if (*count < 0)
        throw UserError(QStringLiteral("El efectivo contado no puede ser negativo."));
    BusyScope busy([this](bool on) { setBusy(on); });
    const QString reason = outOfHours(closingJudgement()) ? closingReason : QString();
    const CashRegister closed =
        registerRepo_.close(*currentRegister_, *count, note.trimmed(), reason);
    const bool blind = isBlind();
    counted.clear();
    note.clear();
    closingReason.clear();
    warningPostponedUntil_.reset();
    // A blind cashier is told only the own count, since the difference would give away the
    // expected cash.
    if (blind)
        return QStringLiteral("Caja cerrada. Se registró tu conteo de ") + Money::format(*count) +
               u'.';
    // Taken from the register that the repository returned, not from expected_, which dates from
    // the last load. A result of -20 reads "Faltante" with the amount 20, and a missing one counts
    // as 0.
    const double difference = closed.difference.value_or(0);
    if (difference == 0)
        return QStringLiteral("Caja cerrada sin diferencia");
    return QStringLiteral("Caja cerrada. ") +
           (difference > 0 ? QStringLiteral("Sobrante") : QStringLiteral("Faltante")) +
           QStringLiteral(": ") + Money::format(std::abs(difference));
}

void CajaPageState::postponeClosing() {
    if (!currentRegister_ || busy_)
        return;
    // Counts in memory and is announced before the repository is told, so the warning disappears
    // at once. If the write then throws, the postponement still holds until its time is up or a
    // register is opened or closed.
    warningPostponedUntil_ = Clock::now().addSecs(kPostponeSeconds);
    Q_EMIT changed();
    registerRepo_.posponerCierre(*currentRegister_);
}

// Only expenses need the permission; income passes without a check. The page calls this before its
// dialog and addMovement() calls it again.
void CajaPageState::checkMovementAllowed(const QString& type) const {
    if (type == CashMovement::kExpense && !AuthService::instance().can(kCashOutPermission))
        throw UserError(PermissionRefusal::of(kCashOutPermission));
}

QString CajaPageState::addMovement(const QString& type, const MovementInput& input) {
    if (!currentRegister_)
        return {};
    checkMovementAllowed(type);
    registerRepo_.addMovement(currentRegister_->id, type, input.category, input.method, input.note,
                              input.amount, AuthService::instance().currentUserId());
    // Any type other than the expense constant is reported as income.
    return (type == CashMovement::kExpense ? QStringLiteral("Gasto registrado: ")
                                           : QStringLiteral("Ingreso registrado: ")) +
           Money::format(input.amount);
}
