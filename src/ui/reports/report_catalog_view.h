#pragma once

#include "data/models/catalog_row.h"

#include <QDateTime>
#include <QList>
#include "ui/reports/report_table_view.h"

struct ReportData;

// The tab "Catálogo": the first products with their prices, their stock and
// when each last sold, and how many of the whole catalogue sit unsold.
class ReportCatalogView : public ReportTableView {
    Q_OBJECT
public:
    static constexpr int kShownRows = 200;
    static constexpr int kStaleDays = 90;

    explicit ReportCatalogView(const ReportData& data, QWidget* parent = nullptr);

    // A product that keeps stock, with a minimum above 0 reached.
    static bool runsLow(const CatalogRow& row);
    // The latest sale that leaves a product unsold for more than 90 whole
    // days at `now`.
    static QDateTime staleFrom(const QDateTime& now);
};
