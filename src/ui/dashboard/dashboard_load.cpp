/*
 * Reads the dashboard's figures and findings through the executor it is handed, and holds no state
 * but one kept list of findings. figures() fills a whole DashboardData in one pass, series() reads
 * only the chart's days, and alertas() compares company and data stamp before it runs the findings
 * query. openCompany() makes the key that alertas() compares.
 */
#include "ui/dashboard/dashboard_load.h"

#include "data/cash/register_repository.h"
#include "data/catalogue/batch_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/company/local_db.h"
#include "data/reports/analisis_repository.h"
#include "data/reports/isv_rate_notice.h"
#include "data/reports/report_repository.h"
#include "data/sales/held_order_repository.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_repository.h"

#include <QMutex>
#include <QMutexLocker>

DashboardData DashboardLoad::figures(AppExec& db, int days, const QDateTime& now) {
    const ReportRepository reports(&db);
    const RegisterRepository registers(&db);
    const ProductRepository products(&db);
    const HeldOrderRepository held(&db);
    const QDate today = now.date();
    DashboardData data;
    data.today = reports.todayFigures(today);
    data.openRegister = registers.currentOpen();
    // expectedCash keeps its 0 while no register is open, so readers check openRegister first.
    if (data.openRegister)
        data.expectedCash = registers.expectedCash(*data.openRegister);
    data.productCount = products.count();
    data.lowStockCount = products.lowStockCount();
    data.series = reports.salesByDay(days, today);
    // Two days ending today, so the first is yesterday; read apart from the chart's series, whose
    // length follows `days`.
    const QList<DayTotal> lastTwo = reports.salesByDay(2, today);
    data.yesterdayTotal = lastTwo.size() < 2 ? 0 : lastTwo.first().total;
    data.recent = SaleRepository(&db).recentDetailed(kRecentSales);
    data.topProducts = reports.topProducts(now);
    data.topStock = products.topStock();
    const BatchRepository::AlertCounts batches = BatchRepository(&db).alertCounts(today);
    data.expiredBatches = batches.expired;
    data.soonBatches = batches.soon;
    data.heldCount = held.count();
    data.heldTotal = held.openTotal();
    // The same month as the findings: everything sold since its first day.
    data.isvRateNotice = IsvRateNotice::appliesToMonth(today, &db);
    return data;
}

QList<DayTotal> DashboardLoad::series(AppExec& db, int days, const QDate& today) {
    return ReportRepository(&db).salesByDay(days, today);
}

QList<Hallazgo> DashboardLoad::alertas(AppExec& db, const QDateTime& now, const QString& company) {
    // Kept for the process: a new sign-in or "Inicio" shown again reads only
    // the stamp while nothing the findings count has been written.
    struct Kept {
        QString company;
        QString stamp;
        QList<Hallazgo> alertas;
    };
    static QMutex guard;
    static Kept kept;
    const AnalisisRepository analisis(&db);
    // Taken before the findings are read: a write landing in between leaves the list under the
    // older stamp, so the next call reads again.
    const QString stamp = analisis.stamp(now.date());
    {
        const QMutexLocker lock(&guard);
        if (!company.isEmpty() && kept.company == company && kept.stamp == stamp)
            return kept.alertas;
    }
    const QDateTime monthStart(QDate(now.date().year(), now.date().month(), 1), QTime(0, 0));
    const QList<Hallazgo> alertas = firstAlertas(analisis.alertasDelPeriodo(monthStart, now));
    // The lock isn't held during the query, so two threads may both read, and the later one's list
    // stays. One company is kept at a time; another replaces it.
    const QMutexLocker lock(&guard);
    if (!company.isEmpty())
        kept = {company, stamp, alertas};
    return alertas;
}

QString DashboardLoad::openCompany() {
    // The executor object too: a register attached to a principal keeps the
    // file path it had.
    LocalDb& holder = LocalDb::instance();
    return holder.filePath() + u'@' + QString::number(quintptr(&holder.database()), 16);
}

// Order is kept and the walk stops at kAlertas: of alerta, other, alerta, alerta, the first and
// third are returned.
QList<Hallazgo> DashboardLoad::firstAlertas(const QList<Hallazgo>& hallazgos) {
    QList<Hallazgo> kept;
    for (const Hallazgo& hallazgo : hallazgos) {
        if (hallazgo.gravedad != Gravedad::alerta)
            continue;
        kept << hallazgo;
        if (kept.size() == kAlertas)
            break;
    }
    return kept;
}
