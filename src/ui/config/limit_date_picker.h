#pragma once

#include <QDate>

#include <optional>

class QWidget;

// The calendar of a CAI range's limit date, from 2020-01-01 to 2100-01-01,
// opening on `start`. The chosen day, or none when cancelled.
std::optional<QDate> pickLimitDate(QWidget* context, const QDate& start);

// Where the picker opens for a field's text: the date it holds (ISO-8601 date
// or date-time), else today.
QDate limitPickerStart(const QString& fieldText);
