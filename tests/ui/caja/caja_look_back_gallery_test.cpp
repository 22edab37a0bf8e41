/*
 * Takes pictures of the lower cards of the cash desk page and of the daily close text sheet, at
 * each gallery size. The clock is fixed and the closed registers are dated backwards from it, so
 * the dates in the pictures are the same on each run.
 */
#include "caja_fixture.h"
#include "support/layout_check.h"

#include "core/date_time_text.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/ui_helpers.h"
#include "ui/caja/caja_daily_close_card.h"
#include "ui/caja/caja_page.h"
#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>

class CajaLookBackGallery : public CajaTest {
protected:
    void seed() {
        const QDate today = clock_.now().date();
        int n = 0;
        // The differences cover a shortage, a surplus, a shortage under half a cent and an exact
        // close, with a repeated cashier to add up.
        for (const auto& [name, difference] :
             QList<std::pair<QString, double>>{{"Ana López", -20},
                                               {"Beto", 5},
                                               {"Ana López", -0.004},
                                               {"Carla Rivera Mejía", 0},
                                               {"Beto", -35.5}}) {
            // Steps back one day per row, from 11 March for the first to 7 March for the fifth,
            // each open from 07:30 to 16:30.
            const QDateTime opened(today.addDays(-n++), QTime(7, 30));
            company.db().insert("cash_registers",
                                {{"user_name", name},
                                 {"opened_at", DateTimeText::isoLocal(opened)},
                                 {"closed_at", DateTimeText::isoLocal(opened.addSecs(9 * 3600))},
                                 {"opening_cash", 1000.0},
                                 {"status", "closed"},
                                 {"expected_cash", 4200.0},
                                 {"counted_cash", 4200.0 + difference},
                                 {"difference", difference}});
        }
        sell(1250, "Efectivo");
        sell(640, "Tarjeta");
        paySupplier(300, "Efectivo");
    }

    // Built with the test object, hence before SetUp() runs.
    FixedClock clock_{QDateTime(QDate(2026, 3, 11), QTime(18, 0))};
};

TEST_F(CajaLookBackGallery, LowerCardsAndTheTextSheet) {
    signInAdmin();
    seed();
    forEachGalleryShot(
        [&](const QString& suffix, QSize extent) {
            showCaja(extent.width(), extent.height());
            // Tall enough to bring the lower cards into the picture without scrolling.
            window->resize(extent.width(), 2600);
            settleLayouts();
            expectFitsAndSave(page, galleryDir() + "/caja-lookback-" + suffix);
            // Must be registered before printDailyClose(), which opens the sheet.
            whenDialogOpens([&](AppModalOverlay* dialog) {
                settleLayouts();
                expectFitsAndSave(dialog, galleryDir() + "/caja-daily-close-text-" + suffix);
                dialog->close();
            });
            page->printDailyClose();
            delete window;
            window = nullptr;
            closeAllWindows();
        });
}
