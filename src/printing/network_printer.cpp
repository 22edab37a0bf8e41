#include "printing/network_printer.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include <algorithm>

namespace {

QString seconds(int ms) {
    return QString::number((ms + 999) / 1000);
}

// Why the printer at `address` did not take the ticket.
QString reason(QAbstractSocket::SocketError error, const QTcpSocket& socket, const QString& address,
               bool connected, int waitedMs) {
    switch (error) {
        case QAbstractSocket::HostNotFoundError:
            return QStringLiteral("no se encontró la dirección %1.").arg(address);
        case QAbstractSocket::ConnectionRefusedError:
            return QStringLiteral("%1 rechazó la conexión.").arg(address);
        case QAbstractSocket::SocketTimeoutError:
            return connected
                       ? QStringLiteral("%1 no recibió el ticket completo en %2 s.")
                             .arg(address, seconds(waitedMs))
                       : QStringLiteral("%1 no respondió en %2 s.").arg(address, seconds(waitedMs));
        case QAbstractSocket::RemoteHostClosedError:
        case QAbstractSocket::NetworkError:
            if (connected)
                return QStringLiteral("%1 cerró la conexión antes de recibir todo el ticket.")
                    .arg(address);
            break;
        default:
            break;
    }
    return QStringLiteral("%1: %2").arg(address, socket.errorString());
}

}  // namespace

const QString NetworkPrinter::kFailurePrefix =
    QStringLiteral("No se pudo conectar a la impresora: ");

std::optional<QString> NetworkPrinter::send(const QString& host, int port, const QByteArray& bytes,
                                            const Limits& limits) {
    const QString address = QStringLiteral("%1:%2").arg(host).arg(port);
    QElapsedTimer clock;
    clock.start();
    const auto remaining = [&] { return std::max(0, limits.sendMs - int(clock.elapsed())); };

    QTcpSocket socket;
    socket.connectToHost(host, quint16(port));
    const int connectMs = std::min(limits.connectMs, limits.sendMs);
    if (!socket.waitForConnected(connectMs))
        return kFailurePrefix + reason(socket.error(), socket, address, false, connectMs);

    socket.write(bytes);
    while (socket.bytesToWrite() > 0) {
        if (remaining() == 0 || !socket.waitForBytesWritten(remaining())) {
            const auto error =
                remaining() == 0 ? QAbstractSocket::SocketTimeoutError : socket.error();
            return kFailurePrefix + reason(error, socket, address, true, limits.sendMs);
        }
    }
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState &&
        !socket.waitForDisconnected(remaining()))
        return kFailurePrefix + reason(socket.error(), socket, address, true, limits.sendMs);
    return std::nullopt;
}
