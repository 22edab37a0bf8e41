#include "reports_page_fixture.h"

#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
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

const QStringList kTabs = {QStringLiteral("resumen"),    QStringLiteral("ganancias"),
                           QStringLiteral("gastos"),     QStringLiteral("productos"),
                           QStringLiteral("vendedores"), QStringLiteral("isv"),
                           QStringLiteral("catalogo")};

}  // namespace

class ReportsPageGallery : public ReportsPageTest {
protected:
    void shootTabs(const QString& name) {
        forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
            showPage(size.width(), size.height());
            for (const QString& key : kTabs) {
                clickTab(key);
                QTest::qWait(AppTabButton::kFadeMs + 60);  // the marked tab has faded in
                expectFitsAndSave(host, galleryDir() + QStringLiteral("/reports-") + name + u'-' +
                                            key + u'-' + suffix);
            }
            closeAllWindows();
        });
    }
};

TEST_F(ReportsPageGallery, EachTab) {
    seedDay();
    seedPurchase();
    addExpense(today(), 3200, QStringLiteral("Planilla"));
    addExpense(today().addDays(-2), 1450, QStringLiteral("Renta"));
    addExpense(today().addDays(-3), 380.75, QStringLiteral("Servicios básicos"));
    shootTabs(QStringLiteral("filled"));
}

TEST_F(ReportsPageGallery, Empty) {
    shootTabs(QStringLiteral("empty"));
}

TEST_F(ReportsPageGallery, Loading) {
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        page->state().setRoutineForTesting([](AppExec& db, const ReportQuery& query) {
            QThread::msleep(300);
            return ReportLoad::run(db, query);
        });
        click(page->rangeChip(ReportRange::anio));
        ASSERT_TRUE(page->state().loading());
        expectFitsAndSave(host, galleryDir() + QStringLiteral("/reports-loading-") + suffix);
        settle();
        closeAllWindows();
    });
}

// The checklist as it opens, and with nothing marked.
TEST_F(ReportsPageGallery, PackageChecklist) {
    seedDay();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        bool shot = false;
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* dialog = qobject_cast<ReportPackageDialog*>(overlay);
            ASSERT_NE(dialog, nullptr);
            settleLayouts();
            expectFitsAndSave(overlay, galleryDir() + QStringLiteral("/reports-package-") + suffix);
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
