#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QGridLayout;

// A card's table: a header, a divider and rows in one grid, so every column
// is as wide as its widest cell and a figure never shortens; the columns with
// a share take the spare width. Where the card is too narrow for the columns
// side by side, a column that names another one to go `under` moves to a
// line of its own beneath it (the time under the sale's number), in that
// column's alignment and in the columns' order, and a column of mere
// decoration is left out.
class DashboardTable : public QWidget {
    Q_OBJECT
public:
    struct Column {
        QString title;
        int stretch = 0;
        Qt::Alignment align = Qt::AlignLeft;
        int width = 0;   // a fixed width, else as wide as its cells
        int under = -1;  // the column it goes under where room is short
        bool keptStacked = true;  // false: left out where the columns stack
        int least = 0;  // the least room of a text that shortens (a name)
    };
    static constexpr int kGap = 8;
    static constexpr int kRowPadding = 8;

    explicit DashboardTable(QList<Column> columns, QWidget* parent = nullptr);

    // One cell per column, in the columns' order; the table takes them over.
    void addRow(const QList<QWidget*>& cells);
    // Whether the columns that go under another are beneath it now.
    bool stacked() const { return stacked_; }
    // The least width that shows every column side by side.
    int sideBySideWidth() const { return leastWidth(false); }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool stacked);
    // Arranges for the width it has now, unless it already is.
    void refit();
    // The least width of the columns side by side, or stacked.
    int leastWidth(bool stacked) const;
    int columnLeast(int column) const;
    // A column's place in the grid: its own, or the one it goes under.
    int gridColumn(int column, bool stacked) const;
    bool hasUnder(int column) const;
    // The line of its row a column takes where the columns stack: 0 for its
    // own, then 1, 2... for the columns that go under the same one.
    int stackedLine(int column) const;
    int stackedLines() const;
    bool shows(int column, bool stacked) const;

    QList<Column> columns_;
    QList<QWidget*> titles_;
    QWidget* divider_;
    QList<QList<QWidget*>> rows_;
    QGridLayout* grid_ = nullptr;
    bool stacked_ = false;
    bool refitPending_ = false;
};
