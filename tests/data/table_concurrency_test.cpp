/*
 * Checks that table operations stay correct when two registers act on the same order or table at
 * the same moment. Each test prepares one company file through the fixture, lets
 * raceOnOwnConnections run two competing actions, and expects one to succeed and the other to be
 * refused with a readable sentence. Which one wins is left open, so the refusals are sorted before
 * comparing.
 */
#include "held_orders_fixture.h"

#include "core/user_error.h"
#include "data/company/local_db.h"
#include "data/models/row_fields.h"
#include "data/sales/table_repository.h"
#include "db/company_db_opener.h"

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <thread>
#include <vector>

namespace {

using F = HeldOrdersFixture;

// Runs each action on its own connection to the company file, all at once,
// and returns the sentence each one was refused with (empty when it went through).
QStringList raceOnOwnConnections(const QList<std::function<void(AppDb&)>>& actions) {
    const QString path = LocalDb::instance().filePath();
    QStringList refusals(actions.size());
    // Threads open their connection first and then wait here, so slow opening does not spread the
    // actions apart. Each thread writes its own refusals slot, and the joins below must finish
    // before these locals go away.
    std::latch start(actions.size());
    std::vector<std::thread> registers;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        registers.emplace_back([&, i] {
            const std::unique_ptr<SqliteDb> db = CompanyDbOpener::open(path, false);
            start.arrive_and_wait();
            try {
                actions[i](*db);
            } catch (const std::exception& e) {
                refusals[i] = QString::fromUtf8(e.what());
            }
        });
    }
    for (std::thread& t : registers)
        t.join();
    return refusals;
}

}  // namespace

TEST(TableConcurrency, TwoRegistersChargingTheSameLinesMakeOneSale) {
    for (int round = 0; round < 5; ++round) {
        F f;
        f.addProduct("A1", 100, Product::kTypeProduct, 25);
        const qint64 order =
            f.hold({F::held("A1", 1, 25), F::held("A1", 2, 25), F::held("A1", 3, 25)}, "Mesa 4");
        // Both registers pick the lines of 1 and 2 units. One sale takes 3 units, 100 to 97, and
        // leaves the third line; charging twice would give 94.
        const QList<qint64> chosen = f.lineIdsOf(order).mid(0, 2);
        const auto charge = [&](AppDb& db) {
            TableRepository(&db).chargePart(chosen, order, "Ana");
        };
        QStringList refusals = raceOnOwnConnections({charge, charge});
        refusals.sort();
        EXPECT_EQ(refusals, (QStringList{"", "Esas líneas ya no están en la mesa."}));
        EXPECT_EQ(f.countOf("sales"), 1);
        EXPECT_DOUBLE_EQ(f.stockOf("A1"), 97);
        EXPECT_EQ(f.lineIdsOf(order).size(), 1);
    }
}

TEST(TableConcurrency, TwoRegistersSeatingAtOneTableSeatOneOrder) {
    for (int round = 0; round < 5; ++round) {
        F f;
        const qint64 table = f.addTable("Mesa 4");
        const qint64 first = f.hold({F::held("A1", 1, 25)}, "Ana");
        const qint64 second = f.hold({F::held("A1", 1, 25)}, "Beto");
        // Both orders see a free table unless the check and the seating happen as one step, hence
        // the count of orders on the table afterwards.
        QStringList refusals = raceOnOwnConnections(
            {[&](AppDb& db) { TableRepository(&db).assignTable(first, table); },
             [&](AppDb& db) { TableRepository(&db).assignTable(second, table); }});
        refusals.sort();
        EXPECT_EQ(refusals, (QStringList{"", "Esa mesa ya tiene un pedido abierto."}));
        EXPECT_EQ(RowFields::firstInteger(f.db().rawQuery(
                      "SELECT COUNT(*) FROM held_orders WHERE table_id = ?", {table})),
                  1);
    }
}
