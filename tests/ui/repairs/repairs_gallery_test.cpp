/*
 * Renders the repairs module's screens at each gallery size, checks that they fit, and saves a
 * picture of each under galleryDir(). A test stores its repairs first, then forEachGalleryShot
 * calls back with a size and a suffix for the file name, and each call builds a new window over
 * the same rows. The rows live in the temporary company and outlast the windows, so storing once
 * serves all sizes. Each window has to be deleted and host set to null before the next showPage();
 * shoot() does both, and the tests that picture a dialog do it themselves.
 */
#include "repairs_fixture.h"

#include "core/date_time_text.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/repairs/new_repair_dialog.h"
#include "ui/repairs/repair_detail_page.h"
#include "ui/repairs/repair_next_steps_card.h"
#include "ui/repairs/repairs_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/layout/app_scroller.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <QScrollBar>
#include <QTest>

class RepairsGallery : public RepairsTest {
protected:
    // The workshop on an ordinary day: late, ready, in the works, delivered.
    qint64 seed() {
        // Midnight at the start of 4 March, so a repair promised for then is already late at the
        // stopped 10:00 of 5 March.
        const QString yesterday =
            DateTimeText::isoLocal(QDateTime(now().date().addDays(-1), QTime(0, 0)));
        // Ready and late at once, with nearly every field set, so that its sheet has the most to
        // lay out. Its id is kept for the part, the event and the texts added below.
        const qint64 ready = addRepair({.brand = QStringLiteral("Samsung"),
                                        .model = QStringLiteral("Galaxy A54 5G"),
                                        .status = Repair::kReady,
                                        .hoursAgo = 80,
                                        .customerName = QStringLiteral("María José Castellanos"),
                                        .customerPhone = QStringLiteral("9876-5432"),
                                        .serial = QStringLiteral("356789104512345"),
                                        .unlockCode = QStringLiteral("1 4 7 8 9"),
                                        .promisedAt = yesterday,
                                        .quoted = 1850,
                                        .labor = 900,
                                        .deposit = 500});
        // Received 480 hours ago, which is 20 whole days and past the sixteenth, when the stay
        // line turns amber. The empty name replaces the default "Ana Reyes", giving a row without
        // a customer.
        addRepair({.brand = QStringLiteral("HP"),
                   .model = QStringLiteral("Pavilion 15"),
                   .status = Repair::kRepairing,
                   .hoursAgo = 20 * 24,
                   .customerName = {},
                   .quoted = 2400});
        addRepair({.brand = QStringLiteral("Apple"),
                   .model = QStringLiteral("iPhone 12"),
                   .status = Repair::kDiagnosed,
                   .hoursAgo = 3,
                   .customerName = QStringLiteral("Carlos Mejía")});
        // Under warranty until 27 March, 22 days after the stopped day. The page opens on the open
        // repairs, so this one is missing from the list but still counts among the live
        // warranties.
        addRepair({.brand = QStringLiteral("Motorola"),
                   .model = QStringLiteral("G32"),
                   .status = Repair::kDelivered,
                   .hoursAgo = 200,
                   .warrantyUntil = DateTimeText::isoLocal(now().addDays(22)),
                   .labor = 650});
        // StoredRepair has no fields for parts or log entries, so both are inserted straight into
        // their tables, tied to the repair by its id.
        company.db().insert(QStringLiteral("repair_parts"),
                            {{QStringLiteral("repair_id"), ready},
                             {QStringLiteral("name"), QStringLiteral("Pantalla AMOLED original")},
                             {QStringLiteral("code"), QStringLiteral("PAN-A54")},
                             {QStringLiteral("qty"), 1},
                             {QStringLiteral("price"), 1450},
                             {QStringLiteral("taken"), 1}});
        company.db().insert(
            QStringLiteral("repair_events"),
            {{QStringLiteral("repair_id"), ready},
             {QStringLiteral("date"), DateTimeText::isoLocal(now().addDays(-3))},
             {QStringLiteral("status"), Repair::kReceived},
             {QStringLiteral("description"), QStringLiteral("Equipo recibido en el taller")},
             {QStringLiteral("user_name"), QStringLiteral("Marta")}});
        // These three columns have no field in StoredRepair either, so they are set once the row
        // exists.
        company.db().execute(
            QStringLiteral("UPDATE repairs SET received_state = ?, accessories = ?, diagnosis = ? "
                           "WHERE id = ?"),
            {QStringLiteral("Pantalla quebrada en la esquina, tapa rayada."),
             QStringLiteral("Cargador y funda"),
             QStringLiteral("El display no enciende; el resto funciona."), ready});
        return ready;
    }

    // Ends a shot: call it once the window shows what the picture needs. Layouts settle first, so
    // that the check measures final sizes. The window goes only after the picture is saved, and
    // host is cleared so that it never points at a deleted widget.
    void shoot(const QString& name) {
        settleLayouts();
        expectFitsAndSave(host, galleryDir() + QStringLiteral("/repairs-") + name);
        delete host;
        host = nullptr;
        closeAllWindows();
    }
};

TEST_F(RepairsGallery, ThePage) {
    seed();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(QStringLiteral("page-") + suffix);
    });
}

