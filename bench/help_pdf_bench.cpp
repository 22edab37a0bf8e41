// Time to build the help manual: every guide laid out, paginated and painted
// into a letter PDF, the work behind the help page's "Guardar".
#include "help/help_pdf.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

void buildManual(benchmark::State& state) {
    const QDate day(2026, 3, 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(HelpPdf::build(day));
}
BENCHMARK(buildManual)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
