/*
 * Drives the users page through clicks and typed keys, then checks the result in up to three
 * places: the toast, the page's own list and the stored users. The fixture signs the owner in, so
 * each test starts with one administrator, and the expected counts include that user. Tests call
 * showPage before they use the page, and form tests pass throughForm one function that opens the
 * form and one that fills it. Refusal tests also compare the raw users table before and after.
 */
#include "ui/users/users_page.h"

#include "auth/auth_service.h"
#include "core/module_notifiers.h"
#include "data/people/user_repository.h"
#include "db/app_exec.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/users/user_form.h"
#include "users_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The sentence names Bertha because the tests that expect it type 222222, the PIN she was added
// with.
const QString kPinInUse = QStringLiteral(
    "Ese PIN ya lo usa Bertha. Como se entra sólo con el PIN, el sistema no podría distinguirlos: "
    "las ventas y la caja quedarían a nombre de uno solo.");

// A null widget is recorded as a failure and the click is skipped. The assertion returns from tap
// alone, so the calling test goes on.
void tap(QWidget* widget) {
    ASSERT_TRUE(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

// The text goes in as key events, because setText would not hold it to a validator.
void typeInto(QLineEdit* field, const QString& text) {
    field->clear();
    QTest::keyClicks(field, text);
}

// Matches the whole text of a visible label. A longer label that merely contains the text, or a
// hidden one, does not count.
bool showsText(QWidget* root, const QString& text) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == text)
            return true;
    }
    return false;
}

// Collects the pills in the order findChildren gives them, without looking at visibility, so
// callers compare both content and order.
QStringList pillsOf(QWidget* root) {
    QStringList texts;
    for (AppPill* pill : root->findChildren<AppPill*>())
        texts << pill->text();
    return texts;
}

}  // namespace

TEST_F(UsersPageTest, AddsACashierWhoStartsWithCreditSalesOnly) {
    showPage();
    throughForm([this] { tap(page->findChild<QPushButton*>("NewUser")); },
                [](UserForm* form) {
                    EXPECT_EQ(form->role(), AppUser::kCajero);
                    EXPECT_EQ(form->permissions(), QStringList{"sell_credit"});
                    EXPECT_FALSE(form->actionButton()->isEnabled());
                    EXPECT_EQ(form->actionButton()->text(), "Completá los datos");
                    // The spaces around the name are deliberate: the stored name is expected back
                    // as "Bertha Zelaya", without them.
                    QTest::keyClicks(form->nameField(), "  Bertha Zelaya ");
                    QTest::keyClicks(form->usernameField(), "bertha");
                    // Five digits keep the button disabled. The "1" typed below is appended to
                    // them, giving 246801, the PIN that is authenticated after the save.
                    QTest::keyClicks(form->pinField(), "24680");
                    EXPECT_FALSE(form->actionButton()->isEnabled()) << "five digits are too few";
                    QTest::keyClicks(form->pinField(), "1");
                    EXPECT_TRUE(form->actionButton()->isEnabled());
                    EXPECT_EQ(form->actionButton()->text(), "Guardar usuario");
                    QTest::keyClicks(form->comisionField(), "1,5");
                });
    EXPECT_EQ(newestToast(), "Usuario creado");
    // The size is asserted before first() is used, since first() on an empty list is undefined.
    // Two means the owner plus the new user.
    ASSERT_EQ(page->users().size(), 2);
    // Relies on the page listing Bertha ahead of the owner, although she was added later.
    const AppUser bertha = page->users().first();
    EXPECT_EQ(bertha.name, "Bertha Zelaya");
    EXPECT_EQ(bertha.role, "cajero");
    EXPECT_EQ(bertha.permissions, QStringList{"sell_credit"});
    EXPECT_DOUBLE_EQ(bertha.commissionPercent, 15) << "commas are thousands separators";
    EXPECT_TRUE(UserRepository().authenticate(*bertha.id, "246801"));
    // The edit button's parent holds the card's pills: the role comes first, then the one
    // permission that was granted.
    EXPECT_EQ(pillsOf(rowAction(*bertha.id, "EditUser")->parentWidget()),
              QStringList({"Cajero", "Vender al crédito"}));
}

