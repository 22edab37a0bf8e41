/*
 * Checks what the product importer writes to the database and what remains when the writing fails,
 * from a single row up to a lost server or a full disk. Tables of cells are turned into CSV and
 * read back by importOn, so these tests cover the path from file text to stored rows. Triggers
 * make the database refuse chosen rows, while the larger imports use the progress callback to
 * learn how many rows are done. A row's failure is listed in the result and the import goes on; a
 * failure of the connection or the disk ends it with an exception, whose text messageOf returns.
 */
#include "import_files_fixture.h"

#include "data/catalogue/product_repository.h"
#include "data/import/product_importer.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"
#include "net/lan_server.h"
#include "support/lan_company.h"
#include "support/message_of.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Cells = ImportFilesFixture::Cells;

// Rows coded C1, C2, ... with a price each.
Cells numberedRows(int count) {
    // The header comes on top of the count, so 1200 gives 1201 rows. The categories repeat in
    // sevens, and C1 costs 1.50, the price the concurrency test sells it at.
    Cells rows = {{"nombre", "codigo", "precio", "categoria"}};
    for (int i = 1; i <= count; ++i)
        rows << QStringList{QStringLiteral("Producto %1").arg(i), QStringLiteral("C%1").arg(i),
                            QStringLiteral("%1.50").arg(i), QStringLiteral("Cat %1").arg(i % 7)};
    return rows;
}

ImportResult importOn(AppDb& db, const Cells& rows,
                      const ProductImporter::Progress& progress = {}) {
    return ProductImporter(db, QStringLiteral("Ana"))
        .importProducts(ProductImporter::readRows(ImportFilesFixture::csvOf(rows), "csv"),
                        progress);
}

ON_BOTH_EXECUTORS(ProductImportWriting);

TEST_P(ProductImportWriting, ARefusedRowLeavesNothingAndTheRestIsWritten) {
    ImportFilesFixture f;
    // The trigger makes the database itself refuse the row, after its cells have passed the
    // importer's checks. Its message is the reason that must reach the error list.
    f.company.db().execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON products WHEN NEW.code = 'X2' "
        "BEGIN SELECT RAISE(ABORT, 'código vetado'); END");
    const Cells rows = {{"nombre", "codigo", "categoria", "precio"},
                        {"Uno", "X1", "Tornillos", "5"},
                        {"Dos", "X2", "Solo del vetado", "5"},
                        {"Tres", "X3", "Tornillos", "5"}};
    const ImportResult result = importOn(f.company.db(), rows);

    EXPECT_EQ(result.created, 2);
    EXPECT_EQ(result.errors, QStringList{"Fila 3 (Dos): código vetado"});
    EXPECT_EQ(f.countWhere("products", "code IN ('X1', 'X3')"), 2);
    EXPECT_EQ(f.countWhere("products", "code = 'X2'"), 0);
    // No other row names this category, so finding it would mean that it was saved apart from the
    // row that needed it.
    EXPECT_EQ(f.countWhere("categories", "name = 'Solo del vetado'"), 0);
    EXPECT_EQ(f.countWhere("activity_log", "reference = 'X2'"), 0);
    EXPECT_EQ(f.countWhere("activity_log", "description LIKE 'Creó%' AND user_name = 'Ana'"), 2);
}

// A new product's stock comes in as the product form's does, with its initial
// movement (which dates it); one without stock, or a service, records none.
TEST_P(ProductImportWriting, ANewProductsStockRecordsItsInitialMovement) {
    ImportFilesFixture f;
    const Cells rows = {{"nombre", "codigo", "stock", "precio"},
                        {"Taladro", "T1", "12", "900"},
                        {"Broca", "T2", "0", "40"}};
    EXPECT_EQ(importOn(f.company.db(), rows).created, 2);
    EXPECT_EQ(f.countWhere("stock_moves",
                           "code = 'T1' AND kind = 'initial' AND qty = 12 AND "
                           "balance = 12 AND user_name = 'Ana'"),
              1);
    EXPECT_EQ(f.countWhere("stock_moves", "code = 'T2'"), 0);
}

