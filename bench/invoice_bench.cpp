// Time to build an invoice PDF: the designer's sample and a 300-line invoice
// that runs over several pages, on both papers.
#include "invoice/invoice_service.h"
#include "invoice/sample_invoice.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

InvoiceData longInvoice() {
    // Keeps the sample's other fields and replaces only its lines. The flag i % 7 == 0 is set on
    // 42 of the 300, so both kinds of line are laid out, and the codes run from 00001 to 00300.
    InvoiceData data = sampleInvoice({});
    data.lines.clear();
    for (int i = 1; i <= 300; ++i)
        data.lines << InvoiceLine{
            QStringLiteral("Artículo de ferretería número %1").arg(i), 2, 35.5, i % 7 == 0,
            QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')),      0};
    return data;
}

void buildSample(benchmark::State& state) {
    // Prepared before the loop, so only build() is timed.
    const InvoiceData data = sampleInvoice({});
    // The benchmark's argument chooses the paper: 1 is half letter, 0 the other size.
    const bool halfLetter = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(InvoiceService::instance().build(data, halfLetter));
}
BENCHMARK(buildSample)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void buildLongInvoice(benchmark::State& state) {
    const InvoiceData data = longInvoice();
    const bool halfLetter = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(InvoiceService::instance().build(data, halfLetter));
}
BENCHMARK(buildLongInvoice)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when constructed.
    // This way no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
