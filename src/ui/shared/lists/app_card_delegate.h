#pragma once

#include "ui/shared/lists/app_list_delegate.h"

#include <QHash>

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
    // Measures the lines of the first `rows` rows: every card is as high as
    // the tallest of them needs. The list calls it whenever its rows change.
    void measure(const QFont& font, int rows);
    int cardHeight() const;

protected:
    QRect actionsArea(const QRect& rowArea) const override;

private:
    QList<int> titleColumns() const;
    QList<int> bodyColumns() const;
    QRect cardRect(const QRect& itemRect) const;
    // A column's line: its least, or more when a measured cell needs it.
    int lineHeight(int column) const;

    QHash<int, int> lineHeights_;
};