TEST_P(ProductImportWriting, RefusedVariantsKeepTheProductAndListTheRow) {
    ImportFilesFixture f;
    f.company.db().execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON product_variants WHEN NEW.name = 'Mala' "
        "BEGIN SELECT RAISE(ABORT, 'variante vetada'); END");
    const Cells rows = {{"nombre", "codigo", "precio", "variantes"},
                        {"Camisa", "V1", "100", "S=1, Mala=2"},
                        {"Blusa", "V2", "120", "M=3"}};
    const ImportResult result = importOn(f.company.db(), rows);

    EXPECT_EQ(result.created, 2);
    // The trigger lets S=1 through, but it is undone together with Mala, so the one variant left
    // is M of V2. V1 still counts as created although its row is listed as an error.
    EXPECT_EQ(result.variants, 1);
    EXPECT_EQ(result.errors, QStringList{"Fila 2 (Camisa): variante vetada"});
    EXPECT_EQ(f.countWhere("products", "code = 'V1'"), 1);
    EXPECT_EQ(f.countWhere("product_variants", {}), 1);
}

TEST_P(ProductImportWriting, AnUpdateChangesOnlyWhatTheFileHasAColumnFor) {
    ImportFilesFixture f;
    // The fields that the files below have no column for get distinctive values here, so that
    // losing one would show.
    Product combo;
    combo.code = "K1";
    combo.name = "Combo familiar";
    combo.type = Product::kTypeCombo;
    combo.imagePath = "combo.png";
    combo.brand = "Casa";
    combo.stock = 7;
    combo.price = 100;
    ProductRepository().create(combo);
    Product phone;
    phone.code = "T1";
    phone.name = "Teléfono";
    phone.hasSerials = true;
    phone.stock = 3;
    ProductRepository().create(phone);

    // There is no stock column, which must leave the stock of 7 alone and not be read as an empty
    // or zero stock.
    const ImportResult prices = importOn(f.company.db(), {{"codigo", "nombre", "precio"},
                                                          {"K1", "Combo familiar", "150"},
                                                          {"T1", "Teléfono", "3,999.00"}});
    EXPECT_EQ(prices.updated, 2);
    const Product kept = *ProductRepository().findByCode("K1");
    EXPECT_EQ(kept.price, 150);
    EXPECT_EQ(kept.stock, 7);
    EXPECT_EQ(kept.type, Product::kTypeCombo);
    EXPECT_EQ(kept.imagePath, "combo.png");
    EXPECT_EQ(kept.brand, "Casa");
    EXPECT_TRUE(ProductRepository().findByCode("T1")->hasSerials);
    EXPECT_EQ(ProductRepository().findByCode("T1")->price, 3999);

    // Now the stock comes alone, under the heading existencia. An update does without a price
    // column and keeps the 3999.
    importOn(f.company.db(), {{"codigo", "nombre", "existencia"}, {"T1", "Teléfono", "9"}});
    EXPECT_EQ(ProductRepository().findByCode("T1")->stock, 9);
    EXPECT_EQ(ProductRepository().findByCode("T1")->price, 3999);
}

// The principal stops answering half-way: the import stops there, says how
// many rows it wrote, and the same file imported again ends as if it had
// run once.
TEST(ProductImportLan, AStoppedPrincipalStopsTheImportAndTheSameFileCompletesIt) {
    // The executor chosen here applies to companies made from then on, so it goes back to local as
    // soon as the fixture is built, or later tests would run over the network too.
    TempCompany::useExecutor(TempCompany::Executor::lan);
    ImportFilesFixture f;
    TempCompany::useExecutor(TempCompany::Executor::local);
    LanServer& server = LanServer::instance();
    // Read while the server is running, because it has to come back on the same port for the
    // second import to reach it.
    const int port = server.port();
    const Cells rows = numberedRows(1200);
    // One connection serves both imports, so it must also recover once the server is back. Its
    // name ends in an underscore because register is a C++ keyword.
    const std::unique_ptr<AppDb> register_ = f.company.db().openSibling();

    int writtenBeforeStop = 0;
    const QString stopped = messageOf([&] {
        importOn(*register_, rows, [&](int done, int) {
            // Only the first report stops the server; later ones would otherwise replace the count
            // that the message is compared with.
            if (writtenBeforeStop == 0) {
                writtenBeforeStop = done;
                server.stop();
            }
        });
    });
    ASSERT_GT(writtenBeforeStop, 0);
    EXPECT_TRUE(stopped.contains(QStringLiteral("No se puede hablar con la PC principal")))
        << stopped.toStdString();
    EXPECT_TRUE(
        stopped.contains(QStringLiteral("Quedaron escritas %1 filas").arg(writtenBeforeStop)))
        << stopped.toStdString();

    server.start(port, f.company.dbPath(), QStringLiteral("Empresa en la red"));
    ASSERT_TRUE(server.isRunning());
    // The number told to the user must be the number of rows really stored, with nothing left of
    // the rows that were under way.
    EXPECT_EQ(f.countWhere("products", {}), writtenBeforeStop);
    const ImportResult again = importOn(*register_, rows);
    EXPECT_TRUE(again.errors.isEmpty());
    // The rows written before the stop are now updates and the others are created: with 200
    // written earlier it would be 200 and 1000.
    EXPECT_EQ(again.created + again.updated, 1200);
    EXPECT_EQ(f.countWhere("products", {}), 1200);
    // Counts the creations of both runs, so a row created again instead of updated would push it
    // past 1200.
    EXPECT_EQ(f.countWhere("activity_log", "description LIKE 'Creó%'"), 1200);
}

