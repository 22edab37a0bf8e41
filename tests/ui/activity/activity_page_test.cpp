/*
 * Checks the activity page from the outside: entries are stored, the page is shown, chips and
 * dialogs are pressed, and the list, count line and chip texts are compared. Dates hang on the
 * fixture's fixed today, which makes period limits exact to the millisecond. Dialog answers are
 * registered before the press that opens the dialog, and the click helper returns once the page
 * has settled. Filters are tested alone and together, along with the limits on how much is read
 * and shown.
 */
#include "activity_page_fixture.h"

#include "core/module_notifiers.h"
#include "data/models/activity.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/activity/activity_page.h"
#include "ui/activity/activity_row.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/day_text.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>

namespace {

const QString kAna = QStringLiteral("Ana");
const QString kLuis = QStringLiteral("Luis");

// Picks the day as a user would end the dialog, through its action button. The ASSERT leaves this
// helper alone, so the caller goes on after a missing calendar.
void chooseDayIn(AppModalOverlay* overlay, const QDate& day) {
    auto* calendar = overlay->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    calendar->setSelectedDate(day);
    QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
}

// Both pickers hold a calendar; the label named "rangeText" is what tells the range picker apart.
bool isRangePicker(AppModalOverlay* overlay) {
    return overlay->findChild<AppLabel*>(QStringLiteral("rangeText")) != nullptr;
}

}  // namespace

TEST_F(ActivityPageTest, FirstOpeningReadsTheLastSevenDays) {
    // The seven days include today, so on the 16th they start on the 10th at 00:00. The first
    // entry lies one millisecond before that and must stay out; the second lies exactly on the
    // limit and must be in.
    addEntry(QDateTime(today().addDays(-7), QTime(23, 59, 59, 999)), "sale", "Hace siete días");
    addEntry(QDateTime(today().addDays(-6), QTime(0, 0)), "sale", "Hace seis días");
    showPage();
    EXPECT_TRUE(page->periodChip(QStringLiteral("7 días"))->isIncluded());
    EXPECT_EQ(countLine(),
              QStringLiteral("1 registro · desde el ") + DayText::shortDate(today().addDays(-6)));
    EXPECT_EQ(page->entries().first().description, QStringLiteral("Hace seis días"));
}

