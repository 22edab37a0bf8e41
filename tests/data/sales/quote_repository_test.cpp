/*
 * Takes quotes from creation to sale or deletion through a QuoteRepository and reads the stored
 * rows back. Creating a quote draws a number and stores its lines, and converting it writes a sale
 * with its payment and stock move and marks the quote with that sale's id. The clock is fixed
 * because references carry the date. Refused or failed calls are checked against an f.written()
 * snapshot taken beforehand.
 */
#include "quotes_layaways_fixture.h"

#include "data/models/activity.h"
#include "data/sales/document_reference.h"
#include "data/sales/quote_repository.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/message_of.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const QDateTime kMarch5(QDate(2026, 3, 5), QTime(10, 0));
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class QuoteRepositoryTest : public OnBothExecutors {
protected:
    // User 7 and the name "Consumidor Final" are used whatever customer is passed, so tests that
    // check the stored name call repo.create themselves.
    Quote quote(const QList<QuoteItem>& lines, std::optional<qint64> customerId = std::nullopt,
                const QString& validUntil = {}) {
        return repo.create(customerId, QStringLiteral("Consumidor Final"), lines, 7, validUntil);
    }

    // Declared first so that the time is already fixed when the fixture and the repository are
    // built.
    FixedClock clock{kMarch5};
    QuotesLayawaysFixture f;
    QuoteRepository repo;
};
INSTANTIATE_ON_BOTH_EXECUTORS(QuoteRepositoryTest);

TEST_P(QuoteRepositoryTest, ReferencesCarryTheDayAndOneCounterThatNeverRestarts) {
    struct Case {
        const char* label;
        QDate day;
        const char* counterBefore;  // nullptr: never drawn
        const char* reference;
    };
    // The date part follows the clock while the number keeps counting across days: 0001 on the
    // 5th, 0002 on the 6th. Four digits is a minimum, so 9999 leads to 10000. The last case ends
    // up with the same reference as the first, so storing a quote must not depend on references
    // being unique.
    const Case cases[] = {
        {"the first quote of a company", QDate(2026, 3, 5), nullptr, "COT-260305-0001"},
        {"the next one, a day later", QDate(2026, 3, 6), "1", "COT-260306-0002"},
        {"the ten-thousandth grows wider", QDate(2026, 3, 5), "9999", "COT-260305-10000"},
        {"a counter that is no number starts again", QDate(2026, 3, 5), "x", "COT-260305-0001"},
    };
    f.addProduct("A", 10);
    for (const Case& c : cases) {
        if (c.counterBefore)
            f.setMeta(DocumentReference::kQuoteCounter, QString::fromLatin1(c.counterBefore));
        clock.set(QDateTime(c.day, QTime(9, 30)));
        const Quote saved = quote({QuotesLayawaysFixture::quoteLine("A", 1, 10)});
        EXPECT_EQ(saved.reference, QString::fromLatin1(c.reference)) << c.label;
        // The third case is dated a day before the second and must still come first, so the list
        // follows the order of saving and not the date.
        ASSERT_EQ(repo.all().first().reference, saved.reference) << c.label;
    }
}

TEST_P(QuoteRepositoryTest, StoresTheQuoteAndItsLinesAsOffered) {
    f.addProduct("A", 10);
    const qint64 ana = f.addCustomer("Ana");
    // Line totals are rounded before they are added: 3 × 0.333 = 0.999 becomes 1.00, and 1.00 +
    // 100 + 0 = 101.00.
    const Quote saved = repo.create(ana, "Ana",
                                    {QuotesLayawaysFixture::quoteLine("A", 3, 0.333),
                                     QuotesLayawaysFixture::quoteLine("B", 2, 50, true),
                                     QuotesLayawaysFixture::quoteLine("FREE", 1, 0)},
                                    7, "2026-03-20");
    EXPECT_DOUBLE_EQ(saved.total, 101.0) << "0.999 + 100 + 0, to the cent as the sale comes to";
    const Quote stored = repo.all().first();
    EXPECT_EQ(stored.id, saved.id);
    EXPECT_EQ(stored.customerId, ana);
    EXPECT_EQ(stored.customerName, "Ana");
    EXPECT_DOUBLE_EQ(stored.total, 101.0);
    EXPECT_EQ(stored.status, Quote::kOpen);
    EXPECT_FALSE(stored.isConverted());
    EXPECT_EQ(stored.validUntil, "2026-03-20");
    EXPECT_EQ(stored.userId, 7);
    EXPECT_FALSE(stored.saleId);
    EXPECT_EQ(stored.date, kMarch5);
    const QList<QuoteItem> lines = repo.itemsOf(*saved.id);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0).code, "A");
    EXPECT_DOUBLE_EQ(lines.at(0).qty, 3);
    // The unit price keeps its third decimal. Only the line total, checked at the end, goes to the
    // cent.
    EXPECT_DOUBLE_EQ(lines.at(0).price, 0.333);
    EXPECT_TRUE(lines.at(1).exempt);
    EXPECT_EQ(lines.at(2).code, "FREE") << "a free line stays, as the sale writer sells it";
    EXPECT_DOUBLE_EQ(f.number("SELECT total FROM quote_items WHERE code = 'A'"), 1.0);
}

