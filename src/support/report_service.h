#pragma once

#include "support/maker_service.h"
#include "support/support_report.h"

#include <QByteArray>

#include <optional>

// Queueing, sending and the chat text of support reports. Sending waits for
// the network: the UI hands `send` and `sendPending` to a worker.
class ReportService {
public:
    static constexpr auto kConnectLimit = std::chrono::seconds(10);
    static constexpr auto kResponseLimit = std::chrono::seconds(60);
    // Screenshots are at most this wide, never enlarged.
    static constexpr int kCaptureWidth = 1400;

    struct SendResult {
        QString error;
        bool ok = false;
        bool noInternet = false;
    };

    struct NewReport {
        std::optional<QByteArray> screenshot;
        QString contact;
        QString company;
        QString machine;
        QString screen;
        QString businessKind;
        QString text;
        ReportKind kind = ReportKind::problem;
    };

    // The pixel ratio at which a window `logicalWidth` wide is captured.
    static double captureScale(int logicalWidth);

    // A new report, queued with its screenshot. Throws UserError when the
    // queue cannot be written.
    static SupportReport queue(const NewReport& draft);
    // Sends once; never throws.
    static SendResult send(const SupportReport& report);
    // Sends the queue oldest first, stopping at the first report that finds
    // no internet; a report leaves the queue only once the service took it.
    // Returns how many were sent.
    static int sendPending();

    static QString chatText(const SupportReport& report);
    // Whether WhatsApp could be opened.
    static bool sendByWhatsApp(const SupportReport& report);

    // The wait limits of a sending (tests shorten them).
    static void setLimits(const MakerService::Limits& limits);

private:
    static std::string requestBody(const SupportReport& report);
};
