#pragma once

#include "printing/print_result.h"

#include <QByteArrayList>
#include <QFuture>
#include <QTcpServer>

#include <optional>

// A network receipt printer on 127.0.0.1 and an ephemeral port, recording the
// bytes of each connection as it would print them (without the status query)
// once the connection ends. Like a real one it answers the status query sent
// behind a ticket, unless told to misbehave. Runs on the test's thread: wait
// with `finish`, which keeps the event loop turning.
class FakePrinter {
public:
    // On line, paper in, cover shut.
    static constexpr char kOnLine = 0x12;
    // The same, paused by an open cover.
    static constexpr char kOffLine = 0x1A;

    FakePrinter();

    quint16 port() const { return server_.serverPort(); }
    // Takes the first connection, then stops listening: later ones are refused.
    void refuseAfterFirst() { refuseAfterFirst_ = true; }
    // The byte it answers the status query with.
    void answerStatusWith(char status) { status_ = status; }
    // Reads every byte and never answers the status query.
    void neverAnswer() { status_.reset(); }
    // Lets connections complete and never reads a byte of them.
    void neverRead() { server_.pauseAccepting(); }
    // Reads `bytes` of a connection, records them and hangs up.
    void hangUpAfter(int bytes) { hangUpAfter_ = bytes; }
    // Waits until `count` connections ended.
    bool waitForJobs(int count);

    QByteArrayList jobs;

private:
    void take(QTcpSocket* socket);

    QTcpServer server_;
    bool refuseAfterFirst_ = false;
    std::optional<char> status_ = kOnLine;
    std::optional<int> hangUpAfter_;
};

// Makes the receipt printer of this PC the network printer at 127.0.0.1:`port`.
void useNetworkPrinter(quint16 port);

// Waits for a print while the event loop (and so the fake printer) runs.
PrintResult finish(const QFuture<PrintResult>& future);
