/*
 * Saves pictures of the shifts page, as seen by an administrator and by a cashier, and of the
 * shift dialog when correcting and when adding. The page shots read rows that seed writes through
 * the repository; the dialog shots get their shift directly and store nothing. The fixture's fixed
 * clock and the seeded times share one moment, so open shifts have the same length on every run.
 * Each shot builds its own host window and removes it afterwards.
 */
#include "auth/auth_service.h"
#include "core/factory_pin.h"
#include "data/cash/shift_repository.h"
#include "support/fixed_clock.h"
#include "support/layout_check.h"
#include "support/temp_company.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shifts/shift_dialog.h"
#include "ui/shifts/shifts_page.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

const QDateTime kNow(QDate(2026, 3, 12), QTime(12, 0));

void seed(qint64 carla) {
    const ShiftRepository repo;
    const auto add = [&](std::optional<qint64> id, const QString& name, const QDateTime& start,
                         std::optional<QDateTime> end, const QString& editor) {
        Shift s;
        s.userId = id;
        s.userName = name;
        s.startedAt = start;
        s.endedAt = end;
        repo.add(s, editor);
    };
    const QDateTime monday(QDate(2026, 3, 9), QTime(8, 0));
    add(carla, "Carla Rivera", monday, monday.addSecs(8 * 3600 + 45 * 60), "");
    // Of the seeded rows only this one names an editor, so the pictures include a shift changed by
    // someone else.
    add(carla, "Carla Rivera", monday.addDays(1), monday.addDays(1).addSecs(7 * 3600), "Admin");
    add(principalAdminId(), "Admin", monday.addDays(1), monday.addDays(1).addSecs(9 * 3600), "");
    // Fifteen hours before noon on the 12th is 21:00 on the 11th: an open shift that has run past
    // midnight. The administrator's open one below started at 9:00 the same day.
    add(carla, "Carla Rivera", kNow.addSecs(-15 * 3600), std::nullopt, "");
    add(principalAdminId(), "Admin", kNow.addSecs(-3 * 3600), std::nullopt, "");
}

void shoot(const QString& name) {
    forEachGalleryShot([&](const QString& suffix, QSize extent) {
        auto* page = new ShiftsPage;
        QWidget* host = showHost(page, extent.width(), extent.height());
        // The page loads its rows after it is shown; a picture taken sooner would catch it still
        // loading.
        ASSERT_TRUE(waitUntil([page] { return !page->loading(); }));
        // The height is raised only for the picture, to give the list far more room than the
        // screen size would.
        host->resize(extent.width(), 1900);
        settleLayouts();
        expectFitsAndSave(page, galleryDir() + "/shifts-" + name + "-" + suffix);
        delete host;
        closeAllWindows();
    });
}

}  // namespace

class ShiftsGallery : public ::testing::Test {
protected:
    // The login and the theme belong to the whole process, so both are put back for the next test,
    // after the windows that use them are gone.
    void TearDown() override {
        closeAllWindows();
        AuthService::instance().logout();
        applyKitTheme(false);
    }
    // Declared before the company so that it is set first and removed last: the company is created
    // and closed under the fixed time.
    FixedClock clock{kNow};
    TempCompany company;
};

TEST_F(ShiftsGallery, AdministratorAndCashier) {
    // The user must exist before the rows are added, because they store the id that addTestUser
    // returns.
    seed(addTestUser("Carla Rivera", AppUser::kCajero, "4711"));
    ASSERT_TRUE(AuthService::instance().loginConPin(QString::fromLatin1(FactoryPin::kDefault)));
    shoot("admin");
    AuthService::instance().logout();
    ASSERT_TRUE(AuthService::instance().loginConPin("4711"));
    shoot("cashier");
}

TEST_F(ShiftsGallery, ShiftDialogToCorrectAndToAdd) {
    Shift open;
    open.id = 1;
    open.userId = 2;
    open.userName = "Carla Rivera";
    // A night shift from 22:00 to 6:00, so the picture shows an exit on the following day.
    open.startedAt = QDateTime(QDate(2026, 3, 9), QTime(22, 0));
    open.endedAt = QDateTime(QDate(2026, 3, 10), QTime(6, 0));
    const std::pair<const char*, std::optional<Shift>> shots[] = {{"edit", open},
                                                                  {"new", std::nullopt}};
    for (const auto& [name, shift] : shots) {
        forEachGalleryShot([&](const QString& suffix, QSize extent) {
            QWidget* host = showHost(new QWidget, extent.width(), extent.height());
            // The handler takes the picture and closes the dialog, which lets the blocking ask
            // below return; its result is not needed.
            whenDialogOpens([&](AppModalOverlay* dialog) {
                settleLayouts();
                expectFitsAndSave(dialog, galleryDir() + "/shift-dialog-" + name + "-" + suffix);
                dialog->close();
            });
            ShiftDialog::ask(host, shift, 1, "Admin", kNow);
            delete host;
            closeAllWindows();
        });
    }
}
