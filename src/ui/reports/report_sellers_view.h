#pragma once

#include "data/models/seller_row.h"

#include <QList>
#include "ui/reports/report_view.h"

// The tab "Vendedores": what each user sold in the period without ISV and net
// of refunds (the commissions' base), ranked, with their share of the sum of
// all sellers.
class ReportSellersView : public ReportView {
    Q_OBJECT
public:
    explicit ReportSellersView(const QList<SellerRow>& rows, QWidget* parent = nullptr);
};
