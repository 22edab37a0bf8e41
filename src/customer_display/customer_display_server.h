#pragma once

#include "customer_display/customer_display_state.h"
#include "customer_display/snapshot_exchange.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class LanHttpServer;

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

// A small web server for a second screen (a tablet, another monitor's
// browser): its built-in page polls "/estado" and draws the cart.
//
// Requests are answered on threads of the server, which never call `fuente`:
// the UI thread builds each snapshot in one step, asked by a queued call that
// a request waits on briefly, and hands its JSON over.
class CustomerDisplayServer {
public:
    using Fuente = std::function<CustomerDisplayState()>;

    // How long a request waits for the UI thread before it answers the last
    // snapshot.
    static constexpr std::chrono::milliseconds kSnapshotWait{250};

    static CustomerDisplayServer& instance();
    ~CustomerDisplayServer();

    // Starts the server when the setting is on, otherwise stops it; a server
    // that cannot start stays stopped. Never throws.
    static void aplicarAjuste();
    // Stops a running server, then listens on the port of the settings; false
    // (and stopped) when the port cannot be bound.
    bool start();
    // Closes the server and its open connections; nothing when none runs.
    void stop();
    // The port of the running server, 0 when stopped.
    int port() const;

    // The addresses to type into the display device: localhost first, then
    // every IPv4 address of this machine but loopback and link-local ones.
    static QStringList direcciones(int port);

    // UI thread only. `owner` marks the snapshot function as its own, so it
    // is cleared only by whoever set it.
    void setFuente(const void* owner, Fuente fuente);
    void clearFuente(const void* owner);

    // Builds the snapshot from `fuente` (the empty state without one) and
    // hands it to the waiting requests. UI thread only.
    void refreshSnapshot();

    // Where `start` listens; tests keep it on loopback.
    void setBindAddress(const QString& address);

private:
    CustomerDisplayServer();
    void answer(const httplib::Request& request, httplib::Response& response);
    bool askForSnapshot();

    QString bindAddress_ = QStringLiteral("0.0.0.0");
    std::string page_;
    const void* owner_ = nullptr;
    Fuente fuente_;
    SnapshotExchange snapshots_;
    std::unique_ptr<LanHttpServer> http_;
    std::thread listener_;
    std::atomic<int> port_{0};
};
