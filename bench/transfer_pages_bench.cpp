// The transfer pages on a 100,000-product company holding 200 transfers, on
// the company file and as a LAN register over loopback: a new-transfer page
// until its first 300 rows show; a keystroke in its search until its rows
// show (1 and 4 characters), beside the
// `available` read alone; the 200-row history read; dispatching 300 lines
// from the new-transfer page into another company on this PC, from the
// answer to the question until the page closes; and confirming 300 lines
// from the receive dialog until it closes. `ui_pause_ms` is the UI thread's
// longest hold meanwhile.
#include "bench_catalogue.h"
#include "bench_company.h"
#include "data/company/company_registry.h"
#include "data/company/local_db.h"
#include "data/stock/transfer_document.h"
#include "data/stock/transfer_repository.h"
#include "db/app_exec.h"
#include "process_events_until.h"
#include "silent_pos_prompts.h"
#include "sized_companies.h"
#include "support/lan_company.h"
#include "support/ui_heartbeat.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/transfers/new_transfer_line_row.h"
#include "ui/transfers/new_transfer_page.h"
#include "ui/transfers/receive_dialog.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Sizes the copied company file and also bounds the product numbers in seedHistory and
// nextIncoming, so those stay within the catalogue when it changes.
constexpr int kProducts = 100'000;
constexpr int kHistory = TransferRepository::kHistoryLimit;
// Taken from the repository's own list limit, so a full page of results is exactly the number of
// lines a dispatch or an arrival carries here.
constexpr int kLines = TransferRepository::kAvailableLimit;
const QString kHere = QStringLiteral("Bodega Central");

using Clock = std::chrono::steady_clock;

// Fractional milliseconds on a monotonic clock. Callers divide by 1000 because SetIterationTime
// takes seconds.
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The other company on this PC the dispatches go to.
Company& branch() {
    static Company company;
    return company;
}

// 200 received transfers of four lines, to and from three branches.
void seedHistory(AppDb& db) {
    db.transaction([](AppExec& exec) {
        // Even i goes out, odd i comes in, and dates step by 90 minutes: i = 200 falls 18,000
        // minutes after the start, at noon on 2025-01-13. The totals must match the lines inserted
        // next: 4 items of 2 units make 8 units, and 8 at a cost of 50 make 400.
        exec.execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO transfers (reference, date, direction, other_company, items, units, "
            "value, user_name, status, received_at) "
            "SELECT 'H-' || i, strftime('%Y-%m-%dT%H:%M:%S.000', '2025-01-01', "
            "'+' || (i * 90) || ' minutes'), CASE WHEN i % 2 = 0 THEN 'out' ELSE 'in' END, "
            "'Sucursal ' || (i % 3), 4, 8, 400, 'bench', 'received', '' FROM n",
            {kHistory});
        // The cross join gives four lines to each transfer in the table, not just to the rows
        // inserted above, so it expects a table that held none before. Transfer id 1 gets numbers
        // 7 to 10 and id 2 gets 14 to 17, so the codes start at 750000000007 and neighbours share
        // no product.
        exec.execute(
            "WITH RECURSIVE k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j < 3) "
            "INSERT INTO transfer_items (transfer_id, code, name, qty, cost, received_qty) "
            "SELECT t.id, '750' || printf('%09d', (t.id * 7 + j) % ?), 'Producto ' || j, 2, 50, "
            "2 FROM transfers t CROSS JOIN k",
            {kProducts});
    });
}

// Answers the next question of the kit with its main button, and notes when.
void answerNextQuestion(std::optional<Clock::time_point>& answeredAt) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &answeredAt] {
        auto* dialog = qobject_cast<AppDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the click, since the click may run events and a second tick would then
        // answer a later dialog too. Deletion is deferred because this code runs inside the
        // timer's own signal.
        poll->stop();
        poll->deleteLater();
        // Noted before the click, so that work done inside the click itself is counted.
        answeredAt = Clock::now();
        dialog->actionButton()->click();
    });
    poll->start(5);
}

