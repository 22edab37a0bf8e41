/*
 * Checks how serial numbers are stored, found, sold, released and removed, first on one register
 * and then with a second one working on the same database. Most tests load numbers with
 * addToStock, move them with markSold or release inside a transaction, and read them back through
 * the repository. Refusals are compared by their exact message, and a refused list must leave
 * nothing behind. The last two tests run once for each parameter and cover a state that changes
 * after this register has read it.
 */
#include "catalogue_fixture.h"

#include "data/catalogue/serial_repository.h"
#include "data/catalogue/serial_rule_exception.h"
#include "db/app_exec.h"
#include "db/db_error.h"
#include "support/another_register.h"
#include "support/interleaving_db.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

// Gives the refusal's text, or an empty string when the action goes through, so "" in an
// expectation means "not refused". Any other exception passes through and fails the test.
QString messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const SerialRuleException& e) {
        return e.message();
    }
    return {};
}

// Marks the numbers in a transaction of their own, so a refusal thrown by markSold leaves through
// the transaction and undoes the numbers already marked.
void sell(AppDb& db, qint64 saleId, const QString& ref, const QStringList& numbers) {
    db.transaction(
        [&](AppExec& exec) { SerialRepository::markSold(exec, "Ana", saleId, ref, numbers); });
}

}  // namespace

TEST(SerialRepository, NormalisesNumbers) {
    // Spaces and tabs go from the middle as well as the ends, and letters become capitals.
    EXPECT_EQ(SerialRepository::normalizar("  35 2099\t0012 3456 ab "), "35209900123456AB");
    EXPECT_EQ(SerialRepository::normalizar("   "), "");
}

TEST(SerialRepository, AddToStockDropsRepeatsAndRefusesStoredOnes) {
    CatalogueFixture f;
    const qint64 id = f.addProduct("CEL", 0);
    SerialRepository repo;
    // "a1" and "A1" are one number once normalised and the blank is dropped, so one of the three
    // is stored.
    EXPECT_EQ(repo.addToStock("CEL", id, {"a1", "A1", "  "}), 1);
    EXPECT_EQ(repo.addToStock("CEL", id, {}), 0);
    EXPECT_EQ(messageOf([&] {
                  repo.addToStock("CEL", id, {"b2", "a 1"});
              }),
              "Este número ya está cargado: A1.");
    repo.addToStock("CEL", id, {"C3"});
    // The message names the stored numbers in sorted order, not in the order given, and leaves out
    // "d4", which is new.
    EXPECT_EQ(messageOf([&] {
                  repo.addToStock("CEL", id, {"c3", "a1", "d4"});
              }),
              "Estos números ya están cargados: A1, C3.");
    // Only A1 and C3 are left: "b2" and "d4" were new but came in refused lists.
    EXPECT_EQ(repo.allOf(id).size(), 2) << "nothing stored from a refused list";
    const Serial first = repo.allOf(id).last();
    EXPECT_EQ(first.note, "Carga inicial");
    EXPECT_TRUE(first.available());
    EXPECT_TRUE(first.createdAt);
    EXPECT_FALSE(first.soldAt);
    EXPECT_DOUBLE_EQ(f.stockOf("CEL"), 0) << "numbers do not carry the stock";
    EXPECT_EQ(repo.yaExisten({"a1", "zz", ""}), QSet<QString>({"A1"}));
}

TEST(SerialRepository, SearchFindsTheEndingAndPutsTheExactFirst) {
    CatalogueFixture f;
    const qint64 id = f.addProduct("CEL", 0);
    SerialRepository repo;
    repo.addToStock("CEL", id, {"352099001234567", "999999001234567", "1234567", "12_4567"});
    // "12_4567" does not end in 234567, so three of the four match.
    QList<SerialFound> found = repo.search("234567");
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].productName, "Producto CEL");
    found = repo.search(" 1234567 ");
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].serial.serial, "1234567") << "the exact number first";
    // Read as a LIKE wildcard, the underscore would match any character before 4567, and all four
    // numbers would be found.
    EXPECT_EQ(repo.search("_4567").size(), 1) << "an underscore is not a wildcard";
    EXPECT_TRUE(repo.search("  ").isEmpty());
    EXPECT_EQ(repo.byExact("352099 001234567")->serial, "352099001234567");
    EXPECT_FALSE(repo.byExact(" "));
}

TEST(SerialRepository, ASoldNumberCannotBeSoldAgain) {
    CatalogueFixture f;
    const qint64 id = f.addProduct("CEL", 0);
    SerialRepository repo;
    repo.addToStock("CEL", id, {"IMEI1", "IMEI2"});
    // A number that was never loaded does not stop the sale; just the stored one is marked.
    sell(f.db(), 1, "V-1", {"imei1", "NOT-STORED"});
    const Serial sold = *repo.byExact("IMEI1");
    EXPECT_TRUE(sold.sold());
    EXPECT_EQ(sold.saleRef, "V-1");
    EXPECT_EQ(sold.customer, "Ana");
    EXPECT_TRUE(sold.soldAt);

    // IMEI2 is free and comes first in the list, so this also shows that its mark is undone when
    // IMEI1 is refused.
    EXPECT_EQ(messageOf([&] {
                  sell(f.db(), 2, "V-2", {"IMEI2", "imei1"});
              }),
              "Este número ya está vendido: IMEI1.");
    EXPECT_EQ(repo.byExact("IMEI1")->saleRef, "V-1");
    EXPECT_TRUE(repo.byExact("IMEI2")->available()) << "the refused sale wrote nothing";
    // IMEI2 is free before this sale; the second spelling normalises to the same number and finds
    // it taken.
    EXPECT_EQ(messageOf([&] {
                  sell(f.db(), 3, "V-3", {"IMEI2", "imei 2"});
              }),
              "Este número ya está vendido: IMEI2.")
        << "one number twice in a sale";
}

