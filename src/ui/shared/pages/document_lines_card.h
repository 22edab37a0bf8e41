#pragma once

#include "ui/shared/layout/app_box.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/pages/document_line.h"

#include <QList>

#include <functional>

class AppLabel;

// The lines of a document being written, in a table or, on a phone, one card
// each, under a title that counts them; a line can only be removed. While
// there are none, the card invites to add products.
class DocumentLinesCard : public AppBox {
    Q_OBJECT
public:
    struct Line {
        int position = 0;
        DocumentLine item;
    };

    // What tells one document's lines from another's.
    struct Setup {
        QString name;
        QString title;
        QString emptyHint;
        QString addLabel;
        QString unitHeader;
        std::function<QString(double)> quantity;
        // Whether the quantity and unit columns stand to the right.
        bool figuresRight = false;
        int removeWidth = 0;
    };

    explicit DocumentLinesCard(const Setup& setup, QWidget* parent = nullptr);

    void setItems(const QList<DocumentLine>& items);
    AppDataList<Line>* list() const { return list_; }
    QString countText() const;

Q_SIGNALS:
    void addRequested();
    void removeRequested(int index);

private:
    static QList<AppColumn<Line>> columns(const Setup& setup);

    AppLabel* count_;
    AppDataList<Line>* list_;
};
