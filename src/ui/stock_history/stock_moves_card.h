#pragma once

#include "data/stock/stock_move_repository.h"
#include "ui/shared/layout/app_box.h"

#include <functional>

class AppEmptyState;
class AppLabel;
class AppNoticeBox;
class AppSegmented;
class QBoxLayout;
class QPushButton;
template <typename T>
class AppDataList;

// The filters of a product's history: a period in days (0 = all time) and a
// kind of move ("" = every kind).
struct StockMovesFilter {
    int period = 0;
    QString kind;

    bool narrows() const { return period != 0 || !kind.isEmpty(); }
};

// A product's moves with the balance left after each, newest first, under a
// period and a kind selector; says so when only the newest rows were read.
class StockMovesCard : public AppBox {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(int period)> period;
        std::function<void(const QString& kind)> kind;
        std::function<void()> showAll;
    };

    explicit StockMovesCard(Actions actions, QWidget* parent = nullptr);

    void showHistory(const StockMoveRepository::History& history, const StockMovesFilter& filter);

    AppLabel* caption() const { return caption_; }
    AppSegmented* periods() const { return periods_; }
    AppSegmented* kinds() const { return kinds_; }
    AppNoticeBox* truncationNotice() const { return notice_; }
    QPushButton* showAllButton() const { return showAll_; }
    AppEmptyState* noMovesAtAll() const { return noMovesAtAll_; }
    AppEmptyState* noMovesMatch() const { return noMovesMatch_; }
    AppDataList<StockMove>* list() const { return list_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* selectors(const Actions& actions);
    void buildNotice(const Actions& actions);
    void buildList();

    AppLabel* caption_;
    QBoxLayout* selectorsRow_ = nullptr;
    AppSegmented* periods_ = nullptr;
    AppSegmented* kinds_ = nullptr;
    AppNoticeBox* notice_ = nullptr;
    QPushButton* showAll_ = nullptr;
    AppEmptyState* noMovesAtAll_;
    AppEmptyState* noMovesMatch_;
    AppDataList<StockMove>* list_ = nullptr;
};
