/*
 * Filters a stream of cells down to the rows an import needs, counting against the limits as it
 * goes. For each row a reader calls startRow(), then countCell() and add() for its cells, then
 * endRow(); take() comes last. Unless every column is kept, row 1 settles hasHeader_, and later
 * rows are then filtered by kept_, searched for a low header or ignored. number_, row_ and
 * refusal_ belong to the current row, while the totals run over the whole file.
 */
#include "data/import/import_row_collector.h"

#include "core/user_error.h"
#include "data/import/import_limits.h"

namespace {

using Field = ImportColumns::Field;

// Row 200,001 is the 200,000th below the header and the last that may hold a kept text.
constexpr qint64 kLastRowAllowed = 1 + qint64(ImportLimits::kMaxProductRows);

}  // namespace

ImportRowCollector::ImportRowCollector(Keep keep) : keep_(keep) {}

void ImportRowCollector::startRow(qint64 number) {
    if (!headerDone_ && keep_ != Keep::everyColumn && number > 1)
        finishHeader();  // the file has no first row
    number_ = number;
    row_ = TextRow::Builder();
    refusal_.clear();
    rowNames_ = {};
}

void ImportRowCollector::countCell(int column) {
    if (column >= ImportLimits::kMaxColumns)
        throw UserError(ImportLimits::tooManyColumnsSentence());
    if (++cells_ > ImportLimits::kMaxCells)
        throw UserError(ImportLimits::tooManyCellsSentence());
}

bool ImportRowCollector::isHeaderRow() const {
    return keep_ != Keep::everyColumn && number_ == 1;
}

bool ImportRowCollector::searchesRow() const {
    // With 50 rows to search this covers rows 2 to 51; once lowerHeaderRow_ is set, no later row
    // is searched.
    return keep_ != Keep::everyColumn && headerDone_ && !hasHeader_ && !lowerHeaderRow_ &&
           number_ <= 1 + kHeaderSearchRows;
}

bool ImportRowCollector::wants(int column) const {
    if (keep_ == Keep::everyColumn || isHeaderRow() || searchesRow())
        return true;
    return keep_ == Keep::productColumns && hasHeader_ && column < int(kept_.size()) &&
           kept_[column];
}

void ImportRowCollector::add(int column, const QString& text, bool exactNumber) {
    if (text.isEmpty())
        return;
    // Noted before wants() is asked, so that take() can tell a blank file from one whose texts
    // stand under unknown headings.
    sawText_ = true;
    if (!wants(column))
        return;
    if (isHeaderRow()) {
        addToHeader(column, text);
    } else if (searchesRow()) {
        addToSearchedRow(text);
    } else if (refusal_.isEmpty()) {
        if (text.size() > ImportLimits::kMaxCellChars) {
            // A set refusal_ also shuts out the row's later cells. 5,000 characters pass, 5,001 do
            // not.
            refusal_ = ImportLimits::longCellSentence(column);
            row_ = TextRow::Builder();
        } else {
            row_.append(column, text, exactNumber);
        }
    }
}

void ImportRowCollector::addToHeader(int column, const QString& text) {
    // A header of one cell sends the text through ImportColumns' own matching, so the names are
    // known in one place.
    const ImportColumns named(TextRow::of({text}));
    bool keeps = false;
    for (int field = 0; field < ImportColumns::fieldCount; ++field) {
        // A field is claimed once. From "Codigo, Nota, Precio, Price" columns 0 and 2 are kept;
        // "Price" is dropped because the price is taken, and kept_ ends as true, false, true.
        if (named.has(Field(field)) && !claimed_[field]) {
            claimed_[field] = true;
            keeps = true;
        }
    }
    if (!keeps)
        return;
    if (column >= int(kept_.size()))
        kept_.resize(column + 1);
    kept_[column] = true;
    row_.append(column, text);
}

void ImportRowCollector::addToSearchedRow(const QString& text) {
    const ImportColumns named(TextRow::of({text}));
    rowNames_[0] = rowNames_[0] || named.has(Field::name);
    rowNames_[1] = rowNames_[1] || named.has(Field::code);
}

void ImportRowCollector::endRow() {
    if (isHeaderRow()) {
        finishHeader();
        return;
    }
    if (searchesRow()) {
        if (rowNames_[0] && rowNames_[1])
            lowerHeaderRow_ = number_;
        return;
    }
    if (keep_ == Keep::productHeader || (keep_ == Keep::productColumns && !hasHeader_))
        return;
    TextRow row = row_.take();
    if (!refusal_.isEmpty())
        row.refuse(refusal_);
    // Blank rows leave before the row limit is tested, so empty rows far below the products do not
    // refuse the file.
    if (row.isEmpty())
        return;
    if (number_ > kLastRowAllowed)
        throw UserError(ImportLimits::tooManyRowsSentence());
    place(std::move(row));
}

// Reached when row 1 ends, when the file starts below it, or from take() when neither happened. A
// header that lacks the name or the code is still placed, since take() hands it back.
void ImportRowCollector::finishHeader() {
    headerDone_ = true;
    hasHeader_ = claimed_[Field::name] && claimed_[Field::code];
    TextRow header = row_.take();
    if (keep_ == Keep::productColumns && !header.isEmpty()) {
        number_ = 1;
        place(std::move(header));
    }
}

void ImportRowCollector::place(TextRow row) {
    textBytes_ += row.textBytes();
    if (textBytes_ > ImportLimits::kMaxTextBytes)
        throw UserError(ImportLimits::tooMuchTextSentence());
    const qsizetype index = number_ - 1;
    if (index >= rows_.size()) {
        // Rows the file leaves out are filled in blank, so that the index stays the row number
        // less 1: after rows 1 and 2, row 5 resizes the list to 4 and lands at index 4.
        rows_.resize(index);
        rows_.append(std::move(row));
        return;
    }
    // A row the file lists twice, or out of order.
    TextRow& placed = rows_[index];
    // A refusal of either copy stands for the row; without one, the later copy's cells are set
    // over the earlier ones.
    if (!row.refusal().isEmpty())
        placed.refuse(row.refusal());
    else if (placed.refusal().isEmpty())
        for (const TextRow::Cell& cell : row.cells())
            placed.set(cell.column, cell.text);
}

bool ImportRowCollector::wantsMoreRows() const {
    if (keep_ == Keep::everyColumn || !headerDone_)
        return true;
    if (hasHeader_)
        return keep_ == Keep::productColumns;
    // After row 50 the answer is still yes, so row 51 is read and searched; after row 51 it is no.
    return !lowerHeaderRow_ && number_ <= kHeaderSearchRows;
}

TextRows ImportRowCollector::take() {
    if (!headerDone_ && keep_ != Keep::everyColumn)
        finishHeader();
    if (keep_ == Keep::productColumns && !hasHeader_) {
        // The importer names the columns the first row lacks.
        if (!sawText_)
            return {};
        // The single row is empty when the first row held no known name.
        return {rows_.isEmpty() ? TextRow() : rows_.first()};
    }
    return std::move(rows_);
}
