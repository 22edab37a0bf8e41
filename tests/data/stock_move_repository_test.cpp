/*
 * Checks the history of stock moves: the labels of their kinds, the totals, the limit, the filters
 * and the order. Moves are inserted straight into the table with signed quantities, then read back
 * through the repository.
 */
#include "catalogue_fixture.h"

#include "core/date_time_text.h"
#include "data/stock/stock_move_repository.h"
#include "db/app_exec.h"

#include <gtest/gtest.h>

namespace {

// The sign of qty gives the direction: negative leaves the stock, positive enters it.
void addMove(AppDb& db, qint64 productId, const QDateTime& when, const QString& kind, double qty) {
    db.insert("stock_moves", {{"product_id", productId},
                              {"code", "A"},
                              {"date", DateTimeText::isoLocal(when)},
                              {"kind", kind},
                              {"qty", qty}});
}

}  // namespace

TEST(MoveKind, LabelsAreExact) {
    EXPECT_EQ(MoveKind::label("sale"), "Venta");
    EXPECT_EQ(MoveKind::label("void"), "Factura anulada");
    EXPECT_EQ(MoveKind::label("transfer_in"), "Traslado recibido");
    // Keys are matched by exact case, and one that isn't known comes back as it is instead of as a
    // blank.
    EXPECT_EQ(MoveKind::label("Sale"), "Sale");
}

TEST(StockMoveRepository, EmptyHistory) {
    // Needed even for an empty history, since the repository is given no database of its own.
    CatalogueFixture f;
    const auto history = StockMoveRepository().historyOf(1, std::nullopt, {}, 50);
    EXPECT_TRUE(history.moves.isEmpty());
    EXPECT_EQ(history.total, 0);
    EXPECT_EQ(history.totalIn, 0);
    EXPECT_EQ(history.totalOut, 0);
}

TEST(StockMoveRepository, TotalsCoverTheWholeFilterBeyondTheLimit) {
    CatalogueFixture f;
    const qint64 id = f.addProduct("A", 0);
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    auto batch = f.db().batch();
    // Sixty purchases of 3 and sixty sales of 1, a minute apart: 180 in and 60 out, the latter
    // given as a positive number. With a limit of 50, totals summed from the listed moves alone
    // would fall short.
    for (int i = 0; i < 120; ++i) {
        batch->insert("stock_moves", {{"product_id", id},
                                      {"code", "A"},
                                      {"date", DateTimeText::isoLocal(start.addSecs(i * 60))},
                                      {"kind", i % 2 ? "sale" : "purchase"},
                                      {"qty", i % 2 ? -1.0 : 3.0}});
    }
    batch->commit(true);
    addMove(f.db(), id + 1, start, "sale", -99);  // another product

    const auto history = StockMoveRepository().historyOf(id, std::nullopt, {}, 50);
    ASSERT_EQ(history.moves.size(), 50);
    EXPECT_EQ(history.total, 120);
    EXPECT_DOUBLE_EQ(history.totalIn, 180);
    EXPECT_DOUBLE_EQ(history.totalOut, 60);
    EXPECT_EQ(history.moves.first().date, start.addSecs(119 * 60)) << "newest first";

    // The kind filter applies to the totals as well, so nothing comes in when only sales are asked
    // for.
    const auto sales = StockMoveRepository().historyOf(id, std::nullopt, "sale", 500);
    EXPECT_EQ(sales.total, 60);
    EXPECT_EQ(sales.totalIn, 0);
}

TEST(StockMoveRepository, SameDateByIdAndStartOfTheDay) {
    CatalogueFixture f;
    const qint64 id = f.addProduct("A", 0);
    const QDate day(2026, 3, 14);
    addMove(f.db(), id, QDateTime(day.addDays(-1), QTime(23, 59)), "sale", -1);
    addMove(f.db(), id, QDateTime(day, QTime(8, 0)), "sale", -2);
    addMove(f.db(), id, QDateTime(day, QTime(8, 0)), "void", 2);
    // The start is given as 16:30 but counts from the beginning of that day, so both moves of
    // 08:00 are included and the one from 23:59 the night before is not.
    const auto moves = StockMoveRepository().ofProduct(id, QDateTime(day, QTime(16, 30)), {}, 10);
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves[0].kind, "void") << "same date: higher id first";
    EXPECT_EQ(moves[1].kind, "sale");
}
