#pragma once

#include "core/horario_de_caja.h"
#include "data/cash/register_repository.h"
#include "data/models/business.h"
#include "data/models/cash_movement.h"
#include "data/models/cash_register.h"
#include "data/models/cashier_diff.h"
#include "data/models/daily_close.h"
#include "data/models/register_summary.h"
#include "data/settings/business_repository.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// The open register's movements by kind: refunds of returns are neither
// expenses nor incomes.
struct MovementCounts {
    int income = 0;
    int expense = 0;
    int refund = 0;
};

// A movement as the dialog hands it over.
struct MovementInput {
    double amount = 0;
    QString category;
    QString method;
    QString note;
};

// What the cash desk shows and does, without a widget: the register open now
// with its figures and movements, the closed ones, and the texts typed on the
// page. Everything that depends on the time of day reads `Clock`.
class CajaPageState : public QObject {
    Q_OBJECT
public:
    // How long "Ahora no" hides the closing-time band.
    static constexpr int kPostponeSeconds = 900;

    explicit CajaPageState(QObject* parent = nullptr);

    // Reads everything the page shows and assigns it in one step, then
    // announces `changed`; a failed read throws and changes nothing.
    void load();

    // The day of the general close; kept across reloads and midnight.
    void setCloseDay(const QDateTime& day);

    // Blind close is on and the user is no administrator: no expected cash,
    // no difference anywhere.
    bool isBlind() const;

    // The opening judged now against the business's schedule; none without a
    // complete schedule.
    std::optional<JuicioDelHorario> openingJudgement() const;
    // Closing now judged against the hours stored with the open register.
    std::optional<JuicioDelHorario> closingJudgement() const;
    // The closing-time warning, unless it was put off or does not apply.
    std::optional<AvisoDeCierre> closingWarning() const;
    // Whether a judgement asks for a reason (late or early).
    static bool outOfHours(const std::optional<JuicioDelHorario>& judgement);
    // The suggested reasons for opening or closing late or early.
    static QStringList suggestedReasons(bool opening, EstadoDelHorario estado);

    // The typed count minus the expected cash; none while the count is unreadable.
    std::optional<double> difference() const;

    // Each action throws UserError with the sentence to show; the typed
    // texts stay unless the action succeeded. The caller reloads afterwards.
    void openRegister();
    // The sentence of the success toast.
    QString closeRegister();
    void postponeClosing();
    // Refuses an expense without the permission before anything is asked.
    void checkMovementAllowed(const QString& type) const;
    // The sentence of the success toast.
    QString addMovement(const QString& type, const MovementInput& input);

    // The texts typed on the page; they survive reloads.
    QString openingCash = QStringLiteral("0");
    QString counted;
    QString note;
    QString openingReason;
    QString closingReason;

    bool loading() const { return loading_; }
    bool busy() const { return busy_; }
    const Business& business() const { return business_; }
    const std::optional<CashRegister>& currentRegister() const { return currentRegister_; }
    const std::optional<RegisterSummary>& registerSummary() const { return registerSummary_; }
    const QList<CashMovement>& movements() const { return movements_; }
    double expected() const { return expected_; }
    const QList<CashRegister>& recentClosed() const { return recentClosed_; }
    const std::optional<DailyClose>& dailyClose() const { return dailyClose_; }
    const QDateTime& closeDay() const { return closeDay_; }
    const QList<CashierDiff>& cashierDiffs() const { return cashierDiffs_; }
    const std::optional<QDateTime>& warningPostponedUntil() const { return warningPostponedUntil_; }
    MovementCounts movementCounts() const;

Q_SIGNALS:
    void changed();
    void busyChanged(bool busy);

private:
    HorarioDeCaja currentRegisterHours() const;
    void setBusy(bool busy);

    RegisterRepository registerRepo_;
    BusinessRepository businessRepo_;

    Business business_;
    std::optional<QDateTime> warningPostponedUntil_;
    std::optional<CashRegister> currentRegister_;
    std::optional<RegisterSummary> registerSummary_;
    QList<CashMovement> movements_;
    double expected_ = 0;
    QList<CashRegister> recentClosed_;
    std::optional<DailyClose> dailyClose_;
    QDateTime closeDay_;
    QList<CashierDiff> cashierDiffs_;
    bool loading_ = true;
    bool busy_ = false;
};
