#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A ticket sent over a raw TCP connection (port 9100 printers). Blocking and
// bounded: meant for the print worker, never the UI thread.
class NetworkPrinter {
public:
    struct Limits {
        int connectMs = 5000;
        // The whole job, connection included.
        int sendMs = 10000;
    };

    static const QString kFailurePrefix;

    // Nothing once every byte was written and the connection closed cleanly;
    // otherwise the complete message to show.
    static std::optional<QString> send(const QString& host, int port, const QByteArray& bytes,
                                       const Limits& limits);
};
