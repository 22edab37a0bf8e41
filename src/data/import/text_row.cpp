#include "data/import/text_row.h"

#include <cstring>
#include <utility>

namespace {

constexpr qsizetype kCountBytes = sizeof(qint32);
constexpr qsizetype kSlotBytes = 2 * sizeof(qint32);

}  // namespace

void TextRow::Builder::append(int column, const QString& text) {
    if (text.isEmpty())
        return;
    if (!outOfOrder_.isEmpty() || (!slots_.isEmpty() && slots_.at(slots_.size() - 2) >= column)) {
        outOfOrder_.append({column, text});
        return;
    }
    texts_.append(text.toUtf8());
    slots_.append(column);
    slots_.append(qint32(texts_.size()));
}

TextRow TextRow::Builder::take() {
    TextRow row;
    if (!slots_.isEmpty()) {
        const qint32 count = qint32(slots_.size() / 2);
        row.block_.reserve(kCountBytes + count * kSlotBytes + texts_.size());
        row.block_.append(reinterpret_cast<const char*>(&count), kCountBytes);
        row.block_.append(reinterpret_cast<const char*>(slots_.constData()), count * kSlotBytes);
        row.block_.append(texts_);
    }
    for (const Cell& cell : std::as_const(outOfOrder_))
        row.set(cell.column, cell.text);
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

QString TextRow::at(int column) const {
    const int count = cellCount();
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (slot(middle).column < column)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == count || slot(low).column != column)
        return {};
    const qint32 start = low == 0 ? 0 : slot(low - 1).end;
    return QString::fromUtf8(firstText() + start, slot(low).end - start);
}

QList<TextRow::Cell> TextRow::cells() const {
    QList<Cell> cells;
    const int count = cellCount();
    cells.reserve(count);
    qint32 start = 0;
    for (int index = 0; index < count; ++index) {
        const Slot cell = slot(index);
        cells.append({cell.column, QString::fromUtf8(firstText() + start, cell.end - start)});
        start = cell.end;
    }
    return cells;
}

void TextRow::set(int column, const QString& text) {
    Builder row;
    bool placed = false;
    for (const Cell& cell : cells()) {
        if (!placed && cell.column >= column) {
            placed = true;
            row.append(column, text);
            if (cell.column == column)
                continue;
        }
        row.append(cell.column, cell.text);
    }
    if (!placed)
        row.append(column, text);
    block_ = row.take().block_;
}

void TextRow::refuse(const QString& reason) {
    block_.clear();
    refusal_ = reason;
}

bool TextRow::operator==(const TextRow& other) const {
    return refusal_ == other.refusal_ && block_ == other.block_;
}