// Edits the same cashier twice. The first save leaves the PIN field empty and must keep 222222;
// the second types a new PIN and must replace it.
TEST_F(UsersPageTest, EditsPermissionsAndKeepsOrChangesThePin) {
    const qint64 bertha = addUser("Bertha", AppUser::kCajero, "222222", {"sell_credit"});
    showPage();
    throughForm([&] { tap(rowAction(bertha, "EditUser")); },
                [](UserForm* form) {
                    EXPECT_TRUE(form->actionButton()->isEnabled())
                        << "an empty PIN keeps the stored one";
                    // Each tap toggles a permission. Starting from sell_credit, the three taps add
                    // discount, remove sell_credit and add view_reports, which leaves discount and
                    // view_reports.
                    tap(form->permissionRow("discount"));
                    tap(form->permissionRow("sell_credit"));
                    tap(form->permissionRow("view_reports"));
                    EXPECT_EQ(form->permissions(), QStringList({"discount", "view_reports"}));
                    // Index 1 is the choice stored as "profit", as the check after the save shows.
                    form->baseField()->setCurrentIndex(1);
                });
    EXPECT_EQ(newestToast(), "Usuario actualizado");
    EXPECT_EQ(user(bertha)->permissions, QStringList({"discount", "view_reports"}));
    EXPECT_EQ(user(bertha)->commissionBase, "profit");
    EXPECT_TRUE(UserRepository().authenticate(bertha, "222222")) << "the PIN stayed";

    throughForm([&] { tap(rowAction(bertha, "EditUser")); },
                [](UserForm* form) {
                    tap(form->findChild<QPushButton*>("PermissionsNone"));
                    // An empty PIN is accepted when editing, but a partly typed one is not: 97531
                    // disables the button, and the 9 below completes 975319.
                    QTest::keyClicks(form->pinField(), "97531");
                    EXPECT_FALSE(form->actionButton()->isEnabled());
                    QTest::keyClicks(form->pinField(), "9");
                });
    EXPECT_TRUE(user(bertha)->permissions.isEmpty());
    EXPECT_TRUE(UserRepository().authenticate(bertha, "975319"));
    // The old PIN is tried as well, to show that it was replaced and does not work beside the new
    // one.
    EXPECT_FALSE(UserRepository().authenticate(bertha, "222222"));
    EXPECT_TRUE(
        showsText(rowAction(bertha, "EditUser")->parentWidget(), "Solo puede vender de contado"));
}

TEST_F(UsersPageTest, AnAdministratorIsSavedWithoutPermissions) {
    const qint64 bertha = addUser("Bertha", AppUser::kCajero, "222222", {"sell_credit"});
    showPage();
    throughForm([&] { tap(rowAction(bertha, "EditUser")); },
                [](UserForm* form) {
                    // All permissions are ticked before the role changes, so that the form has
                    // something to keep while the block is hidden and the save has something to
                    // drop.
                    tap(form->findChild<QPushButton*>("PermissionsAll"));
                    tap(form->roleCard(AppUser::kAdmin));
                    EXPECT_FALSE(form->permissionsBlock()->isVisible());
                    tap(form->roleCard(AppUser::kCajero));
                    EXPECT_TRUE(form->permissionsBlock()->isVisible());
                    EXPECT_EQ(form->permissions().size(), kPermissions().size())
                        << "kept while hidden";
                    // The form is submitted as administrator with the permissions still ticked in
                    // it, so the empty stored list comes from the save and not from the form
                    // having cleared them.
                    tap(form->roleCard(AppUser::kAdmin));
                });
    EXPECT_EQ(user(bertha)->role, "admin");
    EXPECT_TRUE(user(bertha)->permissions.isEmpty());
}

TEST_F(UsersPageTest, ThePrincipalCannotBeTurnedIntoACashierInTheForm) {
    showPage();
    // The owner edits their own record here, under the session from SetUp. Another administrator
    // would be refused, as the refusal table below checks.
    throughForm([&] { tap(rowAction(ownerId, "EditUser")); },
                [](UserForm* form) {
                    EXPECT_TRUE(form->esPrincipal());
                    // The tap on the cashier card must have no effect, so the role read next is
                    // still administrator.
                    tap(form->roleCard(AppUser::kCajero));
                    EXPECT_EQ(form->role(), AppUser::kAdmin);
                    // Changing the PIN gives the save something to store, which shows that the
                    // refused role change does not block the rest of the form.
                    QTest::keyClicks(form->pinField(), "864213");
                });
    EXPECT_EQ(newestToast(), "Usuario actualizado");
    EXPECT_TRUE(UserRepository().authenticate(ownerId, "864213"));
    EXPECT_FALSE(UserRepository().tienePinDeFabrica());
}

