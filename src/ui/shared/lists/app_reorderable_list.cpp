/*
 * Lets the user move a row by pressing its handle and releasing it elsewhere in the column.
 * setRows watches the handles, eventFilter remembers the row pressed in dragging_, and on release
 * gapAt turns the pointer's height into a gap for onMoved_. The order of rows_ is not changed
 * here.
 */
#include "ui/shared/lists/app_reorderable_list.h"

#include "ui/shared/layout/clear_layout.h"

#include <QMouseEvent>
#include <QVBoxLayout>

AppReorderableList::AppReorderableList(std::function<void(int, int)> onMoved, QWidget* parent)
    : QWidget(parent), onMoved_(std::move(onMoved)), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(8);
}

void AppReorderableList::setRows(const QList<Row>& rows) {
    // The index kept belongs to the old rows, so a press still held when rows are replaced no
    // longer counts as a drag.
    dragging_ = -1;
    clearLayout(column_);
    rows_ = rows;
    for (const Row& row : rows_) {
        column_->addWidget(row.widget);
        row.handle->setCursor(Qt::OpenHandCursor);
        row.handle->installEventFilter(this);
    }
}

// Counts the rows whose centre lies above `y`. With three rows 40 high and 8 apart, the centres
// are at 19, 67 and 115, so y = 70 gives gap 2.
int AppReorderableList::gapAt(int y) const {
    int gap = 0;
    for (const Row& row : rows_) {
        if (y > row.widget->geometry().center().y())
            ++gap;
    }
    return gap;
}

bool AppReorderableList::eventFilter(QObject* watched, QEvent* event) {
    const auto index = std::find_if(rows_.cbegin(), rows_.cend(),
                                    [watched](const Row& row) { return row.handle == watched; }) -
                       rows_.cbegin();
    if (index >= rows_.size())
        return QWidget::eventFilter(watched, event);
    auto* handle = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::MouseButtonPress) {
        dragging_ = static_cast<int>(index);
        handle->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && dragging_ >= 0) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int from = dragging_;
        dragging_ = -1;
        handle->setCursor(Qt::OpenHandCursor);
        // The position is relative to the handle, while gapAt compares in the list's coordinates.
        const int gap = gapAt(handle->mapTo(this, mouse->position().toPoint()).y());
        // The gaps on both sides of a row leave it in place: row 1 dropped in gap 1 or 2 reports
        // nothing.
        if (gap != from && gap != from + 1)
            onMoved_(from, gap);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
