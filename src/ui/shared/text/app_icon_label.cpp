/*
 * Paints one named icon in a fixed square that lets mouse events through to what lies beneath. The
 * ink becomes a colour only at paint time, so a repaint picks up the current theme.
 */
#include "ui/shared/text/app_icon_label.h"

#include "ui/shared/theme/app_icon.h"

#include <QPainter>

AppIconLabel::AppIconLabel(const QString& name, AppInk ink, int size, QWidget* parent)
    : QWidget(parent), name_(name), ink_(ink), size_(size) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AppIconLabel::setName(const QString& name) {
    name_ = name;
    update();
}

void AppIconLabel::setInk(AppInk ink) {
    ink_ = ink;
    update();
}

void AppIconLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    AppIcon::paint(painter, rect(), name_, ink_.color(), size_);
}
