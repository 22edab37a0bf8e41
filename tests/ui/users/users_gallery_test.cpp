// Renders the users page, the user form and the removal question at each
// gallery size and theme, to PNG files in <build>/tests/gallery.
#include "db/app_exec.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/users/user_form.h"
#include "ui/users/users_page.h"
#include "users_fixture.h"

#include <QTest>

TEST_F(UsersPageTest, GalleryOfTheUsersPage) {
    const qint64 bertha = addUser("Bertha Zelaya", AppUser::kCajero, "222222",
                                  {"discount", "sell_credit", "close_register"});
    addUser("Carlos Mejía", AppUser::kCajero, "444444");
    addUser("Zoila Andino", AppUser::kAdmin, "333333");
    // Two cashiers of an earlier version who share a plain PIN.
    addUser("Dunia Reyes", AppUser::kCajero, "555555", {"refund"});
    addUser("Elvin Castro", AppUser::kCajero, "666666");
    company.db().execute(
        "UPDATE users SET pin = '1234' WHERE name IN ('Dunia Reyes', 'Elvin Castro')");

    const QString dir = galleryDir();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        QTest::qWait(50);
        expectFitsAndSave(page->window(), dir + "/users-page-" + suffix);
        const auto shoot = [&](const QString& name) {
            whenDialogOpens([&, name](AppModalOverlay* form) {
                settleLayouts();
                QTest::qWait(120);
                expectFitsAndSave(form, dir + "/" + name + suffix);
                form->reject();
            });
        };
        shoot(QStringLiteral("user-form-new-"));
        page->openForm(std::nullopt);
        shoot(QStringLiteral("user-form-edit-"));
        page->openForm(user(bertha));
        shoot(QStringLiteral("user-remove-"));
        page->remove(*user(bertha));
        closeAllWindows();
    });
}
