#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One row of an imported file: the texts of its cells by column (0-based),
// holding only the cells that have text, so a spreadsheet cell far to the
// right costs no more than one beside the first. A catalogue holds up to
// 200,000 rows, so a row keeps its cells in one block: where each cell ends
// and its column, then their texts in UTF-8.
class TextRow {
public:
    struct Cell {
        int column = 0;
        QString text;
        // The file stored a number, written here with a dot before its
        // decimals and no thousands mark: nothing in it is left to guess.
        bool exactNumber = false;
    };

    TextRow() = default;
    // The texts of consecutive columns from the first (a CSV record).
    static TextRow of(const QStringList& texts);

    // The cell's text, "" for a column without one. Empty texts are not kept.
    QString at(int column) const;
    bool isExactNumber(int column) const;
    void set(int column, const QString& text, bool exactNumber = false);
    QList<Cell> cells() const;
    int cellCount() const;
    // The bytes the row's texts take.
    qsizetype textBytes() const;
    bool isEmpty() const { return block_.isEmpty() && refusal_.isEmpty(); }

    // Why the reader could not take this row whole (a cell past the length
    // a cell may have), "" for a row read whole. A refused row keeps no cells.
    const QString& refusal() const { return refusal_; }
    void refuse(const QString& reason);

    bool operator==(const TextRow& other) const;

    // Puts a row together cell by cell, left to right, as a reader meets them.
    class Builder {
    public:
        // A cell left of or at the last one added takes its place by set().
        void append(int column, const QString& text, bool exactNumber = false);
        bool isEmpty() const { return slots_.isEmpty(); }
        qsizetype textBytes() const { return texts_.size(); }
        TextRow take();

    private:
        QList<qint32> slots_;  // column, then where its text ends, for each cell
        QByteArray texts_;
        QList<Cell> outOfOrder_;
    };

private:
    struct Slot {
        qint32 column;
        qint32 end;  // where the cell's text ends, counted from the first text
    };
    Slot slot(int index) const;
    // Where the cell of `column` is among the slots, or -1.
    int indexOf(int column) const;
    const char* firstText() const;

    QByteArray block_;  // the slots by column, ascending, then the texts
    QString refusal_;
};

using TextRows = QList<TextRow>;