// A new-transfer page to the other company, its first list in.
std::unique_ptr<NewTransferPage> shownPage() {
    auto page = std::make_unique<NewTransferPage>(QList<Company>{branch()});
    page->resize(1366, 768);
    page->show();
    // Both conditions are needed for a page that has just opened; keystroke, which works on a page
    // already loaded, waits for settled() alone.
    processEventsUntil([&page] { return page->settled() && !page->loading(); });
    return page;
}

// From setting the search text until the page shows the new list.
double keystroke(NewTransferPage& page, const QString& text) {
    // Started before setText, so that anything the page does directly in response to the change is
    // part of the time.
    const auto start = Clock::now();
    page.searchField()->setText(text);
    processEventsUntil([&page] { return page.settled(); });
    return msSince(start);
}

void keystrokeToRows(benchmark::State& state) {
    // The benchmark's argument picks the set: 1 gives single letters, any other value the
    // four-character texts. With the ten iterations registered below, each of the five texts is
    // timed twice.
    const QStringList texts = state.range(0) == 1
                                  ? QStringList{"a", "e", "o", "s", "r"}
                                  : QStringList{"arro", "café", "sula", "lido", "pan "};
    std::unique_ptr<NewTransferPage> page = shownPage();
    // Created after the page is up, so the cost of opening it stays out of ui_pause_ms. The
    // untimed "zz" searches do fall under it.
    UiHeartbeat heartbeat;
    std::vector<double> times;
    int next = 0;
    qsizetype rows = 0;
    for (auto _ : state) {
        // Another text first, so that each keystroke lists afresh.
        keystroke(*page, QStringLiteral("zz"));
        const double ms = keystroke(*page, texts.at(next++ % texts.size()));
        // Overwritten on each pass, so the counter reports the rows of the last text searched.
        rows = page->findChildren<NewTransferLineRow*>().size();
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["p95_ms"] = percentile95(times);
    state.counters["ui_pause_ms"] = static_cast<double>(heartbeat.longestHold().count());
}

// From a new page until its 300 rows show.
void openPage(benchmark::State& state) {
    // Each iteration has its own heartbeat, so the worst hold is carried across them here.
    double longestPause = 0;
    qsizetype rows = 0;
    for (auto _ : state) {
        UiHeartbeat heartbeat;
        // The heartbeat counts from its first beat on.
        processEventsUntil([] { return false; }, std::chrono::milliseconds(30));
        const auto start = Clock::now();
        // Scoped to the iteration: the page is destroyed after its rows are counted, outside the
        // time already reported.
        const std::unique_ptr<NewTransferPage> page = shownPage();
        state.SetIterationTime(msSince(start) / 1000);
        longestPause = std::max(longestPause, static_cast<double>(heartbeat.longestHold().count()));
        rows = page->findChildren<NewTransferLineRow*>().size();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["ui_pause_ms"] = longestPause;
}

// Timed by the library itself rather than by hand, so building the repository object is included
// along with the read.
void availableAlone(benchmark::State& state) {
    const QString text = state.range(0) == 1 ? QStringLiteral("a") : QStringLiteral("arro");
    qsizetype listed = 0;
    for (auto _ : state)
        listed = TransferRepository().available(text).size();
    state.counters["listed"] = static_cast<double>(listed);
}

void historyRead(benchmark::State& state) {
    qsizetype rows = 0;
    for (auto _ : state)
        rows = TransferRepository().history().size();
    state.counters["rows"] = static_cast<double>(rows);
}

// Lists 300 products, one of each chosen, and dispatches them; the time runs
// from the answer to the question until the page closes.
void dispatchFromPage(benchmark::State& state) {
    double longestPause = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<NewTransferPage> page = shownPage();
        // Narrows the list with a broad one-letter search, then waits for it, so the rows filled
        // in below are the final ones.
        keystroke(*page, QStringLiteral("a"));
        for (NewTransferLineRow* row : page->findChildren<NewTransferLineRow*>())
            row->quantityField()->setText(QStringLiteral("1"));
        // Guards the figure: a shorter list would otherwise be reported as a 300-line dispatch.
        if (page->chosen().size() != kLines) {
            state.SkipWithError("the page did not list 300 products");
            return;
        }
        bool closed = false;
        QObject::connect(page.get(), &NewTransferPage::closed, [&closed] { closed = true; });
        std::optional<Clock::time_point> answeredAt;
        // Armed before the click on the send button, because that click may not return until the
        // question has been answered.
        answerNextQuestion(answeredAt);
        UiHeartbeat heartbeat;
        page->sendButton()->click();
        // A false result means the wait ran out before the page closed. Reading answeredAt below
        // relies on the question having been answered before the page closes.
        if (!processEventsUntil([&closed] { return closed; })) {
            state.SkipWithError("the dispatch never finished");
            return;
        }
        state.SetIterationTime(msSince(*answeredAt) / 1000);
        longestPause = std::max(longestPause, static_cast<double>(heartbeat.longestHold().count()));
        state.ResumeTiming();
    }
    state.counters["lines"] = kLines;
    state.counters["ui_pause_ms"] = longestPause;
}

// A shipment of 300 products from another branch, recorded here on a second
// connection to the file, with its lines.
struct Incoming {
    TransferRow transfer;
    QList<TransferLine> lines;
};

// The counter is static, so references and product ranges carry on from one benchmark to the next
// within a run instead of starting again.
Incoming nextIncoming(AppDb& preparing) {
    static int made = 0;
    // Steps through the catalogue 300 products at a time: the first call takes ids above 0, the
    // second above 300. The remainder by 99,700 keeps the start at 99,699 or less, so with ids
    // running from 1 to 100,000 a full 300 always follow it.
    const int first = (made * kLines) % (kProducts - kLines);
    TransferRow row;
    // The counter moves on only here, after the start above was worked out from its old value. The
    // first reference is SUR-00001.
    row.reference = QStringLiteral("SUR-%1").arg(++made, 5, 10, QLatin1Char('0'));
    row.date = QDateTime(QDate(2025, 3, 1), QTime(9, 0));
    row.userName = QStringLiteral("Bodega");
    QList<TransferLine> lines;
    for (const Row& product :
         preparing.rawQuery(QStringLiteral("SELECT * FROM products WHERE id > ? ORDER BY id "
                                           "LIMIT ?"),
                            {first, kLines})) {
        TransferLine line = TransferLine::fromProduct(product);
        line.qty = 2;
        lines << line;
    }
    // Bound to the preparing connection, so the import does not go through the one the dialog
    // uses.
    const TransferRepository there(&preparing);
    const TransferRow recorded =
        there.importDocument(TransferDocument::shipment(row, lines, QStringLiteral("Sucursal Sur")));
    // The lines are read back by the recorded id, so the dialog gets them as stored rather than as
    // built above.
    return {recorded, there.itemsOf(recorded.id)};
}

// Opens the receive dialog of a 300-line arrival and confirms it as counted;
// the time runs from the confirmation until the dialog closes.
void confirmFromDialog(benchmark::State& state) {
    const std::unique_ptr<AppDb> preparing =
        LocalDb::openSecondary(LocalDb::instance().filePath());
    QWidget context;
    context.resize(1366, 768);
    context.show();
    double longestPause = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Incoming incoming = nextIncoming(*preparing);
        std::optional<Clock::time_point> confirmedAt;
        // Left empty until the dialog is found, so that preparing the shipment and building the
        // dialog do not count towards the longest hold.
        std::optional<UiHeartbeat> heartbeat;
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, &confirmedAt, &heartbeat] {
            auto* dialog = qobject_cast<ReceiveDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            heartbeat.emplace();
            confirmedAt = Clock::now();
            dialog->confirm();
        });
        // Must be running before receive() is called: that call returns only when the dialog is
        // done, and the poll is what confirms it from within.
        poll->start(5);
        if (!ReceiveDialog::receive(&context, incoming.transfer, IncomingGoods{incoming.lines, {}})) {
            state.SkipWithError("the receipt was not confirmed");
            return;
        }
        state.SetIterationTime(msSince(*confirmedAt) / 1000);
        longestPause = std::max(longestPause, static_cast<double>(heartbeat->longestHold().count()));
        state.ResumeTiming();
    }
    preparing->close();
    state.counters["lines"] = kLines;
    state.counters["ui_pause_ms"] = longestPause;
}

