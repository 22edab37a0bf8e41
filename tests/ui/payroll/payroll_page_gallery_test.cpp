/*
 * Saves pictures of the payroll page and of a run's detail at a desktop and a phone size, checking
 * on the way that the content fits. Each test seeds the company at most once, then for every shot
 * shows the page anew, captures what it needs and closes the host. The names passed to `shoot` end
 * in the size's suffix, which keeps the shots of different sizes apart.
 */
#include "payroll_page_fixture.h"

#include "data/finance/payroll_repository.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/payroll/payroll_page.h"
#include "ui/payroll/payroll_run_detail.h"

#include <QTest>

namespace {

const QList<GallerySize> kSizes = {{QStringLiteral("wide"), QSize(1366, 768)},
                                   {QStringLiteral("420"), QSize(420, 844)}};

}  // namespace

class PayrollPageGallery : public PayrollPageTest {
protected:
    // The order matters to RunDetail: the draft is saved last, so it heads the newest-first list,
    // and the run of early November ends it. Carlos is inactive and so is in no run.
    void seed() {
        addEmployee(QStringLiteral("María Fernanda López Castellanos"), 15000, Employee::kMonthly,
                    true, QStringLiteral("0801-1990-12345"), QStringLiteral("Cajera principal"));
        addEmployee(QStringLiteral("José Pérez"), 3500, Employee::kWeekly, true,
                    QStringLiteral("0501-1985-00077"), QStringLiteral("Bodeguero"));
        addEmployee(QStringLiteral("Ana Ruiz"), 7500, Employee::kFortnightly, true);
        saveRun(true, QStringLiteral("1 al 15 de noviembre"));
        saveRun(true, QStringLiteral("16 al 30 de noviembre"));
        addEmployee(QStringLiteral("Carlos Mejía"), 9000, Employee::kMonthly, false, {},
                    QStringLiteral("Repartidor"));
        saveRun(false, QStringLiteral("1 al 15 de diciembre"));
    }
    void shoot(QWidget* what, const QString& name) {
        settleLayouts();
        expectFitsAndSave(what, galleryDir() + QStringLiteral("/payroll-") + name);
    }
    void closeHost() {
        // `page` is left as it was, so showPage has to set it again before anything uses it.
        delete host;
        host = nullptr;
        closeAllWindows();
    }
};

TEST_F(PayrollPageGallery, Empty) {
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(host, QStringLiteral("employees-empty-") + suffix);
        showRuns();
        shoot(host, QStringLiteral("runs-empty-") + suffix);
        closeHost();
    });
}

TEST_F(PayrollPageGallery, WithEmployeesAndRuns) {
    // Seeded outside the loop, because the data outlives each host and would pile up with every
    // shot.
    seed();
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(host, QStringLiteral("employees-") + suffix);
        showRuns();
        shoot(host, QStringLiteral("runs-") + suffix);
        closeHost();
    });
}

TEST_F(PayrollPageGallery, RunDetail) {
    seed();
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        showRuns();
        const QStringList runs = runsListed();
        // openRunRow closes the detail once the callback returns, which leaves the page free for
        // the second run.
        openRunRow(runs.first(), [&](PayrollRunDetail* detail) {
            QTest::qWait(300);
            shoot(detail, QStringLiteral("detail-draft-") + suffix);
        });
        openRunRow(runs.last(), [&](PayrollRunDetail* detail) {
            QTest::qWait(300);
            shoot(detail, QStringLiteral("detail-paid-") + suffix);
        });
        closeHost();
    });
}
