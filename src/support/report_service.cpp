/*
 * Takes a user's draft, stores it in the queue and later posts it to the maker's service. queue
 * fills in the id, time and version and saves to disk before anything touches the network, so a
 * failed sending loses nothing. sendPending then walks the stored reports, hands each to send and
 * either removes it or writes the failed attempt back. The chat text is a separate way out that
 * leaves the queue as it is. The two wait limits are the only state shared here.
 */
#include "support/report_service.h"

#include "core/app_version.h"
#include "core/clock.h"
#include "core/whatsapp.h"
#include "db/error_sentence.h"
#include "support/report_queue.h"
#include "support/update_service.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace {

// Reached for windows wider than 14000 logical pixels: 20000 would give 0.07 and is raised to 0.1.
constexpr double kMinCaptureScale = 0.1;

// Atomic because send may read them on a worker while setLimits writes them from another thread.
std::atomic<std::chrono::milliseconds> gConnectLimit{ReportService::kConnectLimit};
std::atomic<std::chrono::milliseconds> gResponseLimit{ReportService::kResponseLimit};

// Reads the picture back from the queue folder. A file that cannot be opened counts as no
// screenshot, so the report is still sent, without its image.
std::optional<QByteArray> queuedScreenshot(const SupportReport& report) {
    if (!report.hasScreenshot)
        return std::nullopt;
    QFile file(ReportQueue::screenshotPath(report.id));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

}  // namespace

double ReportService::captureScale(int logicalWidth) {
    if (logicalWidth <= 0)
        return 1.0;
    // A width of 2800 gives 0.5; a width of 1000 gives 1.4, which is cut to 1.0 so that small
    // windows are not enlarged.
    return std::clamp(double(kCaptureWidth) / logicalWidth, kMinCaptureScale, 1.0);
}

SupportReport ReportService::queue(const NewReport& draft) {
    SupportReport report;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // Microseconds since the epoch after an "r": letters and digits only, so the id can serve as a
    // file name. It uses the system clock directly, while created comes from Clock.
    report.id = QStringLiteral("r") + QString::number(micros);
    report.kind = draft.kind;
    report.text = draft.text.trimmed();
    report.contact = draft.contact.trimmed();
    report.screen = draft.screen;
    report.hasScreenshot = draft.screenshot.has_value();
    report.created = Clock::now();
    report.version = AppVersion::text();
    report.build = AppVersion::build();
    report.machine = draft.machine;
    report.businessKind = draft.businessKind;
    report.company = draft.company;
    // If saving throws, the caller gets no report back.
    ReportQueue::save(report, draft.screenshot);
    return report;
}

// The body is the report's stored JSON with the platform added and, when the picture could be
// read, its Base64 text under "captura". "con_captura" can therefore be true in a body that has no
// "captura".
std::string ReportService::requestBody(const SupportReport& report) {
    nlohmann::ordered_json body = report.toJson();
    body["plataforma"] = MakerService::platformName().toStdString();
    if (const std::optional<QByteArray> screenshot = queuedScreenshot(report))
        body["captura"] = screenshot->toBase64().toStdString();
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ReportService::SendResult ReportService::send(const SupportReport& report) {
    try {
        // Building the body sits inside the try as well, so a rejected id comes back as an error
        // sentence and does not reach the caller as an exception.
        const MakerService::Reply reply = MakerService::postJson(
            UpdateService::instance().endpoint() + QStringLiteral("/v1/reports"),
            requestBody(report), {gConnectLimit.load(), gResponseLimit.load()});
        // The third value of each result is noInternet, which makes sendPending stop. The first
        // two failures set it, since the next report would meet the same connection; the others
        // concern this request, so the rest of the queue still gets its turn.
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
    } catch (...) {
        return {errorSentence(std::current_exception()), false, false};
    }
}

int ReportService::sendPending() {
    int sent = 0;
    // A copy of each report, because a failed attempt changes its counter and error before it is
    // saved again.
    for (SupportReport report : ReportQueue::pending()) {
        const SendResult outcome = send(report);
        if (outcome.ok) {
            ReportQueue::remove(report.id);
            ++sent;
            continue;
        }
        // The report dialog may have sent and removed it meanwhile.
        if (ReportQueue::isQueued(report.id)) {
            report.attempts += 1;
            report.lastError = outcome.error;
            try {
                // No screenshot is passed, so the ".png" already on disk stays as it is.
                ReportQueue::save(report);
            } catch (const std::exception&) {
                // It stays queued as it was and is tried again next time.
            }
        }
        // Comes after the save, so the attempt that found no connection is counted too.
        if (outcome.noInternet)
            break;
    }
    return sent;
}

// Builds the message line by line; the asterisks around the title are WhatsApp's bold. Empty
// company, screen and machine leave no line behind. The picture is not part of the text, so a
// closing line mentions it.
QString ReportService::chatText(const SupportReport& report) {
    QStringList lines{QStringLiteral("*") +
                          (report.kind == ReportKind::suggestion ? QStringLiteral("Sugerencia")
                                                                 : QStringLiteral("Problema")) +
                          QStringLiteral(" en Tavrin*"),
                      QString(),
                      report.text,
                      QString(),
                      QStringLiteral("— — —"),
                      QStringLiteral("Versión %1 (%2)").arg(report.version).arg(report.build)};
    if (!report.company.isEmpty())
        lines.append(QStringLiteral("Negocio: ") + report.company);
    if (!report.screen.isEmpty())
        lines.append(QStringLiteral("Pantalla: ") + report.screen);
    if (!report.machine.isEmpty())
        lines.append(QStringLiteral("Equipo: ") + report.machine);
    if (report.hasScreenshot)
        lines << QString() << QStringLiteral("(Tengo una captura de pantalla para adjuntar.)");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool ReportService::sendByWhatsApp(const SupportReport& report) {
    return WhatsApp::open(MakerService::supportWhatsApp(), chatText(report));
}

void ReportService::setLimits(const MakerService::Limits& limits) {
    gConnectLimit = limits.connect;
    gResponseLimit = limits.response;
}
