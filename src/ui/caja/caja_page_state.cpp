#include "ui/caja/caja_page_state.h"

#include "auth/auth_service.h"
#include "core/money.h"
#include "core/typed_number.h"
#include "core/user_error.h"
#include "data/pos_settings.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kClosePermission = QStringLiteral("close_register");
const QString kCashOutPermission = QStringLiteral("cash_out");

// Clears the busy flag however the action ends.
class BusyScope {
public:
    explicit BusyScope(std::function<void(bool)> set) : set_(std::move(set)) { set_(true); }
    ~BusyScope() { set_(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::function<void(bool)> set_;
};

std::optional<qint64> signedInId() {
    const std::optional<AppUser>& user = AuthService::instance().currentUser();
    return user ? user->id : std::nullopt;
}

QString signedInName() {
    const std::optional<AppUser>& user = AuthService::instance().currentUser();
    return user ? user->name : QString();
}

}  // namespace

CajaPageState::CajaPageState(QObject* parent) : QObject(parent), _closeDay(now_()) {}

void CajaPageState::load() {
    const Business business = _businessRepo.get();
    const std::optional<CashRegister> abierta = _registerRepo.currentOpen();
    std::optional<RegisterSummary> summary;
    QList<CashMovement> movements;
    if (abierta) {
        summary = _registerRepo.summary(*abierta);
        movements = _registerRepo.movementsSince(abierta->openedAt);
    }
    QList<CashRegister> recent = _registerRepo.recentClosed();
    DailyClose daily = _registerRepo.dailyClose(_closeDay);
    QList<CashierDiff> diffs;
    if (AuthService::instance().isAdmin())
        diffs = _registerRepo.diffsByCashier();

    _business = business;
    _cajaAbierta = abierta;
    _registerSummary = summary;
    _movementList = std::move(movements);
    _expected = summary ? summary->expected : 0;
    _recentClosed = std::move(recent);
    _dailyClose = std::move(daily);
    _cashierDiffs = std::move(diffs);
    _loading = false;
    Q_EMIT changed();
}

void CajaPageState::setClock(std::function<QDateTime()> now) {
    now_ = std::move(now);
    if (!_closeDayChosen)
        _closeDay = now_();
}

void CajaPageState::setCloseDay(const QDateTime& day) {
    _closeDay = day;
    _closeDayChosen = true;
}

bool CajaPageState::aCiegas() const {
    return PosSettings::blindClose && !AuthService::instance().isAdmin();
}

std::optional<JuicioDelHorario> CajaPageState::abriendo() const {
    const HorarioDeCaja horario = _business.horarioDeCaja();
    if (!horario.tieneHorario())
        return std::nullopt;
    return horario.comoAbrio(now());
}

HorarioDeCaja CajaPageState::horarioDeLaAbierta() const {
    return RegisterRepository::horarioDe(*_cajaAbierta,
                                         static_cast<int>(_business.cajaAvisoMinutosAntes),
                                         static_cast<int>(_business.cajaToleranciaMinutos));
}

std::optional<JuicioDelHorario> CajaPageState::cerrando() const {
    if (!_cajaAbierta || !_cajaAbierta->llevaHorario())
        return std::nullopt;
    return horarioDeLaAbierta().comoCerro(_cajaAbierta->openedAt, now());
}

std::optional<AvisoDeCierre> CajaPageState::avisoDeCierre() const {
    if (!_cajaAbierta || !_cajaAbierta->llevaHorario())
        return std::nullopt;
    const QDateTime ahora = now();
    if (_avisoPospuestoHasta && ahora < *_avisoPospuestoHasta)
        return std::nullopt;
    return horarioDeLaAbierta().avisoDeCierre(_cajaAbierta->openedAt, ahora);
}

bool CajaPageState::fueraDeHora(const std::optional<JuicioDelHorario>& juicio) {
    return juicio && (juicio->estado == EstadoDelHorario::tarde ||
                      juicio->estado == EstadoDelHorario::temprano);
}

QStringList CajaPageState::motivosSugeridos(bool apertura, EstadoDelHorario estado) {
    const bool tarde = estado == EstadoDelHorario::tarde;
    if (apertura)
        return tarde ? QStringList{QStringLiteral("Se fue la luz"),
                                   QStringLiteral("No había internet"),
                                   QStringLiteral("Llegué tarde"),
                                   QStringLiteral("Estaba atendiendo")}
                     : QStringList{};
    return tarde
               ? QStringList{QStringLiteral("Había clientes"),
                             QStringLiteral("Estaba cuadrando la caja"),
                             QStringLiteral("Haciendo inventario"), QStringLiteral("Se fue la luz")}
               : QStringList{QStringLiteral("No hubo clientes"),
                             QStringLiteral("Cerramos antes hoy"),
                             QStringLiteral("Me tuve que retirar")};
}

std::optional<double> CajaPageState::diferencia() const {
    const std::optional<double> count = parseTypedNumber(counted);
    if (!count)
        return std::nullopt;
    return *count - _expected;
}

int CajaPageState::incomeCount() const {
    return static_cast<int>(_movementList.size()) - expenseCount();
}

int CajaPageState::expenseCount() const {
    return static_cast<int>(std::count_if(_movementList.cbegin(), _movementList.cend(),
                                          [](const CashMovement& m) { return m.isExpense(); }));
}

void CajaPageState::setBusy(bool busy) {
    if (_busy == busy)
        return;
    _busy = busy;
    Q_EMIT busyChanged(busy);
}

void CajaPageState::openRegister() {
    if (_busy)
        return;
    const double opening = readTypedNumber(openingCash);
    BusyScope busy([this](bool on) { setBusy(on); });
    const HorarioDeCaja horario = _business.horarioDeCaja();
    const QString motivo = fueraDeHora(abriendo()) ? motivoApertura : QString();
    _registerRepo.open(signedInId(), signedInName(), opening, horario, motivo);
    openingCash = QStringLiteral("0");
    motivoApertura.clear();
    _avisoPospuestoHasta.reset();
}

QString CajaPageState::closeRegister() {
    if (!_cajaAbierta || _busy)
        return {};
    if (!AuthService::instance().can(kClosePermission))
        throw UserError(QStringLiteral(
            "No tenés permiso para cerrar la caja. El corte lo hace quien está autorizado."));
    const std::optional<double> count = parseTypedNumber(counted);
    if (!count)
        throw UserError(QStringLiteral("Ingresá el efectivo contado."));
    if (*count < 0)
        throw UserError(QStringLiteral("El efectivo contado no puede ser negativo."));
    BusyScope busy([this](bool on) { setBusy(on); });
    const QString motivo = fueraDeHora(cerrando()) ? motivoCierre : QString();
    const CashRegister closed = _registerRepo.close(*_cajaAbierta, *count, note.trimmed(), motivo);
    const bool blind = aCiegas();
    counted.clear();
    note.clear();
    motivoCierre.clear();
    _avisoPospuestoHasta.reset();
    if (blind)
        return QStringLiteral("Caja cerrada. Se registró tu conteo de ") + Money::format(*count) +
               u'.';
    const double difference = closed.difference.value_or(0);
    if (difference == 0)
        return QStringLiteral("Caja cerrada sin diferencia");
    return QStringLiteral("Caja cerrada. ") +
           (difference > 0 ? QStringLiteral("Sobrante") : QStringLiteral("Faltante")) +
           QStringLiteral(": ") + Money::format(std::abs(difference));
}

void CajaPageState::posponerCierre() {
    if (!_cajaAbierta || _busy)
        return;
    _avisoPospuestoHasta = now().addSecs(kPosponerSegundos);
    Q_EMIT changed();
    _registerRepo.posponerCierre(*_cajaAbierta);
}

void CajaPageState::checkMovementAllowed(const QString& type) const {
    if (type == CashMovement::kExpense && !AuthService::instance().can(kCashOutPermission))
        throw UserError(QStringLiteral("No tenés permiso para sacar dinero de la caja."));
}

QString CajaPageState::addMovement(const QString& type, const MovementInput& input) {
    if (!_cajaAbierta)
        return {};
    checkMovementAllowed(type);
    _registerRepo.addMovement(_cajaAbierta->id, type, input.category, input.method, input.note,
                              input.amount, signedInId());
    return (type == CashMovement::kExpense ? QStringLiteral("Gasto registrado: ")
                                           : QStringLiteral("Ingreso registrado: ")) +
           Money::format(input.amount);
}
