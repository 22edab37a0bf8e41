#pragma once

#include "core/horario_de_caja.h"
#include "data/business_repository.h"
#include "data/models/business.h"
#include "data/models/cash_movement.h"
#include "data/models/cash_register.h"
#include "data/models/cashier_diff.h"
#include "data/models/daily_close.h"
#include "data/models/register_summary.h"
#include "data/register_repository.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A movement as the dialog hands it over.
struct MovementInput {
    double amount = 0;
    QString category;
    QString method;
    QString note;
};

// What the cash desk shows and does, without a widget: the register open now
// with its figures and movements, the closed ones, and the texts typed on the
// page. Everything that depends on the time of day asks one clock.
class CajaPageState : public QObject {
    Q_OBJECT
public:
    // How long "Ahora no" hides the closing-time band.
    static constexpr int kPosponerSegundos = 900;

    explicit CajaPageState(QObject* parent = nullptr);

    // Reads everything the page shows and assigns it in one step, then
    // announces `changed`; a failed read throws and changes nothing.
    void load();

    QDateTime now() const { return now_(); }
    // A day not yet chosen follows the new clock.
    void setClock(std::function<QDateTime()> now);
    // The day of the general close; kept across reloads and midnight.
    void setCloseDay(const QDateTime& day);

    // Blind close is on and the user is no administrator: no expected cash,
    // no difference anywhere.
    bool aCiegas() const;

    // The opening judged now against the business's schedule; none without a
    // complete schedule.
    std::optional<JuicioDelHorario> abriendo() const;
    // Closing now judged against the hours stored with the open register.
    std::optional<JuicioDelHorario> cerrando() const;
    // The closing-time warning, unless it was put off or does not apply.
    std::optional<AvisoDeCierre> avisoDeCierre() const;
    // Whether a judgement asks for a reason (late or early).
    static bool fueraDeHora(const std::optional<JuicioDelHorario>& juicio);
    // The suggested reasons for opening or closing late or early.
    static QStringList motivosSugeridos(bool apertura, EstadoDelHorario estado);

    // The typed count minus the expected cash; none while the count is unreadable.
    std::optional<double> diferencia() const;

    // Each action throws UserError with the sentence to show; the typed
    // texts stay unless the action succeeded. The caller reloads afterwards.
    void openRegister();
    // The sentence of the success toast.
    QString closeRegister();
    void posponerCierre();
    // Refuses an expense without the permission before anything is asked.
    void checkMovementAllowed(const QString& type) const;
    // The sentence of the success toast.
    QString addMovement(const QString& type, const MovementInput& input);

    // The texts typed on the page; they survive reloads.
    QString openingCash = QStringLiteral("0");
    QString counted;
    QString note;
    QString motivoApertura;
    QString motivoCierre;

    bool loading() const { return _loading; }
    bool busy() const { return _busy; }
    const Business& business() const { return _business; }
    const std::optional<CashRegister>& cajaAbierta() const { return _cajaAbierta; }
    const std::optional<RegisterSummary>& registerSummary() const { return _registerSummary; }
    const QList<CashMovement>& movements() const { return _movementList; }
    double expected() const { return _expected; }
    const QList<CashRegister>& recentClosed() const { return _recentClosed; }
    const std::optional<DailyClose>& dailyClose() const { return _dailyClose; }
    const QDateTime& closeDay() const { return _closeDay; }
    const QList<CashierDiff>& cashierDiffs() const { return _cashierDiffs; }
    const std::optional<QDateTime>& avisoPospuestoHasta() const { return _avisoPospuestoHasta; }
    int incomeCount() const;
    int expenseCount() const;

Q_SIGNALS:
    void changed();
    void busyChanged(bool busy);

private:
    HorarioDeCaja horarioDeLaAbierta() const;
    void setBusy(bool busy);

    RegisterRepository _registerRepo;
    BusinessRepository _businessRepo;
    std::function<QDateTime()> now_ = [] { return QDateTime::currentDateTime(); };

    Business _business;
    std::optional<QDateTime> _avisoPospuestoHasta;
    std::optional<CashRegister> _cajaAbierta;
    std::optional<RegisterSummary> _registerSummary;
    QList<CashMovement> _movementList;
    double _expected = 0;
    QList<CashRegister> _recentClosed;
    std::optional<DailyClose> _dailyClose;
    QDateTime _closeDay;
    bool _closeDayChosen = false;
    QList<CashierDiff> _cashierDiffs;
    bool _loading = true;
    bool _busy = false;
};
