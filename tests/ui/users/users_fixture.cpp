/*
 * Signs the owner in before each test and drives the users page the way a user would. showPage
 * stores the page that rowAction, throughForm and confirmDelete work on, so it comes before them;
 * addUser also works without a page. The dialog helpers register their answer first and then
 * trigger the dialog, and they let the layout settle before the test goes on.
 */
#include "users_fixture.h"

#include "auth/auth_service.h"
#include "data/people/user_repository.h"
#include "db/app_exec.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/layout/app_box.h"
#include "ui/users/user_form.h"
#include "ui/users/users_page.h"

#include <QTest>

void UsersPageTest::SetUp() {
    applyKitTheme(false);
    // AuthService is one shared instance, so the session is cleared before signing in and again in
    // TearDown.
    AuthService::instance().resetForTesting();
    const std::optional<AppUser> owner = AuthService::instance().loginConPin(kOwnerPin);
    // The assertion returns from SetUp on failure, so the dereference below sees a stored owner.
    ASSERT_TRUE(owner && owner->id);
    ownerId = *owner->id;
}

void UsersPageTest::TearDown() {
    closeAllWindows();
    AuthService::instance().resetForTesting();
}

UsersPage* UsersPageTest::showPage(int width, int height) {
    page = new UsersPage;
    showHost(page, width, height);
    settleLayouts();
    return page;
}

qint64 UsersPageTest::addUser(const QString& name, const QString& role, const QString& pin,
                              const QStringList& permissions) {
    const qint64 id = addTestUser(name, role, pin, permissions);
    // Users added before showPage are picked up by the page's first load; later ones need this
    // reload to get a card.
    if (page)
        page->load();
    return id;
}

std::optional<AppUser> UsersPageTest::user(qint64 id) const {
    for (const AppUser& user : UserRepository().all()) {
        if (user.id == id)
            return user;
    }
    return std::nullopt;
}

Rows UsersPageTest::usersTable() {
    return company.db().rawQuery("SELECT * FROM users ORDER BY id");
}

AppRowAction* UsersPageTest::rowAction(qint64 userId, const char* action) const {
    for (AppBox* card : page->findChildren<AppBox*>()) {
        // A box without the property converts to 0, so an id of 0 would match ordinary boxes.
        if (card->isVisible() && card->property("userId").toLongLong() == userId)
            return card->findChild<AppRowAction*>(action);
    }
    return nullptr;
}

void UsersPageTest::throughForm(const std::function<void()>& open,
                                const std::function<void(UserForm*)>& fill) {
    whenDialogOpens([fill](AppModalOverlay* dialog) {
        auto* form = qobject_cast<UserForm*>(dialog);
        ASSERT_TRUE(form);
        fill(form);
        QTest::mouseClick(form->actionButton(), Qt::LeftButton);
        // A refused save leaves the form open; it is closed here so that the next step finds the
        // page free.
        if (form->isVisible())
            form->reject();
    });
    open();
    settleLayouts();
}

void UsersPageTest::confirmDelete(qint64 userId) {
    whenDialogOpens([](AppModalOverlay* confirm) {
        QTest::mouseClick(static_cast<AppDialog*>(confirm)->actionButton(), Qt::LeftButton);
    });
    QTest::mouseClick(rowAction(userId, "DeleteUser"), Qt::LeftButton);
    settleLayouts();
}
