#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

// One part of a row: which card and its share of the width.
struct ColumnPart {
    int card = 0;
    int stretch = 1;
};

// Cards in rows whose make-up follows the width: the rule answers, for a
// width, the rows top to bottom. Rows are 20 px apart, cards 20 px.
class DashboardColumns : public QWidget {
    Q_OBJECT
public:
    using Rule = std::function<QList<QList<ColumnPart>>(int width)>;
    static constexpr int kGap = 20;

    DashboardColumns(QList<QWidget*> cards, Rule rule, QWidget* parent = nullptr);

    // The rows now: how many cards side by side in the first row.
    int firstRowCards() const { return shown_.isEmpty() ? 0 : static_cast<int>(shown_[0].size()); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int width);

    QList<QWidget*> cards_;
    Rule rule_;
    QList<QList<ColumnPart>> shown_;
    QVBoxLayout* rows_;
};
