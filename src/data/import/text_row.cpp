/*
 * Packs a row into one byte block: a qint32 cell count, a pair of column and end offset for each
 * cell, then the UTF-8 texts back to back. A Builder gathers the pairs and texts, and take() joins
 * them. Lookups search the pairs by column, and a cell's text begins where the one before it ends.
 * The block is not edited in place: set() rebuilds it through a Builder.
 */
#include "data/import/text_row.h"

#include <cstring>
#include <utility>

namespace {

constexpr qsizetype kCountBytes = sizeof(qint32);
constexpr qsizetype kSlotBytes = 2 * sizeof(qint32);
// Marks a slot's column as an exact number; no sheet has that many columns.
constexpr qint32 kExactNumberBit = 1 << 30;

int columnOf(qint32 slotColumn) {
    return slotColumn & ~kExactNumberBit;
}

}  // namespace

void TextRow::Builder::append(int column, const QString& text, bool exactNumber) {
    if (text.isEmpty())
        return;
    // Once one cell has come out of order, the later ones wait too, even those whose column would
    // fit. take() places them in the order they came, so the last text given for a column wins.
    if (!outOfOrder_.isEmpty() ||
        (!slots_.isEmpty() && columnOf(slots_.at(slots_.size() - 2)) >= column)) {
        outOfOrder_.append({column, text, exactNumber});
        return;
    }
    texts_.append(text.toUtf8());
    slots_.append(exactNumber ? column | kExactNumberBit : column);
    // Ends count bytes, not characters: "ab" in column 0 and "ñ" in column 3 give the slots 0, 2,
    // 3, 4.
    slots_.append(qint32(texts_.size()));
}

TextRow TextRow::Builder::take() {
    TextRow row;
    // Without cells the block stays empty instead of holding a count of 0, so the row equals a
    // default one.
    if (!slots_.isEmpty()) {
        const qint32 count = qint32(slots_.size() / 2);
        row.block_.reserve(kCountBytes + count * kSlotBytes + texts_.size());
        row.block_.append(reinterpret_cast<const char*>(&count), kCountBytes);
        row.block_.append(reinterpret_cast<const char*>(slots_.constData()), count * kSlotBytes);
        row.block_.append(texts_);
    }
    for (const Cell& cell : std::as_const(outOfOrder_))
        row.set(cell.column, cell.text, cell.exactNumber);
    *this = Builder();
    return row;
}

TextRow TextRow::of(const QStringList& texts) {
    Builder row;
    for (int column = 0; column < texts.size(); ++column)
        row.append(column, texts.at(column));
    return row.take();
}

int TextRow::cellCount() const {
    if (block_.isEmpty())
        return 0;
    qint32 count = 0;
    // Copied out because a byte block promises no alignment for a qint32.
    std::memcpy(&count, block_.constData(), kCountBytes);
    return count;
}

TextRow::Slot TextRow::slot(int index) const {
    Slot found{};
    std::memcpy(&found, block_.constData() + kCountBytes + index * kSlotBytes, kSlotBytes);
    return found;
}

const char* TextRow::firstText() const {
    return block_.constData() + kCountBytes + cellCount() * kSlotBytes;
}

qsizetype TextRow::textBytes() const {
    const int count = cellCount();
    return count == 0 ? 0 : slot(count - 1).end;
}

int TextRow::indexOf(int column) const {
    const int count = cellCount();
    int low = 0;
    int high = count;
    // Narrows to the first slot whose column is not below the one sought. The exact-number bit is
    // stripped first, or a marked column would compare as larger than its neighbours.
    while (low < high) {
        const int middle = (low + high) / 2;
        if (columnOf(slot(middle).column) < column)
            low = middle + 1;
        else
            high = middle;
    }
    return low < count && columnOf(slot(low).column) == column ? low : -1;
}

QString TextRow::at(int column) const {
    const int index = indexOf(column);
    if (index < 0)
        return {};
    const qint32 start = index == 0 ? 0 : slot(index - 1).end;
    return QString::fromUtf8(firstText() + start, slot(index).end - start);
}

bool TextRow::isExactNumber(int column) const {
    const int index = indexOf(column);
    return index >= 0 && (slot(index).column & kExactNumberBit) != 0;
}

QList<TextRow::Cell> TextRow::cells() const {
    QList<Cell> cells;
    const int count = cellCount();
    cells.reserve(count);
    qint32 start = 0;
    for (int index = 0; index < count; ++index) {
        const Slot cell = slot(index);
        cells.append({columnOf(cell.column),
                      QString::fromUtf8(firstText() + start, cell.end - start),
                      (cell.column & kExactNumberBit) != 0});
        start = cell.end;
    }
    return cells;
}

void TextRow::set(int column, const QString& text, bool exactNumber) {
    Builder row;
    bool placed = false;
    // The new cell goes in before the first one at or past its column, and one at that same column
    // is dropped. An empty text removes the cell, as append() skips it.
    for (const Cell& cell : cells()) {
        if (!placed && cell.column >= column) {
            placed = true;
            row.append(column, text, exactNumber);
            if (cell.column == column)
                continue;
        }
        row.append(cell.column, cell.text, cell.exactNumber);
    }
    if (!placed)
        row.append(column, text, exactNumber);
    block_ = row.take().block_;
}

void TextRow::refuse(const QString& reason) {
    block_.clear();
    refusal_ = reason;
}

bool TextRow::operator==(const TextRow& other) const {
    return refusal_ == other.refusal_ && block_ == other.block_;
}
