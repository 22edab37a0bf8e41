/*
 * Saves pictures of the activity page, filled and empty, at a desktop and a phone size, and checks
 * that the layout fits. Each shot builds its own page through showPage and removes it in shoot, so
 * one size leaves nothing behind for the next.
 */
#include "activity_page_fixture.h"

#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/activity/activity_page.h"

class ActivityPageGallery : public ActivityPageTest {
protected:
    // Spreads entries over 12, 15 and 16 March. All fall within the last seven days, the period
    // the page opens with, so no chip has to be pressed before the picture.
    void seed() {
        addEntry(QDateTime(QDate(2026, 3, 12), QTime(16, 40)), "price",
                 "Cambió el precio de Arroz Progreso 5 lb de L 62.00 a L 65.00", "María José",
                 "7501031311309");
        addEntry(QDateTime(QDate(2026, 3, 12), QTime(18, 2)), "cash",
                 "Cerró la caja con L 4,380.00", "María José");
        addEntry(QDateTime(today().addDays(-1), QTime(9, 15)), "purchase",
                 "Compra a Distribuidora La Ceiba por L 12,450.00", "Carlos", "C-000412");
        addEntry(QDateTime(today().addDays(-1), QTime(11, 30)), "transfer",
                 "Traslado enviado a Sucursal San Pedro Sula", "Carlos", "TR-00031");
        addEntry(QDateTime(today(), QTime(7, 58)), "session", "Entró al sistema", "Ana");
        addEntry(QDateTime(today(), QTime(8, 5)), "sale", "Venta V-000123 por L 385.50", "Ana",
                 "V-000123");
        addEntry(QDateTime(today(), QTime(8, 20)), "sale_void",
                 "Anuló la venta V-000120: el cliente devolvió todo", "Ana", "V-000120");
        // A null user stands for an entry that no person made.
        addEntry(QDateTime(today(), QTime(9, 0)), "backup", "Respaldo automático", QString());
    }
    void shoot(const QString& name) {
        expectFitsAndSave(host, galleryDir() + QStringLiteral("/activity-") + name);
        // Deletes the window before the next shot and clears the pointer, which would otherwise
        // dangle until showPage sets it again.
        delete host;
        host = nullptr;
        closeAllWindows();
    }
};

TEST_F(ActivityPageGallery, Entries) {
    seed();
    forEachGalleryShot(
        {{QStringLiteral("wide"), QSize(1366, 768)}, {QStringLiteral("420"), QSize(420, 844)}},
        [&](const QString& suffix, QSize size) {
            showPage(size.width(), size.height());
            shoot(QStringLiteral("entries-") + suffix);
        });
}

TEST_F(ActivityPageGallery, Empty) {
    forEachGalleryShot(
        {{QStringLiteral("wide"), QSize(1366, 768)}, {QStringLiteral("420"), QSize(420, 844)}},
        [&](const QString& suffix, QSize size) {
            showPage(size.width(), size.height());
            shoot(QStringLiteral("empty-") + suffix);
        });
}
