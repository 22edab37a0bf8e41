/*
 * Draws the action buttons of a list row and handles clicks and tooltips on them, while
 * `actionsArea` decides which part of the row they get. Painting, clicking and hovering each ask
 * the source for the row's actions and place them with `actionRects`, so the spots that react
 * match those drawn. The source is held by pointer and must outlive the delegate.
 */
#include "ui/shared/lists/app_list_delegate.h"

#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_row_action.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr int kActionGap = 6;
}

AppListDelegate::AppListDelegate(const AppListSource* source, const QList<AppColumnSpec>* columns,
                                 QObject* parent)
    : QStyledItemDelegate(parent), source_(source), columns_(columns) {}

// Places the buttons from the right edge leftwards, prepending each, so that `rects[i]` belongs to
// action `i` in left-to-right order. Nothing limits them to the area: too many run out on its
// left.
QList<QRect> AppListDelegate::actionRects(const QRect& rowArea, int, qsizetype count) const {
    const QRect area = actionsArea(rowArea);
    QList<QRect> rects;
    // `QRect::right()` is the last pixel inside: an area from 0 that is 96 wide gives 95, and the
    // last button must end at 96.
    int right = area.right() + 1;
    for (qsizetype i = 0; i < count; ++i) {
        right -= AppRowAction::kSize;
        rects.prepend(QRect(right, area.center().y() - AppRowAction::kSize / 2 + 1,
                            AppRowAction::kSize, AppRowAction::kSize));
        right -= kActionGap;
    }
    return rects;
}

void AppListDelegate::paintActions(QPainter& painter, const QRect& rowArea, int row,
                                   const QPoint& mouse) const {
    if (!source_->actions)
        return;
    const QList<AppListAction> actions = source_->actions(row);
    const QList<QRect> rects = actionRects(rowArea, row, actions.size());
    for (qsizetype i = 0; i < actions.size(); ++i)
        AppRowAction::paintTile(painter, rects[i], actions[i].icon, actions[i].ink,
                                rects[i].contains(mouse));
}

bool AppListDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    auto* context = qobject_cast<QWidget*>(parent());
    const int row = index.row();
    const QPoint point = mouse->position().toPoint();
    if (source_->actions) {
        const QList<AppListAction> actions = source_->actions(row);
        const QList<QRect> rects = actionRects(option.rect, row, actions.size());
        for (qsizetype i = 0; i < actions.size(); ++i) {
            if (rects[i].contains(point)) {
                // An action without `onTap` still consumes the click, so it does not fall through
                // to the row's own tap.
                if (actions[i].onTap)
                    guarded(context, actions[i].onTap);
                return true;
            }
        }
    }
    // Reached only when the click hit no button.
    if (source_->onTap) {
        guarded(context, [this, row] { source_->onTap(row); });
        return true;
    }
    return false;
}

bool AppListDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip && source_->actions) {
        const QList<AppListAction> actions = source_->actions(index.row());
        const QList<QRect> rects = actionRects(option.rect, index.row(), actions.size());
        for (qsizetype i = 0; i < actions.size(); ++i) {
            if (rects[i].contains(event->pos())) {
                QToolTip::showText(event->globalPos(), actions[i].tooltip, view);
                return true;
            }
        }
    }
    // Clears a tip left from a button the mouse has moved off.
    QToolTip::hideText();
    event->ignore();
    return false;
}
