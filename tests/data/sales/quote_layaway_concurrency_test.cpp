/*
 * Races two registers on one database to check that references stay unique and that a document is
 * converted, delivered, cancelled or paid only as often as it may be. Each racing action receives
 * its own AppDb and builds its repository on it, so the two sides share nothing but the stored
 * data. raceOnRegisters returns one text per register, empty for success or the sentence of the
 * refusal. The fixture then reads the tables to confirm that stock, sales and cash moved once.
 */
#include "quotes_layaways_fixture.h"

#include "data/sales/document_reference.h"
#include "data/sales/layaway_repository.h"
#include "data/sales/quote_repository.h"
#include "db/app_exec.h"
#include "support/another_register.h"
#include "support/on_both_executors.h"
#include "support/register_race.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>
#include <future>

namespace {

// Two registers making 200 layaways of one unit each take 400 units, well within the 1000 in
// stock.
constexpr int kEach = 200;

// A set drops repeats, so a reference shared by two documents makes its size fall below the number
// created. The table name is joined into the SQL because a placeholder can stand only for a value.
QSet<QString> referencesIn(QuotesLayawaysFixture& f, const QString& table) {
    QSet<QString> found;
    for (const Row& row : f.db().rawQuery(QStringLiteral("SELECT reference FROM ") + table))
        found.insert(row.toText("reference"));
    return found;
}

TEST(QuoteLayawayConcurrency, TwoRegistersNeverShareAReference) {
    QuotesLayawaysFixture f;
    f.addProduct("A", 1000);
    const auto makeMany = [](AppDb& db) {
        for (int i = 0; i < kEach; ++i) {
            QuoteRepository(&db).create(std::nullopt, "Consumidor Final",
                                        {QuotesLayawaysFixture::quoteLine("A", 1, 10)},
                                        std::nullopt, {});
            LayawayRepository(&db).create(std::nullopt,
                                          {QuotesLayawaysFixture::layawayLine("A", 1, 10)}, {},
                                          std::nullopt, "Ana", 0);
        }
    };

    // Two empty texts mean that neither register failed in any round. The counts below would mean
    // nothing otherwise, hence the ASSERT.
    ASSERT_EQ(raceOnRegisters(f.db(), {makeMany, makeMany}), (QStringList{"", ""}));

    EXPECT_EQ(referencesIn(f, "quotes").size(), 2 * kEach);
    EXPECT_EQ(referencesIn(f, "layaways").size(), 2 * kEach);
    // Both counters end at 400, the number of documents of each kind, so no number was skipped or
    // drawn twice.
    EXPECT_EQ(f.meta(DocumentReference::kQuoteCounter), QString::number(2 * kEach));
    EXPECT_EQ(f.meta(DocumentReference::kLayawayCounter), QString::number(2 * kEach));
    // Only layaways reserve goods. The 400 quotes leave stock alone, so 600 units remain.
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 1000 - 2 * kEach);
}

ON_BOTH_EXECUTORS(OneDocumentAtOnce);

