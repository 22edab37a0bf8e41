/*
 * Converts a support report to JSON and back, for both the queue files and the request body.
 * Writing puts down every field; reading is forgiving, so a key that is missing or has the wrong
 * type gives a default and does not throw. The key names and the two kind names are the stored
 * format: a change on one side needs the same change on the other, or reports already queued lose
 * that field.
 */
#include "support/support_report.h"

#include "core/clock.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The type is tested first because get<std::string> throws on a value that is not a string.
QString textAt(const nlohmann::json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string())
        return {};
    return QString::fromStdString(found->get<std::string>());
}

// Reads a number of any JSON type as an int, with 0 for whatever is not a finite number.
int whole(const nlohmann::json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_number())
        return 0;
    const double value = found->get<double>();
    if (!std::isfinite(value))
        return 0;
    // Clamped before the cast, since converting a double outside the int range is undefined. So
    // 3.9 gives 3 and 1e12 gives 2147483647.
    return static_cast<int>(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

}  // namespace

QString SupportReport::kindName(ReportKind kind) {
    return kind == ReportKind::suggestion ? QStringLiteral("sugerencia")
                                          : QStringLiteral("problema");
}

ReportKind SupportReport::kindOf(const QString& name) {
    // Any other name, the empty one included, reads as a problem.
    return name == QLatin1String("sugerencia") ? ReportKind::suggestion : ReportKind::problem;
}

nlohmann::ordered_json SupportReport::toJson() const {
    nlohmann::ordered_json json;
    json["id"] = id.toStdString();
    json["tipo"] = kindName(kind).toStdString();
    json["texto"] = text.toStdString();
    json["contacto"] = contact.toStdString();
    json["pantalla"] = screen.toStdString();
    json["con_captura"] = hasScreenshot;
    json["creado"] = created.toUTC().toString(Qt::ISODateWithMs).toStdString();
    json["version"] = version.toStdString();
    json["build"] = build;
    json["maquina"] = machine.toStdString();
    json["rubro"] = businessKind.toStdString();
    json["empresa"] = company.toStdString();
    json["intentos"] = attempts;
    json["ultimo_error"] = lastError.toStdString();
    return json;
}

// Expects a JSON object; readReport checks that before it calls this.
SupportReport SupportReport::fromJson(const nlohmann::json& json) {
    SupportReport report;
    report.id = textAt(json, "id");
    report.kind = kindOf(textAt(json, "tipo"));
    report.text = textAt(json, "texto");
    report.contact = textAt(json, "contacto");
    report.screen = textAt(json, "pantalla");
    const auto screenshot = json.find("con_captura");
    // The order matters: the end test guards the access, and the type test guards get<bool>, which
    // throws on other types.
    report.hasScreenshot =
        screenshot != json.end() && screenshot->is_boolean() && screenshot->get<bool>();
    const QDateTime created = QDateTime::fromString(textAt(json, "creado"), Qt::ISODateWithMs);
    // Turns the stored UTC time back into local time, the reverse of toJson.
    report.created = created.isValid() ? created.toLocalTime() : Clock::now();
    report.version = textAt(json, "version");
    report.build = whole(json, "build");
    report.machine = textAt(json, "maquina");
    report.businessKind = textAt(json, "rubro");
    report.company = textAt(json, "empresa");
    report.attempts = whole(json, "intentos");
    report.lastError = textAt(json, "ultimo_error");
    return report;
}
