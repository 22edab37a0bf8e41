#pragma once

#include "core/clock.h"
#include "data/models/productivity_row.h"
#include "data/models/shift.h"
#include "data/repository.h"

#include <QDateTime>
#include <QHash>
#include <QList>

#include <optional>

// Work shifts: clocking in and out, shifts added or corrected by hand, and
// each person's sales per paid hour. A shift without a user is one marked
// while nobody was signed in; those count as one person of their own.
class ShiftRepository : public Repository {
public:
    using Repository::Repository;

    // Every open shift, oldest start first.
    QList<Shift> openNow() const;
    // The person's open shift (the latest when there are several).
    std::optional<Shift> openFor(std::optional<qint64> userId) const;
    // The open shift: the one already open, or a new one starting `now`.
    Shift clockIn(std::optional<qint64> userId, const QString& userName,
                  const QDateTime& now = Clock::now()) const;
    // The shift closed at `now`, or none when the person had none open.
    std::optional<Shift> clockOut(std::optional<qint64> userId, const QString& userName,
                                  const QDateTime& now = Clock::now()) const;
    // The shifts started between the two moments, both included, newest first.
    QList<Shift> forRange(const QDateTime& from, const QDateTime& to,
                          std::optional<qint64> userId = std::nullopt) const;
    // Store the shift as given, with the editor's name. Neither checks the
    // times or the person.
    void add(const Shift& shift, const QString& editor) const;
    // Refuses a shift that is not (or no longer) stored.
    void fix(const Shift& shift, const QString& editor) const;
    // Deletes the stored shift and logs it under the deleter's name, so paid
    // hours never vanish without a trace. A shift without an id is ignored.
    void remove(const Shift& shift, const QString& deleter) const;

    // One row per person among the range's shifts, the highest sales per
    // hour first and those without paid hours last.
    QList<ProductivityRow> productivity(const QDateTime& from, const QDateTime& to) const;

private:
    static std::optional<Shift> openOn(AppExec& exec, std::optional<qint64> userId);
    // Per user id over the range: what the sales history sums for the
    // person's sales, and the commission rate.
    struct PeriodSales {
        QHash<qint64, double> sold;
        QHash<qint64, double> percent;
    };
    PeriodSales periodSales(const QDateTime& from, const QDateTime& to) const;
    static ProductivityRow rowFor(ProductivityRow row, const PeriodSales& sales);
};
