#include "ui/promotions/promotion_preview_list.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QAbstractListModel>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kArrowWidth = 22;
constexpr int kGap = 8;
constexpr double kNamePx = 14;
constexpr double kUnitsPx = 12;
constexpr double kBeforePx = 13;
constexpr double kAfterPx = 14.5;

class PreviewRowsModel : public QAbstractListModel {
public:
    explicit PreviewRowsModel(QList<PromotionPreview> rows, QObject* parent)
        : QAbstractListModel(parent), rows_(std::move(rows)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.isValid())
            return rows_.at(index.row()).product.name;
        return {};
    }
    const PromotionPreview& at(int row) const { return rows_.at(row); }

private:
    QList<PromotionPreview> rows_;
};

QFont fontOf(const QFont& base, double px, int weight, bool struck = false) {
    QFont font = base;
    font.setPixelSize(static_cast<int>(std::lround(px)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setStrikeOut(struck);
    return font;
}

class PreviewRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {200, PromotionPreviewList::kRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto* model = static_cast<const PreviewRowsModel*>(index.model());
        const PromotionPreviewList::Line line =
            PromotionPreviewList::lineOf(model->at(index.row()));
        const QColor muted = AppTheme::textColor(AppColorRole::muted);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::TextAntialiasing);
        const QRect area = option.rect.adjusted(4, 0, -4, 0);
        if (index.row() > 0) {
            painter->setPen(AppTheme::colors().line);
            painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        }

        const QRect afterArea(area.right() - PromotionPreviewList::kAfterWidth + 1, area.top(),
                              PromotionPreviewList::kAfterWidth, area.height());
        painter->setFont(fontOf(option.font, kAfterPx, 800));
        painter->setPen(line.afterColor());
        painter->drawText(afterArea, Qt::AlignRight | Qt::AlignVCenter, line.after);

        const QRect arrowArea(afterArea.left() - kArrowWidth - kGap / 2, area.top(), kArrowWidth,
                              area.height());
        AppIcon::paint(*painter, arrowArea, QStringLiteral("arrow_forward"), muted, 16);

        const QFont beforeFont = fontOf(option.font, kBeforePx, 500, true);
        const int beforeWidth = QFontMetrics(beforeFont).horizontalAdvance(line.before);
        const QRect beforeArea(arrowArea.left() - kGap / 2 - beforeWidth, area.top(), beforeWidth,
                               area.height());
        painter->setFont(beforeFont);
        painter->setPen(muted);
        painter->drawText(beforeArea, Qt::AlignRight | Qt::AlignVCenter, line.before);

        const int nameWidth = std::max(0, beforeArea.left() - kGap - area.left());
        const QFont nameFont = fontOf(option.font, kNamePx, 600);
        const QFontMetrics nameMetrics(nameFont);
        const QFont unitsFont = fontOf(option.font, kUnitsPx, 500);
        const QFontMetrics unitsMetrics(unitsFont);
        const int textHeight =
            nameMetrics.height() + (line.units.isEmpty() ? 0 : 2 + unitsMetrics.height());
        const int top = area.top() + (area.height() - textHeight) / 2;
        painter->setFont(nameFont);
        painter->setPen(line.nameColor());
        painter->drawText(QRect(area.left(), top, nameWidth, nameMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          nameMetrics.elidedText(line.name, Qt::ElideRight, nameWidth));
        if (!line.units.isEmpty()) {
            painter->setFont(unitsFont);
            painter->setPen(muted);
            painter->drawText(QRect(area.left(), top + nameMetrics.height() + 2, nameWidth,
                                    unitsMetrics.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, line.units);
        }
        painter->restore();
    }
};
}  // namespace

QColor PromotionPreviewList::Line::nameColor() const {
    return AppTheme::textColor(belowCost ? AppColorRole::danger : AppColorRole::text);
}

QColor PromotionPreviewList::Line::afterColor() const {
    return AppTheme::textColor(belowCost ? AppColorRole::danger : AppColorRole::text);
}

PromotionPreviewList::PromotionPreviewList(QList<PromotionPreview> rows, QWidget* parent)
    : QListView(parent) {
    const int rowCount = static_cast<int>(rows.size());
    setModel(new PreviewRowsModel(std::move(rows), this));
    setItemDelegate(new PreviewRowDelegate(this));
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    viewport()->setAutoFillBackground(false);
    setFixedHeight(std::min(kMaxHeight, std::max(1, rowCount) * kRowHeight));
}

PromotionPreviewList::Line PromotionPreviewList::lineOf(const PromotionPreview& row) {
    const bool byUnits = row.units > 0;
    return {row.product.name,
            byUnits ? QStringLiteral("llevando ") + formatQuantity(row.units) : QString(),
            Money::format(byUnits ? row.before * row.units : row.before), Money::format(row.after),
            row.belowCost()};
}

int PromotionPreviewList::count() const {
    return model()->rowCount();
}

PromotionPreviewList::Line PromotionPreviewList::lineAt(int row) const {
    return lineOf(static_cast<const PreviewRowsModel*>(model())->at(row));
}
