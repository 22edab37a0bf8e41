#pragma once

#include <QThread>
#include <QtGlobal>

#include <atomic>

class QObject;
class QTcpSocket;

// A TCP forwarder on loopback between a client and a server's port that
// counts the bytes passing each way: what a register and the principal PC
// send each other over the LAN; and the requests, as the times the client
// spoke again after the server had answered (a register sends one request at
// a time and waits for its reply). It runs on a thread of its own, so a client
// that blocks its thread on a reply is still served.
class CountingProxy {
public:
    explicit CountingProxy(int serverPort);
    ~CountingProxy();
    CountingProxy(const CountingProxy&) = delete;
    CountingProxy& operator=(const CountingProxy&) = delete;

    // Where the client connects instead of the server.
    int port() const { return port_; }
    qint64 bytesToServer() const { return toServer_; }
    qint64 bytesToClient() const { return toClient_; }
    qint64 bytesBothWays() const { return toServer_ + toClient_; }
    qint64 requests() const { return requests_; }
    void resetCounts();

private:
    // Runs on the proxy's thread.
    void listen();
    void join(QTcpSocket* client);
    void forward(QTcpSocket* from, QTcpSocket* to, bool towardServer);

    const int serverPort_;
    int port_ = 0;
    std::atomic<qint64> toServer_{0};
    std::atomic<qint64> toClient_{0};
    std::atomic<qint64> requests_{0};
    // The client has spoken since the server last did.
    std::atomic<bool> awaitingReply_{false};
    QThread thread_;
    // Lives on the proxy's thread; parent of the listener and every socket.
    QObject* home_ = nullptr;
};