// A disk that fills half-way stops the import there, naming what was written.
TEST(ProductImportDisk, AFullDiskStopsTheImportNamingTheRowsWritten) {
    ImportFilesFixture f;
    const std::unique_ptr<AppDb> db = f.company.db().openSibling();
    const qint64 pages = db->rawQuery("PRAGMA page_count").first().values().first().toLongLong();
    // SQLite applies this limit to the connection that sets it, so it is set on the one that
    // imports. The 400 extra pages must hold some rows but not all 5000, as the checks below
    // require.
    db->execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 400));

    int written = 0;
    const QString stopped = messageOf([&] {
        // Each report replaces the one before, which leaves the last count confirmed before the
        // disk filled.
        importOn(*db, numberedRows(5000), [&](int done, int) { written = done; });
    });
    EXPECT_GT(written, 0);
    EXPECT_LT(written, 5000);
    EXPECT_TRUE(stopped.startsWith("El disco está lleno")) << stopped.toStdString();
    EXPECT_TRUE(stopped.contains(QStringLiteral("Quedaron escritas %1 filas").arg(written)))
        << stopped.toStdString();
    EXPECT_EQ(f.countWhere("products", {}), written);
}

// A register selling while the principal imports a large file waits at most
// one group of rows for the company's write lock.
TEST(ProductImportConcurrency, ASaleCommitsWithinASecondWhileALargeImportRuns) {
    ImportFilesFixture f;
    // Importer and register need a connection each, or they would not compete for the write lock.
    const std::unique_ptr<AppDb> importing = f.company.db().openSibling();
    const std::unique_ptr<AppDb> selling = f.company.db().openSibling();
    // Read before the thread starts, so that the thread's time goes into writing and not into
    // parsing.
    const TextRows rows =
        ProductImporter::readRows(ImportFilesFixture::csvOf(numberedRows(20000)), "csv");
    // Shared by both threads: 0 until the first report, then the rows done so far, and -1 once the
    // import has returned.
    std::atomic<int> done{0};
    std::thread import([&] {
        ProductImporter(*importing, "Ana").importProducts(rows, [&](int rowsDone, int) {
            done = rowsDone;
        });
        done = -1;
    });
    // Waits for the first report, so that the sales fall within the import and not before it.
    while (done == 0)
        std::this_thread::yield();
    using Clock = std::chrono::steady_clock;
    Clock::duration longest{};
    int sales = 0;
    // Stops after 20 sales or when the import ends, since a sale with no import running would
    // measure nothing.
    for (; done != -1 && sales < 20; ++sales) {
        SaleItem item;
        item.code = "C1";
        item.name = "Producto 1";
        item.qty = 1;
        item.price = 1.5;
        const auto start = Clock::now();
        SaleRepository(selling.get()).create(std::nullopt, {item}, {});
        longest = std::max(longest, Clock::now() - start);
    }
    import.join();
    // If the import ended before any sale, longest would still be zero and the next check would
    // pass without having measured anything.
    EXPECT_GT(sales, 0);
    EXPECT_LT(longest, std::chrono::seconds(1));
    EXPECT_EQ(f.countWhere("products", {}), 20000);
}

}  // namespace
