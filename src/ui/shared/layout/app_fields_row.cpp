/*
 * Holds the controls in one box layout and turns its direction when the phone state changes.
 * Stretch factors and alignments belong to the layout's items, so what keepNatural() and
 * setShare() set survives the turn.
 */
#include "ui/shared/layout/app_fields_row.h"

#include <QBoxLayout>

AppFieldsRow::AppFieldsRow(const QList<QWidget*>& controls, QWidget* parent)
    : AppResponsiveWidget(parent), row_(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(12);
    for (QWidget* control : controls)
        row_->addWidget(control, 1, Qt::AlignTop);
}

// The control must already be in the row; for another one the layout changes nothing.
void AppFieldsRow::keepNatural(QWidget* control) {
    row_->setStretchFactor(control, 0);
    row_->setAlignment(control, Qt::AlignBottom);
}

void AppFieldsRow::setShare(QWidget* control, int stretch) {
    row_->setStretchFactor(control, stretch);
}

void AppFieldsRow::phoneChanged(bool phone) {
    row_->setDirection(phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    row_->setSpacing(phone ? 10 : 12);
}
