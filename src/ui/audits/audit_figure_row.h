#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;

// The figure cards over a stock count page: all in one row while the row is
// wider than a threshold, else a few per row (fewer where they would not
// fit), all of one width.
class AuditFigureRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 16;
    static constexpr int kMinCardWidth = 220;

    AuditFigureRow(int oneRowAbove, int narrowPerRow, QWidget* parent = nullptr);

    // Replaces the cards shown (the row takes them over).
    void setCards(const QList<QWidget*>& cards);
    int perRow() const { return perRow_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    int oneRowAbove_;
    int narrowPerRow_;
    int perRow_ = 0;
    QList<QWidget*> cards_;
    QGridLayout* grid_;
};
