/*
 * Turns a known business into a JSON object and back, and words where its database lives. Reading
 * is strict about the id and about members of the wrong type, which throw, but fills in most
 * absent members with defaults.
 */
#include "data/models/company.h"

#include "core/clock.h"
#include "core/date_time_text.h"

#include <cmath>
#include <stdexcept>

namespace {

// An absent or null member gives the fallback, while one of another type throws. An empty string
// is kept as it is, without the fallback.
QString text(const nlohmann::json& object, const char* member, const QString& fallback) {
    const auto it = object.find(member);
    if (it == object.end() || it->is_null())
        return fallback;
    if (!it->is_string())
        throw std::invalid_argument(std::string("bad member ") + member);
    return QString::fromStdString(it->get<std::string>());
}

}  // namespace

QString Company::where() const {
    return isRemote() ? QStringLiteral("En la PC ") + host : QStringLiteral("En esta computadora");
}

// An argument left as nullopt keeps the current value, so an empty name does replace the old one.
Company Company::copyWith(std::optional<QString> newName, std::optional<bool> newDefault) const {
    Company copy = *this;
    if (newName)
        copy.name = *newName;
    if (newDefault)
        copy.isDefault = *newDefault;
    return copy;
}

// Members of both kinds are written whatever the kind, in the order listed.
nlohmann::ordered_json Company::toJson() const {
    return {{"id", id.toStdString()},
            {"name", name.toStdString()},
            {"kind", isRemote() ? "remote" : "local"},
            {"dbPath", dbPath.toStdString()},
            {"host", host.toStdString()},
            {"port", port},
            {"token", token.toStdString()},
            {"isDefault", isDefault},
            {"createdAt", DateTimeText::isoLocal(createdAt).toStdString()}};
}

Company Company::fromJson(const nlohmann::json& object) {
    if (!object.is_object())
        throw std::invalid_argument("not an object");
    const auto id = object.find("id");
    if (id == object.end() || !id->is_string())
        throw std::invalid_argument("missing id");

    Company company;
    company.id = QString::fromStdString(id->get<std::string>());
    company.name = text(object, "name", QStringLiteral("Empresa"));
    // Only the exact text "remote" makes it remote; an absent or unknown kind counts as local.
    company.kind = text(object, "kind", {}) == QLatin1String("remote") ? CompanyKind::remote
                                                                       : CompanyKind::local;
    company.dbPath = text(object, "dbPath", {});
    company.host = text(object, "host", {});
    company.token = text(object, "token", {});
    if (const auto port = object.find("port"); port != object.end() && !port->is_null()) {
        if (!port->is_number())
            throw std::invalid_argument("bad member port");
        const double value = port->get<double>();
        // The fraction is dropped, so 8080.9 becomes 8080. A value that is not finite is tested
        // first, since it has no int to convert to.
        company.port = std::isfinite(value) ? static_cast<int>(std::trunc(value)) : 0;
    }
    const auto isDefault = object.find("isDefault");
    // Unlike the members above, a value that is not a boolean counts as false and does not throw.
    company.isDefault = isDefault != object.end() && isDefault->is_boolean() && isDefault->get<bool>();
    const QDateTime created = DateTimeText::parseIsoLocal(text(object, "createdAt", {}));
    // Without a readable date the moment of reading stands in, so it differs from one read to the
    // next until it is saved.
    company.createdAt = created.isValid() ? created : Clock::now();
    return company;
}
