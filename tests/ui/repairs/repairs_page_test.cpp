/*
 * Checks the repairs page through what it shows: row order, cell texts, filters, search, tiles,
 * the WhatsApp notice, and reloading. Most tests write repairs straight into the table, call
 * showPage(), and read the list back with column() and subtitles(). Rows changed after showPage()
 * appear only once the page reloads, through load(), the sheet's back button, a saved intake or a
 * return to the module, and those tests wait on settled(). Ages and due dates are reckoned from
 * the fixture's stopped clock, so the expected texts hold on any day.
 */
#include "repairs_fixture.h"

#include "core/date_time_text.h"
#include "core/module_notifiers.h"
#include "core/whatsapp_messages.h"
#include "data/settings/business_repository.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/repairs/new_repair_dialog.h"
#include "ui/repairs/repair_detail_page.h"
#include "ui/repairs/repairs_page.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/theme/app_theme.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// Positions of the columns in the page's list; they must follow it if its columns are reordered.
constexpr int kDeviceColumn = 0;
constexpr int kReceivedColumn = 2;
constexpr int kStatusColumn = 3;
constexpr int kChargedColumn = 4;

QString iso(const QDateTime& moment) {
    return DateTimeText::isoLocal(moment);
}

// Keeps the order of the actions, so a comparison checks their order as well as which ones are
// offered.
QStringList tooltips(const QList<AppListAction>& actions) {
    QStringList tips;
    for (const AppListAction& action : actions)
        tips << action.tooltip;
    return tips;
}

}  // namespace

// Stored out of order on purpose. Among the late ones, the ready repair of 90 hours comes before
// the unready one of 30; among the rest, the ready one of 40 hours comes before the one of 2, and
// only then does age decide, 2 before 50.
TEST_F(RepairsTest, LateRepairsComeFirstThenReadyOnesThenTheNewest) {
    const QString yesterday = iso(QDateTime(now().date().addDays(-1), QTime(0, 0)));
    addRepair({.brand = QStringLiteral("Viejo"), .hoursAgo = 50});
    addRepair({.brand = QStringLiteral("Listo"), .status = Repair::kReady, .hoursAgo = 40});
    addRepair({.brand = QStringLiteral("Nuevo"), .hoursAgo = 2});
    addRepair({.brand = QStringLiteral("Atrasado listo"),
               .model = {},
               .status = Repair::kReady,
               .hoursAgo = 90,
               .promisedAt = yesterday});
    addRepair({.brand = QStringLiteral("Atrasado nuevo"),
               .model = {},
               .hoursAgo = 30,
               .promisedAt = yesterday});
    showPage();
    // A repair with an empty model is labelled by its brand alone; the others get the default
    // "A12" added.
    EXPECT_EQ(column(kDeviceColumn),
              (QStringList{QStringLiteral("Atrasado listo"), QStringLiteral("Atrasado nuevo"),
                           QStringLiteral("Listo A12"), QStringLiteral("Nuevo A12"),
                           QStringLiteral("Viejo A12")}));
    // Row 0 is late and carries one tag. Row 2 is ready but has no promised day, so it carries
    // none.
    EXPECT_EQ(page->list()->cellAt(0, kDeviceColumn).tags.size(), 1);
    EXPECT_TRUE(page->list()->cellAt(2, kDeviceColumn).tags.isEmpty());
}

// Days are full spans of 24 hours, not calendar dates: 23.9 hours before 10:00 is 10:06 of the day
// before, and still reads "hoy". In the same way 47.9 hours is one day and 48 is two.
TEST_F(RepairsTest, TheStayLineCountsWholeDaysAndTurnsAmberFromSixteen) {
    struct Case {
        double hoursAgo;
        QString line;
        bool amber;
    };
    // Keep these in rising order of hoursAgo. None is ready or promised, so the list sorts them by
    // age alone and row i belongs to case i.
    const QList<Case> cases = {
        {23.9, QStringLiteral("hoy"), false},
        {24, QStringLiteral("hace 1 día"), false},
        {47.9, QStringLiteral("hace 1 día"), false},
        {48, QStringLiteral("hace 2 días"), false},
        {15 * 24, QStringLiteral("hace 15 días"), false},
        {16 * 24, QStringLiteral("hace 16 días"), true},
    };
    for (const Case& c : cases)
        addRepair({.hoursAgo = c.hoursAgo});
    showPage();
    // Newest first, the order of the table.
    for (int i = 0; i < cases.size(); ++i) {
        const AppCell cell = page->list()->cellAt(i, kReceivedColumn);
        EXPECT_EQ(cell.subtitle, cases[i].line) << cases[i].hoursAgo;
        // Compared with the expected flag, so a line that turns amber too early fails just as one
        // that stays plain too long.
        EXPECT_EQ(cell.subtitleInk.role == AppColorRole::warning, cases[i].amber)
            << cases[i].hoursAgo;
    }
}

