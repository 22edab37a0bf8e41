/*
 * Runs the customer display server for a test and talks to it over loopback, through an HTTP
 * client or a bare socket. The server is a single shared instance, so it is stopped before and
 * after each test. A test starts the display first, which picks the port the requests then use.
 */
#include "display_fixture.h"

#include "customer_display/customer_display_server.h"
#include "customer_display/customer_display_settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>

#include <httplib.h>

#include <future>

std::string DisplayReply::header(const std::string& name) const {
    // The map compares names case-sensitively, so the name must be spelled as it was received. An
    // absent header gives an empty string.
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

void DisplayTest::SetUp() {
    CustomerDisplayServer::instance().stop();
}

void DisplayTest::TearDown() {
    CustomerDisplayServer::instance().stop();
    // The server outlives the fixture, so nothing tied to this object may stay registered with it.
    CustomerDisplayServer::instance().clearFuente(this);
}

int DisplayTest::freePort() {
    QTcpServer probe;
    // Port 0 lets the system choose an unused one; the probe releases it on return so that the
    // server can bind it.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

void DisplayTest::startDisplay() {
    port_ = freePort();
    CustomerDisplaySettings::setPort(port_);
    CustomerDisplaySettings::setEnabled(true);
    // Takes no arguments, so the port and the switch must be stored before this call.
    CustomerDisplayServer::aplicarAjuste();
    ASSERT_EQ(CustomerDisplayServer::instance().port(), port_);
}

DisplayReply DisplayTest::fetch(const std::string& path, const std::string& method,
                                const std::string& body) const {
    // The request needs its own thread because this one has to keep handling events. With a
    // deferred launch the future would never become ready and the loop below would not end. The
    // port is copied, so the worker does not touch the fixture.
    auto reply = std::async(std::launch::async, [port = port_, path, method, body] {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(10, 0);
        httplib::Request request;
        request.method = method;
        request.path = path;
        request.body = body;
        if (!body.empty())
            request.set_header("Content-Type", "text/plain");
        DisplayReply answer;
        // On failure the answer keeps its status of 0.
        if (httplib::Result result = client.send(request)) {
            answer.status = result->status;
            answer.body = result->body;
            for (const auto& [name, value] : result->headers)
                answer.headers.emplace(name, value);
        }
        return answer;
    });
    // A zero wait merely asks whether the reply is there; between checks the pending events run,
    // among them the server's calls to this thread.
    while (reply.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return reply.get();
}

std::unique_ptr<QTcpSocket> DisplayTest::connectRaw(const QByteArray& bytes) const {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port_));
    if (!socket->waitForConnected(5000))
        return nullptr;
    socket->write(bytes);
    if (!socket->waitForBytesWritten(5000))
        return nullptr;
    return socket;
}

QByteArray DisplayTest::sendRaw(const QByteArray& bytes, int waitMs) const {
    const std::unique_ptr<QTcpSocket> socket = connectRaw(bytes);
    if (!socket)
        return {};
    QByteArray received;
    QElapsedTimer clock;
    clock.start();
    // The 50 ms slices let the loop notice a closed connection or the deadline. Unlike fetch, it
    // does not run this thread's queued events.
    while (socket->state() == QAbstractSocket::ConnectedState && clock.elapsed() < waitMs) {
        socket->waitForReadyRead(50);
        received += socket->readAll();
    }
    // Picks up bytes that arrived between the last read and the close.
    return received + socket->readAll();
}

CustomerDisplayState DisplayTest::cartOf(double total, qint64 venta, const QString& firstName) {
    CustomerDisplayState state;
    state.negocio = QStringLiteral("Pulpería La Esquina");
    // The first line is 2 x 25 = 50 and the second takes the rest, so a total of 80 gives 50 + 30.
    // Totals should exceed 50, or the second line drops to zero or below.
    state.items = {
        {firstName, QString(), 2, 25, 50},
        {QStringLiteral("Leche 1 L"), QStringLiteral("2x1 lácteos"), 1, total - 50, total - 50}};
    state.subtotal = total;
    state.total = total;
    state.venta = venta;
    return state;
}
