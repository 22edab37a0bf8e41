/*
 * Keeps the staff's shifts: clocking in and out, corrections by hand, and the productivity table
 * of a period. A shift is open while its `ended_at` is an empty string, and `openOn` finds it for
 * both `clockIn` and `clockOut` inside their transactions. Changes are logged as session activity
 * after the row is written, and a call that changes nothing logs nothing. `productivity` adds up
 * the hours from `forRange`, takes sales and commission rates from `periodSales`, and lets
 * `rowFor` turn them into hourly figures.
 */
#include "data/cash/shift_repository.h"

#include "core/date_time_text.h"
#include "core/shift_hours.h"
#include "core/user_error.h"
#include "data/company/activity_repository.h"
#include "data/models/row_fields.h"
#include "data/sales/sale_repository.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

#include <algorithm>

namespace {

const QString kTable = QStringLiteral("shifts");
const QString kColumns =
    QStringLiteral("id, user_id, user_name, started_at, ended_at, note, edited_by");

// "Agregó un turno de Ana · 7 h 30 min"
QString editedText(const QString& verb, const Shift& shift) {
    // The name follows `verb` directly, so `verb` must end in its own space.
    return verb + shift.userName + QStringLiteral(" · ") + formatHours(shift.hours());
}

void logSession(const QString& text, const QString& userName) {
    ActivityRepository::log(text, ActivityKind::session, {}, userName);
}

}  // namespace

// Oldest start first, so whoever has been in longest heads the list.
QList<Shift> ShiftRepository::openNow() const {
    return RowFields::mapAll<Shift>(
        db().rawQuery(QStringLiteral("SELECT ") + kColumns +
                      QStringLiteral(" FROM shifts WHERE ended_at = '' ORDER BY started_at ASC")));
}

std::optional<Shift> ShiftRepository::openOn(AppExec& exec, std::optional<qint64> userId) {
    // In SQL `user_id = NULL` matches no row, so a shift without a user needs IS NULL, and that
    // form takes no argument.
    const QString who = userId ? QStringLiteral("user_id = ?") : QStringLiteral("user_id IS NULL");
    QVariantList args;
    if (userId)
        args << *userId;
    const Rows rows = exec.rawQuery(QStringLiteral("SELECT ") + kColumns +
                                        QStringLiteral(" FROM shifts WHERE ended_at = '' AND ") +
                                        who + QStringLiteral(" ORDER BY started_at DESC LIMIT 1"),
                                    args);
    if (rows.isEmpty())
        return std::nullopt;
    return Shift::fromMap(rows.first());
}

std::optional<Shift> ShiftRepository::openFor(std::optional<qint64> userId) const {
    return openOn(db(), userId);
}

// Clocking in twice is harmless: a person who already has an open shift gets that one back, with
// its original start, and `now` is ignored.
Shift ShiftRepository::clockIn(std::optional<qint64> userId, const QString& userName,
                               const QDateTime& now) const {
    // Looked up and inserted in one transaction, so two terminals clocking
    // the same person in at once leave one open shift.
    bool created = false;
    const Shift shift = inTransaction(db(), [&](AppExec& exec) {
        if (std::optional<Shift> open = openOn(exec, userId))
            return *open;
        Shift fresh;
        fresh.userId = userId;
        fresh.userName = userName;
        fresh.startedAt = now;
        fresh.id = exec.insert(kTable, fresh.toMap());
        created = true;
        return fresh;
    });
    // An existing shift was just returned, so there is no new entry to log.
    if (created)
        logSession(QStringLiteral("Marcó entrada"), userName);
    return shift;
}

// Returns empty, and writes and logs nothing, when the person has no open shift.
std::optional<Shift> ShiftRepository::clockOut(std::optional<qint64> userId,
                                               const QString& userName,
                                               const QDateTime& now) const {
    std::optional<Shift> closed = inTransaction(db(), [&](AppExec& exec) {
        std::optional<Shift> open = openOn(exec, userId);
        if (!open)
            return open;
        exec.update(kTable, {{QStringLiteral("ended_at"), DateTimeText::isoLocal(now)}},
                    QStringLiteral("id = ?"), {RowFields::idValue(open->id)});
        // The returned copy needs the end time too, because the log line below takes its hours
        // from it.
        open->endedAt = now;
        return open;
    });
    if (closed)
        logSession(QStringLiteral("Marcó salida · ") + formatHours(closed->hours()), userName);
    return closed;
}

