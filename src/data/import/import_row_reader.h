#pragma once

#include "data/import/import_columns.h"
#include "data/import/imported_row.h"
#include "data/import/text_row.h"

#include <QHash>
#include <QString>

#include <optional>
#include <variant>

// Holds the product rows of a file, in file order, to the product form's
// rules before anything is written. A row it refuses comes back as the
// sentence that lists it ("Fila 7 (Martillo): ..."); a blank row as nothing.
// A code that an earlier row of the file already has is refused, so the
// first row of each code is the one written.
class ImportRowReader {
public:
    using Reading = std::variant<std::monostate, ImportedRow, QString>;

    explicit ImportRowReader(const ImportColumns& columns) : columns_(columns) {}

    // `number`: the row's place in the file, the header being row 1.
    Reading read(const TextRow& row, int number);

    // Why a row without a price creates no product.
    static QString missingPriceReason();

private:
    std::optional<QString> textRefusal(const TextRow& row) const;
    std::optional<QString> numberRefusal(const TextRow& row, ImportedRow& imported) const;
    std::optional<QString> variantsRefusal(const TextRow& row, ImportedRow& imported) const;

    const ImportColumns& columns_;
    QHash<QString, int> rowOfCode_;
};
