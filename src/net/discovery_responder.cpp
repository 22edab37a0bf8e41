#include "net/discovery_responder.h"

#include "net/lan_discovery.h"

#include <QUdpSocket>

#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kPoll{100};
constexpr std::chrono::milliseconds kFirstRetry{1000};
constexpr std::chrono::milliseconds kLongestRetry{30000};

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

// The periodic answer leaves from a socket opened for the occasion: a
// broadcast that the network refuses (a PC without one) leaves its error on
// the socket that sent it, and Qt closes that socket at its next quiet wait.
void broadcast(const DiscoveryResponder::Setup& setup) {
    QUdpSocket socket;
    if (!LanDiscovery::bindLocal(socket, setup.bindAddress, 0))
        return;
    for (const QHostAddress& target : setup.broadcastTargets)
        socket.writeDatagram(setup.answer, target, setup.broadcastPort);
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
    if (!LanDiscovery::bindLocal(socket, setup.bindAddress, setup.port)) {
        bound->set_value(0);
        return;
    }
    // A reopened socket takes the same port: it is the one the registers ask.
    setup.port = socket.localPort();
    bound->set_value(setup.port);
    auto boundSince = Clock::now();
    auto retry = kFirstRetry;
    auto nextBroadcast = Clock::now() + setup.broadcastInterval;
    while (!stopping_) {
        if (socket.state() == QAbstractSocket::BoundState) {
            if (socket.waitForReadyRead(static_cast<int>(kPoll.count())))
                answerQueries(socket, setup.answer);
        } else {
            // Closed by Qt after an answer that could not be sent: waiting on
            // it would return at once, so it is reopened after a pause that
            // grows while it keeps breaking.
            if (Clock::now() - boundSince >= kLongestRetry)
                retry = kFirstRetry;
            pause(retry);
            retry = std::min(retry * 2, kLongestRetry);
            if (!stopping_ && LanDiscovery::bindLocal(socket, setup.bindAddress, setup.port))
                boundSince = Clock::now();
        }
        if (Clock::now() < nextBroadcast)
            continue;
        nextBroadcast = Clock::now() + setup.broadcastInterval;
        broadcast(setup);
    }
}

void DiscoveryResponder::pause(std::chrono::milliseconds length) const {
    for (const auto until = Clock::now() + length; !stopping_ && Clock::now() < until;)
        std::this_thread::sleep_for(std::min<Clock::duration>(kPoll, until - Clock::now()));
}
