#pragma once

#include "support/maker_service.h"
#include "support/reporte.h"

#include <QByteArray>

#include <optional>

// Queueing, sending and the chat text of support reports. Sending waits for
// the network: the UI hands `enviar` and `enviarPendientes` to a worker.
class ReportService {
public:
    static constexpr auto kConnectLimit = std::chrono::seconds(10);
    static constexpr auto kResponseLimit = std::chrono::seconds(60);
    // Screenshots are at most this wide, never enlarged.
    static constexpr int kCaptureWidth = 1400;

    struct Envio {
        QString error;
        bool ok = false;
        bool sinInternet = false;
    };

    struct Datos {
        std::optional<QByteArray> captura;
        QString contacto;
        QString empresa;
        QString maquina;
        QString pantalla;
        QString rubro;
        QString texto;
        TipoReporte tipo = TipoReporte::problema;
    };

    // The pixel ratio at which a window `logicalWidth` wide is captured.
    static double escalaDeCaptura(int logicalWidth);

    // A new report, queued with its screenshot. Throws UserError when the
    // queue cannot be written.
    static Reporte encolar(const Datos& datos);
    // Sends once; never throws.
    static Envio enviar(const Reporte& reporte);
    // Sends the queue oldest first, stopping at the first report that finds
    // no internet; a report leaves the queue only once the service took it.
    // Returns how many were sent.
    static int enviarPendientes();

    static QString comoTexto(const Reporte& reporte);
    // Whether WhatsApp could be opened.
    static bool porWhatsApp(const Reporte& reporte);

    // The wait limits of a sending (tests shorten them).
    static void setLimits(const MakerService::Limits& limits);

private:
    static std::string cuerpo(const Reporte& reporte);
};
