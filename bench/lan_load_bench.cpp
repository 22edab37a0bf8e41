// A register's find-by-code (one product read by its code through RemoteDb)
// on a 100,000-product company served on loopback, with the principal idle
// and under the load of peers that never finish a request: 48 slow senders
// (8 from each of 6 addresses, a byte of a head every 2 s) and 1,000 idle
// connections (8 from each of 125 addresses), each opened again as soon as
// the principal closes it. Beside it, in the same iteration, the bare sqlite3
// lookup on the file. p50_ms/p95_ms are the register's, bare_p50_ms and
// bare_p95_ms the bare lookup's, over every iteration's own time.
#include "bench_catalogue.h"
#include "bench_company.h"
#include "data/catalogue/product_repository.h"
#include "data/company/local_db.h"
#include "net/lan_server.h"
#include "net/remote_db.h"
#include "sized_companies.h"
#include "support/lan_company.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kProducts = 100'000;
// 57 bytes that announce a body of 2. Slow peers send it one byte at a time and stop before the
// last, so the blank line that ends a head is never completed.
const std::string kHead = "POST /db HTTP/1.1\r\nHost: principal\r\nContent-Length: 2\r\n\r\n";

// Set in main() before the benchmarks run; BareLookup opens this file.
QString gDbPath;

// Takes the times by value, as it sorts them and the caller's order should stay. The position is
// rounded down: for 5,000 times and rank 0.95 it is 4,749 of 0 to 4,999. At least one time is
// needed.
double percentile(std::vector<double> ms, double rank) {
    std::sort(ms.begin(), ms.end());
    return ms.at(static_cast<size_t>(rank * static_cast<double>(ms.size() - 1)));
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Binds to a chosen loopback address before connecting, so the principal sees peers from many
// addresses although all run on this machine. The local port stays 0, which lets the system pick a
// free one. Returns -1 when binding or connecting fails, with the socket closed; otherwise the
// caller owns it.
int connectFrom(const std::string& from, int port) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(sock, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0 ||
        ::connect(sock, reinterpret_cast<const sockaddr*>(&server), sizeof(server)) != 0) {
        ::close(sock);
        return -1;
    }
    return sock;
}

// Peers that connect and never finish a request, kept at their number: one
// the principal closes is opened again at once.
class StalledPeers {
public:
    explicit StalledPeers(int port) : port_(port) {
        for (int address = 1; address <= 6; ++address)
            for (int i = 0; i < 8; ++i)
                peers_.push_back({"127.0.1." + std::to_string(address), true, -1, 0});
        for (int address = 0; address < 125; ++address)
            for (int i = 0; i < 8; ++i)
                peers_.push_back({"127.0." + std::to_string(2 + address / 250) + "." +
                                      std::to_string(1 + address % 250),
                                  false, -1, 0});
        for (Peer& peer : peers_)
            peer.sock = connectFrom(peer.from, port_);
        thread_ = std::thread([this] { keepUp(); });
    }
    ~StalledPeers() {
        // The thread must have ended before the sockets are closed, or it could use or replace one
        // meanwhile. It sees the flag at the end of its current pass, which includes a sleep of
        // 100 ms.
        stopping_ = true;
        thread_.join();
        for (const Peer& peer : peers_)
            if (peer.sock >= 0)
                ::close(peer.sock);
    }

private:
    struct Peer {
        std::string from;
        bool slow;
        int sock;
        std::size_t sent;
    };

    void keepUp() {
        auto nextByte = Clock::now() + std::chrono::seconds(2);
        while (!stopping_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // Decided once per pass, so every slow peer that is due gets its byte in the same
            // pass. Adding 2 s to the planned time, not to the present one, keeps the pace from
            // drifting.
            const bool byteDue = Clock::now() >= nextByte;
            if (byteDue)
                nextByte += std::chrono::seconds(2);
            for (Peer& peer : peers_) {
                // A peer that failed to connect holds -1 and is tried again on each pass. A new
                // connection starts its head from the first byte, so the count goes back to 0.
                if (peer.sock < 0 || closedByPrincipal(peer.sock)) {
                    if (peer.sock >= 0)
                        ::close(peer.sock);
                    peer.sock = connectFrom(peer.from, port_);
                    peer.sent = 0;
                } else if (peer.slow && byteDue && peer.sent + 1 < kHead.size()) {
                    ::send(peer.sock, kHead.data() + peer.sent++, 1, MSG_NOSIGNAL);
                }
            }
        }
    }

