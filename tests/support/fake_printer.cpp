#include "support/fake_printer.h"

#include "printing/printer_service.h"

#include <QTcpSocket>
#include <QTest>

FakePrinter::FakePrinter() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            if (refuseAfterFirst_)
                server_.close();
            auto* received = new QByteArray;
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [socket, received] { *received += socket->readAll(); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, received] {
                *received += socket->readAll();
                jobs << *received;
                delete received;
                socket->deleteLater();
            });
        }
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
