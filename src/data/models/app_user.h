#pragma once

#include "db/row.h"

#include <QString>
#include <QStringList>

#include <optional>

// A user of the company. `pin` is the stored form for a user read from the
// database and the typed PIN for one handed to create or update.
struct AppUser {
    std::optional<qint64> id;
    QString name;
    QString username;
    QString pin;
    QString role = QStringLiteral("cajero");
    QStringList permissions;  // a set that keeps insertion order
    bool isOwner = false;
    double commissionPercent = 0;
    QString commissionBase = QStringLiteral("sales");

    // The longest name and user name a user may have.
    static constexpr int kMaxNameLength = 60;

    static inline const QString kAdmin = QStringLiteral("admin");
    static inline const QString kCajero = QStringLiteral("cajero");

    static AppUser fromMap(const Row& row);
    Row toMap() const;

    bool isAdmin() const { return role == kAdmin; }
    bool can(const QString& permission) const { return isAdmin() || permissions.contains(permission); }
};

// The nine permissions a cashier can be granted, in display order.
struct Permission {
    QString key;
    QString label;
    QString hint;
    // What it lets a cashier do, as a sentence names it: "cambiar precios".
    QString right;
};
const QList<Permission>& kPermissions();
