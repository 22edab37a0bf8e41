#include "support/cola_de_reportes.h"

#include "core/app_paths.h"
#include "core/atomic_file.h"
#include "core/user_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kFolder = QStringLiteral("reportes");

std::optional<Reporte> leer(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    const nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    Reporte reporte = Reporte::fromJson(json);
    reporte.id = QFileInfo(path).completeBaseName();
    return reporte;
}

}  // namespace

QString ColaDeReportes::carpeta() {
    if (AppPaths::dataDir().isEmpty())
        AppPaths::init();
    const QString folder = QDir(AppPaths::dataDir()).filePath(kFolder);
    QDir().mkpath(folder);
    return folder;
}

QString ColaDeReportes::ruta(const QString& id, const char* extension) {
    // Ids name files inside the queue folder and nothing else.
    if (!AppPaths::isBareFileName(id))
        throw UserError(QStringLiteral("El reporte no tiene un nombre válido."));
    return QDir(carpeta()).filePath(id + QLatin1String(extension));
}

void ColaDeReportes::guardar(const Reporte& reporte, const std::optional<QByteArray>& captura) {
    QString error;
    const std::string json = reporte.toJson().dump(-1, ' ', false,
                                                   nlohmann::json::error_handler_t::replace);
    if (captura && !AtomicFile::write(ruta(reporte.id, ".png"), *captura, &error))
        throw UserError(QStringLiteral("No se pudo guardar el reporte: ") + error);
    if (!AtomicFile::write(ruta(reporte.id, ".json"), QByteArray::fromStdString(json), &error))
        throw UserError(QStringLiteral("No se pudo guardar el reporte: ") + error);
}

QList<Reporte> ColaDeReportes::pendientes() {
    QList<Reporte> reportes;
    const QDir folder(carpeta());
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.json")}, QDir::Files)) {
        if (std::optional<Reporte> reporte = leer(file.filePath()))
            reportes.append(*reporte);
        else
            QFile::remove(file.filePath());
    }
    std::stable_sort(reportes.begin(), reportes.end(),
                     [](const Reporte& a, const Reporte& b) { return a.creado < b.creado; });
    return reportes;
}

bool ColaDeReportes::sigue(const QString& id) {
    return QFileInfo::exists(ruta(id, ".json"));
}

void ColaDeReportes::borrar(const QString& id) {
    QFile::remove(ruta(id, ".json"));
    QFile::remove(ruta(id, ".png"));
}

QString ColaDeReportes::rutaCaptura(const QString& id) {
    return ruta(id, ".png");
}