TEST_F(RepairsTest, TheChargedColumnShowsLabourOnceDeliveredAndTheQuoteBefore) {
    addRepair({.brand = QStringLiteral("Sin cotizar"), .model = {}, .hoursAgo = 1});
    addRepair({.brand = QStringLiteral("Cotizado"), .model = {}, .hoursAgo = 2, .quoted = 250});
    // Quoted at 400 but charged nothing: once delivered, the column must show the labour of 0 as
    // "L 0.00", and neither fall back to the quote nor show the dash of a repair without one.
    addRepair({.brand = QStringLiteral("Gratis"),
               .model = {},
               .status = Repair::kDelivered,
               .hoursAgo = 3,
               .quoted = 400,
               .labor = 0});
    showPage();
    EXPECT_EQ(column(kChargedColumn),
              (QStringList{QStringLiteral("—"), QStringLiteral("L 250.00")}));
    EXPECT_EQ(subtitles(kChargedColumn), (QStringList{QString(), QStringLiteral("cotizado")}));
    // Delivered repairs are hidden by the filter the page opens with, so the third one is read
    // only after this switch.
    page->setFilter(RepairListEntry::kDelivered);
    EXPECT_EQ(column(kChargedColumn), QStringList{QStringLiteral("L 0.00")});
    // A closed repair has no stay line.
    EXPECT_EQ(subtitles(kReceivedColumn), QStringList{QString()});
}

// Five repairs, of which two closed without delivery: those must be missing from each list below
// and from each tile. That leaves one open, and one live warranty out of the two delivered, as the
// other ended a day ago.
TEST_F(RepairsTest, ClosedWithoutDeliveryPassNoFilterAndCountInNoTile) {
    const QString inAWeek = iso(now().addDays(7));
    addRepair({.brand = QStringLiteral("Abierto"), .model = {}});
    addRepair({.brand = QStringLiteral("Sin arreglo"), .model = {}, .status = Repair::kUnrepaired});
    addRepair({.brand = QStringLiteral("No reclamado"), .model = {}, .status = Repair::kUnclaimed});
    addRepair({.brand = QStringLiteral("En garantía"),
               .model = {},
               .status = Repair::kDelivered,
               .hoursAgo = 2,
               .warrantyUntil = inAWeek});
    addRepair({.brand = QStringLiteral("Vencido"),
               .model = {},
               .status = Repair::kDelivered,
               .hoursAgo = 3,
               .warrantyUntil = iso(now().addDays(-1))});
    showPage();
    EXPECT_EQ(page->filter(), RepairListEntry::kOpen);
    EXPECT_EQ(column(kDeviceColumn), QStringList{QStringLiteral("Abierto")});
    EXPECT_EQ(statCardFigures(page->figures()),
              (QStringList{QStringLiteral("En el taller, Sin entregar: 1"),
                           QStringLiteral("Listos para entregar, Nada esperando: 0"),
                           QStringLiteral("Atrasados, Todo en fecha: 0"),
                           QStringLiteral("Garantías vivas, Pueden volver a reclamar: 1")}));
    const QList<std::pair<QString, QStringList>> filters = {
        {RepairListEntry::kReady, {}},
        {RepairListEntry::kDelivered, {QStringLiteral("En garantía"), QStringLiteral("Vencido")}},
        {RepairListEntry::kWarranty, {QStringLiteral("En garantía")}},
    };
    for (const auto& [filter, shown] : filters) {
        // Clicks the real segment instead of calling setFilter(), so the order of the bar is
        // checked too: ready is 1, delivered 2 and warranty 3, after the open ones at 0.
        QTest::mouseClick(
            page->filterBar()->segments().at(filter == RepairListEntry::kReady       ? 1
                                             : filter == RepairListEntry::kDelivered ? 2
                                                                                     : 3),
            Qt::LeftButton);
        EXPECT_EQ(page->filter(), filter);
        EXPECT_EQ(column(kDeviceColumn), shown) << filter.toStdString();
    }
    // The loop ends on the warranty filter, so row 0 is "En garantía", whose warranty ends exactly
    // seven days after the stopped moment.
    EXPECT_EQ(page->list()->cellAt(0, kStatusColumn).subtitle, QStringLiteral("garantía: 7 días"));
}

