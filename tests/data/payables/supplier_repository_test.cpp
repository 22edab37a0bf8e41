/*
 * Checks how suppliers are searched, stored, changed and removed, and how their purchases add up.
 * Suppliers go in through SupplierRepository, while purchases are written by the fixture directly,
 * so the figures can be tested with any total and paid amount. The search tests compare lists of
 * names in order, which pins the sorting as well as the matches. The last test checks that the
 * repository itself refuses a bad name, on creating and on updating.
 */
#include "payables_fixture.h"

#include "core/clock.h"
#include "core/user_error.h"
#include "data/models/row_fields.h"
#include "data/people/supplier_repository.h"
#include "db/app_exec.h"

#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

class SupplierRepositoryTest : public OnBothExecutors {
protected:
    qint64 add(const QString& name, const QString& company = {}, const QString& phone = {},
               const QString& rtn = {}, const QString& address = {}, const QString& note = {}) {
        Supplier s;
        s.name = name;
        s.company = company;
        s.phone = phone;
        s.rtn = rtn;
        s.address = address;
        s.note = note;
        return SupplierRepository().create(s);
    }

    QStringList namesFound(const QString& query) {
        QStringList names;
        for (const Supplier& s : SupplierRepository().all(query))
            names << s.name;
        return names;
    }

    void addPurchase(std::optional<qint64> supplierId, double total, double paid) {
        // The status follows the amounts: a purchase paid in full or beyond is "paid", any other
        // is "credit".
        f.addPurchase(Clock::now(), total, paid, paid >= total ? "paid" : "credit", {}, {},
                      supplierId);
    }

    PayablesFixture f;
};
INSTANTIATE_ON_BOTH_EXECUTORS(SupplierRepositoryTest);

}  // namespace

