#pragma once

#include <QWidget>

// What a list shows when it shows no rows: `none` while it holds nothing at
// all, `noMatches` while the search or the filter leave out all it holds.
class ListEmptyStates : public QWidget {
    Q_OBJECT
public:
    ListEmptyStates(QWidget* none, QWidget* noMatches, QWidget* parent = nullptr);

    // `none` when the list holds nothing at all, else `noMatches`.
    void showFor(bool holdsNothing);

    QWidget* none() const { return none_; }
    QWidget* noMatches() const { return noMatches_; }

private:
    QWidget* none_;
    QWidget* noMatches_;
};
