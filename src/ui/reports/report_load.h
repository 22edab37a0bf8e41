#pragma once

#include "ui/reports/report_data.h"

class AppExec;

// The reports page's reads, on whatever executor the job was given.
class ReportLoad {
public:
    // Every report of the query's period, in one go.
    static ReportData run(AppExec& db, const ReportQuery& query);
    // The day chart's totals alone, `days` days ending `today`, voided sales left out.
    static QList<DayTotal> days(AppExec& db, int days, const QDate& today);
    // The period of as many calendar days that ends the day before `from`.
    static std::pair<QDateTime, QDateTime> previousPeriod(const QDateTime& from,
                                                          const QDateTime& to);
};
