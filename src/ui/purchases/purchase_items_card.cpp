#include "ui/purchases/purchase_items_card.h"

#include "data/company/database_task.h"
#include "ui/shared/feedback/app_busy_bar.h"

#include <QProgressBar>
#include <QVBoxLayout>

PurchaseItemsCard::PurchaseItemsCard(PurchaseEntry& entry, QWidget* parent)
    : QWidget(parent), entry_(entry), catalogueLoads_(new DatabaseTaskLine(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    busyBar_ = appBusyBar(*catalogueLoads_);
    column->addWidget(busyBar_, 0, Qt::AlignHCenter);
    list_ = new QVBoxLayout;
    column->addLayout(list_);
}

void PurchaseItemsCard::addProducts() {}

void PurchaseItemsCard::refresh() {}