TEST_F(RepairsGallery, TheIntakeDialogOfEachKind) {
    for (const QString& kind :
         {QStringLiteral("general"), QStringLiteral("celulares"), QStringLiteral("taller")}) {
        // The kind is set before the page is built, and again for each of the three, since the
        // pictures differ by it.
        useKind(kind);
        forEachGalleryShot([&](const QString& suffix, QSize size) {
            showPage(size.width(), size.height());
            withDialog([&](AppModalOverlay* overlay, NewRepairDialog* dialog) {
                // The advance is typed before the first picture and stays for the second, which
                // needs its notice.
                fill(dialog, {{QStringLiteral("advance"), QStringLiteral("500")}});
                QTest::qWait(300);
                settleLayouts();
                const QString name = galleryDir() + QStringLiteral("/repairs-intake-") + kind;
                expectFitsAndSave(overlay, name + u'-' + suffix);
                // The money row with a promised day and the advance's notice at the foot.
                whenDialogOpens(
                    [](AppModalOverlay* picker) {
                        static_cast<AppDialog*>(picker)->actionButton()->click();
                    },
                    overlay);
                // The handler above has to be in place before this click, because the click is
                // what opens the picker. Accepting the picker unchanged is enough to give the
                // repair a promised day.
                QTest::mouseClick(dialog->promisedField(), Qt::LeftButton);
                QScrollBar* bar = overlay->findChild<AppScroller*>()->verticalScrollBar();
                // If the form fits whole, the maximum is 0 and this moves nothing; the second
                // picture then shows the same stretch of the form.
                bar->setValue(bar->maximum());
                settleLayouts();
                expectFitsAndSave(overlay, name + QStringLiteral("-foot-") + suffix);
                // Rejected, not saved: no repair is stored, so no slip preview follows and the
                // next size starts from the same company.
                overlay->reject();
            });
            // The same teardown as shoot(), which isn't used here because the pictures are of the
            // overlay and not of host.
            delete host;
            host = nullptr;
            closeAllWindows();
        });
    }
}

TEST_F(RepairsGallery, TheSheetOfAReadyRepair) {
    useKind(QStringLiteral("celulares"));
    const qint64 ready = seed();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        openDetail(ready);
        shoot(QStringLiteral("detail-") + suffix);
    });
}

TEST_F(RepairsGallery, TheSheetOfAClosedRepair) {
    const qint64 closed = addRepair({.status = Repair::kUnrepaired,
                                     .note = QStringLiteral("No hay repuesto para este modelo")});
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        openDetail(closed);
        shoot(QStringLiteral("detail-closed-") + suffix);
    });
}

TEST_F(RepairsGallery, TheNextStepsOfEachOpenStatus) {
    for (const QString& status :
         {Repair::kReceived, Repair::kDiagnosed, Repair::kRepairing, Repair::kReady}) {
        // A new repair for each status, alike in phone, labour and deposit, so that what changes
        // between the pictures comes from the status and its diagnosis.
        const qint64 id = addRepair({.status = status,
                                     .customerPhone = QStringLiteral("9876-5432"),
                                     .labor = 900,
                                     .deposit = 500});
        // From diagnosed onwards a repair carries a diagnosis; a received one is left without, as
        // it would be before anyone has looked at it.
        if (status != Repair::kReceived)
            company.db().execute(QStringLiteral("UPDATE repairs SET diagnosis = ? WHERE id = ?"),
                                 {QStringLiteral("El puerto de carga está suelto."), id});
        forEachGalleryShot([&](const QString& suffix, QSize size) {
            showPage(size.width(), size.height());
            openDetail(id);
            shoot(QStringLiteral("next-") + status + u'-' + suffix);
        });
    }
}

TEST_F(RepairsGallery, TheDialogsOfTheSheet) {
    const qint64 id = seed();
    // Each dialog by the control that opens it, with a name for its picture.
    const QList<std::pair<QString, std::function<QAbstractButton*(RepairDetailPage*)>>> dialogs = {
        {QStringLiteral("diagnosis"),
         [](RepairDetailPage* sheet) { return sheet->nextSteps()->diagnoseButton(); }},
        {QStringLiteral("delivery"),
         [](RepairDetailPage* sheet) { return sheet->nextSteps()->deliverButton(); }},
        {QStringLiteral("unrepaired"),
         [](RepairDetailPage* sheet) { return sheet->nextSteps()->unrepairedButton(); }},
        {QStringLiteral("unclaimed"),
         [](RepairDetailPage* sheet) { return sheet->nextSteps()->unclaimedButton(); }},
        {QStringLiteral("loose-part"),
         [](RepairDetailPage* sheet) { return sheet->loosePartButton(); }},
        {QStringLiteral("note"), [](RepairDetailPage* sheet) { return sheet->noteButton(); }},
    };
    for (const auto& [name, opener] : dialogs) {
        forEachGalleryShot([&](const QString& suffix, QSize size) {
            showPage(size.width(), size.height());
            RepairDetailPage* sheet = openDetail(id);
            // A failed ASSERT returns from this lambda only, so the remaining sizes and dialogs
            // still run.
            ASSERT_NE(sheet, nullptr);
            bool seen = false;
            // Registered before the click that opens the dialog. Rejecting it leaves the repair
            // ready; confirming the delivery, for one, would change the status that the later
            // dialogs start from.
            whenDialogOpens([&](AppModalOverlay* overlay) {
                seen = true;
                QTest::qWait(200);
                settleLayouts();
                expectFitsAndSave(overlay, galleryDir() + QStringLiteral("/repairs-dialog-") +
                                               name + u'-' + suffix);
                overlay->reject();
            });
            QTest::mouseClick(opener(sheet), Qt::LeftButton);
            // Without this check, a button that opens nothing would save no picture and still
            // pass. It is read right after the click, with no wait, so the handler has to have run
            // by the time mouseClick returns.
            EXPECT_TRUE(seen) << name.toStdString();
            delete host;
            host = nullptr;
            closeAllWindows();
        });
    }
}
