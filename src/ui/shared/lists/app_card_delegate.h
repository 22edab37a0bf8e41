#pragma once

#include "ui/shared/lists/app_list_delegate.h"

// Draws the card form of a data list: the title cells in bold, then one
// labelled line per body column, then the actions at the right.
class AppCardDelegate : public AppListDelegate {
    Q_OBJECT
public:
    static constexpr int kGap = 10;  // between cards
    static constexpr int kPadding = 14;
    static constexpr int kLabelWidth = 118;
    static constexpr int kTitleLine = 22;
    static constexpr int kBodyLine = 26;

    using AppListDelegate::AppListDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Every card has the height of the first row's card.
    int cardHeight(const QFont& font) const;

protected:
    QRect actionsArea(const QRect& rowArea) const override;

private:
    QList<int> titleColumns() const;
    QList<int> bodyColumns() const;
    QRect cardRect(const QRect& itemRect) const;
    // The height of a body line: more when the cells of the first row need it.
    int lineHeight(int column, const QFont& font) const;
};
