/*
 * Takes pictures of the reports page and its dialogs in several states and sizes, and checks that
 * each one fits. After any seeding, a test opens a new page for each shot, brings it to the state
 * wanted, saves the picture and closes the windows. Dialogs are shot inside a callback registered
 * before the click, and a flag tells the test when that is done. Where a state would pass too fast
 * to catch, a slowed load takes the place of the real one.
 */
#include "reports_page_fixture.h"

#include "core/user_error.h"
#include "db/app_exec.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/reports/analisis_dialog.h"
#include "ui/reports/report_load.h"
#include "ui/reports/report_package_dialog.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_check_card.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/inputs/app_tab_row.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QThread>

namespace {

// Tall enough that each tab shows whole: nothing is cut below the fold.
const QList<GallerySize> kSizes = {{QStringLiteral("wide"), QSize(1366, 1500)},
                                   {QStringLiteral("laptop"), QSize(1024, 1600)},
                                   {QStringLiteral("phone"), QSize(390, 2600)}};

}  // namespace

class ReportsPageGallery : public ReportsPageTest {
protected:
    // Every tab the page offers, so none is left out as tabs are added.
    void shootTabs(const QString& name, const QStringList& only = {}) {
        forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
            // A new page for each size, so no tab or scroll position is carried over from the shot
            // before.
            showPage(size.width(), size.height());
            QStringList keys;
            for (const ReportTab& tab : page->state().tabs())
                if (only.isEmpty() || only.contains(tab.key))
                    keys << tab.key;
            // Without this, a filter naming a tab the page does not offer would shoot nothing and
            // still pass.
            EXPECT_FALSE(keys.isEmpty());
            for (const QString& key : keys) {
                clickTab(key);
                QTest::qWait(AppTabButton::kFadeMs + 60);  // the marked tab has faded in
                expectFitsAndSave(host, galleryDir() + QStringLiteral("/reports-") + name + u'-' +
                                            key + u'-' + suffix);
            }
            closeAllWindows();
        });
    }
};

// seedDay goes before the seeds that look up its products by code, and before seedRecipeSale so
// that its first sale keeps the lowest id for seedPromotions. The expenses fall on 10, 8 and 7
// March, inside the period that starts on the 1st.
TEST_F(ReportsPageGallery, EachTab) {
    setShortagesModule(true);
    seedDay();
    seedPurchase();
    placeProducts();
    seedLandedPurchase();
    seedRecipeSale();
    seedPromotions();
    seedTransfers();
    addExpense(today(), 3200, QStringLiteral("Planilla"));
    addExpense(today().addDays(-2), 1450, QStringLiteral("Renta"));
    addExpense(today().addDays(-3), 380.75, QStringLiteral("Servicios básicos"));
    shootTabs(QStringLiteral("filled"));
}

// Sold at an ISV rate of 0: the tab opens with the notice that leads to Config.
TEST_F(ReportsPageGallery, IsvAtRateZero) {
    // Set before seeding, so the sales are made at this rate and not just shown under it.
    company.db().update(QStringLiteral("business"), {{QStringLiteral("tax_rate"), 0.0}},
                        QStringLiteral("id = 1"));
    seedDay();
    seedPurchase();
    shootTabs(QStringLiteral("rate-zero"), {QStringLiteral("isv")});
}

// Shares the name "empty" with the test below, but the pictures do not overwrite each other: with
// no recipes here, there is no "insumos" tab to shoot.
TEST_F(ReportsPageGallery, Empty) {
    setShortagesModule(true);
    shootTabs(QStringLiteral("empty"));
}

// Recipes in the catalogue bring the ingredients tab, with nothing sold.
TEST_F(ReportsPageGallery, EmptyIngredients) {
    seedRecipeSale();
    // Forty days on is 19 April, so the sale of 10 March falls outside a period that starts with
    // the month, while the recipe stays in the catalogue.
    clock.set(at(today().addDays(40), 18));
    shootTabs(QStringLiteral("empty"), {QStringLiteral("insumos")});
}

