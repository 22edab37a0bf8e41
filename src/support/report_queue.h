#pragma once

#include "support/reporte.h"

#include <QByteArray>
#include <QList>

#include <optional>

// The queue of support reports waiting to be sent: the folder "reportes" in
// the data folder, with "<id>.json" for each report and "<id>.png" for its
// screenshot. Files are replaced in one step, so a report is never found half
// written.
class ColaDeReportes {
public:
    // Created with its parents when missing.
    static QString carpeta();
    // Throws UserError when a file cannot be written.
    static void guardar(const Reporte& reporte, const std::optional<QByteArray>& captura = {});
    // Every queued report, oldest first; files that do not hold a report are
    // deleted. The id is the file's name, whatever the file says.
    static QList<Reporte> pendientes();
    // Whether the report's ".json" file is still in the queue.
    static bool sigue(const QString& id);
    static void borrar(const QString& id);
    static QString rutaCaptura(const QString& id);

private:
    static QString ruta(const QString& id, const char* extension);
};