// The first repair stored gets REP-00001. The query is trimmed and matched anywhere in the text,
// so "6-54" finds 9876-5432, while "98765432" finds nothing because the stored hyphen counts.
TEST_F(RepairsTest, TheSearchIgnoresCaseButReadsPhonesAsStored) {
    addRepair({.brand = QStringLiteral("Primero"),
               .model = {},
               .hoursAgo = 5,
               .customerPhone = QStringLiteral("9876-5432")});
    addRepair({.brand = QStringLiteral("Segundo"),
               .model = {},
               .customerName = QStringLiteral("Pedro Núñez"),
               .serial = QStringLiteral("IMEI35800")});
    showPage();
    const QList<std::pair<QString, QStringList>> cases = {
        {QStringLiteral("rep-00001"), {QStringLiteral("Primero")}},
        {QStringLiteral("  PEDRO "), {QStringLiteral("Segundo")}},
        {QStringLiteral("imei358"), {QStringLiteral("Segundo")}},
        {QStringLiteral("segundo"), {QStringLiteral("Segundo")}},
        {QStringLiteral("6-54"), {QStringLiteral("Primero")}},
        {QStringLiteral("98765432"), {}},
        {QString(), {QStringLiteral("Segundo"), QStringLiteral("Primero")}},
    };
    for (const auto& [query, shown] : cases) {
        // Cleared first because keyClicks adds to what the field holds. The empty query then
        // leaves it blank, and both repairs show, newest first.
        page->searchField()->clear();
        QTest::keyClicks(page->searchField(), query);
        EXPECT_EQ(column(kDeviceColumn), shown) << query.toStdString();
    }
}

// Each repair but one lacks a condition: the first has no phone, and the third has a phone but
// isn't ready. The third is also the newest, yet comes last because ready ones go before it.
TEST_F(RepairsTest, OnlyAReadyRepairWithAUsablePhoneOffersTheWhatsAppNotice) {
    addRepair({.brand = QStringLiteral("Listo sin teléfono"),
               .model = {},
               .status = Repair::kReady,
               .hoursAgo = 5});
    addRepair({.brand = QStringLiteral("Listo"),
               .model = {},
               .status = Repair::kReady,
               .customerPhone = QStringLiteral("9876-5432")});
    addRepair({.brand = QStringLiteral("En reparación"),
               .model = {},
               .status = Repair::kRepairing,
               .hoursAgo = 0.5,
               .customerPhone = QStringLiteral("9876-5432")});
    showPage();
    QStringList seen;
    for (const RepairListEntry& entry : page->list()->rows())
        seen << entry.deviceLabel + QStringLiteral(": ") +
                    tooltips(page->actionsFor(entry)).join(QStringLiteral(", "));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Listo: Avisarle que está listo, Abrir"),
                                 QStringLiteral("Listo sin teléfono: Abrir"),
                                 QStringLiteral("En reparación: Abrir")}));
    // REP-00002 is "Listo", the second one stored. Its labour changes after the list was loaded
    // and the page isn't reloaded, so the 300 in the message can only come from a fresh read.
    company.db().execute(QStringLiteral("UPDATE repairs SET labor = 300 WHERE reference = ?"),
                         {QStringLiteral("REP-00002")});
    QString header;
    QString message;
    // Only collects the texts and closes the dialog; the checks come after the click, once both
    // strings are filled. The handler has to be set before that click.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        header = visibleTexts(overlay);
        message = overlay->findChild<QPlainTextEdit*>()->toPlainText();
        overlay->reject();
    });
    // Row 0 is "Listo", and the notice is the first of its two actions.
    clickListAction(page->list(), 0, 0, 2);
    EXPECT_TRUE(header.contains(QStringLiteral("Avisarle que su equipo está listo")));
    // The account is read when the notice is written, not when the list was.
    EXPECT_EQ(message, WhatsAppMessages::reparacionLista(
                           QStringLiteral("Ana Reyes"), QStringLiteral("Listo"),
                           BusinessRepository().get().name, QStringLiteral("REP-00002"), 300, 300));
}