TEST(SerialRepository, ReleaseGivesNumbersBackForASecondSale) {
    CatalogueFixture f;
    const qint64 id = f.addProduct("CEL", 0);
    SerialRepository repo;
    repo.addToStock("CEL", id, {"A", "B", "C"});
    sell(f.db(), 1, "V-1", {"A", "B"});
    // B goes back by its number and A by its sale, the two ways to release. C was never sold, so
    // all three are available afterwards.
    f.db().transaction([](AppExec& exec) { SerialRepository::release(exec, {"b"}); });
    f.db().transaction([](AppExec& exec) { SerialRepository::release(exec, {}, 1); });
    EXPECT_EQ(repo.availableOf(id).size(), 3);
    EXPECT_TRUE(repo.byExact("A")->returned());
    EXPECT_EQ(repo.byExact("A")->saleRef, "V-1") << "the sale columns stay";
    sell(f.db(), 2, "V-2", {"A"});
    EXPECT_EQ(repo.byExact("A")->saleRef, "V-2");
    EXPECT_EQ(repo.availableOf(id).size(), 2);
    // With no list and no sale there is nothing to select by, and this must not release every sold
    // number.
    f.db().transaction([](AppExec& exec) { SerialRepository::release(exec); });
    EXPECT_TRUE(repo.byExact("A")->sold()) << "neither list nor sale: nothing";
}

TEST(SerialRepository, PurchaseInsertsAndDuplicatesFailTheTransaction) {
    CatalogueFixture f;
    const qint64 id = f.addProduct("CEL", 0);
    f.db().transaction([&](AppExec& exec) {
        SerialRepository::insertForPurchase(exec, "CEL", id, 7, "C-7", {"x1", " "}, 150);
    });
    const Serial bought = *SerialRepository().byExact("X1");
    EXPECT_EQ(bought.purchaseRef, "C-7");
    // X1 is already stored from purchase 7. Here the clash comes up as a DbError and not as a rule
    // refusal, and the rollback takes X2 with it.
    EXPECT_THROW(f.db().transaction([&](AppExec& exec) {
        SerialRepository::insertForPurchase(exec, "CEL", id, 8, "C-8", {"x2", "X1"}, 150);
    }),
                 DbError);
    EXPECT_FALSE(SerialRepository().byExact("X2"));
    SerialRepository().remove(*bought.id);
    EXPECT_FALSE(SerialRepository().byExact("X1"));
}

ON_BOTH_EXECUTORS(SerialsOfAnotherRegister);

// The other register loads one of the same numbers between this one's check
// and its write: one list goes in whole, the other is refused by name.
TEST_P(SerialsOfAnotherRegister, ANumberLoadedMeanwhileRefusesTheWholeList) {
    CatalogueFixture f;
    const qint64 id = f.addProduct("CEL", 0);
    std::future<QString> other;
    // The text picks out the query that checks for stored numbers, which is where the other
    // register starts. The future gets its state only in this callback, so the callback must have
    // run before other.get() is called.
    InterleavingDb mine(f.db(), QStringLiteral("FROM serials WHERE serial IN"), [&] {
        other = startOnAnotherRegister(
            f.db(), [id](AppDb& own) { SerialRepository(&own).addToStock("CEL", id, {"B2"}); });
    });
    QStringList refusals = {messageOf([&] {
        SerialRepository(&mine).addToStock("CEL", id, {"A1", "b2"});
    })};
    refusals << other.get();
    // Either register may win, so sorting puts the winner's empty string first and the comparison
    // holds both ways.
    refusals.sort();
    EXPECT_EQ(refusals, QStringList({"", "Este número ya está cargado: B2."}));
    // Two rows mean this register won with A1 and B2; one row means the other won with B2 alone.
    const qsizetype stored = SerialRepository().allOf(id).size();
    EXPECT_TRUE(stored == 2 || stored == 1) << "one whole list, never a part: " << stored;
}

TEST_P(SerialsOfAnotherRegister, ANumberSoldSinceTheListWasReadIsNotRemoved) {
    CatalogueFixture f;
    const qint64 id = f.addProduct("CEL", 0);
    SerialRepository repo;
    repo.addToStock("CEL", id, {"SOLD", "FREE", "BACK"});
    // Read before the other register sells, so these rows still show all three numbers as
    // available and remove() has to go by what is stored now.
    const QList<Serial> shown = repo.allOf(id);
    std::unique_ptr<AppDb> otherRegister = f.db().openSibling();
    sell(*otherRegister, 1, "V-1", {"SOLD", "BACK"});
    otherRegister->transaction([](AppExec& exec) { SerialRepository::release(exec, {"BACK"}); });
    struct Case {
        QString number;
        QString refusal;
        bool kept;
    };
    // BACK was sold and then released, so it can be removed like FREE, which was never sold.
    for (const Case& c : {Case{"SOLD", "Ese número ya se vendió: no se puede quitar.", true},
                          Case{"FREE", "", false}, Case{"BACK", "", false}}) {
        const auto row = std::find_if(shown.cbegin(), shown.cend(),
                                      [&c](const Serial& s) { return s.serial == c.number; });
        ASSERT_NE(row, shown.cend());
        EXPECT_EQ(messageOf([&] { repo.remove(*row->id); }), c.refusal) << c.number.toStdString();
        EXPECT_EQ(repo.byExact(c.number).has_value(), c.kept) << c.number.toStdString();
    }
    // The first row shown has to be FREE or BACK, both removed in the loop; SOLD is still stored
    // and would be refused again.
    EXPECT_EQ(messageOf([&] { repo.remove(*shown.first().id); }), "")
        << "a number already gone is no refusal";
}
