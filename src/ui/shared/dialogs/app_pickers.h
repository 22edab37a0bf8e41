#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <utility>

class QWidget;

// The calendar, range and clock pickers of every page, in Spanish. Each
// returns the choice, or none when the dialog is closed without one. A
// calendar's month bar has a year jump at each end ("Un año antes", "Un año
// después"), which moves the chosen day by a year.

// Days from `first` to `last`, opening on `start`; `help` is the subtitle.
std::optional<QDate> pickDate(QWidget* context, const QDate& start, const QDate& first,
                              const QDate& last, const QString& help = {},
                              const QString& title = QStringLiteral("Elegí el día"));

// A first and a last day, both included: the first tap starts a period, the
// next one ends it (a day before the start begins it again).
std::optional<std::pair<QDate, QDate>> pickDateRange(QWidget* context, const QDate& from,
                                                     const QDate& to, const QDate& first,
                                                     const QDate& last);

// An hour and a minute, opening on `start`.
std::optional<QTime> pickTime(QWidget* context, const QTime& start, const QString& help = {});

// The Spanish locale the pickers and their buttons write dates in.
QLocale appSpanishLocale();
