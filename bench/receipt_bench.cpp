// Both renderings of a full 80 mm sale ticket: 60 lines, barcode and QR,
// amount in words and the big TOTAL line.
#include "data/settings/print_settings.h"
#include "printing/receipt_builder.h"
#include "printing/ticket_layout.h"

#include <benchmark/benchmark.h>

namespace {

// Fills the static print settings and the current layout before building, because
// `withCurrentSettings` is called last and takes only the data and the width as arguments. The
// settings stay changed afterwards; both benchmarks set the same ones.
ReceiptBuilder bigTicket() {
    PrintSettings::barcode = true;
    PrintSettings::qr = true;
    PrintSettings::showWords = true;
    TicketLayout layout = TicketLayout::standard();
    layout.bigTotal = true;
    TicketLayout::sincronizarCodigos(layout);
    TicketLayout::current = layout;

    ReceiptData data;
    data.businessName = QStringLiteral("Ferretería y Pulpería La Económica");
    data.businessRtn = QStringLiteral("08011999000001");
    data.businessAddress = QStringLiteral("Barrio El Centro, frente al parque, Comayagüela");
    data.businessPhone = QStringLiteral("2222-3333");
    data.isInvoice = true;
    data.number = QStringLiteral("000-001-01-00012345");
    data.cai = QStringLiteral("ABC123-DEF456-789012-345678-901234-56");
    data.rangeFrom = 1;
    data.rangeTo = 50000;
    data.limitDate = QStringLiteral("2026-12-31");
    data.sarLegend = QStringLiteral("La factura es beneficio de todos. Exíjala.");
    data.date = QDateTime(QDate(2026, 12, 17), QTime(10, 30));
    data.customerName = QStringLiteral("José Ramón Martínez");
    data.customerRtn = QStringLiteral("08011985123456");
    data.cashier = QStringLiteral("Caja 1");
    double total = 0;
    for (int i = 0; i < 60; ++i) {
        ReceiptLine line;
        line.name = QStringLiteral("Artículo número %1 de la ferretería, tamaño grande").arg(i);
        line.qty = 1 + i % 3;
        line.unitPrice = 12.5 + i;
        line.code = QStringLiteral("P-%1").arg(1000 + i);
        line.discount = i % 7 == 0 ? 2.5 : 0;
        total += line.qty * line.unitPrice - line.discount;
        data.lines << line;
    }
    data.total = total;
    // Prices already include the 15% tax, so it is extracted from the total rather than added. The
    // 60 lines sum to 5057.50, of which about 659.67 is tax and 4397.83 taxable.
    data.tax = total * 15 / 115;
    data.taxable = total - data.tax;
    data.taxRate = 15;
    data.paid = total + 100;
    SalePayment payment;
    // The single payment covers the whole amount paid, 100 above the total, so the two figures
    // agree.
    payment.amount = data.paid;
    data.payments << payment;
    return ReceiptBuilder::withCurrentSettings(data, 48);
}

// The ticket is built once outside the loop, so only the rendering is timed. `DoNotOptimize` keeps
// the compiler from dropping the unused result.
void BM_ReceiptEscPos(benchmark::State& state) {
    const ReceiptBuilder builder = bigTicket();
    for (auto _ : state)
        benchmark::DoNotOptimize(builder.toEscPos());
}
BENCHMARK(BM_ReceiptEscPos)->Unit(benchmark::kMicrosecond);

void BM_ReceiptPlainText(benchmark::State& state) {
    const ReceiptBuilder builder = bigTicket();
    for (auto _ : state)
        benchmark::DoNotOptimize(builder.toPlainText());
}
BENCHMARK(BM_ReceiptPlainText)->Unit(benchmark::kMicrosecond);

}  // namespace

// The library's own `main` is enough here: no company is opened and no Qt application object is
// created.
BENCHMARK_MAIN();
