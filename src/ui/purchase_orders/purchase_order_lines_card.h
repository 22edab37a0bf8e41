#pragma once

#include "data/models/purchase_order_item.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/lists/app_data_list.h"

#include <QList>

#include <functional>

class AppCardTitle;
class AppLabel;

// "Productos a pedir": the lines of the order being put together, in a table
// or, on a phone, one card each; a line can only be removed.
class PurchaseOrderLinesCard : public AppBox {
    Q_OBJECT
public:
    struct Line {
        int position = 0;
        PurchaseOrderItem item;
    };

    PurchaseOrderLinesCard(std::function<void()> addProducts, std::function<void(int)> remove,
                           QWidget* parent = nullptr);

    void setItems(const QList<PurchaseOrderItem>& items);
    AppDataList<Line>* list() const { return list_; }
    QString countText() const;

private:
    static QList<AppColumn<Line>> columns();

    AppLabel* count_;
    QWidget* empty_ = nullptr;
    AppDataList<Line>* list_;
};
