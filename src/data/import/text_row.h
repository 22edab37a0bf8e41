#pragma once

#include <QList>
#include <QString>

// One row of an imported file: the texts of its cells by column (0-based),
// holding only the cells that have text, so a spreadsheet cell far to the
// right costs no more than one beside the first.
class TextRow {
public:
    struct Cell {
        int column = 0;
        QString text;
    };

    TextRow() = default;
    // The texts of consecutive columns from the first (a CSV record).
    static TextRow of(const QStringList& texts);

    // The cell's text, "" for a column without one. Empty texts are not kept.
    QString at(int column) const;
    void set(int column, const QString& text);
    const QList<Cell>& cells() const { return cells_; }
    bool isEmpty() const { return cells_.isEmpty() && refusal_.isEmpty(); }

    // Why the reader could not take this row whole (a cell past the length
    // a cell may have), "" for a row read whole. A refused row keeps no cells.
    const QString& refusal() const { return refusal_; }
    void refuse(const QString& reason);

    bool operator==(const TextRow& other) const;

private:
    QList<Cell> cells_;  // by column, ascending
    QString refusal_;
};

using TextRows = QList<TextRow>;
