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
    // A cell drawn shortened shows its whole text as a tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The first line of a data cell as drawn in a column `columnWidth` wide.
    QString shownText(const QModelIndex& index, int columnWidth, const QFont& font) const;

protected:
    QRect actionsArea(const QRect& rowArea) const override;
};
