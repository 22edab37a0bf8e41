/*
 * Draws and measures the cells of a data list's table form and decides when a cell needs a
 * tooltip. Painting and shownText take the same padding off the column, so the tooltip test
 * measures the width that is drawn. The actions column goes its own way, to the base delegate's
 * drawing and tooltips.
 */
#include "ui/shared/lists/app_table_delegate.h"

#include "core/text_format.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

QRect AppTableDelegate::actionsArea(const QRect& rowArea) const {
    return rowArea.adjusted(0, 0, -kCellPadding, 0);
}

QSize AppTableDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {80, kRowHeight};
}

QString AppTableDelegate::shownText(const QModelIndex& index, int columnWidth,
                                    const QFont& font) const {
    // Padding goes off both sides, as in paint: a column 100 wide leaves 72 for the text.
    return source_->cell(index.row(), index.column())
        .shownText(columnWidth - 2 * kCellPadding, font);
}

bool AppTableDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
    // The cast is unchecked, so this delegate must be set only on views whose model is an
    // AppDataListModel.
    const auto* model = static_cast<const AppDataListModel*>(index.model());
    if (event->type() != QEvent::ToolTip || model->isActionsColumn(index.column()))
        return AppListDelegate::helpEvent(event, view, option, index);
    const AppCell cell = source_->cell(index.row(), index.column());
    // Text drawn equal to its whole single-line form has lost nothing, so any tooltip left from
    // another cell is hidden and the event is ignored.
    if (shownText(index, option.rect.width(), option.font) == singleLine(cell.text)) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    QToolTip::showText(event->globalPos(), cell.text, view);
    return true;
}

void AppTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const AppColors& colors = AppTheme::colors();
    // Only rows that answer a tap light up under the mouse.
    const bool hovered = source_->onTap && (option.state & QStyle::State_MouseOver);
    if (hovered)
        painter->fillRect(option.rect, AppTheme::tint(colors.accent, 0.05));
    const auto* model = static_cast<const AppDataListModel*>(index.model());
    if (model->isActionsColumn(index.column())) {
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        // Without a view the point lies outside the rows, at (-1, -1); otherwise the global cursor
        // is mapped to the viewport, the space option.rect is in.
        const QPoint mouse =
            view ? view->viewport()->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
        paintActions(*painter, option.rect, index.row(), mouse);
    } else {
        const AppColumnSpec& column = columns_->at(index.column());
        source_->cell(index.row(), index.column())
            .paint(*painter, option.rect.adjusted(kCellPadding, 0, -kCellPadding, 0),
                   column.rightAligned ? Qt::AlignRight : Qt::AlignLeft, option.font);
    }
    // The last row has no divider: with 5 rows, rows 0 to 3 draw one.
    if (index.row() < model->rowCount() - 1) {
        painter->setPen(QPen(colors.line, 1));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    }
    painter->restore();
}
