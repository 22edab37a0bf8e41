/*
 * Leaves the painting to its decoration, which gets the whole rectangle on each paint, so changing
 * it takes only a repaint.
 */
#include "ui/shared/layout/app_box.h"

#include <QPainter>

AppBox::AppBox(QWidget* parent, AppBoxDecoration decoration)
    : QFrame(parent), decoration_(decoration) {
    setAttribute(Qt::WA_StyledBackground, false);
}

void AppBox::setDecoration(AppBoxDecoration decoration) {
    decoration_ = decoration;
    update();
}

void AppBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    decoration_.paint(painter, rect());
}
