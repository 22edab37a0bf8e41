#include "net/discovery_responder.h"

#include "net/lan_discovery.h"

#include <QNetworkProxy>
#include <QUdpSocket>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPollMs = 100;

void answerQueries(QUdpSocket& socket, const QByteArray& answer) {
    while (socket.hasPendingDatagrams()) {
        QByteArray datagram(static_cast<qsizetype>(socket.pendingDatagramSize()),
                            Qt::Uninitialized);
        QHostAddress sender;
        quint16 senderPort = 0;
        if (socket.readDatagram(datagram.data(), datagram.size(), &sender, &senderPort) < 0)
            continue;
        if (LanDiscovery::isQuery(datagram))
            socket.writeDatagram(answer, sender, senderPort);
    }
}

}  // namespace

DiscoveryResponder::~DiscoveryResponder() {
    stop();
}

bool DiscoveryResponder::start(const Setup& setup) {
    stop();
    stopping_ = false;
    std::promise<quint16> bound;
    std::future<quint16> boundPort = bound.get_future();
    thread_ = std::thread([this, setup, &bound] { serve(setup, &bound); });
    port_ = boundPort.get();
    if (port_ == 0) {
        thread_.join();
        return false;
    }
    return true;
}

void DiscoveryResponder::stop() {
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    port_ = 0;
}

void DiscoveryResponder::serve(Setup setup, std::promise<quint16>* bound) {
    QUdpSocket socket;
    // Discovery is local: no system proxy lookup.
    socket.setProxy(QNetworkProxy::NoProxy);
    if (!socket.bind(setup.bindAddress, setup.port)) {
        bound->set_value(0);
        return;
    }
    bound->set_value(socket.localPort());
    auto nextBroadcast = Clock::now() + setup.broadcastInterval;
    while (!stopping_) {
        if (socket.waitForReadyRead(kPollMs))
            answerQueries(socket, setup.answer);
        if (Clock::now() < nextBroadcast)
            continue;
        nextBroadcast = Clock::now() + setup.broadcastInterval;
        for (const QHostAddress& target : setup.broadcastTargets)
            socket.writeDatagram(setup.answer, target, setup.broadcastPort);
    }
}
