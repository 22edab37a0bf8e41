#pragma once

#include "ui/shared/layout/app_box.h"

#include <QList>

class QVBoxLayout;

// The card a page's list stands in, with what goes with it (a title, a
// search, a footer): 20 px at the sides, 18 above and below, 12 between them.
class ListCard : public AppBox {
    Q_OBJECT
public:
    explicit ListCard(const QList<QWidget*>& widgets = {}, QWidget* parent = nullptr);

    QVBoxLayout* column() const { return column_; }

private:
    QVBoxLayout* column_;
};