// Two registers act on the same document at the same moment: one wins, the
// other gets the sentence, and the goods and money move once.
TEST_P(OneDocumentAtOnce, OneRegisterWinsAndItCountsOnce) {
    struct Case {
        const char* label;
        std::function<void(AppDb&, const Quote&, qint64 layawayId)> action;
        const char* refusal;
        const char* sales;
        double stock;
        double refunded;
    };
    // Stock starts at 10 and the layaway reserves one, leaving 9. Converting the quote sells
    // another for 8, delivering moves none, and cancelling puts one back for 10. If both registers
    // got through, converting would give 7 and cancelling 11.
    const Case cases[] = {
        {"convert",
         [](AppDb& db, const Quote& quote, qint64) {
             QuoteRepository(&db).convertToSale(quote, std::nullopt, "Ana");
         },
         "Esta cotización ya fue convertida.", "1", 8, 0},
        {"complete",
         [](AppDb& db, const Quote&, qint64 layawayId) {
             LayawayRepository(&db).complete(layawayId, "Ana");
         },
         "Ese apartado ya está cerrado.", "1", 9, 0},
        {"cancel",
         [](AppDb& db, const Quote&, qint64 layawayId) {
             LayawayRepository(&db).cancel(layawayId, "r", "Ana", 30);
         },
         "Ese apartado ya está cerrado.", "0", 10, 30},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, since the winner closes the document and changes stock and
        // cash.
        QuotesLayawaysFixture f;
        f.addProduct("A", 10);
        const Quote quote = QuoteRepository().create(std::nullopt, "Consumidor Final",
                                                     {QuotesLayawaysFixture::quoteLine("A", 1, 10)},
                                                     std::nullopt, {});
        const qint64 layawayId =
            *LayawayRepository()
                 .create(std::nullopt, {QuotesLayawaysFixture::layawayLine("A", 1, 50)}, {},
                         std::nullopt, "Ana", 50)
                 .id;
        const auto act = [&](AppDb& db) { c.action(db, quote, layawayId); };

        QStringList outcomes = raceOnRegisters(f.db(), {act, act});
        // Either register may win. Sorting puts the empty text first, so the comparison does not
        // depend on which one did.
        outcomes.sort();
        EXPECT_EQ(outcomes, (QStringList{"", QString::fromUtf8(c.refusal)})) << c.label;
        EXPECT_EQ(QString::number(f.countOf("sales")), c.sales) << c.label;
        EXPECT_DOUBLE_EQ(f.stockOf("A"), c.stock) << c.label;
        EXPECT_DOUBLE_EQ(
            f.number("SELECT TOTAL(amount) FROM cash_movements WHERE type = 'expense'"), c.refunded)
            << c.label;
    }
}

// A layaway owing 300 and two cashiers taking 200 each at the same moment:
// one payment goes in, the other cashier is told what is left to pay, and the
// file holds only the money that came in.
TEST_P(OneDocumentAtOnce, TwoPaymentsPastTheBalanceTakeOneAndTellTheOtherWhatIsOwed) {
    // 300 less the winner's 200. The loser must quote the balance after that payment, so it has to
    // read the row again and not rely on the 300 it started from.
    const QString owes100 = QStringLiteral("Debe L 100.00. No se puede abonar de más.");
    const auto owing300 = [](QuotesLayawaysFixture& f) {
        f.addProduct("A", 10);
        return *LayawayRepository()
                    .create(std::nullopt, {QuotesLayawaysFixture::layawayLine("A", 1, 300)}, {},
                            std::nullopt, "Ana", 0)
                    .id;
    };
    // The layaway's own paid figure, its payment rows and the cash rows must agree on 200. A lost
    // update could leave paid at 200 with two payments behind it, which the count would show.
    const auto expectOnly200 = [](QuotesLayawaysFixture& f, const char* how) {
        EXPECT_DOUBLE_EQ(f.number("SELECT paid FROM layaways"), 200) << how;
        EXPECT_EQ(f.countOf("layaway_payments"), 1) << how;
        EXPECT_DOUBLE_EQ(f.number("SELECT TOTAL(amount) FROM layaway_payments"), 200) << how;
        EXPECT_DOUBLE_EQ(
            f.number("SELECT TOTAL(amount) FROM cash_movements WHERE type = 'income'"), 200)
            << how;
    };
    {
        QuotesLayawaysFixture f;
        const qint64 id = owing300(f);
        const auto pay200 = [id](AppDb& db) { LayawayRepository(&db).addPayment(id, 200); };
        QStringList outcomes = raceOnRegisters(f.db(), {pay200, pay200});
        outcomes.sort();
        EXPECT_EQ(outcomes, (QStringList{"", owes100}));
        expectOnly200(f, "at once");
    }
    {
        QuotesLayawaysFixture f;
        const qint64 id = owing300(f);
        std::future<QString> other;
        // Fixes the order that the race above leaves to chance: the first payment is written but
        // not yet committed when the other register starts. Its result is collected only after the
        // transaction ends, because waiting for it in here could leave each side waiting for the
        // other.
        f.db().transaction([&](AppExec& exec) {
            LayawayRepository(&exec).addPayment(id, 200);
            other = startOnAnotherRegister(
                f.db(), [id](AppDb& db) { LayawayRepository(&db).addPayment(id, 200); });
        });
        EXPECT_EQ(other.get(), owes100);
        expectOnly200(f, "while the first is being written");
    }
}

}  // namespace
