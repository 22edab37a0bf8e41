// The promotions, ingredient usage and transfer shortages tabs of the
// reports page, each built from a list of 1, 50, 200 and 1,000 rows, laid out
// in a scroller of 1366 x 768 and painted once: how long a tab switch holds
// the UI thread with that many rows. A business has tens of promotions, a
// few hundred components at most and two rows per branch.
#include "bench_company.h"
#include "data/catalogue/recipe_repository.h"
#include "data/models/promotion_result.h"
#include "data/models/transfer_shortage.h"
#include "ui/reports/report_ingredients_view.h"
#include "ui/reports/report_promotions_view.h"
#include "ui/reports/report_shortages_view.h"

#include <QApplication>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

using SteadyClock = std::chrono::steady_clock;

QList<PromotionResult> promotions(int count) {
    QList<PromotionResult> rows;
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("Promoción de temporada %1").arg(i), 12.0 + i, 1500.0 + i,
                     200.0 - i * 0.1, 8 + i % 5});
    return rows;
}

QList<IngredientUsage> ingredients(int count) {
    QList<IngredientUsage> rows;
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("ING-%1").arg(i),
                     QStringLiteral("Ingrediente número %1").arg(i), QStringLiteral("lb"), 3.25 + i,
                     900.0 - i * 0.5});
    return rows;
}

QList<TransferShortage> shortages(int count) {
    QList<TransferShortage> rows;
    for (int i = 0; i < count; ++i) {
        TransferShortage row;
        row.branch = QStringLiteral("Sucursal %1").arg(i / 2);
        row.direction = i % 2 == 0 ? QStringLiteral("out") : QStringLiteral("in");
        row.transfers = 4;
        row.sent = 120;
        row.received = 115;
        row.damaged = 2;
        row.missingValue = 250;
        row.brokenValue = 100;
        row.inTransitCount = i % 3;
        row.inTransitValue = 300.0 * (i % 3);
        rows.append(row);
    }
    return rows;
}

// view 0: promotions, 1: ingredients, 2: shortages.
std::function<QWidget*()> viewOf(int view, int rows) {
    switch (view) {
        case 0:
            return [list = promotions(rows)] { return new ReportPromotionsView(list); };
        case 1:
            return [list = ingredients(rows)] { return new ReportIngredientsView(list); };
        default:
            return [list = shortages(rows)] { return new ReportShortagesView(list); };
    }
}

void BM_BuildAndPaintView(benchmark::State& state) {
    const std::function<QWidget*()> build =
        viewOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        // In a scroller as on the page, so only the rows on screen are painted.
        QScrollArea scroller;
        scroller.setWidgetResizable(true);
        scroller.setWidget(build());
        scroller.resize(1366, 768);
        scroller.show();
        QApplication::processEvents();
        scroller.repaint();
        state.SetIterationTime(std::chrono::duration<double>(SteadyClock::now() - start).count());
    }
}

BENCHMARK(BM_BuildAndPaintView)
    ->ArgNames({"view", "rows"})
    ->ArgsProduct({{0, 1, 2}, {1, 50, 200, 1000}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    company.open();
    return BenchCompany::run(argc, argv);
}
