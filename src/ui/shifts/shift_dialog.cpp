/*
 * Edits a shift as one day plus an entry time and an optional exit time, and turns them back into
 * full date-times on demand. The pickers go through the setters, and each setter stores its value
 * and calls refresh, which rewrites the buttons and the hours box. inicio and fin are derived each
 * time they are asked for, so the hours shown and the shift returned by result follow the same
 * rule. ask wraps the widget in a dialog and collects the result.
 */
#include "ui/shifts/shift_dialog.h"

#include "core/shift_hours.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_pickers.h"
#include "ui/shared/dialogs/run_for_answer.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Drops seconds and milliseconds, so 08:15:42 becomes 08:15:00. The dialog works in whole minutes,
// and a shift saved without changes still loses its seconds.
QTime minuteOf(const QDateTime& moment) {
    return QTime(moment.time().hour(), moment.time().minute());
}

QString shortTime(const QTime& time) {
    return appSpanishLocale().toString(time, QLocale::ShortFormat);
}

}  // namespace

std::optional<Shift> ShiftDialog::ask(QWidget* context, const std::optional<Shift>& shift,
                                      std::optional<qint64> userId, const QString& userName,
                                      const QDateTime& now) {
    auto* body = new ShiftDialog(shift, userId, userName, now);
    // No shift given means a new one; this alone picks the icon, title and explanation.
    const bool adding = !shift;
    AppDialog dialog(
        context, adding ? QStringLiteral("more_time") : QStringLiteral("edit"),
        adding ? QStringLiteral("Agregar un turno") : QStringLiteral("Corregir el turno"),
        adding ? QStringLiteral("Para el que trabajó y no alcanzó a marcar. Queda con tu nombre.")
               : QStringLiteral("Son horas que se pagan: el cambio queda con tu nombre."),
        body, 520);
    // The answer is built by the callback from the body's current fields, so body has to be alive
    // whenever runForAnswer calls it.
    return runForAnswer(dialog, QStringLiteral("Guardar"), QStringLiteral("save"), nullptr,
                        [body] { return body->result(); });
}

ShiftDialog::ShiftDialog(const std::optional<Shift>& shift, std::optional<qint64> userId,
                         const QString& userName, const QDateTime& now, QWidget* parent)
    : QWidget(parent), shift_(shift), userId_(userId), userName_(userName), now_(now) {
    // A new shift starts at the current day and minute. It has no exit yet, so it stays open
    // unless one is picked.
    const QDateTime start = shift ? shift->startedAt : now;
    dia_ = start.date();
    entrada_ = minuteOf(start);
    // An open shift leaves salida_ empty, which is how the rest of the class tells open from
    // closed.
    if (shift && shift->endedAt)
        salida_ = minuteOf(*shift->endedAt);

    auto* layout = columnLayout(this, 12);
    if (shift)
        layout->addWidget(new AppLabel(shift->userName, {15, 700}));
    diaButton_ = appOutlinedButton(
        {}, [this] { pickDia(); }, QStringLiteral("calendar_today"));
    layout->addWidget(diaButton_);
    auto* times = new QHBoxLayout;
    times->setSpacing(12);
    entradaButton_ = appOutlinedButton(
        {}, [this] { pickHora(true); }, QStringLiteral("login"));
    salidaButton_ = appOutlinedButton(
        {}, [this] { pickHora(false); }, QStringLiteral("logout"));
    times->addWidget(entradaButton_, 1);
    times->addWidget(salidaButton_, 1);
    layout->addLayout(times);
    abiertoButton_ = appTextButton(QStringLiteral("Dejarlo abierto"));
    // Clearing the exit reopens the shift; refresh then hides this button, since there is nothing
    // left to clear.
    connect(abiertoButton_, &QPushButton::clicked, this, [this] { setSalida(std::nullopt); });
    layout->addWidget(abiertoButton_, 0, Qt::AlignRight);
    hoursBox_ = new AppNoticeBox(QStringLiteral("timer"), {}, {}, AppColorRole::accent);
    hoursBox_->setObjectName(QStringLiteral("hoursBox"));
    layout->addWidget(hoursBox_);
    nota_ = new QLineEdit(shift ? shift->note : QString());
    layout->addWidget(appInput(nota_, QStringLiteral("Nota (opcional)"),
                               {.hint = QStringLiteral("Ej. se fue temprano por cita médica")}));
    // The buttons and the hours box are created without text, so this call has to come after all
    // of them exist.
    refresh();
}

