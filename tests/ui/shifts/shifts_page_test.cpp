/*
 * Drives the shifts page against a throwaway company with a clock the test sets. A test signs a
 * user in, writes shifts through the repository (and sales straight into the database), then calls
 * show(), which sets the time, builds the page and waits for its first load. Checks read what the
 * page ends up showing: labels, cells, toasts, tiles and named child widgets. Sign-in and seeding
 * come before show() wherever the first load has to see them. Expected hours and rates follow from
 * the clock and the seeded times, so moving one means recalculating the other.
 */
#include "ui/shifts/shifts_page.h"
#include "auth/auth_service.h"
#include "core/date_time_text.h"
#include "core/factory_pin.h"
#include "data/cash/shift_repository.h"
#include "data/company/activity_repository.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/temp_company.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/lists/app_table_delegate.h"
#include "ui/shared/text/app_label.h"
#include "ui/shell/module_pages.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Two neighbouring days that fall in different weeks when weeks begin on Monday, so a shift begun
// on one is outside the period shown on the other.
const QDate kSunday(2026, 3, 15);
const QDate kMonday(2026, 3, 16);

// An end of std::nullopt makes a shift that is still open. The id and the name are stored side by
// side, so tests can use ids such as 5 or 99 without creating those users.
Shift shift(std::optional<qint64> userId, const QString& name, const QDateTime& start,
            const std::optional<QDateTime>& end) {
    Shift s;
    s.userId = userId;
    s.userName = name;
    s.startedAt = start;
    s.endedAt = end;
    return s;
}

// Reads the cell through the model's display role, so it yields the formatted text of the column
// and not the raw field of the row.
QString cellText(AppDataListView* list, int row, int column) {
    return list->model()->data(list->model()->index(row, column), Qt::DisplayRole).toString();
}

}  // namespace

// The helpers share host and page, which show() fills in. Both stay null in a test that never
// shows a page.
class ShiftsPageTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the widgets are deleted while the company and the
    // clock still exist. Deleting a null host does nothing, which covers the tests that skip
    // show().
    void TearDown() override {
        delete host;
        closeAllWindows();
        AuthService::instance().logout();
    }

    void signInAdmin() {
        ASSERT_TRUE(AuthService::instance().loginConPin(QString::fromLatin1(FactoryPin::kDefault)));
    }
    // Returns the new user's id so that a test can seed shifts belonging to the person signed in.
    // It uses EXPECT_TRUE because GoogleTest's ASSERT macros return without a value and so need a
    // void function.
    qint64 signInCashier(const QString& name = "Carla") {
        const qint64 id = addTestUser(name, AppUser::kCajero, "4711");
        EXPECT_TRUE(AuthService::instance().loginConPin("4711"));
        return id;
    }

    // The clock is set before the page is constructed, so the first load already works with the
    // test's time. The wait for loading() and the layout pass after it let callers check widgets
    // straight away.
    ShiftsPage* show(const QDateTime& now, int width = 1366) {
        clock.set(now);
        page = new ShiftsPage;
        host = showHost(page, width, 768);
        EXPECT_TRUE(waitUntil([this] { return !page->loading(); }));
        settleLayouts();
        return page;
    }

    // Skips labels that are hidden inside the page. isVisibleTo(page) looks only at the widgets
    // between a label and the page, so the state of the host window does not matter.
    QStringList texts() const {
        settleLayouts();
        QStringList found;
        for (const AppLabel* label : page->findChildren<AppLabel*>())
            if (label->isVisibleTo(page))
                found << label->text();
        return found;
    }

    // Declared ahead of the company, so it is constructed first and destroyed last. Monday at 8:00
    // holds until show() sets another time.
    FixedClock clock{QDateTime(kMonday, QTime(8, 0))};
    TempCompany company;
    ShiftRepository repo;
    QWidget* host = nullptr;
    ShiftsPage* page = nullptr;
};

TEST_F(ShiftsPageTest, TheProgramPutsItOnTheLineOfTurnos) {
    // The factory is called with an empty ShellContext and nobody signed in, and the page it
    // returns has no host, so the test deletes it itself.
    QWidget* made = ModulePages::factoryFor("Turnos")(ShellContext{});
    EXPECT_TRUE(qobject_cast<ShiftsPage*>(made));
    delete made;
}

