#pragma once

#include "data/import/import_columns.h"
#include "data/import/text_row.h"

#include <array>
#include <optional>
#include <vector>

// Takes a file's cells row by row as a reader streams them and keeps what
// the import needs, refusing the file as soon as it passes ImportLimits: a
// file inside every limit never holds more than the cells it imports.
//
// Kept for products, the first row is the header and later rows keep only
// the cells of the columns it names (the leftmost for each field), so a
// sheet of 120 columns costs what its few product columns do. When the first
// row does not name both the product's name and code, the rows just below
// it are searched for a header that stands too low, and none is kept.
class ImportRowCollector {
public:
    enum class Keep {
        everyColumn,
        productColumns,
        // Only where a product header stands, for another sheet of a workbook.
        productHeader,
    };
    // How far below the first row a header is looked for: past a title and
    // a few notes, not into the products.
    static constexpr qint64 kHeaderSearchRows = 50;

    explicit ImportRowCollector(Keep keep);

    // The file's row `number` (the first is 1) begins.
    void startRow(qint64 number);
    // One more cell the file spells out in `column`, empty or not.
    void countCell(int column);
    // Whether the text of the row's cell in `column` matters; a reader need
    // not look up or convert what does not.
    bool wants(int column) const;
    // The text of the row's cell in `column`. A reader may cut a text short
    // once past ImportLimits::kMaxCellChars: the row is refused all the same.
    // `exactNumber`: the file stored a number (see TextRow::Cell).
    void add(int column, const QString& text, bool exactNumber = false);
    void endRow();

    // False once nothing later in the file can change the answer.
    bool wantsMoreRows() const;
    // Whether the first row names the product's name and code.
    bool hasProductHeader() const { return hasHeader_; }
    // The row below the first that names both, when the first does not.
    std::optional<qint64> lowerHeaderRow() const { return lowerHeaderRow_; }

    // The rows by number, the first at 0, up to the last that keeps a text.
    TextRows take();

private:
    bool isHeaderRow() const;
    bool searchesRow() const;
    void addToHeader(int column, const QString& text);
    void addToSearchedRow(const QString& text);
    void finishHeader();
    void place(TextRow row);

    const Keep keep_;
    TextRows rows_;
    TextRow::Builder row_;
    QString refusal_;
    qint64 number_ = 0;
    qint64 cells_ = 0;
    qint64 textBytes_ = 0;
    bool sawText_ = false;

    bool headerDone_ = false;
    bool hasHeader_ = false;
    std::array<bool, ImportColumns::fieldCount> claimed_{};
    std::vector<bool> kept_;          // by column: named by the header
    std::array<bool, 2> rowNames_{};  // the searched row names the name, the code
    std::optional<qint64> lowerHeaderRow_;
};
