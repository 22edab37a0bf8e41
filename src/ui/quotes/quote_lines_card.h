#pragma once

#include "data/models/quote_item.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/lists/app_data_list.h"

#include <QList>

#include <functional>

class AppLabel;

// "Productos cotizados": the lines of the quote being written, in a table or,
// on a phone, one card each; a line can only be removed.
class QuoteLinesCard : public AppBox {
    Q_OBJECT
public:
    struct Line {
        int position = 0;
        QuoteItem item;
    };

    QuoteLinesCard(const QString& addLabel, std::function<void()> addProducts,
                   std::function<void(int)> remove, QWidget* parent = nullptr);

    void setItems(const QList<QuoteItem>& items);
    AppDataList<Line>* list() const { return list_; }
    QString countText() const;

private:
    static QList<AppColumn<Line>> columns();

    AppLabel* count_;
    AppDataList<Line>* list_;
};
