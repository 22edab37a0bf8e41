/*
 * Puts the given widgets, in order, into a padded column that callers can extend through column().
 */
#include "ui/shared/layout/list_card.h"

#include <QVBoxLayout>

ListCard::ListCard(const QList<QWidget*>& widgets, QWidget* parent)
    : AppBox(parent), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(20, 18, 20, 18);
    column_->setSpacing(12);
    for (QWidget* widget : widgets)
        column_->addWidget(widget);
}