TEST_F(RepairsTest, TilesStandFourInARowOnlyAboveAThousandPixels) {
    addRepair({});
    showPage(1366, 768);
    EXPECT_EQ(page->figures()->perRow(), 4);
    // The first window has to go before showPage() builds the narrower one.
    delete host;
    host = nullptr;
    showPage(900, 768);
    EXPECT_EQ(page->figures()->perRow(), 2);
}

TEST_F(RepairsTest, BothEmptyStatesSayWhatToDo) {
    showPage();
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("Todavía no hay nada en el taller")));
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("Con \"Recibir equipo\" anotás")));
    // The list is now empty for another reason: a repair exists, but the filter on open ones hides
    // it, so the other message must appear. The row was written behind the page's back, hence the
    // load() and the wait.
    addRepair({.status = Repair::kDelivered});
    page->load();
    waitUntil([this] { return page->settled(); });
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("Nada coincide")));
}

TEST_F(RepairsTest, TheSheetOpensOverTheListAndBackReloadsIt) {
    const qint64 id = addRepair({.brand = QStringLiteral("Moto"), .model = {}});
    showPage();
    QTest::keyClicks(page->searchField(), QStringLiteral("moto"));
    RepairDetailPage* detail = openDetail(id);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isVisible());
    // Changed in the table while the sheet covers the list, so the page can show "ready" only if
    // going back reloads it.
    company.db().execute(QStringLiteral("UPDATE repairs SET status = 'ready' WHERE id = ?"), {id});
    QTest::mouseClick(detail->backButton(), Qt::LeftButton);
    EXPECT_EQ(page->pushedPage(), nullptr);
    // The sheet is gone at once, but the reload takes its time. The status is part of the wait,
    // since the old entries would satisfy the rest, and isEmpty() is tested before first(), which
    // needs an entry.
    EXPECT_TRUE(waitUntil([this] {
        return page->settled() && !page->entries().isEmpty() &&
               page->entries().first().repair.status == Repair::kReady;
    }));
    EXPECT_EQ(page->searchField()->text(), QStringLiteral("moto"));
}

// Starts on the delivered filter, under which a newly received repair would not show; saving it
// must bring the page back to the open ones.
TEST_P(RepairsOnBoth, ANewIntakeSeenFromDeliveredSwitchesBackToTheWorkshop) {
    addRepair({.brand = QStringLiteral("Entregado"), .model = {}, .status = Repair::kDelivered});
    showPage();
    page->setFilter(RepairListEntry::kDelivered);
    withDialog([this](AppModalOverlay* overlay, NewRepairDialog* dialog) {
        fill(dialog, {{QStringLiteral("device"), QStringLiteral("Celular")},
                      {QStringLiteral("brand"), QStringLiteral("Xiaomi")},
                      {QStringLiteral("fault"), QStringLiteral("Pantalla rota")}});
        saveIntake(overlay);
    });
    EXPECT_TRUE(toastSays(QStringLiteral("Equipo recibido en el taller.")));
    // entries() holds both repairs whatever the filter, so a size of 2 shows that the reload has
    // brought in the new one. column() then lists only the open one, named by its brand because no
    // model was typed.
    EXPECT_TRUE(waitUntil([this] { return page->settled() && page->entries().size() == 2; }));
    EXPECT_EQ(page->filter(), RepairListEntry::kOpen);
    EXPECT_EQ(page->filterBar()->current().toString(), RepairListEntry::kOpen);
    EXPECT_EQ(column(kDeviceColumn), QStringList{QStringLiteral("Xiaomi")});
    EXPECT_EQ(page->list()->cellAt(0, kStatusColumn).text, QStringLiteral("Recibido"));
}

// TEST_P only defines the test; this line creates its runs, one for each executor.
INSTANTIATE_ON_BOTH_EXECUTORS(RepairsOnBoth);

