#pragma once

#include "core/hallazgos.h"
#include "ui/dashboard/dashboard_data.h"

#include <QDateTime>
#include <QList>
#include <QString>

class AppExec;

// The dashboard's reads, on whatever executor the job was given. Sales
// figures leave voided sales out, as the sales history and the cash desk do.
class DashboardLoad {
public:
    static constexpr int kRecentSales = 5;
    static constexpr int kAlertas = 2;

    // Every figure, with `days` days of the chart ending on `now`'s day.
    static DashboardData figures(AppExec& db, int days, const QDateTime& now);
    // The chart's days alone.
    static QList<DayTotal> series(AppExec& db, int days, const QDate& today);
    // The month so far's first findings of severity `alerta`. Those of
    // `company` (any text naming the open company) are kept until its data
    // stamp changes; without one they are read every time.
    static QList<Hallazgo> alertas(AppExec& db, const QDateTime& now, const QString& company = {});
    // What names the open company for `alertas`; on the UI thread.
    static QString openCompany();
    // The first two `alerta` of findings in their order; the others never show.
    static QList<Hallazgo> firstAlertas(const QList<Hallazgo>& hallazgos);
};
