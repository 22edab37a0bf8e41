/*
 * Draws list rows as cards of one common height. measure() stores a line height for each column,
 * cardHeight() adds these up with the paddings, and painting walks down the card by the same
 * figures. Changed cells or columns need a new measure(), or the cards keep the old heights.
 */
#include "ui/shared/lists/app_card_delegate.h"

#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/layout/app_box_decoration.h"

#include <QAbstractItemView>
#include <QPainter>

#include <algorithm>

QList<int> AppCardDelegate::titleColumns() const {
    QList<int> found;
    for (int i = 0; i < columns_->size(); ++i)
        if (columns_->at(i).cardTitle)
            found << i;
    return found;
}

QList<int> AppCardDelegate::bodyColumns() const {
    QList<int> found;
    for (int i = 0; i < columns_->size(); ++i)
        if (!columns_->at(i).cardTitle && !columns_->at(i).hiddenOnCard)
            found << i;
    return found;
}

// A body cell gets 8 px of air on top of its own height, a title none. A body cell 30 px high
// makes a line of 38, while one of 17 gives 25 and stays at the least, 26.
void AppCardDelegate::measure(const QFont& font, int rows) {
    lineHeights_.clear();
    for (int column = 0; column < columns_->size(); ++column) {
        const bool title = columns_->at(column).cardTitle;
        int height = title ? kTitleLine : kBodyLine;
        for (int row = 0; row < rows; ++row)
            height = std::max(height, source_->cell(row, column).height(font) + (title ? 0 : 8));
        lineHeights_.insert(column, height);
    }
}

int AppCardDelegate::lineHeight(int column) const {
    // A column not measured yet falls back to its least height.
    return lineHeights_.value(column, columns_->at(column).cardTitle ? kTitleLine : kBodyLine);
}

// One title and two body lines at their least, without actions, make 28 + 22 + 52 + 8 = 110.
int AppCardDelegate::cardHeight() const {
    const QList<int> titles = titleColumns();
    const QList<int> lines = bodyColumns();
    int height = 2 * kPadding;
    for (int column : titles + lines)
        height += lineHeight(column);
    // paint() adds the same gap between titles and body, so both places must change together.
    if (!titles.isEmpty() && !lines.isEmpty())
        height += 8;
    if (source_->actions)
        height += 8 + AppRowAction::kSize;
    return height;
}

QSize AppCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // The gap under a card is part of its item; cardRect() takes it off again before anything is
    // drawn.
    return {200, cardHeight() + kGap};
}

QRect AppCardDelegate::cardRect(const QRect& itemRect) const {
    return itemRect.adjusted(0, 0, -1, -kGap);
}

QRect AppCardDelegate::actionsArea(const QRect& rowArea) const {
    const QRect card = cardRect(rowArea);
    // Placed from the bottom edge up, in the strip that cardHeight() reserves. bottom() is the
    // last pixel inside, hence the + 1; the width stops short of the right padding.
    return QRect(card.left(), card.bottom() - kPadding - AppRowAction::kSize + 1,
                 card.width() - kPadding, AppRowAction::kSize);
}

void AppCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect(option.rect);
    appCard().paint(*painter, card);
    // The hover tint appears only where a tap does something.
    if (source_->onTap && (option.state & QStyle::State_MouseOver))
        AppBoxDecoration{AppColorRole::accent, std::nullopt, 18, 0.04}.paint(*painter, card);

    const int row = index.row();
    const QRect inner = card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    int y = inner.top();
    const QList<int> titles = titleColumns();
    for (int column : titles) {
        source_->cell(row, column)
            .paint(*painter, QRect(inner.left(), y, inner.width(), lineHeight(column)),
                   Qt::AlignLeft, option.font, true, 14.5);
        y += lineHeight(column);
    }
    const QList<int> lines = bodyColumns();
    if (!titles.isEmpty() && !lines.isEmpty())
        y += 8;
    QFont labelFont = option.font;
    labelFont.setPixelSize(13);  // 12.5 px at whole-pixel precision
    for (int column : lines) {
        // Label and value start at the top of their line.
        painter->setFont(labelFont);
        painter->setPen(AppTheme::colors().muted);
        painter->drawText(QRect(inner.left(), y, kLabelWidth - 8, kBodyLine),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(labelFont).elidedText(columns_->at(column).header,
                                                             Qt::ElideRight, kLabelWidth - 8));
        const AppCell cell = source_->cell(row, column);
        const int cellHeight = cell.height(option.font);
        // With a subtitle, just the first text line is centred against the label and the subtitle
        // hangs below it. A plain cell 17 px high starts (26 - 17) / 2 = 4 px down; one taller
        // than the label line starts at the top.
        const int firstLine =
            cell.subtitle.isEmpty() ? cellHeight : QFontMetrics(option.font).height();
        const int top = y + std::max(0, (kBodyLine - firstLine) / 2);
        cell.paint(*painter,
                   QRect(inner.left() + kLabelWidth, top, inner.width() - kLabelWidth, cellHeight),
                   Qt::AlignLeft, option.font);
        y += lineHeight(column);
    }
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // The pointer is mapped to the viewport because item rectangles use its coordinates; (-1, -1)
    // stands for no pointer.
    const QPoint mouse = view ? view->viewport()->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
    paintActions(*painter, option.rect, row, mouse);
    painter->restore();
}
