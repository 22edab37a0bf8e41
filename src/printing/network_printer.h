#pragma once

#include "printing/print_result.h"

#include <QByteArray>
#include <QString>

// A ticket sent over a raw TCP connection (port 9100 printers), followed by
// the real-time status query: the printer's answer, which comes only behind
// the whole ticket, is what confirms it. Blocking and bounded: meant for the
// print worker, never the UI thread.
class NetworkPrinter {
public:
    static constexpr int kConnectMs = 5000;
    static constexpr int kSendMs = 10000;
    // Printers answer the status query at once; one that has not after this
    // long is taken as one that never answers it.
    static constexpr int kStatusAnswerMs = 1500;

    struct Limits {
        int connectMs = kConnectMs;
        // Writing the whole ticket, connection included.
        int sendMs = kSendMs;
        // The status answer, from the moment the ticket is written.
        int statusMs = kStatusAnswerMs;
    };

    static const QString kFailurePrefix;

    // `done` once the printer answered on line after the whole ticket;
    // `unconfirmed` when it took every byte but gave no answer or answered
    // that it is off line; otherwise the failure with the complete message
    // to show (no connection, a write not finished in time, or the printer
    // hanging up before it answered).
    static PrintResult send(const QString& host, int port, const QByteArray& bytes,
                            const Limits& limits);
};
