/*
 * Renders the tables page and its dialogs to gallery files, checking on the way that each layout
 * fits. TablesGallery seeds one room, and shoot() then builds a fresh page for each theme and
 * size, prepares it and saves either the page or the dialog opened over it. The database is shared
 * by all shots of a test, while widgets are torn down after each one.
 */
#include "support/layout_check.h"
#include "tables_fixture.h"

#include "data/sales/table_repository.h"
#include "support/ui_helpers.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/toast_host.h"
#include "ui/tables/round_dialog.h"
#include "ui/tables/split_bill_dialog.h"
#include "ui/tables/table_setup_dialog.h"
#include "ui/tables/tables_page.h"

#include <QTest>

#include <algorithm>

namespace {

QString fileName(const QString& name, const QString& suffix) {
    return galleryDir() + "/tables-" + name + "-" + suffix;
}

}  // namespace

class TablesGallery : public TablesTest {
protected:
    void seedRoom() {
        const qint64 pollo = addProduct("P1", "Pollo chuco", 145);
        const qint64 refresco = addProduct("R1", "Refresco de tamarindo", 35, true);
        const QStringList zones{"Terraza", "Terraza", "Terraza", "Salón", "Salón", "Salón", "", ""};
        // % and * bind tighter than + and go left to right, so the seats run 4, 6, 8 and start
        // again: i = 4 gives 4 + 1 * 2 = 6.
        for (int i = 0; i < zones.size(); ++i)
            ids << addTable(QStringLiteral("Mesa %1").arg(i + 1), zones.at(i), 4 + i % 3 * 2);
        const qint64 sent =
            seat(ids.at(0), "Mesa 1",
                 {line(pollo, "Pollo chuco", 2, 145), line(refresco, "Refresco", 2, 35)});
        // Only the order of Mesa 1 is sent; those of Mesa 4 and Mesa 7 stay unsent, so the room
        // shows both states.
        TableRepository().sendRound(sent);
        seat(
            ids.at(3), "Mesa 4",
            {line(pollo, "Pollo chuco", 1, 145, "sin repollo"), line(refresco, "Refresco", 3, 35)});
        seat(ids.at(6), "Mesa 7", {line(pollo, "Pollo chuco", 1.5, 145)});
        // An archived table gives the setup dialog something to list as removed. Its id is not
        // kept in ids.
        TableRepository().archive(addTable("Barra 1"));
    }

    // Renders the page, or the dialog `open` brings up over it, in both themes and sizes.
    void shoot(const QString& name, const std::function<void(TablesPage*)>& before,
               const std::function<void(TablesPage*)>& open = {},
               const std::function<void(AppModalOverlay*)>& inDialog = {}) {
        forEachGalleryShot(
            [&](const QString& suffix, QSize extent) {
                page = new TablesPage([](const QString&) {});
                QWidget* host = showHost(page, extent.width(), extent.height());
                ASSERT_TRUE(waitUntil([this] { return !page->loading(); }));
                // The callbacks are optional, and calling an empty std::function throws, so each
                // is tested first.
                if (before)
                    before(page);
                // A toast is shot where it rests, not while it slides in.
                waitUntil([] {
                    const QList<ToastHost*> toasts = AppToast::live();
                    // geometry() is in the parent's coordinates, so the toast has arrived once the
                    // parent's rectangle holds all of it. Without toasts all_of() is true and the
                    // wait ends at once.
                    return std::all_of(toasts.cbegin(), toasts.cend(), [](ToastHost* toast) {
                        return toast->parentWidget()->rect().contains(toast->geometry());
                    });
                });
                settleLayouts();
                if (!open) {
                    // Tall enough to show the whole room.
                    host->resize(extent.width(), 1500);
                    settleLayouts();
                    expectFitsAndSave(host, fileName(name, suffix));
                } else {
                    const QString file = fileName(name, suffix);
                    // Registered before open() so that it is ready when the dialog appears. The
                    // file name and callback are held as copies, and reject() closes the dialog
                    // once it is saved.
                    whenDialogOpens([file, inDialog](AppModalOverlay* dialog) {
                        QTest::qWait(100);
                        if (inDialog)
                            inDialog(dialog);
                        settleLayouts();
                        expectFitsAndSave(dialog, file);
                        dialog->reject();
                    });
                    open(page);
                }
                // Clears this shot's page and any window left over, such as a toast, before the
                // next shot is built.
                delete host;
                closeAllWindows();
            });
    }

    // In order of creation, so index 0 is Mesa 1, index 3 is Mesa 4 and index 6 is Mesa 7.
    QList<qint64> ids;
};

TEST_F(TablesGallery, FloorJoiningAndDialogs) {
    seedRoom();
    shoot("floor", {});
    shoot("joining", [](TablesPage* p) { p->startMerge(p->floor().first()); });
    shoot("setup", {}, [](TablesPage* p) { showTableSetupDialog(p); });
    shoot("split", {}, [](TablesPage* p) { showSplitBillDialog(p, p->floor().at(3)); });
    shoot(
        "split-equal", {}, [](TablesPage* p) { showSplitBillDialog(p, p->floor().at(3)); },
        [](AppModalOverlay* dialog) {
            // The overlay handed to the callback only wraps the split form, so the form is looked
            // up among its children.
            auto* body = dialog->findChild<SplitBillDialog*>();
            body->setMode(SplitBillDialog::kEqual);
            body->setParts(3);
            settleLayouts();
        });
    shoot("edit", {}, [](TablesPage* p) {
        auto* setup = new TableSetupDialog(p);
        // The setup dialog is needed only to call editar(), so it stays hidden and the shot shows
        // the edit dialog alone.
        setup->hide();
        setup->editar(TableRepository().all().at(3));
    });
    shoot("round", {}, [](TablesPage* p) {
        // The round is filled in by hand, with no order sent, so the dialog can be shown with a
        // finished kitchen result beside a default bar one.
        KitchenRound round;
        round.tableName = "Mesa 4";
        round.number = 2;
        PendingLine food{"Pollo chuco", 1, "sin repollo", true};
        PendingLine drink{"Refresco de tamarindo", 3, {}, false};
        round.lines = {food, drink};
        round.kitchen = PrintResult::done();
        round.bar = PrintResult{};
        RoundDialog::show(p, round);
    });
}

// seedRoom() is not called, so the page has no tables to show.
TEST_F(TablesGallery, EmptyRoom) {
    shoot("empty", {});
}
