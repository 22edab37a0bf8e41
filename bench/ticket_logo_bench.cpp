// The ticket logo: building both paper widths from a picture at the stored
// size limit, and what each printed ticket pays for it afterwards.
#include "printing/ticket_logo.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// A 1200 × 800 logo with a gradient, so dithering has real work to do.
QByteArray logoPng() {
    QImage image(1200, 800, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1200, 800);
    gradient.setColorAt(0, Qt::black);
    gradient.setColorAt(1, Qt::lightGray);
    painter.setBrush(gradient);
    painter.drawEllipse(QRect(50, 50, 1100, 700));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void BM_LogoPrepareBothWidths(benchmark::State& state) {
    TicketLogo::bytes = logoPng();
    for (auto _ : state)
        TicketLogo::prepare().waitForFinished();
}
BENCHMARK(BM_LogoPrepareBothWidths)->Unit(benchmark::kMillisecond);

void BM_LogoCachedCopyPerTicket(benchmark::State& state) {
    TicketLogo::bytes = logoPng();
    TicketLogo::enabled = true;
    TicketLogo::prepare().waitForFinished();
    for (auto _ : state)
        benchmark::DoNotOptimize(TicketLogo::escPosFor(TicketLogo::kWideDots));
}
BENCHMARK(BM_LogoCachedCopyPerTicket)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
