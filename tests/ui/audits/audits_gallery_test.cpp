/*
 * Saves pictures of the counts page and its dialogs in their main states, once for each gallery
 * size, and checks that the layout fits. Each test seeds the database once, then for every shot
 * builds a new page, brings it to the wanted state, saves it with shoot() and closes it with
 * done(). Only the database carries over from one shot to the next. Dialog shots set their handler
 * before the click that opens the dialog, and the handler saves the picture and closes it.
 */
#include "audits_fixture.h"

#include "db/app_exec.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/audits/audit_view.h"
#include "ui/audits/audits_page.h"
#include "ui/audits/count_dialog.h"
#include "ui/audits/new_audit_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_chip.h"

#include <QLineEdit>
#include <QTest>

class AuditsGallery : public AuditsTest {
protected:
    // The finished count is older than the open one and the list shows the newest first, so tile 0
    // is the open count and tile 1 the finished one. The tests below rely on that order.
    void seedCounts() {
        addAudit(QStringLiteral("AUD-00001"),
                 {{.name = "Arroz", .systemQty = 10, .counted = 10.0, .cost = 20}},
                 QStringLiteral("done"), QStringLiteral("Conteo general"),
                 QStringLiteral("2026-11-30T18:10:00"));
        addAudit(QStringLiteral("AUD-00002"), lines(), QStringLiteral("open"),
                 QStringLiteral("Solo bebidas y granos"), QStringLiteral("2026-12-18T09:30:00"));
        // addAudit() has no argument for categories, so they are set afterwards. The id 2 holds
        // because this is the second count put into a fresh company.
        company.db().rawQuery(
            QStringLiteral("UPDATE audits SET categories = 'Bebidas, Granos' WHERE id = 2"));
    }

    // One line for each outcome: 3 short (24 to 21), balanced, 1.5 over (6 to 7.5), not counted,
    // and counted as 0 of 2.5. Four of the five are counted, and the shortages cost 3 × 14 + 2.5 ×
    // 25 = 104.50.
    static QList<SeedLine> lines() {
        return {
            {.name = "Coca-Cola 600 ml",
             .systemQty = 24,
             .counted = 21.0,
             .cost = 14,
             .note = "3 latas golpeadas, se botaron",
             .category = "Bebidas",
             .code = "7501055300075"},
            {.name = "Agua Azul 1 L",
             .systemQty = 12,
             .counted = 12.0,
             .cost = 9,
             .category = "Bebidas",
             .code = "AGU-1"},
            {.name = "Jugo de naranja",
             .systemQty = 6,
             .counted = 7.5,
             .cost = 22,
             .category = "Bebidas",
             .code = "JUG-NAR"},
            {.name = "Arroz Progreso 2 lb",
             .systemQty = 30,
             .cost = 18,
             .category = "Granos",
             .code = "ARR-2"},
            {.name = "Frijol rojo seda",
             .systemQty = 2.5,
             .counted = 0.0,
             .cost = 25,
             .note = "No se encontró en el conteo",
             .category = "Granos",
             .code = "FRI-1"},
        };
    }

    // The name goes behind a common prefix, so "list-" and a suffix end up in a file starting with
    // "audits-list-".
    void shoot(QWidget* window, const QString& name) {
        expectFitsAndSave(window, galleryDir() + QStringLiteral("/audits-") + name);
    }

    void done() {
        delete host;
        // Cleared because TearDown() deletes the host again after the last shot.
        host = nullptr;
        closeAllWindows();
    }
};

TEST_F(AuditsGallery, EmptyList) {
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(host, QStringLiteral("empty-") + suffix);
        done();
    });
}

TEST_F(AuditsGallery, FullList) {
    seedCounts();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(host, QStringLiteral("list-") + suffix);
        done();
    });
}

TEST_F(AuditsGallery, OpenCount) {
    seedCounts();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        openByClick(0);
        shoot(host, QStringLiteral("open-") + suffix);
        // The same window is taken a second time at a height of 1600, to show more of the count
        // than the normal size does. The layouts must settle before the picture, or it would show
        // the old geometry.
        host->resize(size.width(), 1600);
        settleLayouts();
        shoot(host, QStringLiteral("open-full-") + suffix);
        done();
    });
}

TEST_F(AuditsGallery, FinishedCount) {
    seedCounts();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        openByClick(1);
        shoot(host, QStringLiteral("finished-") + suffix);
        done();
    });
}

TEST_F(AuditsGallery, CountDialog) {
    seedCounts();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        openByClick(0);
        whenDialogOpens([&](AppModalOverlay* overlay) {
            settleLayouts();
            shoot(overlay, QStringLiteral("count-dialog-") + suffix);
            overlay->close();
        });
        clickCount(0);
        done();
    });
}

TEST_F(AuditsGallery, NewCountDialog) {
    // The names are read as UTF-8 because one has an accent, which Latin-1 would turn into two
    // wrong characters.
    for (const char* name :
         {"Bebidas", "Granos", "Lácteos", "Limpieza", "Snacks", "Higiene personal"})
        addCategory(QString::fromUtf8(name));
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        // The same page opens the dialog twice, first untouched and then with two categories
        // marked.
        for (const bool marked : {false, true}) {
            whenDialogOpens([&](AppModalOverlay* overlay) {
                auto* dialog = static_cast<NewAuditDialog*>(overlay);
                if (marked) {
                    // The second chip is marked before the first, so the order of marking differs
                    // from the order of the chips.
                    QTest::mouseClick(dialog->chips().at(1), Qt::LeftButton);
                    QTest::mouseClick(dialog->chips().at(0), Qt::LeftButton);
                }
                settleLayouts();
                shoot(overlay,
                      (marked ? QStringLiteral("new-marked-") : QStringLiteral("new-")) + suffix);
                overlay->close();
            });
            QTest::mouseClick(page->newButton(), Qt::LeftButton);
        }
        done();
    });
}