void BM_OpenPage(benchmark::State& state) {
    openPage(state);
}
void BM_LanOpenPage(benchmark::State& state) {
    // Built before the page and destroyed after it, so the page lives wholly within the LAN setup,
    // and that setup stays outside the timed loop.
    LanCompany lan;
    openPage(state);
}
void BM_KeystrokeToRows(benchmark::State& state) {
    keystrokeToRows(state);
}
void BM_LanKeystrokeToRows(benchmark::State& state) {
    LanCompany lan;
    keystrokeToRows(state);
}
void BM_Available(benchmark::State& state) {
    availableAlone(state);
}
void BM_LanAvailable(benchmark::State& state) {
    LanCompany lan;
    availableAlone(state);
}
void BM_History(benchmark::State& state) {
    historyRead(state);
}
void BM_LanHistory(benchmark::State& state) {
    LanCompany lan;
    historyRead(state);
}
void BM_Dispatch300FromPage(benchmark::State& state) {
    dispatchFromPage(state);
}
void BM_LanDispatch300FromPage(benchmark::State& state) {
    LanCompany lan;
    dispatchFromPage(state);
}
void BM_Confirm300FromDialog(benchmark::State& state) {
    confirmFromDialog(state);
}
void BM_LanConfirm300FromDialog(benchmark::State& state) {
    LanCompany lan;
    confirmFromDialog(state);
}

