/*
 * Takes pictures of the dashboard in several window sizes and checks that each layout fits. A test
 * seeds its data first and then calls shoot(), which builds a new page for each size. The loading
 * picture builds its page by hand, because it has to slow the read down before the page is shown.
 */
#include "dashboard_page_fixture.h"

#include "data/models/customer.h"
#include "data/people/customer_repository.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"
#include "support/layout_check.h"
#include "support/returns_day.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/dashboard/dashboard_load.h"
#include "ui/dashboard/dashboard_page.h"

#include <QThread>

namespace {

// Tall enough that the whole column shows: nothing is cut below the fold.
QList<GallerySize> shotSizes() {
    return {{QStringLiteral("wide"), QSize(1366, 1500)},
            {QStringLiteral("w1440"), QSize(1440, 1200)},
            {QStringLiteral("laptop"), QSize(1024, 2000)},
            {QStringLiteral("phone"), QSize(390, 4200)}};
}

}  // namespace

class DashboardPageGallery : public DashboardPageTest {
protected:
    // The windows are closed after each size, so the next page starts alone at its own width. The
    // file name joins both parts, as in "dashboard-busy-phone".
    void shoot(const QString& name) {
        forEachGalleryShot(shotSizes(), [&](const QString& suffix, QSize size) {
            showPage(size.width(), size.height());
            expectFitsAndSave(host,
                              galleryDir() + QStringLiteral("/dashboard-") + name + u'-' + suffix);
            closeAllWindows();
        });
    }
};

TEST_F(DashboardPageGallery, Busy) {
    seedBusy();
    holdOrder(90);
    shoot(QStringLiteral("busy"));
}

// The widest rows the latest sales can hold: an invoice's long fiscal number
// and a buyer's long name, a sale with a return, totals in the thousands.
TEST_F(DashboardPageGallery, LongNumbersNamesAndReturns) {
    seedBusy();
    // The clock moves forward through the day: the sales at 13:00, the return at 15:00, the
    // invoice at 16:00.
    clock.set(at(today(), 13));
    const ReturnsDay day = ReturnsDay::sell();
    clock.set(at(today(), 15));
    day.returnTheTv();
    Customer buyer;
    buyer.name = QStringLiteral("Distribuidora Centroamericana de Ferretería y Construcción");
    const qint64 buyerId = CustomerRepository().create(buyer);
    const qint64 invoiced = sell(at(today(), 16), 12345.67);
    // sell() takes neither a customer nor a fiscal number, so both are written onto the sale's row
    // afterwards.
    company.db().execute(
        QStringLiteral("UPDATE sales SET customer_id = ?, cai_number = ? WHERE id = ?"),
        {buyerId, QStringLiteral("000-001-01-00012345"), invoiced});
    shoot(QStringLiteral("long-rows"));
}

TEST_F(DashboardPageGallery, Empty) {
    shoot(QStringLiteral("empty"));
}

TEST_F(DashboardPageGallery, Loading) {
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        page = new DashboardPage({});
        page->state().setRoutineForTesting([](AppExec& db, int days, const QDateTime& now) {
            // Holds the figures back for 400 ms, long enough for the spinner to be checked and
            // pictured. The real figures follow.
            QThread::msleep(400);
            return DashboardLoad::figures(db, days, now);
        });
        host = showHost(page, size.width(), size.height());
        settleLayouts();
        EXPECT_TRUE(page->showsSpinner());
        expectFitsAndSave(host, galleryDir() + QStringLiteral("/dashboard-loading-") + suffix);
        // Lets the load end before the windows close, so that no read is still running for a page
        // that is gone.
        EXPECT_TRUE(waitUntil([this] { return !page->showsSpinner(); }));
        closeAllWindows();
    });
}