    // Never blocks: poll() waits 0 ms and the read does not wait either. Nothing to read means the
    // connection is still open. Once poll() reports something, 0 bytes is an orderly close and a
    // negative result an error, while a byte of an answer is dropped and the peer counts as open.
    static bool closedByPrincipal(int sock) {
        pollfd watched{sock, POLLIN, 0};
        if (::poll(&watched, 1, 0) <= 0)
            return false;
        char byte = 0;
        return ::recv(sock, &byte, 1, MSG_DONTWAIT) <= 0;
    }

    const int port_;
    std::vector<Peer> peers_;
    // Atomic because the benchmark's thread sets it while the peers' thread reads it.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// The same lookup through sqlite3 on the file.
class BareLookup {
public:
    BareLookup() {
        if (sqlite3_open_v2(gDbPath.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("the company file does not open");
        // Prepared once, so a lookup pays for binding and stepping but not for parsing the SQL.
        sqlite3_prepare_v2(db_, "SELECT * FROM products WHERE code = ? LIMIT 1", -1, &statement_,
                           nullptr);
    }
    ~BareLookup() {
        sqlite3_finalize(statement_);
        sqlite3_close(db_);
    }
    int columnsOf(const QByteArray& code) {
        // A found row leaves the statement in mid-run because of the single step, and sqlite3
        // refuses to bind until it is reset. Returns 0 when no product has the code.
        sqlite3_reset(statement_);
        sqlite3_bind_text(statement_, 1, code.constData(), static_cast<int>(code.size()),
                          SQLITE_TRANSIENT);
        return sqlite3_step(statement_) == SQLITE_ROW ? sqlite3_column_count(statement_) : 0;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

void BM_RegisterFindByCode(benchmark::State& state) {
    const bool loaded = state.range(0) != 0;
    const int port = LanServer::instance().port();
    // Stays empty for the idle case. When present, its connections are opened before the loop and
    // held until the function returns, after every measurement.
    std::unique_ptr<StalledPeers> load;
    if (loaded)
        load = std::make_unique<StalledPeers>(port);
    RemoteDb db(QStringLiteral("127.0.0.1"), port, LanCompany::kCode);
    const ProductRepository products(&db);
    BareLookup bare;
    std::vector<double> times;
    std::vector<double> bareTimes;
    int n = 0;
    for (auto _ : state) {
        // 7,919 shares no factor with 100,000, so the steps reach every product before one
        // repeats, and the 5,000 lookups all differ. They jump about the catalogue: 0, 7,919,
        // 15,838, and 2,947 at the fourteenth. Both cases go through the same codes.
        const QString code = BenchCatalogue::productCode((n++ * 7919) % kProducts);
        auto start = Clock::now();
        const auto found = products.findByCode(code);
        times.push_back(msSince(start));
        start = Clock::now();
        const int columns = bare.columnsOf(code.toUtf8());
        bareTimes.push_back(msSince(start));
        if (!found || columns == 0)
            state.SkipWithError("a product was not found");
        // Only the register's lookup becomes the iteration's time, given in seconds; the bare one
        // appears just in its counters.
        state.SetIterationTime(times.back() / 1000);
    }
    state.counters["p50_ms"] = percentile(times, 0.5);
    state.counters["p95_ms"] = percentile(times, 0.95);
    state.counters["bare_p50_ms"] = percentile(bareTimes, 0.5);
    state.counters["bare_p95_ms"] = percentile(bareTimes, 0.95);
}
BENCHMARK(BM_RegisterFindByCode)
    ->ArgName("loaded")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    company.open();
    SizedCompanies companies(company.folder());
    companies.open(kProducts);
    // Taken while the holder still has the sized company's file open, before the LAN company is
    // set up. That company must then live through the whole run, as the benchmark connects to its
    // server's port.
    gDbPath = LocalDb::instance().filePath();
    LanCompany lan;
    return BenchCompany::run(argc, argv);
}
