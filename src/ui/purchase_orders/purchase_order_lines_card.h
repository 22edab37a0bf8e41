#pragma once

#include "ui/shared/pages/document_lines_card.h"

// "Productos a pedir": the lines of the order being put together, each
// quantity shown whole and the figures standing to the right.
class PurchaseOrderLinesCard : public DocumentLinesCard {
    Q_OBJECT
public:
    explicit PurchaseOrderLinesCard(QWidget* parent = nullptr);
};
