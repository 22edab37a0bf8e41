#include "data/import/text_row.h"

#include <algorithm>

namespace {

auto byColumn(const QList<TextRow::Cell>& cells, int column) {
    return std::lower_bound(
        cells.cbegin(), cells.cend(), column,
        [](const TextRow::Cell& cell, int wanted) { return cell.column < wanted; });
}

}  // namespace

TextRow TextRow::of(const QStringList& texts) {
    TextRow row;
    for (int column = 0; column < texts.size(); ++column) {
        if (!texts.at(column).isEmpty())
            row.cells_.append({column, texts.at(column)});
    }
    return row;
}

QString TextRow::at(int column) const {
    const auto found = byColumn(cells_, column);
    return found != cells_.cend() && found->column == column ? found->text : QString();
}

void TextRow::set(int column, const QString& text) {
    const auto found = byColumn(cells_, column);
    const qsizetype index = found - cells_.cbegin();
    const bool present = found != cells_.cend() && found->column == column;
    if (text.isEmpty()) {
        if (present)
            cells_.removeAt(index);
        return;
    }
    if (present)
        cells_[index].text = text;
    else
        cells_.insert(index, {column, text});
}

void TextRow::refuse(const QString& reason) {
    cells_.clear();
    refusal_ = reason;
}

bool TextRow::operator==(const TextRow& other) const {
    return refusal_ == other.refusal_ &&
           std::equal(cells_.cbegin(), cells_.cend(), other.cells_.cbegin(), other.cells_.cend(),
                      [](const Cell& a, const Cell& b) {
                          return a.column == b.column && a.text == b.text;
                      });
}
