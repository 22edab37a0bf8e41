#include "ui/shared/layout/app_card_column.h"

#include <QVBoxLayout>

QVBoxLayout* appCardColumn(QWidget* card, int spacing) {
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(spacing);
    return layout;
}
