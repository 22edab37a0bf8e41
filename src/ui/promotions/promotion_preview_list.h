#pragma once

#include "data/models/promotion_preview.h"

#include <QColor>
#include <QList>
#include <QListView>

// The rows of a promotion's preview: the name (and "llevando N" for an N-for-M
// deal), the price before struck through, an arrow and the price after, red
// when it would sell below cost. One delegate paints every row, so a preview
// of the whole catalogue builds no widget per product; at most 280 px high,
// scrolling beyond.
class PromotionPreviewList : public QListView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 54;
    static constexpr int kMaxHeight = 280;
    static constexpr int kAfterWidth = 92;

    // What one row reads.
    struct Line {
        QString name;
        QString units;  // "llevando 3", empty unless an N-for-M deal
        QString before;
        QString after;
        bool belowCost = false;

        QColor nameColor() const;
        QColor afterColor() const;
    };

    explicit PromotionPreviewList(QList<PromotionPreview> rows, QWidget* parent = nullptr);

    static Line lineOf(const PromotionPreview& row);
    int count() const;
    Line lineAt(int row) const;
};
