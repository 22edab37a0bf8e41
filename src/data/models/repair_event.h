#pragma once

#include "db/row.h"

#include <QDateTime>
#include <QString>

// One entry of a repair's log as it is read back; the status it was written
// with is kept for the record and never shown.
struct RepairEvent {
    QDateTime date;
    QString description;
    QString userName;

    static RepairEvent fromMap(const Row& row);
};
