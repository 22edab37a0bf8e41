#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QGridLayout;

// Cards in rows, all of one width, as many to a row as the grid's rule says
// for its width; they move between rows as the page is resized.
class AppCardGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 16;

    // Cards to a row for the grid's width and its number of cards.
    using PerRowRule = std::function<int(int width, int cards)>;

    explicit AppCardGrid(PerRowRule perRowFor, int gap = kGap, QWidget* parent = nullptr);

    // Every card in one row when the grid is wider than `width`, else one
    // under the other: the rule of the count tiles of the list pages.
    static PerRowRule allInOneRowAbove(int width);

    // Replaces the cards shown (the grid takes them over).
    void setCards(const QList<QWidget*>& cards);
    int perRow() const { return perRow_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    PerRowRule perRowFor_;
    int perRow_ = 0;
    QList<QWidget*> cards_;
    QGridLayout* grid_;
};
