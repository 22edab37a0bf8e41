/*
 * Relays accepted connections to the server through a second socket each, adding up bytes as
 * chunks pass. The constructor waits until the listener has been set up on the proxy's thread;
 * from then on the sockets live there, while callers on other threads read the atomic counters.
 * One reply flag serves all connections together.
 */
#include "counting_proxy.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <stdexcept>

namespace {
constexpr int kConnectMs = 5000;
}

CountingProxy::CountingProxy(int serverPort) : serverPort_(serverPort) {
    thread_.start();
    home_ = new QObject;
    home_->moveToThread(&thread_);
    QMetaObject::invokeMethod(home_, [this] { listen(); }, Qt::BlockingQueuedConnection);
    // A constructor that throws gets no destructor call, so the thread is stopped here.
    if (port_ == 0) {
        QMetaObject::invokeMethod(home_, [this] { delete home_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
        throw std::runtime_error("the counting proxy could not listen on loopback");
    }
}

CountingProxy::~CountingProxy() {
    // Needs the thread's event loop still running, so it comes before the quit; the listener and
    // the sockets go with their parent.
    QMetaObject::invokeMethod(home_, [this] { delete home_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void CountingProxy::resetCounts() {
    toServer_ = 0;
    toClient_ = 0;
    requests_ = 0;
}

void CountingProxy::listen() {
    auto* listener = new QTcpServer(home_);
    QObject::connect(listener, &QTcpServer::newConnection, home_, [this, listener] {
        while (QTcpSocket* client = listener->nextPendingConnection())
            join(client);
    });
    if (listener->listen(QHostAddress::LocalHost))
        port_ = listener->serverPort();
}

void CountingProxy::join(QTcpSocket* client) {
    client->setParent(home_);
    auto* server = new QTcpSocket(home_);
    server->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(serverPort_));
    if (!server->waitForConnected(kConnectMs)) {
        client->abort();
        client->deleteLater();
        server->deleteLater();
        return;
    }
    forward(client, server, true);
    forward(server, client, false);
}

void CountingProxy::forward(QTcpSocket* from, QTcpSocket* to, bool towardServer) {
    const auto pass = [this, from, to, towardServer] {
        const QByteArray data = from->readAll();
        // Counted before it goes on: once the client holds a reply, its bytes are in the count.
        (towardServer ? toServer_ : toClient_) += data.size();
        // Client chunks in a row count as one request: chunk, chunk, reply, chunk gives 2.
        if (!towardServer)
            awaitingReply_ = false;
        else if (!awaitingReply_.exchange(true))
            ++requests_;
        to->write(data);
    };
    // With the receiving socket as context, Qt drops the connection once that socket is deleted,
    // so no later chunk is written to it.
    QObject::connect(from, &QTcpSocket::readyRead, to, pass);
    QObject::connect(from, &QTcpSocket::disconnected, to, [to] { to->disconnectFromHost(); });
    QObject::connect(from, &QTcpSocket::disconnected, from, &QObject::deleteLater);
    // What arrived while the server side was connecting.
    if (from->bytesAvailable() > 0)
        pass();
}
