#pragma once

#include "printing/print_result.h"

#include <QByteArrayList>
#include <QFuture>
#include <QTcpServer>

// A network receipt printer on 127.0.0.1 and an ephemeral port, recording the
// bytes of each connection once the sender has closed it. Runs on the test's
// thread: wait with `finish`, which keeps the event loop turning.
class FakePrinter {
public:
    FakePrinter();

    quint16 port() const { return server_.serverPort(); }
    // Takes the first connection, then stops listening: later ones are refused.
    void refuseAfterFirst() { refuseAfterFirst_ = true; }
    // Waits until `count` connections were closed by the sender.
    bool waitForJobs(int count);

    QByteArrayList jobs;

private:
    QTcpServer server_;
    bool refuseAfterFirst_ = false;
};

// Makes the receipt printer of this PC the network printer at 127.0.0.1:`port`.
void useNetworkPrinter(quint16 port);

// Waits for a print while the event loop (and so the fake printer) runs.
PrintResult finish(const QFuture<PrintResult>& future);
