/*
 * Keeps a set of cards in rows that follow the width. The constructor and each resize ask the rule
 * for the rows, and arrange() rebuilds the layouts only when the answer differs from shown_, so a
 * resize within one arrangement costs only the comparison.
 */
#include "ui/dashboard/dashboard_columns.h"

#include <QBoxLayout>
#include <QResizeEvent>

#include <utility>

DashboardColumns::DashboardColumns(QList<QWidget*> cards, Rule rule, QWidget* parent)
    : QWidget(parent),
      cards_(std::move(cards)),
      rule_(std::move(rule)),
      rows_(new QVBoxLayout(this)) {
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(kGap);
    for (QWidget* card : cards_)
        card->setParent(this);
    arrange(width());
}

void DashboardColumns::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

void DashboardColumns::arrange(int width) {
    const QList<QList<ColumnPart>> rows = rule_(width);
    bool same = rows.size() == shown_.size();
    for (qsizetype i = 0; same && i < rows.size(); ++i) {
        same = rows[i].size() == shown_[i].size();
        for (qsizetype j = 0; same && j < rows[i].size(); ++j)
            same =
                rows[i][j].card == shown_[i][j].card && rows[i][j].stretch == shown_[i][j].stretch;
    }
    if (same)
        return;
    shown_ = rows;
    // Only layout items and row layouts are deleted here: a QWidgetItem doesn't own its widget, so
    // the cards stay children of this widget and are placed again below.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QLayout* row = item->layout())
            while (QLayoutItem* inner = row->takeAt(0))
                delete inner;
        delete item;
    }
    for (const QList<ColumnPart>& parts : rows) {
        auto* row = new QHBoxLayout;
        row->setSpacing(kGap);
        for (const ColumnPart& part : parts)
            row->addWidget(cards_[part.card], part.stretch);
        rows_->addLayout(row);
    }
}