// UseManualTime makes the library report what SetIterationTime was given. The fixed count keeps it
// from repeating these slow steps until its minimum time is reached.
BENCHMARK(BM_OpenPage)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanOpenPage)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
// Each Arg registers a separate run and arrives as state.range(0).
BENCHMARK(BM_KeystrokeToRows)->ArgName("chars")->Arg(1)->Arg(4)->Iterations(10)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanKeystrokeToRows)->ArgName("chars")->Arg(1)->Arg(4)->Iterations(10)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
// No fixed count here: the library times these plain reads itself and chooses how often to repeat
// them.
BENCHMARK(BM_Available)->ArgName("chars")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanAvailable)->ArgName("chars")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_History)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dispatch300FromPage)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanDispatch300FromPage)->Iterations(5)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Confirm300FromDialog)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanConfirm300FromDialog)->Iterations(5)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt reads this when the application object is created, so it has to be set first. It lets the
    // pages run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    company.open();
    const QDir folder(company.folder());
    const QString file = folder.filePath(QStringLiteral("here.db"));
    SizedCompanies::copyTo(kProducts, file);
    // Closes the company opened above before moving to the sized copy. Seeding comes after the
    // switch, so the history lands in here.db.
    LocalDb::instance().close();
    LocalDb::instance().switchTo(file, false);
    seedHistory(LocalDb::instance().database());
    Company here;
    here.id = QStringLiteral("here");
    here.name = kHere;
    here.dbPath = file;
    CompanyRegistry::setCurrent(here);
    // Filled in before the benchmarks start, since each new page takes its copy of this company
    // then.
    branch().id = QStringLiteral("norte");
    branch().name = QStringLiteral("Sucursal Norte");
    branch().dbPath = folder.filePath(QStringLiteral("norte.db"));
    return BenchCompany::run(argc, argv);
}
