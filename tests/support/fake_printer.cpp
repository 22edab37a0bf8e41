/*
 * Accepts loopback connections on the test's event loop, gathers each one's bytes and appends them
 * to the job list when it ends. The helpers at the end point the printer settings at a port and
 * turn the event loop until a print is done; blocking the thread instead would stall the fake
 * printer as well.
 */
#include "support/fake_printer.h"

#include "printing/esc_pos.h"
#include "printing/printer_service.h"

#include <QTcpSocket>
#include <QTest>

#include <memory>

FakePrinter::FakePrinter() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            if (refuseAfterFirst_)
                server_.close();
            take(socket);
        }
    });
}

void FakePrinter::take(QTcpSocket* socket) {
    // What the connection brought, shared by its handlers until it ends.
    const auto received = std::make_shared<QByteArray>();
    const auto ended = std::make_shared<bool>(false);
    const auto record = [this, socket, received, ended] {
        // Aborting the socket also emits disconnected, so this can be called twice for one
        // connection; the flag lets only the first call add a job.
        if (std::exchange(*ended, true))
            return;
        QByteArray ticket = *received;
        if (ticket.endsWith(EscPos::kStatusQuery))
            ticket.chop(EscPos::kStatusQuery.size());
        jobs << ticket;
        socket->deleteLater();
    };
    if (hangUpAfter_)
        // The rest stays unread in the system's buffer, as with a printer that died.
        socket->setReadBufferSize(*hangUpAfter_);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received, record] {
        // Reads no more than what is left of the limit: with a limit of 10 and 6 bytes received,
        // at most 4.
        if (hangUpAfter_) {
            *received += socket->read(*hangUpAfter_ - received->size());
            if (received->size() >= *hangUpAfter_) {
                record();
                socket->abort();
            }
            return;
        }
        *received += socket->readAll();
        // Looks at everything received so far, so a query split over two reads is still
        // recognised.
        if (status_ && received->endsWith(EscPos::kStatusQuery))
            socket->write(QByteArray(1, *status_));
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, received, record] {
        if (socket->isReadable())
            *received += socket->readAll();
        record();
    });
}

bool FakePrinter::waitForJobs(int count) {
    return QTest::qWaitFor([&] { return jobs.size() >= count; }, 30000);
}

PrintResult finish(const QFuture<PrintResult>& future) {
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 60000))
        return PrintResult::failure(QStringLiteral("the print never finished"));
    return future.result();
}

void useNetworkPrinter(quint16 port) {
    PrinterConfig config;
    config.type = QStringLiteral("network");
    config.ip = QStringLiteral("127.0.0.1");
    config.port = port;
    PrinterService::instance().saveConfig(config);
}
