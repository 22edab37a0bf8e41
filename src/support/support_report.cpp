#include "support/reporte.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

QString text(const nlohmann::json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string())
        return {};
    return QString::fromStdString(found->get<std::string>());
}

int whole(const nlohmann::json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_number())
        return 0;
    const double value = found->get<double>();
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

}  // namespace

QString Reporte::tipoName(TipoReporte tipo) {
    return tipo == TipoReporte::sugerencia ? QStringLiteral("sugerencia")
                                           : QStringLiteral("problema");
}

TipoReporte Reporte::tipoOf(const QString& name) {
    return name == QLatin1String("sugerencia") ? TipoReporte::sugerencia : TipoReporte::problema;
}

nlohmann::ordered_json Reporte::toJson() const {
    nlohmann::ordered_json json;
    json["id"] = id.toStdString();
    json["tipo"] = tipoName(tipo).toStdString();
    json["texto"] = texto.toStdString();
    json["contacto"] = contacto.toStdString();
    json["pantalla"] = pantalla.toStdString();
    json["con_captura"] = conCaptura;
    json["creado"] = creado.toUTC().toString(Qt::ISODateWithMs).toStdString();
    json["version"] = version.toStdString();
    json["build"] = build;
    json["maquina"] = maquina.toStdString();
    json["rubro"] = rubro.toStdString();
    json["empresa"] = empresa.toStdString();
    json["intentos"] = intentos;
    json["ultimo_error"] = ultimoError.toStdString();
    return json;
}

Reporte Reporte::fromJson(const nlohmann::json& json) {
    Reporte reporte;
    reporte.id = text(json, "id");
    reporte.tipo = tipoOf(text(json, "tipo"));
    reporte.texto = text(json, "texto");
    reporte.contacto = text(json, "contacto");
    reporte.pantalla = text(json, "pantalla");
    const auto captura = json.find("con_captura");
    reporte.conCaptura = captura != json.end() && captura->is_boolean() && captura->get<bool>();
    const QDateTime creado = QDateTime::fromString(text(json, "creado"), Qt::ISODateWithMs);
    reporte.creado = creado.isValid() ? creado.toLocalTime() : QDateTime::currentDateTime();
    reporte.version = text(json, "version");
    reporte.build = whole(json, "build");
    reporte.maquina = text(json, "maquina");
    reporte.rubro = text(json, "rubro");
    reporte.empresa = text(json, "empresa");
    reporte.intentos = whole(json, "intentos");
    reporte.ultimoError = text(json, "ultimo_error");
    return reporte;
}
