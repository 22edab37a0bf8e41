#pragma once

#include "ui/shared/theme/app_text_style.h"

#include <QList>
#include <QWidget>

#include <functional>

class AppDivider;
class AppLabel;
class AppTappable;
class QVBoxLayout;

// The matches under a search field: rows of a name, a line of details and
// texts at the right, with thin dividers, or the empty state when none match.
// Rows are kept and filled again at the next keystroke: building forty rows
// of widgets at every letter would make typing lag.
class MatchRows : public QWidget {
    Q_OBJECT
public:
    struct Row {
        AppTappable* tap;
        AppLabel* name;
        AppLabel* details;
        QList<AppLabel*> trailing;  // in the order of the styles given
    };

    // `trailing`: the style of each text at a row's right, `spacing` between
    // the row's parts.
    MatchRows(QList<AppTextStyle> trailing, int spacing, QWidget* parent = nullptr);

    // Shows `count` rows, row i filled by `fill(row, i)`, and hides the rest.
    void showRows(int count, const std::function<void(Row& row, int index)>& fill);
    // The rows on screen, in order.
    QList<AppTappable*> shownRows() const;
    QWidget* noMatches() const { return noMatches_; }

private:
    struct PooledRow {
        AppDivider* divider;
        Row row;
    };

    PooledRow& rowAt(int index);

    QList<AppTextStyle> trailing_;
    int spacing_;
    QVBoxLayout* column_;
    QWidget* noMatches_;
    QList<PooledRow> pool_;
    int shown_ = 0;
};
