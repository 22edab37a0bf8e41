#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

enum class CompanyKind { local, remote };

// A business known to this PC: its database is a local file, or it lives on
// a principal PC reached over the LAN.
struct Company {
    QString id;
    QString name;
    CompanyKind kind = CompanyKind::local;
    QString dbPath;
    QString host;
    int port = 0;
    QString token;
    bool isDefault = false;
    QDateTime createdAt;

    bool isRemote() const { return kind == CompanyKind::remote; }
    // "En la PC <host>" or "En esta computadora".
    QString where() const;

    Company copyWith(std::optional<QString> newName, std::optional<bool> newDefault) const;

    nlohmann::ordered_json toJson() const;
    // Throws std::invalid_argument for an object the list cannot hold.
    static Company fromJson(const nlohmann::json& object);
};