TEST_P(QuoteRepositoryTest, OnlyAStoredOneIsExempt) {
    // The quote is made only for its id. Its own line is deleted so that the rows inserted below,
    // with values written directly, are the only ones read back.
    const qint64 quoteId = *quote({QuotesLayawaysFixture::quoteLine("A", 1, 10)}).id;
    f.db().rawDelete("DELETE FROM quote_items");
    // The line's code repeats the stored value, so the result shows which value was read as what.
    // 2 must come out as taxed, although it is not zero.
    for (qint64 stored : {0, 1, 2})
        f.db().insert("quote_items", {{"quote_id", quoteId},
                                      {"code", QString::number(stored)},
                                      {"name", "N"},
                                      {"qty", 1.0},
                                      {"price", 1.0},
                                      {"total", 1.0},
                                      {"exempt", stored}});
    QStringList exempt;
    for (const QuoteItem& line : repo.itemsOf(quoteId))
        exempt << line.code + (line.exempt ? ":exempt" : ":taxed");
    EXPECT_EQ(exempt, (QStringList{"0:taxed", "1:exempt", "2:taxed"}));
}

TEST_P(QuoteRepositoryTest, RefusesWhatCouldNeverBeSoldAndWritesNothing) {
    struct Case {
        const char* label;
        QList<QuoteItem> lines;
        const char* sentence;
    };
    // In the second case the first line is valid and the second is not, so one bad line refuses
    // the whole quote. A quantity of 0 is an error here and is not dropped from the quote.
    const Case cases[] = {
        {"no lines", {}, "La cotización no tiene productos."},
        {"a price below zero",
         {QuotesLayawaysFixture::quoteLine("A", 1, 10),
          QuotesLayawaysFixture::quoteLine("B", 1, -1)},
         "El precio de B no puede ser negativo."},
        {"a price that is no number",
         {QuotesLayawaysFixture::quoteLine("B", 1, kNaN)},
         "El precio de B no es un número válido."},
        {"a quantity of 0",
         {QuotesLayawaysFixture::quoteLine("B", 0, 10)},
         "La cantidad de B tiene que ser mayor que cero."},
    };
    const QStringList before = f.written();
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf([&] { quote(c.lines); }), QString::fromUtf8(c.sentence)) << c.label;
        EXPECT_EQ(f.written(), before) << c.label << ": no row, no counter step";
    }
}

// The quote row is rolled back but the number drawn for it is not, so the counter stays at 1 and
// the next quote takes 0002.
TEST_P(QuoteRepositoryTest, AFailedSaveLeavesAGapInTheNumbering) {
    f.refuse("BEFORE INSERT ON quote_items");
    EXPECT_ANY_THROW(quote({QuotesLayawaysFixture::quoteLine("A", 1, 10)}));
    EXPECT_EQ(f.countOf("quotes"), 0) << "the quote went with its lines";
    EXPECT_EQ(f.meta(DocumentReference::kQuoteCounter), "1");
    f.allowAgain();
    EXPECT_EQ(quote({QuotesLayawaysFixture::quoteLine("A", 1, 10)}).reference, "COT-260305-0002");
}

