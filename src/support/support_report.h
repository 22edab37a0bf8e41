#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

enum class TipoReporte { problema, sugerencia };

// One support report, as it is queued on disk and sent to the maker. It
// carries what the user wrote and a few facts about the installation, never a
// PIN, a pairing code or any other secret.
struct Reporte {
    QString id;
    TipoReporte tipo = TipoReporte::problema;
    QString texto;
    QString contacto;
    QString pantalla;
    bool conCaptura = false;
    QDateTime creado;
    QString version;
    int build = 0;
    QString maquina;
    QString rubro;
    QString empresa;
    int intentos = 0;
    QString ultimoError;

    // The fourteen keys in their order; "creado" in UTC.
    nlohmann::ordered_json toJson() const;
    // Missing or null texts read as empty; an unreadable "creado" as now.
    static Reporte fromJson(const nlohmann::json& json);

    static QString tipoName(TipoReporte tipo);
    static TipoReporte tipoOf(const QString& name);
};
