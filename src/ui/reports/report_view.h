#pragma once

#include "ui/reports/report_card.h"
#include "ui/shared/lists/app_data_list.h"

#include <QBoxLayout>
#include <QList>
#include <QWidget>

class AppEmptyState;

// A tab of the reports: its cards one under the other, edge to edge, with
// the room below the last one left free.
class ReportView : public QWidget {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);

protected:
    QVBoxLayout* column() const { return column_; }

    // `last` closes the tab.
    void endWith(QWidget* last);
    // What the tab shows with nothing to report: `card` holding only `empty`.
    void endEmpty(ReportCard* card, AppEmptyState* empty);
    // A card of table rows, which scrolls sideways where the tab is narrower
    // than a table.
    void endWithTable(ReportCard* card);
    // Every row of `rows` in `list` under the card's heading. The list is
    // drawn, so the whole of it costs no more than the rows on screen; on a
    // phone it turns into cards that fit, with no sideways scroll.
    template <typename Row>
    void endWithList(ReportCard* card, AppDataList<Row>* list, const QList<Row>& rows) {
        list->setRows(rows);
        while (list->hasMore())
            list->showMore();
        card->body()->addSpacing(16);
        card->body()->addWidget(list);
        endWith(card);
    }

private:
    QVBoxLayout* column_;
};