TEST_F(ReportsPageGallery, Loading) {
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        // Set after showPage, so the first load runs at full speed and only the next one is held
        // for 300 ms. The real load still follows, which lets settle finish below.
        page->state().setRoutineForTesting([](AppExec& db, const ReportQuery& query) {
            QThread::msleep(300);
            return ReportLoad::run(db, query);
        });
        // Not clickChip, which would wait for the load to end and leave nothing to shoot.
        click(page->rangeChip(ReportRange::anio));
        ASSERT_TRUE(page->state().loading());
        expectFitsAndSave(host, galleryDir() + QStringLiteral("/reports-loading-") + suffix);
        // Lets the held load end before its page is closed.
        settle();
        closeAllWindows();
    });
}

// The checklist as it opens, and with nothing marked.
TEST_F(ReportsPageGallery, PackageChecklist) {
    seedDay();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        // Set only after both pictures, so if the wrong overlay opens the wait below runs out and
        // the test fails instead of passing with no shots.
        bool shot = false;
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* dialog = qobject_cast<ReportPackageDialog*>(overlay);
            ASSERT_NE(dialog, nullptr);
            settleLayouts();
            expectFitsAndSave(overlay, galleryDir() + QStringLiteral("/reports-package-") + suffix);
            // The rows open marked, so one click on each leaves none.
            for (AppCheckCard* row : dialog->rows())
                row->checkBox()->click();
            settleLayouts();
            expectFitsAndSave(overlay,
                              galleryDir() + QStringLiteral("/reports-package-none-") + suffix);
            shot = true;
            overlay->close();
        });
        click(page->packageButton());
        EXPECT_TRUE(waitUntil([&shot] { return shot; }));
        closeAllWindows();
    });
}

// The findings dialog loading, failed and with a card of each severity.
TEST_F(ReportsPageGallery, FindingsDialog) {
    const auto card = [](Gravedad severity, const char* title, const char* tab) {
        Hallazgo h;
        h.gravedad = severity;
        h.titulo = QString::fromUtf8(title);
        h.detalle = QStringLiteral(
            "Vendiste 12 unidades por debajo de lo que te costaron, en 5 "
            "ventas del periodo.");
        h.consejo = QStringLiteral("Revisá el precio antes de la próxima compra.");
        // A null tab leaves informe empty, which gives one of the cards no report to lead to.
        if (tab)
            h.informe = QString::fromLatin1(tab);
        return h;
    };
    const struct {
        const char* name;
        int state;  // 0 loading, 1 failed, 2 cards
    } shots[] = {{"loading", 0}, {"error", 1}, {"cards", 2}};
    for (const auto& shot : shots) {
        const int state = shot.state;
        // Replaces the dialog's load for every dialog opened from here on. It holds card by
        // reference, so it has to be cleared before this test returns.
        AnalisisDialog::setLoadForTesting([&card, state](AppExec&, const QDate&, const QDate&) {
            // Holds the load long enough for the picture. It then goes on to return the cards like
            // state 2, but the shot is taken by then.
            if (state == 0)
                QThread::msleep(400);
            if (state == 1)
                throw UserError(QStringLiteral("falló"));
            return QList<Hallazgo>{
                card(Gravedad::alerta, "Producto A se vende con pérdida", "ganancias"),
                card(Gravedad::atencion, "El margen bajó 4 puntos", nullptr),
                card(Gravedad::bien, "Vendiste 18% más que el periodo anterior", "resumen")};
        });
        forEachGalleryShot([&](const QString& suffix, QSize size) {
            showPage(size.width(), size.height());
            bool shot_taken = false;
            whenDialogOpens([&](AppModalOverlay* overlay) {
                auto* dialog = qobject_cast<AnalisisDialog*>(overlay);
                ASSERT_NE(dialog, nullptr);
                // Only the failed and the filled dialog wait for the load to end; waiting in state
                // 0 would lose the very state being shot.
                if (state != 0) {
                    EXPECT_TRUE(waitUntil([dialog] { return !dialog->loading(); }));
                }
                settleLayouts();
                expectFitsAndSave(overlay, galleryDir() + QStringLiteral("/reports-findings-") +
                                               QString::fromLatin1(shot.name) + u'-' + suffix);
                shot_taken = true;
                overlay->close();
            });
            click(page->findingsButton());
            EXPECT_TRUE(waitUntil([&shot_taken] { return shot_taken; }));
            closeAllWindows();
        });
    }
    // The hook is not tied to one dialog or page, so left in place it would feed these cards to
    // later tests.
    AnalisisDialog::setLoadForTesting({});
}