TEST_F(UsersPageTest, PinFieldTakesAtMostEightDigits) {
    // The form is built directly, without a page or a user to edit, because the field's own
    // filtering is all that is tested.
    UserForm form(nullptr, std::nullopt);
    const struct {
        const char* label;
        const char* typed;
        const char* kept;
    } cases[] = {
        {"nine digits", "123456789", "12345678"},
        {"letters and signs", "12a3-4 5", "12345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // In the first case the ninth digit is dropped. In the second the letter, the minus sign
        // and the space are dropped, so "12a3-4 5" leaves 12345.
        typeInto(form.pinField(), c.typed);
        EXPECT_EQ(form.pinField()->text(), c.kept);
    }
    EXPECT_EQ(form.pinField()->echoMode(), QLineEdit::Password);
}

// Runs a table of forbidden actions against one set of users: the owner, the cashier Bertha and
// the administrator Zoila. As every action must leave the table unchanged, the cases can share the
// same data.
TEST_F(UsersPageTest, RefusalsShowTheirSentenceAndWriteNothing) {
    const qint64 bertha = addUser("Bertha", AppUser::kCajero, "222222");
    const qint64 zoila = addUser("Zoila", AppUser::kAdmin, "333333");
    showPage();
    // The name stays the same and the username and PIN vary, so each case breaks a single rule:
    // "carlos" with a PIN in use, or "bertha" with the unused PIN 555555.
    const auto newUser = [this](const QString& username, const QString& pin) {
        throughForm([this] { tap(page->findChild<QPushButton*>("NewUser")); },
                    [username, pin](UserForm* form) {
                        QTest::keyClicks(form->nameField(), "Carlos");
                        QTest::keyClicks(form->usernameField(), username);
                        QTest::keyClicks(form->pinField(), pin);
                    });
    };
    const struct {
        const char* label;
        std::function<void()> act;
        QString toast;
    } cases[] = {
        {"a new user with another's PIN", [&] { newUser("carlos", "222222"); }, kPinInUse},
        {"a username in use", [&] { newUser("bertha", "555555"); },
         QStringLiteral("El usuario \"bertha\" ya existe")},
        {"an edit to another's PIN",
         [&] {
             // Zoila's own PIN is 333333, so typing 222222 collides with Bertha and not with the
             // record being edited.
             throughForm([&] { tap(rowAction(zoila, "EditUser")); },
                         [](UserForm* form) { QTest::keyClicks(form->pinField(), "222222"); });
         },
         kPinInUse},
        {"deleting the principal", [&] { confirmDelete(ownerId); },
         QStringLiteral("El administrador principal no se puede borrar, ni siquiera por otro "
                        "administrador.")},
        {"the principal edited by another administrator",
         [&] {
             // The session changes to Zoila, an administrator who is not the principal. It stays
             // that way for the cases after this one, so the earlier cases are those that run as
             // the owner.
             AuthService::instance().loginConPin("333333");
             throughForm([&] { tap(rowAction(ownerId, "EditUser")); },
                         [](UserForm* form) { QTest::keyClicks(form->nameField(), "x"); });
         },
         QStringLiteral("Sólo el administrador principal puede cambiar sus propios datos, incluido "
                        "su PIN.")},
        {"deleting oneself",
         [&] {
             // Signs in again although the case before did so too, which keeps this case
             // independent of its place in the table.
             AuthService::instance().loginConPin("333333");
             confirmDelete(zoila);
         },
         QStringLiteral("No podés borrar tu propio usuario mientras lo estás usando.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The snapshot is taken anew for each case, so a write is reported under the label of the
        // case that made it.
        const Rows before = usersTable();
        c.act();
        EXPECT_EQ(newestToast(), c.toast);
        // Comparing whole rows also catches a partial write, such as the name "x" being stored
        // although the toast told of a refusal.
        EXPECT_EQ(usersTable(), before);
        EXPECT_EQ(page->users().size(), 3) << "the list stays as it was";
    }
    EXPECT_TRUE(rowAction(bertha, "EditUser"));
}

// With the principal mark removed, what protects the user is being the only administrator. Both
// ways of losing that administrator are tried: deleting the user and turning them into a cashier.
TEST_F(UsersPageTest, TheLastAdministratorStays) {
    // A database of an earlier version, whose only administrator is not marked
    // as the principal one.
    company.db().execute("UPDATE users SET is_owner = 0");
    // SetUp signed in as this very user. Without the logout, deleting them could be refused as
    // deleting oneself instead of by the rule under test.
    AuthService::instance().logout();
    // A second user exists, but as a cashier Bertha does not count as a remaining administrator.
    addUser("Bertha", AppUser::kCajero, "222222");
    showPage();
    const Rows before = usersTable();
    confirmDelete(ownerId);
    EXPECT_EQ(newestToast(), "Es el único administrador que queda. Creá otro antes de borrarlo.");
    EXPECT_EQ(usersTable(), before);
    throughForm([&] { tap(rowAction(ownerId, "EditUser")); },
                [](UserForm* form) { tap(form->roleCard(AppUser::kCajero)); });
    EXPECT_EQ(newestToast(),
              "Es el único administrador que queda. Si lo pasás a cajero, nadie va "
              "a poder entrar a Configuración.");
    // The snapshot from before the deletion still serves, since neither attempt may write.
    EXPECT_EQ(usersTable(), before);
}

TEST_F(UsersPageTest, AUsernameThatDiffersOnlyInCaseIsAnother) {
    showPage();
    throughForm([this] { tap(page->findChild<QPushButton*>("NewUser")); },
                [](UserForm* form) {
                    QTest::keyClicks(form->nameField(), "Otro Admin");
                    // The owner's username is "admin", so this one differs from it by a single
                    // capital letter and must be accepted.
                    QTest::keyClicks(form->usernameField(), "Admin");
                    QTest::keyClicks(form->pinField(), "135790");
                });
    EXPECT_EQ(newestToast(), "Usuario creado");
    EXPECT_EQ(page->users().size(), 2);
}

TEST_F(UsersPageTest, DeletesAUser) {
    const qint64 bertha = addUser("Bertha", AppUser::kCajero, "222222");
    showPage();
    confirmDelete(bertha);
    EXPECT_EQ(newestToast(), "Usuario eliminado");
    // user() gives an empty optional for an id that is no longer stored.
    EXPECT_FALSE(user(bertha));
    EXPECT_EQ(page->users().size(), 1);
}

TEST_F(UsersPageTest, SearchByNameOrUsernameInAnyCase) {
    addUser("Bertha Zelaya", AppUser::kCajero, "222222");
    showPage();
    // Part of the name in capitals is enough: "ZELA" finds "Bertha Zelaya".
    QTest::keyClicks(page->searchField(), "ZELA");
    ASSERT_EQ(page->visible().size(), 1);
    EXPECT_EQ(page->visible().first().name, "Bertha Zelaya");
    // The spaces are ignored and the case does not matter, so " ADM " finds the owner's username.
    page->searchField()->setText(" ADM ");
    ASSERT_EQ(page->visible().size(), 1) << "the username admin";
    page->searchField()->setText("nadie");
    // The empty state is checked through visible labels, so the layout must settle first.
    settleLayouts();
    EXPECT_TRUE(page->visible().isEmpty());
    EXPECT_TRUE(showsText(page, "No hay usuarios"));
}

TEST_F(UsersPageTest, ShowingTheModuleAgainEmptiesTheSearchAndReloads) {
    showPage();
    page->searchField()->setText("admin");
    // addTestUser is called directly because the fixture's addUser would reload the page itself
    // and hide whether showing the module does.
    addTestUser("Bertha", AppUser::kCajero, "222222");  // by another register, say
    // Another module is set first, so that setting "Usuarios" is a change of value.
    kActiveModule().set(QStringLiteral("Inicio"));
    kActiveModule().set(QStringLiteral("Usuarios"));
    EXPECT_EQ(page->searchField()->text(), "");
    // Two users prove both effects at once: the filter "admin" is gone and Bertha, added behind
    // the page, has been read.
    EXPECT_EQ(page->visible().size(), 2);
}

TEST_F(UsersPageTest, FiguresWarningsAndLayout) {
    addUser("Zoila", AppUser::kAdmin, "333333");
    showPage();
    // With the owner and Zoila there are two administrators and the caption is the plain one.
    // Aníbal makes three, which brings the warning caption.
    auto* admins = page->findChild<AppStatCard*>("AdminsCard");
    EXPECT_EQ(admins->captionLabel()->text(), "Pueden todo sin restricción");
    addUser("Aníbal", AppUser::kAdmin, "444444");
    settleLayouts();
    // The card is looked up again, so the check does not depend on the old one surviving the
    // reload in addUser.
    admins = page->findChild<AppStatCard*>("AdminsCard");
    EXPECT_EQ(admins->captionLabel()->text(), "Son muchos: el admin puede todo");
    EXPECT_TRUE(page->statsInOneRow());
    page->window()->resize(800, 768);
    settleLayouts();
    EXPECT_FALSE(page->statsInOneRow());

    // This pointer is used again after load(), so the page has to keep the same box and change its
    // visibility and text.
    auto* warning = page->findChild<AppNoticeBox*>("SharedPinWarning");
    EXPECT_FALSE(warning->isVisible());
    // Plain PINs, as an earlier version stored them, may be shared.
    company.db().execute("UPDATE users SET pin = '1234' WHERE name IN ('Zoila', 'Aníbal')");
    // The PINs were changed directly in the database, so the page learns of them through this
    // call.
    page->load();
    // Aníbal comes first although Zoila was added before him, so the names are not in the order of
    // creation.
    EXPECT_EQ(page->sharedPinNames(), QStringList({"Aníbal", "Zoila"}));
    EXPECT_TRUE(warning->isVisible());
    EXPECT_TRUE(
        warning->textLabel()->text().startsWith("Aníbal, Zoila. Ahora se entra sólo con el PIN"));
}
