/*
 * Puts a search field above a MatchRows in a vertical scroller. It does no searching itself:
 * `typed` gets the text, and its owner fills the rows through matches().
 */
#include "ui/shared/lists/searched_matches.h"

#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/lists/match_rows.h"

#include <QVBoxLayout>

SearchedMatches::SearchedMatches(const QString& hint, QList<AppTextStyle> trailing, int listHeight,
                                 std::function<void(const QString&)> typed, QWidget* parent)
    : QWidget(parent) {
    auto* column = columnLayout(this, 10);
    search_ = new AppSearchField(hint, std::move(typed), true, this);
    column->addWidget(search_);
    matches_ = new MatchRows(std::move(trailing), 8);
    // The scroller has the fixed height, so the dialog keeps its size however many rows match.
    auto* scroller = new AppScroller(matches_, Qt::Vertical, this);
    scroller->setFixedHeight(listHeight);
    column->addWidget(scroller);
}
