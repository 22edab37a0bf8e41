/*
 * Delivers one ticket to a printer over TCP and turns the outcome into a PrintResult. send
 * connects, writes the ticket and the status query as one stream, drains the socket's buffer
 * within a deadline, then lets awaitStatus judge the answer. Failures on the way pass through
 * reason, which picks the sentence to show by the socket error and by whether the connection had
 * been made. Each call uses its own socket and clocks, so nothing is shared between tickets.
 */
#include "printing/network_printer.h"

#include "core/file_failure.h"
#include "printing/esc_pos.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include <algorithm>

namespace {

// Rounds up to whole seconds, so 1500 ms reads as 2 and 5000 ms as 5, and a positive wait never
// shows as 0.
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
            // After a connection these two errors mean the ticket was cut short; before one they
            // end in the general sentence below.
            if (connected)
                return QStringLiteral("%1 cerró la conexión antes de recibir todo el ticket.")
                    .arg(address);
            break;
        default:
            break;
    }
    return FileFailure::told(QStringLiteral("No se pudo conectar con %1: revisá la dirección y que "
                                            "la impresora esté encendida y en la red.")
                                 .arg(address),
                             socket.errorString());
}

enum class StatusAnswer { onLine, offLine, none, hungUp };

// What the printer answered to the status query within `waitMs`. Bytes of
// another shape (an automatic status a printer may be set to send) are passed
// over.
StatusAnswer awaitStatus(QTcpSocket& socket, int waitMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Buffered bytes are read before the state is checked, so an answer that arrived just
        // before the printer hung up still counts.
        for (const char byte : socket.readAll()) {
            if (EscPos::isStatusAnswer(byte))
                return EscPos::isOnLine(byte) ? StatusAnswer::onLine : StatusAnswer::offLine;
        }
        if (socket.state() != QAbstractSocket::ConnectedState)
            return StatusAnswer::hungUp;
        // Measured from the start of the wait, so passed-over bytes do not extend it: with 1500 ms
        // allowed and 400 gone, 1100 are left.
        const int left = waitMs - int(clock.elapsed());
        if (left <= 0 || !socket.waitForReadyRead(left))
            return socket.state() == QAbstractSocket::ConnectedState ? StatusAnswer::none
                                                                     : StatusAnswer::hungUp;
    }
}

}  // namespace

const QString NetworkPrinter::kFailurePrefix =
    QStringLiteral("No se pudo conectar a la impresora: ");

PrintResult NetworkPrinter::send(const QString& host, int port, const QByteArray& bytes,
                                 const Limits& limits) {
    const QString address = QStringLiteral("%1:%2").arg(host).arg(port);
    const auto failure = [&](QAbstractSocket::SocketError error, const QTcpSocket& socket,
                             bool connected, int waitedMs) {
        return PrintResult::failure(kFailurePrefix +
                                    reason(error, socket, address, connected, waitedMs));
    };
    QElapsedTimer clock;
    clock.start();
    // Held at 0 or more because Qt takes a timeout of -1 as waiting without limit.
    const auto remaining = [&] { return std::max(0, limits.sendMs - int(clock.elapsed())); };

    QTcpSocket socket;
    socket.connectToHost(host, quint16(port));
    const int connectMs = std::min(limits.connectMs, limits.sendMs);
    if (!socket.waitForConnected(connectMs))
        return failure(socket.error(), socket, false, connectMs);

    // write only queues the bytes; the loop below pushes them out under the one deadline that
    // began before connecting.
    socket.write(bytes);
    socket.write(EscPos::kStatusQuery);
    while (socket.bytesToWrite() > 0) {
        if (remaining() == 0 || !socket.waitForBytesWritten(remaining())) {
            // Once the deadline is spent the error is a timeout, whatever the socket last
            // reported.
            const auto error =
                remaining() == 0 ? QAbstractSocket::SocketTimeoutError : socket.error();
            return failure(error, socket, true, limits.sendMs);
        }
    }
    const StatusAnswer answer = awaitStatus(socket, limits.statusMs);
    if (answer == StatusAnswer::hungUp)
        return failure(QAbstractSocket::RemoteHostClosedError, socket, true, limits.sendMs);
    // Nothing is left to write, so the connection closes at once.
    socket.disconnectFromHost();
    return answer == StatusAnswer::onLine ? PrintResult::done() : PrintResult::unconfirmed();
}