TEST_F(ShiftsPageTest, ThePeriodStartsOnTheMondayOfTheWeek) {
    // The period runs from Monday up to the given day and not to the end of the week: Sunday the
    // 15th gives the 9th to the 15th, while Monday the 16th gives that single day.
    EXPECT_EQ(ShiftsPage::weekUpTo(kSunday), std::make_pair(kSunday.addDays(-6), kSunday));
    EXPECT_EQ(ShiftsPage::weekUpTo(kMonday), std::make_pair(kMonday, kMonday));
    signInAdmin();
    show(QDateTime(kSunday, QTime(10, 0)));
    EXPECT_EQ(page->from(), QDate(2026, 3, 9));
    EXPECT_EQ(buttonWithText(page, "09/03/2026 \u2014 15/03/2026") != nullptr, true);
}

TEST_F(ShiftsPageTest, AShiftOpenFifteenHoursLooksForgottenFourteenDoNot) {
    signInAdmin();
    // At Monday 12:00 Beto has been in since Sunday 21:00, which is 15 hours, and Caro since
    // 22:00, which is 14. The pair sits on both sides of the limit, so changing either start or
    // the time shown changes what is tested.
    repo.add(shift(5, "Beto", QDateTime(kSunday, QTime(21, 0)), std::nullopt), "Admin");
    repo.add(shift(6, "Caro", QDateTime(kSunday, QTime(22, 0)), std::nullopt), "Admin");
    show(QDateTime(kMonday, QTime(12, 0)));
    QWidget* beto = page->findChild<QWidget*>("inside:Beto");
    QWidget* caro = page->findChild<QWidget*>("inside:Caro");
    ASSERT_TRUE(beto && caro);
    // The forgotten shift gives its date as well as its hour, and the other only the hour. 21:00
    // reads as 9:00 and 22:00 as 10:00, because the text uses a twelve-hour clock.
    EXPECT_TRUE(
        beto->findChild<AppLabel*>("line")->text().startsWith("Abierto desde el 15/03 9:00"));
    EXPECT_TRUE(caro->findChild<AppLabel*>("line")->text().startsWith("Desde las 10:00"))
        << caro->findChild<AppLabel*>("line")->text().toStdString();
    EXPECT_TRUE(caro->findChild<AppLabel*>("line")->text().endsWith(" · 14 h"));
    EXPECT_TRUE(buttonWithText(beto, "Corregir"));
}

TEST_F(ShiftsPageTest, ForgottenShiftsInTheListCarryTheAmberPill) {
    signInAdmin();
    // Three hours before Monday's midnight is Sunday 21:00, so this shift belongs to the previous
    // week even though it is still open.
    repo.add(shift(5, "Beto", QDateTime(kMonday, QTime(0, 0)).addSecs(-3 * 3600), std::nullopt),
             "Admin");
    // From 1:00 to 15:01 is 14 hours and one minute. Exactly 14 hours does not count as forgotten
    // in the test above, so this start lies just past the limit.
    repo.add(shift(6, "Caro", QDateTime(kMonday, QTime(1, 0)), std::nullopt), "Admin");
    show(QDateTime(kMonday, QTime(15, 1)));
    ASSERT_TRUE(page->shiftList());
    EXPECT_EQ(page->shiftList()->rows().size(), 1) << "Beto started on Sunday, outside the period";
    EXPECT_EQ(cellText(page->shiftList(), 0, 3), "Sin cerrar");
    EXPECT_EQ(cellText(page->shiftList(), 0, 4), "\u2014");
}

TEST_F(ShiftsPageTest, ClockingInAndOutAndAShiftClosedElsewhere) {
    signInAdmin();
    // Nobody has a shift yet, so the page offers the entry button. Each click is followed by its
    // toast and a layout pass before the next button is looked up, since the button on offer
    // changes with the state.
    show(QDateTime(kMonday, QTime(8, 0)));
    EXPECT_TRUE(texts().contains("No tenés turno abierto"));
    buttonWithText(page, "Marcar entrada")->click();
    EXPECT_EQ(newestToast(), "Entrada marcada");
    settleLayouts();
    ASSERT_TRUE(buttonWithText(page, "Marcar salida"));
    // Another PC closes the shift meanwhile.
    repo.clockOut(principalAdminId(), "Admin", QDateTime(kMonday, QTime(9, 0)));
    // The page still offers the exit, because the shift was closed through the repository behind
    // its back. The click has to end in the ordinary toast and bring the entry button back, not
    // leave the page stuck on a shift that is already closed.
    buttonWithText(page, "Marcar salida")->click();
    EXPECT_EQ(newestToast(), "Salida marcada · 0 h trabajadas");
    settleLayouts();
    EXPECT_TRUE(buttonWithText(page, "Marcar entrada"));
}

