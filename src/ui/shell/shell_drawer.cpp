/*
 * Lays the sidebar over the parent widget on a dimmed sheet as large as the parent. It is fitted
 * before each opening and again whenever the parent resizes.
 */
#include "ui/shell/shell_drawer.h"

#include "ui/shell/shell_sidebar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

ShellDrawer::ShellDrawer(QWidget* parent)
    : QWidget(parent), sidebar_(new ShellSidebar(true, this)) {
    hide();
    // Qt does not resize a child along with its parent, hence the filter. The parent must not be
    // null.
    parent->installEventFilter(this);
}

void ShellDrawer::open() {
    fitParent();
    show();
    raise();
}

void ShellDrawer::fitParent() {
    setGeometry(parentWidget()->rect());
    sidebar_->setGeometry(0, 0, kWidth, height());
}

bool ShellDrawer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fitParent();
    return QWidget::eventFilter(watched, event);
}

void ShellDrawer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x02, 0x06, 0x17, 110));
}

void ShellDrawer::mousePressEvent(QMouseEvent* event) {
    if (!sidebar_->geometry().contains(event->position().toPoint()))
        hide();
}
