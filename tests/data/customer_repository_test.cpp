/*
 * Checks the rules the customer repository keeps by itself: the default customer stays, points
 * aren't changed by an edit, an RTN is looked up by its digits, and a name that is blank or too
 * long is refused. Each test first builds a SalesFixture, whose database the repository works on;
 * the fixture's own helpers write or read that database directly to set up or confirm a state.
 */
#include "sales_fixture.h"

#include "core/user_error.h"
#include "data/people/customer_repository.h"
#include "db/app_exec.h"

#include <gtest/gtest.h>

namespace {

Customer named(const QString& name, const QString& rtn = {}) {
    Customer c;
    c.name = name;
    c.rtn = rtn;
    return c;
}

}  // namespace

TEST(CustomerRepository, DefaultCustomerComesFirstAndCannotBeDeleted) {
    SalesFixture f;
    CustomerRepository repo;
    // Abel sorts before Consumidor Final, so the default customer comes first by rule and not by
    // the alphabet.
    repo.create(named("Abel"));
    const QList<Customer> all = repo.all();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.first().name, "Consumidor Final");
    EXPECT_TRUE(all.first().isDefault);
    // Removing the default customer is ignored without an error; the same call on Abel works.
    repo.remove(*all.first().id);
    EXPECT_EQ(repo.all().size(), 2);
    repo.remove(*all.last().id);
    EXPECT_EQ(repo.all().size(), 1);
    // With the table emptied, the repository still gives a default customer, but one without an id
    // because no row stands behind it.
    f.db().remove("customers");
    const Customer walkIn = repo.defaultCustomer();
    EXPECT_FALSE(walkIn.id);
    EXPECT_EQ(walkIn.name, "Consumidor Final");
    EXPECT_TRUE(walkIn.isDefault);
    EXPECT_EQ(walkIn.priceLevel, 1);
}

TEST(CustomerRepository, EditingNeverTouchesThePoints) {
    SalesFixture f;
    const qint64 id = f.addCustomer("Ana", 120);
    CustomerRepository repo;
    Customer ana = *repo.findById(id);
    // The changed points are dropped while the price level set in the same edit is saved.
    ana.points = 0;
    ana.priceLevel = 3;
    repo.update(ana);
    EXPECT_EQ(f.pointsOf(id), 120);
    EXPECT_EQ(repo.findById(id)->priceLevel, 3);
    EXPECT_FALSE(repo.findById(999));
}

TEST(CustomerRepository, FindsAnRtnByItsDigits) {
    SalesFixture f;
    CustomerRepository repo;
    repo.create(named("Guiones", "0801-1990-12345"));
    repo.create(named("Barras", "0501/1985/00001"));
    EXPECT_EQ(CustomerRepository::limpiarRtn("0801-1990-12345"), "0801199012345");
    EXPECT_EQ(CustomerRepository::limpiarRtn("sin número"), "");
    EXPECT_EQ(repo.findByRtn("0801199012345")->name, "Guiones");
    EXPECT_EQ(repo.findByRtn("0801 1990 12345")->name, "Guiones");
    // One zero too many, 14 digits against the stored 13, is no match. The next line has the right
    // 13 digits but doesn't match either: dashes in a stored RTN are passed over, slashes are not.
    EXPECT_FALSE(repo.findByRtn("05011985000001"));
    EXPECT_FALSE(repo.findByRtn("0501198500001"));
    // Cleans to an empty text, which must find nobody.
    EXPECT_FALSE(repo.findByRtn("ninguno"));
}

TEST(CustomerRepository, RegisterRtnCreatesRenamesOrKeeps) {
    SalesFixture f;
    CustomerRepository repo;
    // A blank name becomes "RTN" and the digits, and the RTN is stored without its dashes.
    const Customer created = repo.registerRtn("  ", "0801-1990-999999");
    EXPECT_EQ(created.name, "RTN 08011990999999");
    EXPECT_EQ(created.rtn, "08011990999999");
    ASSERT_TRUE(created.id);
    // Gives the row values of its own, to show that the renaming below keeps the points and the
    // price level.
    f.db().update("customers", {{"points", qint64(40)}, {"price_level", qint64(2)}}, "id = ?",
                  {*created.id});
    const Customer renamed = repo.registerRtn(" Ferretería Sula ", "08011990999999");
    EXPECT_EQ(renamed.id, created.id);
    EXPECT_EQ(renamed.name, "Ferretería Sula");
    EXPECT_EQ(renamed.points, 40);
    EXPECT_EQ(repo.findById(*created.id)->priceLevel, 2);
    EXPECT_EQ(repo.registerRtn("Ferretería Sula", "0801 1990 999999").name, "Ferretería Sula");
    // The default customer and this one: three registrations of the same digits made a single row.
    EXPECT_EQ(repo.all().size(), 2);
}

// A page's own check can be skipped by another caller (a LAN register of an
// older version, the buyer dialog); the repository refuses before it writes.
TEST(CustomerRepository, ANameTheFormWouldRefuseIsNotStored) {
    SalesFixture f;
    CustomerRepository repo;
    const qint64 ana = repo.create(named("Ana"));
    struct Case {
        QString name;
        QString sentence;
    };
    const QList<Case> cases{
        {QStringLiteral("   "), QStringLiteral("Escribí el nombre.")},
        {QString(72, u'x'), QStringLiteral("El nombre no puede pasar de 60 caracteres.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Caught by hand and not with EXPECT_THROW, since the sentence shown to the user is
        // compared too.
        try {
            repo.create(named(c.name));
            ADD_FAILURE() << "created";
        } catch (const UserError& refused) {
            EXPECT_EQ(refused.message(), c.sentence);
        }
        Customer renamed = *repo.findById(ana);
        renamed.name = c.name;
        EXPECT_THROW(repo.update(renamed), UserError);
        EXPECT_EQ(repo.findById(ana)->name, QStringLiteral("Ana"));
        EXPECT_EQ(repo.all().size(), 2) << "the default customer and Ana";
    }
    // 61 is the first length over the limit of 60. The lookup that follows confirms that no
    // customer was stored with that RTN.
    EXPECT_THROW(repo.registerRtn(QString(61, u'x'), QStringLiteral("0801-1990-12345")),
                 UserError);
    EXPECT_FALSE(repo.findByRtn(QStringLiteral("0801199012345")));
}