TEST_F(ShiftsPageTest, ACashierSeesOwnShiftsTwoTilesAndWhoIsInWithoutButtons) {
    const qint64 me = signInCashier();
    repo.add(shift(me, "Carla", QDateTime(kMonday, QTime(7, 0)), QDateTime(kMonday, QTime(9, 0))),
             "Admin");
    // Someone else's open shift. It must stay out of the cashier's list, which holds one row, yet
    // still appear among the people who are in, without the button to correct it.
    repo.add(shift(99, "Beto", QDateTime(kMonday, QTime(8, 0)), std::nullopt), "Admin");
    show(QDateTime(kMonday, QTime(12, 0)));
    ASSERT_TRUE(page->shiftList());
    EXPECT_EQ(page->shiftList()->rows().size(), 1);
    EXPECT_EQ(page->shiftList()->rows().first().userName, "Carla");
    EXPECT_EQ(page->findChildren<AppStatCard*>().size(), 2);
    // A null list means that the productivity section was not built for a cashier, not that it is
    // empty.
    EXPECT_EQ(page->productivityList(), nullptr);
    QWidget* beto = page->findChild<QWidget*>("inside:Beto");
    ASSERT_TRUE(beto);
    EXPECT_FALSE(buttonWithText(beto, "Corregir"));
    EXPECT_FALSE(buttonWithText(page, "Agregar"));
    const QStringList shown = texts();
    EXPECT_TRUE(shown.contains("Tus horas"));
    EXPECT_TRUE(shown.contains("Tus turnos"));
}

TEST_F(ShiftsPageTest, ProductivityAndItsInsight) {
    signInAdmin();
    const qint64 ana = addTestUser("Ana", AppUser::kCajero, "1111");
    const qint64 beto = addTestUser("Beto", AppUser::kCajero, "2222");
    const qint64 caro = addTestUser("Caro", AppUser::kCajero, "3333");
    const qint64 dani = addTestUser("Dani", AppUser::kCajero, "4444");
    const QDateTime day(kMonday, QTime(0, 0));
    // These shifts set the hours that sales are divided by: Ana 2, Beto 8, Dani 1 and Caro none,
    // because her shift is still open.
    repo.add(shift(ana, "Ana", day.addSecs(8 * 3600), day.addSecs(10 * 3600)), "Admin");
    repo.add(shift(beto, "Beto", day.addSecs(8 * 3600), day.addSecs(16 * 3600)), "Admin");
    repo.add(shift(caro, "Caro", day.addSecs(9 * 3600), std::nullopt), "Admin");
    repo.add(shift(dani, "Dani", day.addSecs(6 * 3600), day.addSecs(7 * 3600)), "Admin");
    // Writes a paid sale at 11:00 with a single line for the same amount. Ana's shift ended at
    // 10:00 and her sale still counts in her 500 per hour, so sales are credited by user and not
    // matched to the hours of a shift.
    const auto sell = [&](qint64 user, double amount) {
        const qint64 sale =
            company.db().insert("sales", {{"reference", QString("V-" + QString::number(user))},
                                          {"date", DateTimeText::isoLocal(day.addSecs(11 * 3600))},
                                          {"user_id", user},
                                          {"total", amount},
                                          {"status", "paid"}});
        company.db().insert("sale_items", {{"sale_id", sale},
                                           {"code", "X"},
                                           {"name", "x"},
                                           {"qty", 1.0},
                                           {"price", amount},
                                           {"total", amount},
                                           {"tax", 0.0}});
    };
    sell(ana, 1000);   // 500 per hour
    sell(beto, 1600);  // 200 per hour, the top seller
    show(QDateTime(kMonday, QTime(18, 0)));
    ASSERT_TRUE(page->productivityList());
    QStringList order;
    for (const ProductivityRow& row : page->productivityList()->rows())
        order << row.name;
    // Sorted by sales per hour, highest first: 500, 200, then Dani's 0 (one hour, nothing sold),
    // then Caro, who has no closed hours to divide by.
    EXPECT_EQ(order, QStringList({"Ana", "Beto", "Dani", "Caro"}))
        << "a missing rate goes after a rate of 0";
    EXPECT_EQ(cellText(page->productivityList(), 2, 3), "L 0.00");
    EXPECT_EQ(cellText(page->productivityList(), 3, 1), "0 h");
    EXPECT_EQ(cellText(page->productivityList(), 3, 3), "\u2014");
    EXPECT_EQ(cellText(page->productivityList(), 3, 4), "\u2014");
    // The sentence compares two different people: the one who sold most (Beto, 1,600 in 8 hours)
    // and the one with the best rate (Ana, 1,000 in 2 hours).
    AppNoticeBox* insight = page->findChild<AppNoticeBox*>("insight");
    ASSERT_TRUE(insight);
    EXPECT_EQ(insight->textLabel()->text(),
              "Beto vendió más (L 1,600.00 en 8 h), pero Ana rinde más por hora: L 500.00 contra "
              "L 200.00.");

    // A local copy, so lowering Beto's sales does not touch the page. With 10 against Ana's 1,000
    // she leads on both counts and there is nothing to contrast. A list of one person gives no
    // sentence either.
    QList<ProductivityRow> same = page->productivity();
    same[1].sold = 10;  // Ana is now both the best per hour and the top seller
    EXPECT_TRUE(ShiftsPage::insight(same).isEmpty()) << "the best per hour is the top seller";
    EXPECT_TRUE(ShiftsPage::insight(same.mid(0, 1)).isEmpty());
}