TEST_P(SupplierRepositoryTest, ASearchLooksInNameCompanyRtnAndPhoneOnly) {
    // Only this supplier has an address and a note, and neither shares a word with the searched
    // fields. The searches for "Barrio" and "martes" must therefore find nothing.
    add("lácteos sula", "Sula S. de R.L.", "9999-1234", "08011999123456", "Barrio Abajo",
        "entrega martes");
    add("Ferretería Olancho", "", "2222-3333", "0801-2000-55555");
    add("Avícola 50% Norte", "Pollos_del_Norte");
    add("Élite Distribuciones");
    // Case is ignored for A to Z only. "SULA" finds "lácteos sula", but "LÁCTEOS" does not,
    // because Á and á count as different letters. For the same reason "Élite" sorts after the
    // plain letters. As a wildcard, "%" would find all four suppliers and "Sul_" would match
    // "Sula"; both must be taken literally.
    const struct {
        const char* label;
        QString query;
        QStringList found;
    } cases[] = {
        {"only blanks: all, by name",
         "   ",
         {"Avícola 50% Norte", "Ferretería Olancho", "lácteos sula", "Élite Distribuciones"}},
        {"a name in another case", "LÁCTEOS", {}},
        {"letters A to Z in another case", "SULA", {"lácteos sula"}},
        {"an accented capital is not its small letter", "élite", {}},
        {"the company", "de R.L.", {"lácteos sula"}},
        {"digits of the phone", "1234", {"lácteos sula"}},
        {"part of the RTN", "2000-5", {"Ferretería Olancho"}},
        {"the address", "Barrio", {}},
        {"the note", "martes", {}},
        {"a typed percent sign stands for itself", "50%", {"Avícola 50% Norte"}},
        {"a lone percent sign", "%", {"Avícola 50% Norte"}},
        {"a typed underscore stands for itself", "s_del", {"Avícola 50% Norte"}},
        {"an underscore is no wild letter", "Sul_", {}},
        {"the query is trimmed", "  Olancho ", {"Ferretería Olancho"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(namesFound(c.query), c.found) << c.label;
}

TEST_P(SupplierRepositoryTest, ASupplierIsStoredReadBackChangedAndDeleted) {
    const qint64 bare = add("Solo nombre");
    const std::optional<Supplier> read = SupplierRepository().findById(bare);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->id, bare);
    EXPECT_EQ(read->name, "Solo nombre");
    EXPECT_EQ(read->toMap().value("note"), "");
    // A supplier with nothing but id and name set must equal the stored one, so every field left
    // out reads back as its default.
    Supplier expected;
    expected.id = bare;
    expected.name = "Solo nombre";
    EXPECT_EQ(read->toMap(), expected.toMap());
    // Fields left out are stored as empty text, not as NULL.
    EXPECT_EQ(RowFields::firstInteger(f.db().rawQuery(
                  "SELECT COUNT(*) FROM suppliers WHERE company IS NULL OR phone IS NULL OR "
                  "rtn IS NULL OR address IS NULL OR note IS NULL")),
              0);

    Supplier changed = *read;
    changed.phone = "3333-4444";
    changed.note = "paga a 15 días";
    SupplierRepository().update(changed);
    EXPECT_EQ(SupplierRepository().findById(bare)->toMap(), changed.toMap());

    SupplierRepository().remove(bare);
    EXPECT_FALSE(SupplierRepository().findById(bare));
    // An id that was never given out reads as no supplier, the same as a removed one.
    EXPECT_FALSE(SupplierRepository().findById(bare + 100));
}

TEST_P(SupplierRepositoryTest, TheFiguresCountEveryPurchaseOfTheSupplier) {
    const qint64 lempira = add("Distribuidora Lempira");
    const qint64 idle = add("Sin compras");
    const qint64 gone = add("Se fue");
    addPurchase(lempira, 100, 100);
    addPurchase(lempira, 300, 50);
    addPurchase(gone, 80, 0);
    addPurchase(std::nullopt, 999, 0);
    // Removing the supplier leaves the purchase behind, and its figures stay under the old id.
    SupplierRepository().remove(gone);

    const QMap<qint64, SupplierStats> stats = SupplierRepository().stats();
    // Lempira and the removed supplier have entries. One without purchases gets none, and the
    // purchase of 999 without a supplier is counted for nobody.
    EXPECT_EQ(stats.size(), 2);
    EXPECT_FALSE(stats.contains(idle));
    EXPECT_EQ(stats.value(lempira).purchases, 2);
    EXPECT_EQ(stats.value(lempira).total, 400);
    // Totals of 100 and 300 less 100 and 50 paid leave 250.
    EXPECT_EQ(stats.value(lempira).balance, 250);
    EXPECT_EQ(stats.value(gone).purchases, 1);
    EXPECT_EQ(stats.value(gone).balance, 80);
}

TEST_P(SupplierRepositoryTest, ChargesPaidWithTheTotalLowerTheBalanceBelowZero) {
    const qint64 id = add("Distribuidora Lempira");
    addPurchase(id, 100, 130);
    // The balance is total less paid, 100 - 130, and is not held at zero.
    EXPECT_EQ(SupplierRepository().stats().value(id).balance, -30);
}

TEST_P(SupplierRepositoryTest, ANameTheFormWouldRefuseIsNotStored) {
    const qint64 sol = add(QStringLiteral("Sol"));
    // One name is blank and the other has 61 characters. Both must be refused whether the supplier
    // is new or already stored.
    for (const QString& name : {QStringLiteral(" "), QString(61, u'x')}) {
        SCOPED_TRACE(name.toStdString());
        Supplier typed;
        typed.name = name;
        EXPECT_THROW(SupplierRepository().create(typed), UserError);
        typed.id = sol;
        EXPECT_THROW(SupplierRepository().update(typed), UserError);
    }
    // The one name left shows that neither refused create added a row and neither refused update
    // renamed "Sol".
    EXPECT_EQ(namesFound({}), QStringList{QStringLiteral("Sol")});
}
