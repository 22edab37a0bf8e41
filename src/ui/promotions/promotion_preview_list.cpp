/*
 * Draws a promotion's price changes as a read-only list. The model keeps the preview rows, and the
 * delegate turns each into a Line of ready texts through lineOf() at paint time, then places them
 * by hand. The prices are laid out first from the right edge, and what is left of the width goes
 * to the name and the units. Tests or callers can read the same texts through count() and
 * lineAt(), without painting.
 */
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
// Below this width a row puts its prices under the name.
constexpr int kNarrowRow = 440;
constexpr double kNamePx = 14;
constexpr double kUnitsPx = 12;
constexpr double kBeforePx = 13;
constexpr double kAfterPx = 14.5;

// Holds the rows for the view. Only the name goes out through data(); the delegate and lineAt()
// take the whole row from at(), which needs a row between 0 and rowCount() - 1.
class PreviewRowsModel : public QAbstractListModel {
public:
    explicit PreviewRowsModel(QList<PromotionPreview> rows, QObject* parent)
        : QAbstractListModel(parent), rows_(std::move(rows)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat list has no children, so a valid parent has to report none.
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

// Pixel sizes are whole numbers in QFont, so fractions are rounded to the nearest: 14.5 becomes
// 15.
QFont fontOf(const QFont& base, double px, int weight, bool struck = false) {
    QFont font = base;
    font.setPixelSize(static_cast<int>(std::lround(px)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setStrikeOut(struck);
    return font;
}

// Paints a row without creating widgets. The layout has two forms, chosen by the row's width at
// each paint, so a resize needs no extra handling.
class PreviewRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The same for all rows, which setUniformItemSizes(true) in the list relies on. A height that
    // varied by row would need that setting removed.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {200, PromotionPreviewList::kRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The cast holds only while the view uses PreviewRowsModel directly; with a proxy model in
        // between, index.model() would be another type.
        const auto* model = static_cast<const PreviewRowsModel*>(index.model());
        const PromotionPreviewList::Line line =
            PromotionPreviewList::lineOf(model->at(index.row()));
        // The painter is shared between rows, so its pen, font and hints are put back at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::TextAntialiasing);
        // The line goes on top of each row but the first, so it separates rows without framing the
        // list.
        if (index.row() > 0) {
            painter->setPen(AppTheme::colors().line);
            painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        }
        const QRect area = option.rect.adjusted(4, 0, -4, 0);
        // Measured after the 4 px inset on both sides, so a row of 447 px is narrow and one of 448
        // px is not.
        if (area.width() < kNarrowRow) {
            // A phone: the name gets the whole first line, the prices go under it.
            const QRect top(area.left(), area.top() + 5, area.width(), area.height() / 2 - 3);
            // In a 54 px row starting at 0, the first line covers 5 to 28 and this one 29 to 48,
            // which leaves 5 px free below as above.
            const QRect bottom(area.left(), top.bottom() + 1, area.width(),
                               area.bottom() - top.bottom() - 5);
            // The prices are painted first because the units on the same line may only reach as
            // far as where they begin.
            const int pricesLeft = paintPrices(*painter, bottom, line, option.font);
            paintText(*painter, top, line.name, nameFont(option.font), line.nameColor());
            // The adjustment moves the right edge to pricesLeft - kGap. If long prices leave no
            // room, the width drops to zero or less and paintText() draws nothing.
            paintText(*painter, bottom.adjusted(0, 0, pricesLeft - kGap - bottom.right(), 0),
                      line.units, unitsFont(option.font), mutedText());
        } else {
            const int pricesLeft = paintPrices(*painter, area, line, option.font);
            paintNameAndUnits(*painter, area.adjusted(0, 0, pricesLeft - kGap - area.right(), 0),
                              line, option.font);
        }
        painter->restore();
    }

private:
    static QColor mutedText() { return AppTheme::textColor(AppColorRole::muted); }
    static QFont nameFont(const QFont& base) { return fontOf(base, kNamePx, 600); }
    static QFont unitsFont(const QFont& base) { return fontOf(base, kUnitsPx, 500); }

    // Before (struck), the arrow and after, from the right of `band`; gives
    // back where they begin.
    static int paintPrices(QPainter& painter, const QRect& band,
                           const PromotionPreviewList::Line& line, const QFont& base) {
        // The right edge of a QRect is inclusive, hence the + 1: with band.right() at 435, a width
        // of 92 runs from 344 to 435. The fixed width keeps the arrows of all rows in one column.
        const QRect afterArea(band.right() - PromotionPreviewList::kAfterWidth + 1, band.top(),
                              PromotionPreviewList::kAfterWidth, band.height());
        painter.setFont(fontOf(base, kAfterPx, 800));
        painter.setPen(line.afterColor());
        painter.drawText(afterArea, Qt::AlignRight | Qt::AlignVCenter, line.after);
        const QRect arrowArea(afterArea.left() - kArrowWidth - kGap / 2, band.top(), kArrowWidth,
                              band.height());
        AppIcon::paint(painter, arrowArea, QStringLiteral("arrow_forward"), mutedText(), 16);
        const QFont beforeFont = fontOf(base, kBeforePx, 500, true);
        const int beforeWidth = QFontMetrics(beforeFont).horizontalAdvance(line.before);
        // Measured by its text, unlike the price after. Continuing with the arrow at 318 to 339, a
        // 60 px price starts at 318 - 4 - 60 = 254, and that is what is returned, so the text
        // beside it ends at 246.
        const QRect beforeArea(arrowArea.left() - kGap / 2 - beforeWidth, band.top(), beforeWidth,
                               band.height());
        painter.setFont(beforeFont);
        painter.setPen(mutedText());
        painter.drawText(beforeArea, Qt::AlignRight | Qt::AlignVCenter, line.before);
        return beforeArea.left();
    }

    // Draws one line, cut with an ellipsis at the right when it does not fit. Empty text and areas
    // without width are skipped, and the callers count on that.
    static void paintText(QPainter& painter, const QRect& area, const QString& text,
                          const QFont& font, const QColor& color) {
        if (text.isEmpty() || area.width() <= 0)
            return;
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(font).elidedText(text, Qt::ElideRight, area.width()));
    }

    // The name, and under it "llevando N", centred in `area` together.
    static void paintNameAndUnits(QPainter& painter, const QRect& area,
                                  const PromotionPreviewList::Line& line, const QFont& base) {
        const QFont name = nameFont(base);
        const QFont units = unitsFont(base);
        const int nameHeight = QFontMetrics(name).height();
        // Includes the 2 px between the lines, so a row without units centres its name alone.
        const int unitsHeight = line.units.isEmpty() ? 0 : 2 + QFontMetrics(units).height();
        // With a 17 px name and 15 px units in a 54 px area, the block is 17 + 2 + 15 = 34 high,
        // so the name starts at 10 and the units at 29.
        const int top = area.top() + (area.height() - nameHeight - unitsHeight) / 2;
        paintText(painter, QRect(area.left(), top, area.width(), nameHeight), line.name, name,
                  line.nameColor());
        // Without units the height here is -2, which does no harm because paintText() returns on
        // the empty text.
        paintText(painter, QRect(area.left(), top + nameHeight + 2, area.width(), unitsHeight - 2),
                  line.units, units, mutedText());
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
    // Read before the rows are moved into the model on the next line.
    const int rowCount = static_cast<int>(rows.size());
    // setModel() and setItemDelegate() do not take ownership, so both objects get the list as
    // parent to be deleted with it.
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
    // Three rows give 162 px, five give 270, and six would need 324 and stop at 280 with
    // scrolling. An empty list still keeps the height of one row.
    setFixedHeight(std::min(kMaxHeight, std::max(1, rowCount) * kRowHeight));
}

// For an N-for-M deal the price before is multiplied by the units, while the price after is shown
// as it comes: 3 units at 100 read 300 before. Without units both are shown unchanged.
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
