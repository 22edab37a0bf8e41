/*
 * Tests how UserRepository signs users in, stores their PINs and refuses changes that break its
 * rules. Each repository test opens a fresh TempCompany, which already holds one principal
 * administrator, and works on its users table. Refusals are recognised by the opening words of
 * their message, and stored PINs are read directly from the table. Several tests insert rows by
 * hand to reach states that create would refuse or store differently.
 */
#include "data/people/user_repository.h"

#include "core/pin_digest.h"
#include "data/people/user_rule_exception.h"
#include "db/app_exec.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

// The user name is the name in lower case, so two users with the same name clash on it. The id
// stays unset, since the database gives it on creation.
AppUser newUser(const QString& name, const QString& pin, const QString& role = "cajero") {
    AppUser user;
    user.name = name;
    user.username = name.toLower();
    user.pin = pin;
    user.role = role;
    return user;
}

// Reads the column as it is stored, which shows whether a PIN is plain text or a digest. The id
// must exist, because first() needs a row.
QString storedPin(AppDb& db, qint64 id) {
    return db.rawQuery("SELECT pin FROM users WHERE id = ?", {id}).first().toText("pin");
}

// Passes when the statement throws UserRuleException with a message that starts with the sentence,
// so a test can quote just the first words. No exception at all is recorded as a failure and the
// test goes on; an exception of another type isn't caught here.
#define EXPECT_RULE(statement, sentence)                              \
    try {                                                             \
        statement;                                                    \
        ADD_FAILURE() << "no refusal";                                \
    } catch (const UserRuleException& e) {                            \
        EXPECT_TRUE(e.message().startsWith(sentence)) << e.message().toStdString(); \
    }

}  // namespace

TEST(UserRepository, PlainPinsAreAcceptedAndUpgradedOnFirstMatch) {
    TempCompany company;
    AppDb& db = company.db();
    // Inserted by hand, because create would store a digest instead of the plain PIN.
    const qint64 id = db.insert("users", {{"name", "Vieja"}, {"username", "vieja"},
                                          {"pin", "4321"}, {"role", "cajero"}});
    UserRepository users;
    EXPECT_FALSE(users.authenticate(id, "1234"));
    // A failed attempt must leave the plain PIN as it was.
    EXPECT_EQ(storedPin(db, id), "4321");
    ASSERT_TRUE(users.authenticate(id, "4321"));
    EXPECT_TRUE(storedPin(db, id).startsWith("$argon2id$"));
    // The digest written by the first sign-in must still match the same digits.
    EXPECT_TRUE(users.authenticateByPin("4321"));
}

TEST(UserRepository, CreateStoresADigestAndRefusesAPinInUse) {
    TempCompany company;
    UserRepository users;
    const qint64 id = users.create(newUser("Luis", "1234"));
    EXPECT_TRUE(PinDigest::isDigest(storedPin(company.db(), id)));
    EXPECT_RULE(users.create(newUser("Marta", "1234")), "Ese PIN ya lo usa Luis.");
    EXPECT_RULE(users.create(newUser("Pedro", "5820")), "Ese PIN ya lo usa Administrador.");
    // The PIN is free, so what fails is the user name "luis", taken above.
    EXPECT_ANY_THROW(users.create(newUser("Luis", "9999"))) << "username is unique";
    EXPECT_TRUE(users.usernameExists("luis", std::nullopt));
    // Leaving out the user's own id lets an edit keep its user name without clashing with itself.
    EXPECT_FALSE(users.usernameExists("luis", id));
    // The comparison is exact about letter case.
    EXPECT_FALSE(users.usernameExists("LUIS", std::nullopt));
}

