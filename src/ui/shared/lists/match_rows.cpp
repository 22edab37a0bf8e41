/*
 * Shows search matches in a pool of row widgets that grows to the largest count asked for and is
 * reused after that. showRows takes each row from rowAt, has the caller fill it, and hides the
 * pooled rows beyond the count. The column holds the empty state, then a divider and a tappable
 * for each row, then the stretch.
 */
#include "ui/shared/lists/match_rows.h"

#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

MatchRows::MatchRows(QList<AppTextStyle> trailing, int spacing, QWidget* parent)
    : QWidget(parent), trailing_(std::move(trailing)), spacing_(spacing) {
    column_ = columnLayout(this, 0);
    noMatches_ = AppEmptyState::noMatches();
    column_->addWidget(noMatches_);
    // Keeps the rows at the top.
    column_->addStretch();
}

void MatchRows::showRows(int count, const std::function<void(Row& row, int index)>& fill) {
    noMatches_->setVisible(count == 0);
    shown_ = count;
    for (int i = 0; i < count; ++i) {
        PooledRow& pooled = rowAt(i);
        // A pooled row still holds what the last fill put in it, so `fill` must set everything
        // that can differ between matches.
        fill(pooled.row, i);
        // Dividers stand above their row, so the first row shows none.
        pooled.divider->setVisible(i > 0);
        pooled.row.tap->show();
    }
    for (qsizetype i = count; i < pool_.size(); ++i) {
        pool_[i].divider->hide();
        pool_[i].row.tap->hide();
    }
}

QList<AppTappable*> MatchRows::shownRows() const {
    QList<AppTappable*> rows;
    for (int i = 0; i < shown_; ++i)
        rows << pool_.at(i).row.tap;
    return rows;
}

// Adds rows until `index` exists: with 3 pooled, index 5 builds three more. The reference returned
// may dangle once the pool grows again, so use it before asking for a further row.
MatchRows::PooledRow& MatchRows::rowAt(int index) {
    while (pool_.size() <= index) {
        auto* content = new QWidget;
        auto* line = rowLayout(content, spacing_, QMargins(8, 10, 8, 10));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* name = new AppLabel(QString(), {14, 700}, content);
        name->setMaxLines(1);
        texts->addWidget(name);
        auto* details = new AppLabel(QString(), {12.5, 400, AppColorRole::muted}, content);
        details->setMaxLines(1);
        texts->addWidget(details);
        line->addLayout(texts, 1);
        QList<AppLabel*> trailing;
        // as_const keeps the loop from detaching the shared list.
        for (const AppTextStyle& style : std::as_const(trailing_)) {
            auto* text = new AppLabel(QString(), style, content);
            line->addWidget(text);
            trailing << text;
        }
        PooledRow pooled{new AppDivider, {new AppTappable({}, content), name, details, trailing}};
        // The stretch is the last item, so inserting at count() - 1 puts the divider, and then its
        // row, just above it.
        column_->insertWidget(column_->count() - 1, pooled.divider);
        column_->insertWidget(column_->count() - 1, pooled.row.tap);
        pool_.append(pooled);
    }
    return pool_[index];
}
