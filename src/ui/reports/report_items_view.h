#pragma once

#include "data/models/sales_group_row.h"

#include <QList>
#include <QWidget>

// The tabs "Productos", "Categorías" and "Marcas": what sold, ranked by the
// amount, each row measured against the first, with its profit.
class ReportItemsView : public QWidget {
    Q_OBJECT
public:
    // `noun` is "producto", "categoría" or "marca"; products show their code.
    ReportItemsView(const QList<SalesGroupRow>& rows, const QString& noun,
                    QWidget* parent = nullptr);
};
