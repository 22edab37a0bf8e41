#include "support/report_service.h"

#include "core/app_version.h"
#include "core/whatsapp.h"
#include "support/cola_de_reportes.h"
#include "support/update_service.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace {

constexpr double kMinCaptureScale = 0.1;

std::atomic<std::chrono::milliseconds> gConnectLimit{ReportService::kConnectLimit};
std::atomic<std::chrono::milliseconds> gResponseLimit{ReportService::kResponseLimit};

std::optional<QByteArray> capturaEnCola(const Reporte& reporte) {
    if (!reporte.conCaptura)
        return std::nullopt;
    QFile file(ColaDeReportes::rutaCaptura(reporte.id));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

}  // namespace

double ReportService::escalaDeCaptura(int logicalWidth) {
    if (logicalWidth <= 0)
        return 1.0;
    return std::clamp(double(kCaptureWidth) / logicalWidth, kMinCaptureScale, 1.0);
}

Reporte ReportService::encolar(const Datos& datos) {
    Reporte reporte;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    reporte.id = QStringLiteral("r") + QString::number(micros);
    reporte.tipo = datos.tipo;
    reporte.texto = datos.texto.trimmed();
    reporte.contacto = datos.contacto.trimmed();
    reporte.pantalla = datos.pantalla;
    reporte.conCaptura = datos.captura.has_value();
    reporte.creado = QDateTime::currentDateTime();
    reporte.version = AppVersion::text();
    reporte.build = AppVersion::build();
    reporte.maquina = datos.maquina;
    reporte.rubro = datos.rubro;
    reporte.empresa = datos.empresa;
    ColaDeReportes::guardar(reporte, datos.captura);
    return reporte;
}

std::string ReportService::cuerpo(const Reporte& reporte) {
    nlohmann::ordered_json body = reporte.toJson();
    body["plataforma"] = MakerService::platformName().toStdString();
    if (const std::optional<QByteArray> captura = capturaEnCola(reporte))
        body["captura"] = captura->toBase64().toStdString();
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ReportService::Envio ReportService::enviar(const Reporte& reporte) {
    try {
        const MakerService::Reply reply =
            MakerService::postJson(UpdateService::instance().endpoint() + QStringLiteral("/v1/reports"),
                                   cuerpo(reporte), {gConnectLimit.load(), gResponseLimit.load()});
        switch (reply.failure) {
        case MakerService::Failure::unreachable:
            return {QStringLiteral("No hay internet."), false, true};
        case MakerService::Failure::secureConnection:
            return {QStringLiteral("No se pudo conectar."), false, true};
        case MakerService::Failure::other:
            return {reply.error, false, false};
        case MakerService::Failure::none:
            break;
        }
        if (reply.status >= 200 && reply.status <= 299)
            return {{}, true, false};
        return {QStringLiteral("El servidor respondió %1.").arg(reply.status), false, false};
    } catch (const std::exception& e) {
        return {QString::fromLocal8Bit(e.what()), false, false};
    }
}

int ReportService::enviarPendientes() {
    int enviados = 0;
    for (Reporte reporte : ColaDeReportes::pendientes()) {
        const Envio envio = enviar(reporte);
        if (envio.ok) {
            ColaDeReportes::borrar(reporte.id);
            ++enviados;
            continue;
        }
        // The report dialog may have sent and removed it meanwhile.
        if (ColaDeReportes::sigue(reporte.id)) {
            reporte.intentos += 1;
            reporte.ultimoError = envio.error;
            try {
                ColaDeReportes::guardar(reporte);
            } catch (const std::exception&) {
                // It stays queued as it was and is tried again next time.
            }
        }
        if (envio.sinInternet)
            break;
    }
    return enviados;
}

QString ReportService::comoTexto(const Reporte& reporte) {
    QStringList lines{
        QStringLiteral("*") +
            (reporte.tipo == TipoReporte::sugerencia ? QStringLiteral("Sugerencia")
                                                     : QStringLiteral("Problema")) +
            QStringLiteral(" en Tavrin*"),
        QString(), reporte.texto, QString(), QStringLiteral("— — —"),
        QStringLiteral("Versión %1 (%2)").arg(reporte.version).arg(reporte.build)};
    if (!reporte.empresa.isEmpty())
        lines.append(QStringLiteral("Negocio: ") + reporte.empresa);
    if (!reporte.pantalla.isEmpty())
        lines.append(QStringLiteral("Pantalla: ") + reporte.pantalla);
    if (!reporte.maquina.isEmpty())
        lines.append(QStringLiteral("Equipo: ") + reporte.maquina);
    if (reporte.conCaptura)
        lines << QString() << QStringLiteral("(Tengo una captura de pantalla para adjuntar.)");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool ReportService::porWhatsApp(const Reporte& reporte) {
    return WhatsApp::abrir(MakerService::supportWhatsApp(), comoTexto(reporte));
}

void ReportService::setLimits(const MakerService::Limits& limits) {
    gConnectLimit = limits.connect;
    gResponseLimit = limits.response;
}