TEST_P(QuoteRepositoryTest, ConvertsIntoACashSaleAtTheQuotedPrices) {
    // The product's own price of 999 differs from the quoted 115 on purpose: a sale priced from
    // the catalogue would fail the totals below.
    f.addProduct("A", 10, 999);
    const qint64 ana = f.addCustomer("Ana");
    f.setMeta("loyalty_enabled", "1");
    // Expired yesterday: an old offer still converts, at its own prices.
    const Quote offer = quote({QuotesLayawaysFixture::quoteLine("A", 1, 115)}, ana, "2026-03-04");
    const qint64 entriesBefore = f.countOf("activity_log");

    const Sale sale = repo.convertToSale(offer, 7, "Luis");

    // The quoted price includes tax: 100 plus 15 makes the 115 the customer was offered. Adding
    // the tax on top would raise the price on conversion.
    EXPECT_DOUBLE_EQ(sale.subtotal, 100);
    EXPECT_DOUBLE_EQ(sale.tax, 15);
    EXPECT_DOUBLE_EQ(sale.total, 115);
    EXPECT_EQ(sale.status, Sale::kPaid);
    EXPECT_EQ(sale.customerId, ana);
    EXPECT_EQ(sale.userId, 7);
    EXPECT_EQ(sale.note, "Desde cotización COT-260305-0001");
    EXPECT_EQ(
        f.text("SELECT method || ':' || amount FROM sale_payments WHERE sale_id = ?", {*sale.id}),
        "Efectivo:115.0");
    // Unlike a delivered layaway, a converted quote is paid at the moment of sale, so it has its
    // payment row and takes its stock now.
    EXPECT_EQ(f.countOf("sale_payments"), 1);
    EXPECT_EQ(f.text("SELECT kind || ':' || qty FROM stock_moves"), "sale:-1.0");
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 9);
    EXPECT_EQ(f.pointsOf(ana), 11);
    EXPECT_EQ(f.countOf("activity_log"), entriesBefore + 1) << "the sale's own entry alone";
    EXPECT_EQ(f.text("SELECT kind FROM activity_log ORDER BY id DESC LIMIT 1"), ActivityKind::sale);
    const Quote converted = repo.all().first();
    EXPECT_TRUE(converted.isConverted());
    EXPECT_EQ(converted.saleId, sale.id);
}

TEST_P(QuoteRepositoryTest, AQuoteWithoutCustomerSellsWithoutOne) {
    f.addProduct("A", 10);
    // The empty user is passed along with the missing customer, and the sale goes through with
    // neither.
    const Sale sale = repo.convertToSale(quote({QuotesLayawaysFixture::quoteLine("A", 2, 10)}),
                                         std::nullopt, "Luis");
    EXPECT_FALSE(sale.customerId);
    EXPECT_DOUBLE_EQ(sale.total, 20);
}

TEST_P(QuoteRepositoryTest, ConvertsOnceWhateverCopyTheCallerHolds) {
    f.addProduct("A", 10);
    const Quote open = quote({QuotesLayawaysFixture::quoteLine("A", 1, 10)});
    repo.convertToSale(open, 7, "Luis");
    // Read before the next quote is made, while the converted one is still first in the list.
    const Quote converted = repo.all().first();
    const Quote missing = quote({QuotesLayawaysFixture::quoteLine("A", 1, 10)});
    repo.remove(*missing.id);
    const QStringList before = f.written();

    // The caller's copy still says open, so the refusal must come from the stored row. Relying on
    // the copy would sell the same goods again.
    EXPECT_EQ(messageOf([&] { repo.convertToSale(open, 7, "Luis"); }),
              "Esta cotización ya fue convertida.")
        << "a stale copy that still reads open";
    EXPECT_EQ(messageOf([&] { repo.convertToSale(converted, 7, "Luis"); }),
              "Esta cotización ya fue convertida.");
    EXPECT_EQ(messageOf([&] { repo.convertToSale(missing, 7, "Luis"); }),
              "Esa cotización ya no existe.");
    EXPECT_EQ(f.written(), before);
    EXPECT_EQ(f.countOf("sales"), 1);
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 9);
}

TEST_P(QuoteRepositoryTest, AFailedMarkSellsNothing) {
    f.addProduct("A", 10);
    const Quote open = quote({QuotesLayawaysFixture::quoteLine("A", 1, 10)});
    // Lets the sale be written but not the mark on the quote. If they were saved separately, the
    // goods would be sold while the quote stayed open to be converted again.
    f.refuse("BEFORE UPDATE ON quotes");
    const QStringList before = f.written();
    EXPECT_ANY_THROW(repo.convertToSale(open, 7, "Luis"));
    EXPECT_EQ(f.written(), before) << "no sale, no payment, no stock moved";
    EXPECT_FALSE(repo.all().first().isConverted());
}

TEST_P(QuoteRepositoryTest, DeletingAConvertedQuoteLeavesItsSale) {
    f.addProduct("A", 10);
    const Quote offer = quote({QuotesLayawaysFixture::quoteLine("A", 1, 10)});
    // A second quote, left alone to show that the deletion removes only the lines of the quote it
    // was given.
    const Quote other = quote({QuotesLayawaysFixture::quoteLine("A", 1, 20)});
    repo.convertToSale(offer, 7, "Luis");
    repo.remove(*offer.id);
    EXPECT_EQ(f.countOf("sales"), 1);
    EXPECT_EQ(f.countOf("sale_payments"), 1);
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 9);
    ASSERT_EQ(repo.all().size(), 1);
    EXPECT_EQ(repo.all().first().id, other.id);
    EXPECT_TRUE(repo.itemsOf(*offer.id).isEmpty());
    EXPECT_EQ(repo.itemsOf(*other.id).size(), 1);
}

}  // namespace
