// The customer display's "/estado" with a 200-line cart: the time of a request
// while three displays poll over loopback, and the UI thread's time to build
// and hand over one snapshot.
#include "customer_display/customer_display_server.h"
#include "customer_display/customer_display_settings.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <thread>

namespace {

constexpr int kLines = 200;
std::atomic<long> gSnapshots{0};

CustomerDisplayState bigCart() {
    CustomerDisplayState state;
    state.negocio = QStringLiteral("Supermercado La Colonia Express");
    state.titulo = QStringLiteral("Caja 3");
    state.cliente = QStringLiteral("María Fernanda López");
    for (int i = 0; i < kLines; ++i) {
        const double quantity = 1 + i % 4 + (i % 3 == 0 ? 0.75 : 0);
        const double price = 12.5 + i % 37;
        state.items.append({QStringLiteral("Producto %1 de la categoría de abarrotes").arg(i + 1),
                            i % 5 == 0 ? QStringLiteral("2x1 fin de semana") : QString(), quantity,
                            price, quantity * price});
        state.total += quantity * price;
    }
    state.subtotal = state.total;
    state.impuesto = state.total * 15 / 115;
    state.venta = 42;
    return state;
}

void BM_EstadoWithThreePollers(benchmark::State& state) {
    httplib::Client client("127.0.0.1", CustomerDisplayServer::instance().port());
    client.set_keep_alive(true);
    if (state.thread_index() == 0)
        gSnapshots = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const httplib::Result reply = client.Get("/estado");
        if (!reply || reply->status != 200) {
            state.SkipWithError("the server did not answer");
            break;
        }
        bytes += reply->body.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    // Counters add up over the threads: the first one reports for all.
    if (state.thread_index() == 0)
        state.counters["snapshots_per_request"] =
            static_cast<double>(gSnapshots) /
            static_cast<double>(state.iterations() * state.threads());
}
BENCHMARK(BM_EstadoWithThreePollers)->Threads(3)->UseRealTime();

// What the UI thread does for each snapshot: ask the point-of-sale screen for
// its cart, write the JSON and hand it over.
void BM_SnapshotOnTheUiThread(benchmark::State& state) {
    CustomerDisplayServer& server = CustomerDisplayServer::instance();
    for (auto _ : state)
        server.refreshSnapshot();
}
BENCHMARK(BM_SnapshotOnTheUiThread);

int freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    CustomerDisplayServer& server = CustomerDisplayServer::instance();
    server.setBindAddress(QStringLiteral("127.0.0.1"));
    CustomerDisplaySettings::setPort(freePort());
    if (!server.start())
        return 1;
    const CustomerDisplayState cart = bigCart();
    server.setFuente(&app, [&cart] {
        ++gSnapshots;
        return cart;
    });

    // This thread is the UI thread: it serves the snapshots while the
    // benchmarks run on another.
    std::thread runner([&app] {
        benchmark::RunSpecifiedBenchmarks();
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    app.exec();
    runner.join();
    server.stop();
    benchmark::Shutdown();
    return 0;
}