TEST_F(ActivityPageTest, TodayShowsTheLongDateAndDaysGroupByHeading) {
    addEntry(QDateTime(QDate(2026, 3, 5), QTime(9, 0)), "price", "Cambió el precio");
    addEntry(QDateTime(today().addDays(-1), QTime(9, 0)), "sale", "Venta de ayer");
    // The null user must show as "Sistema". This and the next entry make today the one day with
    // two, which is where "2 cosas" comes from.
    addEntry(QDateTime(today(), QTime(8, 0)), "sale", "Venta de hoy", QString(), "V-000123");
    addEntry(QDateTime(today(), QTime(9, 0)), "cash", "Abrió la caja");
    showPage();
    click(page->periodChip(QStringLiteral("Todo")));
    EXPECT_EQ(page->dayHeadings(), (QStringList{QStringLiteral("Hoy"), QStringLiteral("Ayer"),
                                                QStringLiteral("Jueves 5 de marzo")}));
    const QString texts = visibleTexts(page->results());
    EXPECT_TRUE(texts.contains(QStringLiteral("Sistema"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("V-000123")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2 cosas")));
    click(page->periodChip(QStringLiteral("Hoy")));
    EXPECT_EQ(countLine(), QStringLiteral("2 registros · 16 de marzo de 2026"));
}

TEST_F(ActivityPageTest, ShowsFiftyAtATime) {
    struct Case {
        int entries;
        QStringList buttons;  // after each press, the button's text ("" none)
        QStringList showing;
    };
    // With 130 entries the first 50 leave 80, so the button offers a full 50; then 100 are shown
    // and it offers the last 30; then it goes. The pair 50 and 51 checks both sides of the first
    // limit.
    const QList<Case> cases = {
        {50, {QString()}, {QString()}},
        {51, {QStringLiteral("Ver 1 más"), QString()}, {QStringLiteral("mostrando 50"), QString()}},
        {130,
         {QStringLiteral("Ver 50 más"), QStringLiteral("Ver 30 más"), QString()},
         {QStringLiteral("mostrando 50"), QStringLiteral("mostrando 100"), QString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        // The cases share one company, so rows of the case before would be added to this one's
        // count.
        company.db().execute(QStringLiteral("DELETE FROM activity_log"));
        addEntries(c.entries);
        showPage();
        for (int step = 0; step < c.buttons.size(); ++step) {
            // The count line gives the whole number read from the first step on, however many rows
            // are showing.
            EXPECT_EQ(countLine(), QString::number(c.entries) + QStringLiteral(" registros · ") +
                                       QStringLiteral("desde el ") +
                                       DayText::shortDate(today().addDays(-6)));
            // An empty text means the button must be hidden, which also ends the case before a
            // press on it.
            const bool more = !c.buttons[step].isEmpty();
            EXPECT_EQ(page->moreButton()->isVisible(), more);
            EXPECT_EQ(
                page->showingLabel()->isVisible() ? page->showingLabel()->fullText() : QString(),
                c.showing[step]);
            if (!more)
                break;
            EXPECT_EQ(page->moreButton()->text(), c.buttons[step]);
            QTest::mouseClick(page->moreButton(), Qt::LeftButton);
            // Waits for layout alone, not for a read as settle does: the next rows must appear
            // without one.
            settleLayouts();
        }
        closeAllWindows();
    }
}

TEST_F(ActivityPageTest, AtMost400AreRead) {
    // One more than the limit, so a page that read everything would say 401.
    addEntries(401);
    showPage();
    EXPECT_TRUE(countLine().startsWith(QStringLiteral("400 registros · ")));
}

TEST_F(ActivityPageTest, OnePickedDayLabelsTheChipAndItsCloseMarkGoesBackToSevenDays) {
    // Half a second before midnight still belongs to the picked day, while 00:00 belongs to the
    // next. A day that ended at 23:59:59 sharp would lose the first entry, and one that included
    // its end would gain the second.
    addEntry(QDateTime(today().addDays(-2), QTime(23, 59, 59, 500)), "sale", "Último segundo");
    addEntry(QDateTime(today().addDays(-1), QTime(0, 0)), "sale", "Medianoche siguiente");
    showPage();
    whenDialogOpens([](AppModalOverlay* overlay) {
        EXPECT_FALSE(isRangePicker(overlay));
        auto* calendar = overlay->findChild<QCalendarWidget*>();
        EXPECT_EQ(calendar->minimumDate(), QDate(2023, 1, 1));
        EXPECT_EQ(calendar->maximumDate(), today());
        chooseDayIn(overlay, today().addDays(-2));
    });
    click(page->dayChip());
    EXPECT_EQ(page->dayChip()->text(), QStringLiteral("14 de marzo de 2026"));
    EXPECT_TRUE(page->dayChip()->isIncluded());
    EXPECT_FALSE(page->periodChip(QStringLiteral("7 días"))->isIncluded());
    ASSERT_EQ(page->entries().size(), 1);
    EXPECT_EQ(page->entries().first().description, QStringLiteral("Último segundo"));

    ASSERT_TRUE(page->dayChip()->hasCloseMark());
    // The click helper presses near the left edge and would miss the close mark, so the press goes
    // to its centre and settle is called by hand.
    QTest::mouseClick(page->dayChip(), Qt::LeftButton, {},
                      page->dayChip()->closeMarkRect().center());
    settle();
    EXPECT_TRUE(page->periodChip(QStringLiteral("7 días"))->isIncluded());
    EXPECT_EQ(page->dayChip()->text(), QStringLiteral("Un día"));
    EXPECT_FALSE(page->dayChip()->hasCloseMark());
}

TEST_F(ActivityPageTest, ARangeLabelsTheChipWhichThenOpensTheRangePicker) {
    showPage();
    whenDialogOpens([](AppModalOverlay* overlay) {
        EXPECT_TRUE(isRangePicker(overlay));
        auto* calendar = overlay->findChild<QCalendarWidget*>();
        // The range picker takes its two ends from the calendar's clicked signal, first the start
        // and then the end. Setting the selected date, as for one day, would not emit it.
        Q_EMIT calendar->clicked(QDate(2026, 3, 1));
        Q_EMIT calendar->clicked(QDate(2026, 3, 5));
        QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
    });
    click(page->periodChip(QStringLiteral("Entre dos fechas")));
    EXPECT_EQ(page->dayChip()->text(),
              QStringLiteral("del ") + DayText::shortDate(QDate(2026, 3, 1)) +
                  QStringLiteral(" al ") + DayText::shortDate(QDate(2026, 3, 5)));
    bool rangeOpened = false;
    whenDialogOpens([&rangeOpened](AppModalOverlay* overlay) {
        rangeOpened = isRangePicker(overlay);
        // Leaves the picker without choosing; this step asks only which picker the chip opens
        // while a range is set.
        overlay->reject();
    });
    click(page->dayChip());
    EXPECT_TRUE(rangeOpened);
}

TEST_F(ActivityPageTest, TheEmptySentenceNamesPeriodKindAndUser) {
    // Two users are needed for the user chips to be shown, and both entries are sales, so the kind
    // "price" leaves the list empty for either of them.
    addEntry(QDateTime(today(), QTime(8, 0)), "sale", "Venta", kAna);
    addEntry(QDateTime(today(), QTime(8, 5)), "sale", "Venta", kLuis);
    showPage();
    ASSERT_TRUE(page->userGroup()->isVisible());
    click(page->periodChip(QStringLiteral("Hoy")));
    click(page->kindChip(ActivityKind::price));
    click(page->userChip(kLuis));
    ASSERT_TRUE(page->emptyState() && page->emptyState()->isVisible());
    EXPECT_EQ(page->emptyText(),
              QStringLiteral("No hay actividad el 16 de marzo de 2026 de tipo Precios de Luis."));
    EXPECT_TRUE(visibleTexts(page->emptyState()).contains(QStringLiteral("Nada por acá")));
}

TEST_F(ActivityPageTest, OneUserHidesTheWhoGroupAndKindChipsFollowTheirOrder) {
    addEntry(QDateTime(today(), QTime(8, 0)), "sale", "Venta", kAna);
    showPage();
    EXPECT_FALSE(page->userGroup()->isVisible());
    QStringList labels;
    // Reads the chips in the order of offeredKinds, so both the set of kinds and their order are
    // fixed by the expected list.
    for (const QString& key : ActivityPage::offeredKinds())
        labels << page->kindChip(key)->text();
    EXPECT_EQ(labels, (QStringList{"Venta", "Anulación", "Compra", "Productos", "Precios",
                                   "Existencias", "Caja", "Traslados", "Sesión"}));
    // The chip with the empty key stands for no kind filter and is the one chosen at the start.
    EXPECT_TRUE(page->kindChip(QString())->isIncluded());
}

TEST_F(ActivityPageTest, TypingWaitsForAPauseAndTheLastTextWins) {
    addEntry(QDateTime(today(), QTime(8, 0)), "sale", "Venta de arroz");
    addEntry(QDateTime(today(), QTime(8, 1)), "sale", "Venta de frijol");
    addEntry(QDateTime(today(), QTime(8, 2)), "price", "Precio 10% arriba");
    showPage();
    // The keys leave "arr", then "ar", then "arroz". Nothing waits in between, so all three
    // entries must still be listed after the first keys, and the read after the pause must use the
    // final text.
    QTest::keyClicks(page->searchField(), QStringLiteral("arr"));
    EXPECT_EQ(page->entries().size(), 3) << "no read while typing";
    QTest::keyClick(page->searchField(), Qt::Key_Backspace);
    QTest::keyClicks(page->searchField(), QStringLiteral("roz"));
    settle();
    ASSERT_EQ(page->entries().size(), 1);
    EXPECT_EQ(page->entries().first().description, QStringLiteral("Venta de arroz"));
    page->searchField()->clear();
    QTest::keyClicks(page->searchField(), QStringLiteral("10%"));
    settle();
    ASSERT_EQ(page->entries().size(), 1) << "a typed % is a percent sign";
}

TEST_F(ActivityPageTest, ComingBackClearsOnlyTheSearch) {
    // Each of the other two entries fails one filter: the cash entry fails the kind and the old
    // sale fails the period. Finding exactly one entry at the end shows that both filters are
    // still applied.
    addEntry(QDateTime(today(), QTime(8, 0)), "sale", "Venta de arroz");
    addEntry(QDateTime(today(), QTime(8, 1)), "cash", "Abrió caja");
    addEntry(QDateTime(today().addDays(-20), QTime(8, 1)), "sale", "Venta vieja");
    showPage();
    click(page->periodChip(QStringLiteral("Hoy")));
    click(page->kindChip(ActivityKind::sale));
    QTest::keyClicks(page->searchField(), QStringLiteral("nada"));
    settle();
    EXPECT_TRUE(page->entries().isEmpty());
    // Leaving the page and coming back is played by changing the active module; the page itself
    // stays open.
    kActiveModule().set(QStringLiteral("Caja"));
    kActiveModule().set(ActivityPage::kModuleLabel);
    settle();
    EXPECT_TRUE(page->searchField()->text().isEmpty());
    EXPECT_TRUE(page->periodChip(QStringLiteral("Hoy"))->isIncluded());
    EXPECT_TRUE(page->kindChip(ActivityKind::sale)->isIncluded());
    ASSERT_EQ(page->entries().size(), 1);
    EXPECT_EQ(page->entries().first().description, QStringLiteral("Venta de arroz"));
    // The active module is not a member of the fixture, so it is emptied here and does not carry
    // over into a later test.
    kActiveModule().set(QString());
}

TEST_P(ActivityPageOnBoth, AUsersEntriesBehind400NewerAreFound) {
    // Luis's entry is from 07:00 and Ana's 420 are from 08:00, so the newest 400 cannot hold his.
    // Filtering the rows already read would find nothing; the user has to be part of the read.
    addEntry(QDateTime(today(), QTime(7, 0)), "sale", "La de Luis", kLuis);
    addEntries(420, kAna);
    showPage();
    click(page->userChip(kLuis));
    ASSERT_EQ(page->entries().size(), 1);
    EXPECT_EQ(page->entries().first().description, QStringLiteral("La de Luis"));
    EXPECT_EQ(countLine(),
              QStringLiteral("1 registro · desde el ") + DayText::shortDate(today().addDays(-6)));
    click(page->userChip(QString()));
    // Without the user filter the limit applies again: 400 of the 421 stored.
    EXPECT_EQ(page->entries().size(), 400);
}

TEST_F(ActivityPageTest, AFailedReadKeepsTheListAndSaysWhy) {
    addEntry(QDateTime(today(), QTime(8, 0)), "sale", "Venta de arroz");
    showPage();
    // Renaming the table makes the next read fail while the rows stay stored, so the entry that
    // remains listed must come from the read before.
    company.db().execute(QStringLiteral("ALTER TABLE activity_log RENAME TO activity_gone"));
    click(page->periodChip(QStringLiteral("Hoy")));
    EXPECT_FALSE(newestToast().isEmpty());
    EXPECT_EQ(page->entries().size(), 1);
    EXPECT_TRUE(page->results()->isVisible());
    // Gives the table its name back before the page and the company are torn down.
    company.db().execute(QStringLiteral("ALTER TABLE activity_gone RENAME TO activity_log"));
}

// A TEST_P body runs only for a suite that has been instantiated with its parameters.
INSTANTIATE_ON_BOTH_EXECUTORS(ActivityPageOnBoth);