TEST_F(RepairsTest, ReturningToTheModuleEmptiesTheSearchAndKeepsTheFilter) {
    addRepair({.brand = QStringLiteral("Primero"), .model = {}, .status = Repair::kReady});
    showPage();
    page->setFilter(RepairListEntry::kReady);
    // Matches neither repair, so if the search outlived the return, the list would still be empty
    // at the end.
    QTest::keyClicks(page->searchField(), QStringLiteral("nada"));
    EXPECT_TRUE(column(kDeviceColumn).isEmpty());
    // Stored while the page is open, so it appears only if returning reloads the list. The wait
    // for two entries keeps the checks from running on the earlier load.
    addRepair({.brand = QStringLiteral("Segundo"), .model = {}, .status = Repair::kReady});
    kActiveModule().set(QStringLiteral("Inicio"));
    kActiveModule().set(RepairsPage::kModuleLabel);
    EXPECT_TRUE(waitUntil([this] { return page->settled() && page->entries().size() == 2; }));
    EXPECT_TRUE(page->searchField()->text().isEmpty());
    EXPECT_EQ(page->filter(), RepairListEntry::kReady);
    EXPECT_EQ(column(kDeviceColumn).size(), 2);
}

TEST_F(RepairsTest, AFailedReloadKeepsWhatWasShownAndSaysWhy) {
    const qint64 id = addRepair({.brand = QStringLiteral("Guardado"), .model = {}});
    showPage();
    RepairDetailPage* detail = openDetail(id);
    ASSERT_NE(detail, nullptr);
    // Makes the sheet's next load fail while the repair's own row is still there. Each test has a
    // company of its own, so the dropped tables affect no other.
    company.db().execute(QStringLiteral("DROP TABLE repair_events"));
    detail->load();
    EXPECT_TRUE(waitUntil([detail] { return detail->settled(); }));
    EXPECT_EQ(AppToast::live().size(), 1);
    // An ASSERT, because the next line reads the optional's value.
    ASSERT_TRUE(detail->repair().has_value());
    EXPECT_EQ(detail->repair()->brand, QStringLiteral("Guardado"));
    EXPECT_FALSE(detail->loading());

    // Now the list's own reload fails when the sheet closes. The page must stop loading and keep
    // the row it had.
    company.db().execute(QStringLiteral("DROP TABLE repairs"));
    QTest::mouseClick(detail->backButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([this] { return page->settled(); }));
    EXPECT_FALSE(page->loading());
    EXPECT_EQ(column(kDeviceColumn), QStringList{QStringLiteral("Guardado")});
    // Counts both failures: the sheet's toast is still live beside the list's.
    EXPECT_EQ(AppToast::live().size(), 2);
}

TEST_F(RepairsTest, OnAPhoneTheFiltersFitWithoutScrollingSideways) {
    for (const int width : {390, 430}) {
        showPage(width, 844);
        AppSegmented* filters = page->filterBar();
        const QScrollArea* row = nullptr;
        // Climbs from the filter bar to the nearest scroll area around it, and ends with null if
        // there is none, which the ASSERT below reports.
        for (QWidget* at = filters->parentWidget(); at && !row; at = at->parentWidget())
            row = qobject_cast<QScrollArea*>(at);
        ASSERT_TRUE(row) << "the filters sit in the phone's sideways row";
        // A maximum of 0 means the row has nothing to scroll. The next checks make sure this isn't
        // won by running past the window's edge or by squeezing the segments below the width their
        // labels need.
        EXPECT_EQ(row->horizontalScrollBar()->maximum(), 0) << width << " wide";
        EXPECT_LE(filters->mapTo(host, QPoint(filters->width(), 0)).x(), host->width());
        for (QAbstractButton* segment : filters->segments())
            EXPECT_GE(segment->width(), segment->minimumSizeHint().width())
                << segment->text().toStdString() << " keeps its label whole";
        // Segment 3 is the last, the first to fall out of reach if the row were too wide.
        QTest::mouseClick(filters->segments().at(3), Qt::LeftButton);
        EXPECT_EQ(filters->current(), RepairListEntry::kWarranty) << "the last one is in reach";
        EXPECT_TRUE(fitsItsWindow(host));
        delete host;
        host = nullptr;
    }
}