TEST(UserRepository, RulesOnChangingAndDeleting) {
    TempCompany company;
    UserRepository users;
    // The principal administrator comes last in all(), and the tests below find it by that
    // position.
    const qint64 owner = users.all().last().id.value();
    const qint64 cashier = users.create(newUser("Caja", "1111"));

    AppUser ownerAsCashier = users.all().last();
    ownerAsCashier.role = "cajero";
    // An empty PIN means that the stored one stays, so the role is the only thing refused here.
    ownerAsCashier.pin.clear();
    EXPECT_RULE(users.update(ownerAsCashier, owner), "El administrador principal no puede pasar a cajero.");

    const qint64 admin2 = users.create(newUser("Admin Dos", "2222", "admin"));
    AppUser ownerRenamed = users.all().last();
    ownerRenamed.pin.clear();
    ownerRenamed.name = "Dueño";
    // The second argument is the user who makes the change. Another administrator can't edit the
    // principal one, who may edit itself.
    EXPECT_RULE(users.update(ownerRenamed, admin2), "Sólo el administrador principal");
    EXPECT_NO_THROW(users.update(ownerRenamed, owner));

    EXPECT_RULE(users.remove(owner, admin2), "El administrador principal no se puede borrar");
    EXPECT_RULE(users.remove(admin2, admin2), "No podés borrar tu propio usuario");
    EXPECT_NO_THROW(users.remove(cashier, owner));
    // The removal just above succeeded, so the same id now finds nobody.
    EXPECT_RULE(users.remove(cashier, owner), "Ese usuario ya no existe.");

    // With the principal administrator demoted by hand, admin2 is the last admin.
    company.db().execute("UPDATE users SET is_owner = 0, role = 'cajero' WHERE id = ?", {owner});
    AppUser demote = users.all().last();
    // The order of all() changed with the demotion; without this check the steps below could edit
    // the wrong user.
    ASSERT_EQ(demote.id, admin2);
    demote.role = "cajero";
    demote.pin.clear();
    EXPECT_RULE(users.update(demote, admin2), "Es el único administrador que queda. Si lo pasás");
    // The acting user is someone else on purpose: if admin2 removed itself, the rule on deleting
    // your own user could answer first.
    EXPECT_RULE(users.remove(admin2, owner), "Es el único administrador que queda. Creá otro");
}

TEST(UserRepository, RefusesAPinTheSignInKeypadCannotType) {
    TempCompany company;
    UserRepository users;
    // Eight digits are accepted, which makes the nine below the first length that is too long.
    const qint64 cashier = users.create(newUser("Caja", "12345678"));
    const QString before = storedPin(company.db(), cashier);
    const QList<std::pair<const char*, QString>> cases{
        {"nine digits", "123456789"},
        {"letters", "12ab"},
        {"blank inside", "12 34"},
        {"non-ASCII digits", QStringLiteral("١٢٣٤")},
    };
    for (const auto& [label, pin] : cases) {
        SCOPED_TRACE(label);
        EXPECT_RULE(users.create(newUser("Nuevo", pin)), "El PIN tiene que ser sólo de números");
        // The cashier comes first, ahead of the administrator, so the same PINs are also tried on
        // a change.
        AppUser edited = users.all().first();
        edited.pin = pin;
        EXPECT_RULE(users.update(edited, std::nullopt), "El PIN tiene que ser sólo de números");
    }
    // An empty PIN is refused for a new user, though on a change it keeps the stored one.
    EXPECT_RULE(users.create(newUser("Sin PIN", "")), "El PIN tiene que ser sólo de números");
    EXPECT_EQ(users.all().size(), 2);
    // None of the refused changes may have rewritten the digest.
    EXPECT_EQ(storedPin(company.db(), cashier), before);
}

TEST(UserRepository, NamesAndUserNamesStopAtSixtyCharacters) {
    TempCompany company;
    UserRepository users;
    const qint64 cashier = users.create(newUser("Caja", "12345678"));
    // A copy of the whole table, so that a refused change to any column would show.
    const Rows before = company.db().rawQuery("SELECT * FROM users ORDER BY id");
    const QString sixty(60, u'n');
    const QString sixtyOne(61, u'n');
    const struct {
        const char* label;
        QString name;
        QString username;
        QString sentence;
    } refused[] = {
        {"name", sixtyOne, "caja2", "El nombre no puede pasar de 60 caracteres."},
        {"name of 4999", QString(4999, u'n'), "caja2",
         "El nombre no puede pasar de 60 caracteres."},
        {"user name", "Caja", sixtyOne, "El usuario no puede pasar de 60 caracteres."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.label);
        // This PIN is valid and unused, which leaves the length as the reason for the refusal.
        AppUser created = newUser(c.name, "87654321");
        created.username = c.username;
        EXPECT_RULE(users.create(created), c.sentence);
        AppUser edited = users.all().first();
        edited.pin.clear();
        edited.name = c.name;
        edited.username = c.username;
        EXPECT_RULE(users.update(edited, std::nullopt), c.sentence);
    }
    EXPECT_EQ(company.db().rawQuery("SELECT * FROM users ORDER BY id"), before);

    AppUser longest = newUser(sixty, "87654321");
    longest.username = sixty;
    users.create(longest);
    AppUser edited = users.all().first();
    // Makes sure the edit falls on the cashier and not on the user just created.
    ASSERT_EQ(edited.id, cashier);
    edited.pin.clear();
    edited.name = QString(60, u'm');
    users.update(edited, std::nullopt);
    // One row comes from create and one from update, so both accept exactly 60 characters.
    EXPECT_EQ(company.db()
                  .rawQuery("SELECT COUNT(*) AS c FROM users WHERE length(name) = 60")
                  .first()
                  .toInt("c"),
              2);
}

