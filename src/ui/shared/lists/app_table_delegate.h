#pragma once

#include "ui/shared/lists/app_list_delegate.h"

// Draws the table form of a data list: each cell in its column's alignment,
// the actions tiles in the last column, and the divider between rows.
class AppTableDelegate : public AppListDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 52;
    static constexpr int kCellPadding = 14;

    using AppListDelegate::AppListDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    QRect actionsArea(const QRect& rowArea) const override;
};
