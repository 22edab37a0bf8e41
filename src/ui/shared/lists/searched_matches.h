#pragma once

#include "ui/shared/theme/app_text_style.h"

#include <QList>
#include <QWidget>

#include <functional>

class AppSearchField;
class MatchRows;

// A search field, focused, over the matches it finds, which scroll in a
// list of fixed height: the body of the dialogs that pick one item by typing.
// `typed` runs at every change of the text.
class SearchedMatches : public QWidget {
    Q_OBJECT
public:
    SearchedMatches(const QString& hint, QList<AppTextStyle> trailing, int listHeight,
                    std::function<void(const QString&)> typed, QWidget* parent = nullptr);

    AppSearchField* search() const { return search_; }
    MatchRows* matches() const { return matches_; }

private:
    AppSearchField* search_;
    MatchRows* matches_;
};
