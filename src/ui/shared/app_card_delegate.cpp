/*
 * Draws each row of a view as a card: title columns on top, label and value lines below them, then
 * the row's actions. The column flags decide what appears, cardHeight() adds up the room, and
 * paint() walks the same blocks downwards with a running y. The two must change together, or the
 * content no longer fits the card.
 */
#include "ui/shared/app_card_delegate.h"

#include "ui/shared/app_box_decoration.h"
#include "ui/shared/app_row_action.h"

#include <QAbstractItemView>
#include <QPainter>

QList<int> AppCardDelegate::titleColumns() const {
    QList<int> found;
    for (int i = 0; i < columns_->size(); ++i)
        if (columns_->at(i).cardTitle)
            found << i;
    return found;
}

// `hiddenOnCard` counts only here: a column marked `cardTitle` is drawn as a title whatever that
// flag says.
QList<int> AppCardDelegate::bodyColumns() const {
    QList<int> found;
    for (int i = 0; i < columns_->size(); ++i)
        if (!columns_->at(i).cardTitle && !columns_->at(i).hiddenOnCard)
            found << i;
    return found;
}

// Two titles, three body columns and actions give 2 * kPadding + 2 * kTitleLine + 3 * kBodyLine +
// 16 + AppRowAction::kSize; the 16 is 8 px between titles and body and 8 px above the actions.
int AppCardDelegate::cardHeight() const {
    const qsizetype titles = titleColumns().size();
    const qsizetype lines = bodyColumns().size();
    int height = 2 * kPadding + static_cast<int>(titles) * kTitleLine +
                 static_cast<int>(lines) * kBodyLine;
    if (titles > 0 && lines > 0)
        height += 8;
    if (source_->actions)
        height += 8 + AppRowAction::kSize;
    return height;
}

QSize AppCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {200, cardHeight() + kGap};
}

// Takes off the kGap that sizeHint() added, which leaves the space between one card and the next.
QRect AppCardDelegate::cardRect(const QRect& itemRect) const {
    return itemRect.adjusted(0, 0, -1, -kGap);
}

QRect AppCardDelegate::actionsArea(const QRect& rowArea) const {
    const QRect card = cardRect(rowArea);
    // QRect::bottom() is top + height - 1, hence the + 1: the area ends exactly kPadding above the
    // card's bottom edge.
    return QRect(card.left(), card.bottom() - kPadding - AppRowAction::kSize + 1, card.width() - kPadding,
                 AppRowAction::kSize);
}

void AppCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect(option.rect);
    appCard().paint(*painter, card);
    if (source_->onTap && (option.state & QStyle::State_MouseOver))
        AppBoxDecoration{AppColorRole::accent, std::nullopt, 18, 0.04}.paint(*painter, card);

    const int row = index.row();
    const QRect inner = card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    int y = inner.top();
    const QList<int> titles = titleColumns();
    for (int column : titles) {
        source_->cell(row, column)
            .paint(*painter, QRect(inner.left(), y, inner.width(), kTitleLine), Qt::AlignLeft,
                   option.font, true, 14.5);
        y += kTitleLine;
    }
    const QList<int> lines = bodyColumns();
    if (!titles.isEmpty() && !lines.isEmpty())
        y += 8;
    QFont labelFont = option.font;
    labelFont.setPixelSize(13);  // 12.5 px at whole-pixel precision
    for (int column : lines) {
        const QRect line(inner.left(), y, inner.width(), kBodyLine);
        painter->setFont(labelFont);
        painter->setPen(AppTheme::colors().muted);
        // The label stops 8 px short of kLabelWidth, where the value begins, so a long header is
        // elided before it touches the value.
        painter->drawText(QRect(line.left(), line.top(), kLabelWidth - 8, line.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(labelFont).elidedText(columns_->at(column).header,
                                                             Qt::ElideRight, kLabelWidth - 8));
        source_->cell(row, column)
            .paint(*painter, line.adjusted(kLabelWidth, 0, 0, 0), Qt::AlignLeft, option.font);
        y += kBodyLine;
    }
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // In viewport coordinates, like `option.rect`; without a view, (-1, -1) stands in for the
    // mouse.
    const QPoint mouse = view ? view->viewport()->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
    paintActions(*painter, option.rect, row, mouse);
    painter->restore();
}
