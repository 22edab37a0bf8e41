#pragma once

#include "ui/shared/layout/app_responsive_widget.h"
#include "ui/shared/lists/app_data_list_model.h"

#include <QStringList>

class AppBox;
class AppCardDelegate;
class AppLabel;
class AppTableDelegate;
class QListView;
class QPushButton;
class QTableView;

// A list of records shown as a table on wide screens and as cards on a phone
// (or wherever the columns it keeps whole would crowd the table),
// 50 rows at first and 50 more on request, with "Mostrando X de Y". The rows
// come from an `AppListSource`; `AppDataList<T>` is the typed front.
class AppDataListView : public AppResponsiveWidget {
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;

    AppDataListView(QList<AppColumnSpec> columns, QWidget* parent = nullptr);

    // Shown instead of the list when there are no rows (the list takes it over).
    void setEmpty(QWidget* empty);
    void setActionsWidth(int width);

    int visibleCount() const { return visibles_; }
    int shownCount() const;
    int totalCount() const { return total_; }
    bool hasMore() const { return visibles_ < total_; }
    void showMore();

    bool showsCards() const;
    QTableView* table() const { return table_; }
    QListView* cards() const { return cards_; }
    QPushButton* moreButton() const { return more_; }
    AppLabel* countLabel() const { return count_; }
    AppDataListModel* model() const { return model_; }
    // The tips of the actions drawn at the end of row `row`, left to right:
    // what the user reads on hovering them.
    QStringList actionTips(int row) const;

protected:
    // The typed front calls these when its rows or callbacks change.
    AppListSource& source() { return source_; }
    void rowsChanged();
    void callbacksChanged();

    void phoneChanged(bool phone) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void fitColumns();
    // What a column kept whole needs for its widest shown cell.
    int wholeWidth(int column) const;
    // What a column needs for its title.
    int titleWidth(int column) const;
    // The actions column, at least as wide as its title.
    int actionsColumnWidth() const;
    QList<int> columnWidths(int available) const;
    // The columns kept whole leave the others too little room: cards show instead.
    bool tableCrowded() const;
    void fitHeights();

    QList<AppColumnSpec> columns_;
    AppListSource source_;
    AppDataListModel* model_;
    AppBox* tableCard_;
    QTableView* table_;
    AppTableDelegate* tableDelegate_;
    QListView* cards_;
    AppCardDelegate* cardDelegate_;
    QWidget* footer_;
    AppLabel* count_;
    QPushButton* more_;
    QWidget* empty_ = nullptr;
    int actionsWidth_ = 96;
    bool crowded_ = false;
    int visibles_ = kPageSize;
    int total_ = 0;
};