TEST_F(ShiftsPageTest, TilesShareARowAboveEightHundredTwenty) {
    signInAdmin();
    show(QDateTime(kMonday, QTime(18, 0)), 1366);
    // Counts the distinct y positions of the tiles: those on one row share a top edge, so the
    // number of different tops is the number of rows.
    const auto rowsOfTiles = [this] {
        settleLayouts();
        QList<int> tops;
        for (const AppStatCard* card : page->findChildren<AppStatCard*>())
            if (!tops.contains(card->y()))
                tops << card->y();
        return tops.size();
    };
    EXPECT_EQ(rowsOfTiles(), 1);
    host->resize(600, 768);
    page->load();
    EXPECT_EQ(rowsOfTiles(), 3);
}

TEST_F(ShiftsPageTest, DeletingAsksAndCancelKeepsTheRow) {
    signInAdmin();
    repo.add(shift(5, "Beto", QDateTime(kMonday, QTime(8, 0)), QDateTime(kMonday, QTime(12, 0))),
             "Admin");
    show(QDateTime(kMonday, QTime(18, 0)));
    ASSERT_TRUE(page->shiftList());
    QString asked;
    // The handler has to be registered before the tap that opens the dialog. It has already run
    // when tapBin() returns, which is why the captured text can be checked on the next line.
    whenDialogOpens([&](AppModalOverlay* dialog) {
        for (const AppLabel* label : dialog->findChildren<AppLabel*>())
            asked += label->text() + '|';
        dialog->reject();
    });
    // The action is reached by position and not as a button. visualRect() answers in viewport
    // coordinates, so the click goes to the viewport, at the right end of column 5 in the first
    // row, inside the cell padding. Changing the column order or the padding moves the target.
    const auto tapBin = [this] {
        QTableView* table = page->shiftList()->table();
        const QRect actions = table->visualRect(table->model()->index(0, 5));
        QTest::mouseClick(
            table->viewport(), Qt::LeftButton, {},
            QPoint(actions.right() - AppTableDelegate::kCellPadding - 16, actions.center().y()));
    };
    tapBin();
    EXPECT_TRUE(asked.contains("¿Eliminar el turno de Beto del 16/03/2026?"))
        << asked.toStdString();
    EXPECT_EQ(
        repo.forRange(QDateTime(kMonday, QTime(0, 0)), QDateTime(kMonday, QTime(23, 59))).size(),
        1);

    // The second round confirms, so the row must be gone from the repository and the deletion
    // logged once, with the 4 hours between 8:00 and 12:00 in its description.
    whenDialogOpens([](AppModalOverlay* dialog) { buttonWithText(dialog, "Eliminar")->click(); });
    tapBin();
    EXPECT_EQ(newestToast(), "Turno eliminado");
    EXPECT_TRUE(repo.forRange(QDateTime(kMonday, QTime(0, 0)), QDateTime(kMonday, QTime(23, 59)))
                    .isEmpty());
    const Rows logged =
        company.db().rawQuery("SELECT user_name FROM activity_log WHERE description = ?",
                              {"Eliminó el turno de Beto · 4 h"});
    ASSERT_EQ(logged.size(), 1);
}
