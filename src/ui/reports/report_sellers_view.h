#pragma once

#include "data/models/seller_row.h"

#include <QList>
#include <QWidget>

// The tab "Vendedores": each user's sales of the period, ranked, with their
// share of the sum of all sellers.
class ReportSellersView : public QWidget {
    Q_OBJECT
public:
    explicit ReportSellersView(const QList<SellerRow>& rows, QWidget* parent = nullptr);
};