void ShiftDialog::setDia(const QDate& dia) {
    dia_ = dia;
    refresh();
}

void ShiftDialog::setEntrada(const QTime& entrada) {
    entrada_ = entrada;
    refresh();
}

void ShiftDialog::setSalida(const std::optional<QTime>& salida) {
    salida_ = salida;
    refresh();
}

QDateTime ShiftDialog::inicio() const {
    return QDateTime(dia_, entrada_);
}

std::optional<QDateTime> ShiftDialog::fin() const {
    if (!salida_)
        return std::nullopt;
    QDateTime end(dia_, *salida_);
    // Only one day is stored, so an exit at or before the entry is moved a day on: 22:00 to 06:00
    // ends the next morning. Equal times count as the next day too, never as an empty shift.
    if (end <= inicio())
        end = end.addSecs(24 * 3600);
    return end;
}

double ShiftDialog::horas() const {
    return shiftHours(inicio(), fin());
}

QString ShiftDialog::hoursText() const {
    const std::optional<QDateTime> end = fin();
    if (!end)
        return QStringLiteral("Queda abierto: todavía no suma horas.");
    QString text = QStringLiteral("Son ") + formatHours(horas());
    // Comparing the day of the month is enough because the exit falls on the same date or the one
    // after: 31 January against 1 February gives 1 and 31, which differ.
    if (end->date().day() != dia_.day())
        text += QStringLiteral(" · sale al día siguiente");
    return text;
}

Shift ShiftDialog::result() const {
    Shift made;
    // A correction keeps the id of the shift it was opened with; a new shift has none.
    made.id = shift_ ? shift_->id : std::nullopt;
    // The owner of an existing shift is kept even when somebody else corrects it. The id passed to
    // the dialog is used for a new shift or for one that has no user id.
    made.userId = shift_ && shift_->userId ? shift_->userId : userId_;
    made.userName = shift_ ? shift_->userName : userName_;
    made.startedAt = inicio();
    made.endedAt = fin();
    made.note = nota_->text().trimmed();
    return made;
}

void ShiftDialog::pickDia() {
    if (const std::optional<QDate> picked =
            pickDate(this, dia_, QDate(2020, 1, 1), QDate(2100, 1, 1)))
        setDia(*picked);
}

void ShiftDialog::pickHora(bool entrada) {
    // With no exit yet, the picker opens at the minute the dialog was given as now. Cancelling the
    // picker leaves the field as it was.
    const QTime start = entrada ? entrada_ : salida_.value_or(minuteOf(now_));
    if (const std::optional<QTime> picked = pickTime(this, start)) {
        if (entrada)
            setEntrada(*picked);
        else
            setSalida(*picked);
    }
}

// Redraws everything that depends on the day or the times. The note is left out because its field
// holds its own text until result reads it.
void ShiftDialog::refresh() {
    diaButton_->setText(appSpanishLocale().toString(dia_, QStringLiteral("dddd d 'de' MMMM")));
    entradaButton_->setText(QStringLiteral("Entró ") + shortTime(entrada_));
    salidaButton_->setText(salida_ ? QStringLiteral("Salió ") + shortTime(*salida_)
                                   : QStringLiteral("Sin salida"));
    abiertoButton_->setVisible(salida_.has_value());
    hoursBox_->setText(hoursText());
}