TEST(UserRepository, UpdateKeepsOwnerFlagAndStoredPinWhenEmpty) {
    TempCompany company;
    UserRepository users;
    AppUser owner = users.all().last();
    const QString before = storedPin(company.db(), *owner.id);
    // The flag is taken away in the object alone; update must ignore that and keep the stored one.
    owner.isOwner = false;
    owner.pin.clear();
    owner.name = "Doña Rosa";
    users.update(owner, owner.id);
    const AppUser after = users.all().last();
    EXPECT_TRUE(after.isOwner);
    EXPECT_EQ(after.name, "Doña Rosa");
    EXPECT_EQ(storedPin(company.db(), *owner.id), before);
}

TEST(UserRepository, SharedPinsBlockEditsAndAreListed) {
    TempCompany company;
    AppDb& db = company.db();
    // Two users with one PIN can't be made through create, so the rows go straight into the table.
    db.insert("users", {{"name", "Beto"}, {"username", "beto"}, {"pin", "7777"}, {"role", "cajero"}});
    db.insert("users", {{"name", "Ana"}, {"username", "ana"}, {"pin", "7777"}, {"role", "cajero"}});
    db.insert("users", {{"name", "Zoe"}, {"username", "zoe"}, {"pin", "0001"}, {"role", "cajero"}});
    // Zoe has the same PIN in plain text, so finding this pair means checking a digest against a
    // plain value.
    db.insert("users", {{"name", "Yuri"}, {"username", "yuri"}, {"pin", PinDigest::make("0001")},
                        {"role", "cajero"}});
    UserRepository users;
    // Users who share a PIN stand together, by name within each group: Yuri and Zoe, then Ana and
    // Beto.
    EXPECT_EQ(users.duplicatedPins(), QStringList({"Yuri", "Zoe", "Ana", "Beto"}));

    AppUser beto = users.all().first();
    for (const AppUser& u : users.all())
        if (u.name == "Beto")
            beto = u;
    beto.pin.clear();
    beto.name = "Roberto";
    // Even a plain rename is refused while the kept PIN is shared. A new PIN lifts the block.
    EXPECT_RULE(users.update(beto, std::nullopt), "Ese PIN ya lo usa Ana.");
    beto.pin = "8888";
    EXPECT_NO_THROW(users.update(beto, std::nullopt));
}

TEST(UserRepository, FactoryPinDetection) {
    TempCompany company;
    UserRepository users;
    EXPECT_TRUE(users.tienePinDeFabrica());
    AppUser owner = users.all().last();
    owner.pin = "9090";
    users.update(owner, owner.id);
    EXPECT_FALSE(users.tienePinDeFabrica());
    // A cashier is enough to bring the answer back to true, so the check isn't limited to the
    // principal administrator.
    company.db().insert("users", {{"name", "Vieja"}, {"username", "v"}, {"pin", "5820"}});
    EXPECT_TRUE(users.tienePinDeFabrica()) << "plain form counts too";
}

TEST(AppUser, ReadsPermissionsAndOwnerFlag) {
    // Permissions are split at commas, trimmed, and dropped when blank. An owner value of 2
    // doesn't count as true, and the absent role falls back to "cajero".
    const AppUser user = AppUser::fromMap(
        {{"id", qint64(3)}, {"permissions", " discount , ,refund"}, {"is_owner", qint64(2)}});
    EXPECT_EQ(user.permissions, QStringList({"discount", "refund"}));
    EXPECT_FALSE(user.isOwner);
    EXPECT_EQ(user.role, "cajero");
    EXPECT_TRUE(user.can("refund"));
    EXPECT_FALSE(user.can("view_reports"));
    EXPECT_EQ(kPermissions().size(), 9);
}