// Filters by the start alone: a shift begun at 23:00 on the last day is listed whole, and one
// begun before `from` is left out even if it ended inside the range. Here an empty `userId` means
// everyone, whereas in `openFor` it means the shift without a user.
QList<Shift> ShiftRepository::forRange(const QDateTime& from, const QDateTime& to,
                                       std::optional<qint64> userId) const {
    QString sql = QStringLiteral("SELECT ") + kColumns +
                  QStringLiteral(" FROM shifts WHERE started_at >= ? AND started_at <= ?");
    QVariantList args{DateTimeText::isoLocal(from), DateTimeText::isoLocal(to)};
    if (userId) {
        sql += QStringLiteral(" AND user_id = ?");
        args << *userId;
    }
    sql += QStringLiteral(" ORDER BY started_at DESC");
    return RowFields::mapAll<Shift>(db().rawQuery(sql, args));
}

void ShiftRepository::add(const Shift& shift, const QString& editor) const {
    Shift stored = shift;
    // Replaces whatever editor the caller's shift carried, so the row names who made this change.
    stored.editedBy = editor;
    db().insert(kTable, stored.toMap());
    logSession(editedText(QStringLiteral("Agregó un turno de "), stored), editor);
}

void ShiftRepository::fix(const Shift& shift, const QString& editor) const {
    Shift stored = shift;
    stored.editedBy = editor;
    // Writes the whole map of the shift, so the caller must pass it complete and not just the
    // corrected fields. A shift without an id counts as zero rows changed and ends in the same
    // error as one already deleted.
    const qint64 changed =
        shift.id ? db().update(kTable, stored.toMap(), QStringLiteral("id = ?"), {*shift.id}) : 0;
    if (changed == 0)
        throw UserError(QStringLiteral("Ese turno ya no existe; recargá la lista."));
    logSession(editedText(QStringLiteral("Corrigió el turno de "), stored), editor);
}

void ShiftRepository::remove(const Shift& shift, const QString& deleter) const {
    if (!shift.id)
        return;
    // Removing a shift that is already gone passes silently, unlike `fix`, and leaves no log
    // entry.
    if (db().remove(kTable, QStringLiteral("id = ?"), {*shift.id}) > 0)
        logSession(editedText(QStringLiteral("Eliminó el turno de "), shift), deleter);
}

QList<ProductivityRow> ShiftRepository::productivity(const QDateTime& from,
                                                     const QDateTime& to) const {
    // Per person in the order first met, newest shift first, so the name of
    // the oldest shift in the range is the one that stays.
    QList<ProductivityRow> rows;
    for (const Shift& shift : forRange(from, to)) {
        // Shifts without a user compare equal to each other and gather in one row.
        auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const ProductivityRow& r) { return r.userId == shift.userId; });
        if (row == rows.end()) {
            rows << ProductivityRow{};
            // Appending can move the list's storage, so the iterator is taken again instead of
            // reusing the old one.
            row = rows.end() - 1;
            row->userId = shift.userId;
        }
        row->name = shift.userName;
        row->shifts += 1;
        row->hours += shift.hours();
        row->hasOpen = row->hasOpen || !shift.endedAt;
    }
    const PeriodSales sales = periodSales(from, to);
    for (ProductivityRow& row : rows)
        row = rowFor(row, sales);
    // Without paid hours there is no rate to compare: those rows go last.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ProductivityRow& a, const ProductivityRow& b) {
                         // Two rows without a rate compare as equal, and the stable sort then
                         // keeps them in the order first met.
                         if (a.salesPerHour && b.salesPerHour)
                             return *a.salesPerHour > *b.salesPerHour;
                         return a.salesPerHour.has_value() && !b.salesPerHour.has_value();
                     });
    return rows;
}

// The commission percentages are the ones in `users` now, so an old period is worked out with the
// present rates.
ShiftRepository::PeriodSales ShiftRepository::periodSales(const QDateTime& from,
                                                          const QDateTime& to) const {
    PeriodSales sales;
    sales.sold = SaleRepository(&db()).totalsBySeller(from, to);
    for (const Row& row :
         db().rawQuery(QStringLiteral("SELECT id, commission_percent FROM users"), {}))
        sales.percent.insert(RowFields::integer(row, QStringLiteral("id")),
                             RowFields::number(row, QStringLiteral("commission_percent")));
    return sales;
}

// Sold 4000 at 5 percent over 8 hours gives a commission of 200, 500 in sales per hour and 25 in
// commission per hour. A user missing from the totals gets 0 sold, and a total of zero or less
// earns no commission.
ProductivityRow ShiftRepository::rowFor(ProductivityRow row, const PeriodSales& sales) {
    if (row.userId) {
        const qint64 id = *row.userId;
        row.sold = sales.sold.value(id);
        row.commission = row.sold > 0 ? sales.percent.value(id) * row.sold / 100 : 0;
    }
    // Avoids dividing by zero; the rates stay unset, which is what sends the row to the end in
    // `productivity`.
    if (row.hours > 0) {
        row.salesPerHour = row.sold / row.hours;
        row.commissionPerHour = row.commission / row.hours;
    }
    if (row.name.isEmpty())
        row.name = QStringLiteral("Sin nombre");
    return row;
}
