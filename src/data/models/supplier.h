#pragma once

#include "db/row.h"

#include <QString>

#include <optional>

// Someone the business buys goods from. Purchases and orders keep a copy of
// the name, so renaming or deleting a supplier leaves them as they were.
struct Supplier {
    std::optional<qint64> id = {};
    QString name = {};
    QString company = {};
    QString phone = {};  // as typed; purchase orders go to it by WhatsApp
    QString rtn = {};    // as typed, any text
    QString address = {};
    QString note = {};

    static Supplier fromMap(const Row& row);
    Row toMap() const;
};
