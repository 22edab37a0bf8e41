/*
 * Judges one row at a time and gives back an ImportedRow, a sentence refusing the row, or
 * monostate for a row to skip. read() checks texts, numbers, variants and then the code against
 * earlier rows, and reports only the first refusal. numberRefusal() and variantsRefusal() also
 * fill the ImportedRow as they go; a refused one is dropped half-filled. rowOfCode_ lasts from
 * call to call, so a reader serves one file, with its rows passed in order.
 */
#include "data/import/import_row_reader.h"

#include "core/typed_name.h"
#include "data/import/import_cell.h"
#include "data/import/import_number.h"

#include <array>

namespace {

using Field = ImportColumns::Field;

struct NumberColumn {
    Field field;
    TypedRule rule;
    // UTF-8 with its article, as it opens the refusal's sentence; convert it with
    // QString::fromUtf8.
    const char* what;
};

// The form's rule for each number; an empty cell is not read at all.
const std::array<NumberColumn, 10>& numberColumns() {
    static const TypedRule breakQuantity = TypedRule::quantity().orZero();
    static const std::array<NumberColumn, 10> columns = {{
        {Field::price, TypedRule::amount(), "el precio"},
        {Field::cost, TypedRule::amount(), "el costo"},
        {Field::stock, TypedRule::stock(), "la existencia"},
        {Field::minStock, TypedRule::stock(), "la existencia mínima"},
        {Field::price2, TypedRule::amount(), "el precio 2"},
        {Field::price3, TypedRule::amount(), "el precio 3"},
        {Field::price4, TypedRule::amount(), "el precio 4"},
        {Field::qty2, breakQuantity, "la cantidad del precio 2"},
        {Field::qty3, breakQuantity, "la cantidad del precio 3"},
        {Field::qty4, breakQuantity, "la cantidad del precio 4"},
    }};
    return columns;
}

struct TextColumn {
    Field field;
    const char* what;
};

// Texts that become names of the catalogue, held to the name rules when given.
constexpr std::array<TextColumn, 3> kListedTexts = {{
    {Field::category, "la categoría"},
    {Field::brand, "la marca"},
    {Field::unit, "la unidad"},
}};

// The name as the list of errors can show it.
QString shown(const QString& name) {
    QString visible = name;
    // A line end or another control character would break up the row's sentence: a name of "Café",
    // a line end and "Molido" is shown as "CaféMolido". The imported name itself is not changed.
    visible.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return visible;
}

QString rowSentence(int number, const QString& name, const QString& reason) {
    // Name and reason go in with one arg() call, so a "%3" inside a name is not filled with the
    // reason.
    return QStringLiteral("Fila %1 (%2): %3").arg(number).arg(shown(name), reason);
}

}  // namespace

ImportRowReader::Reading ImportRowReader::read(const TextRow& row, int number) {
    // Must come before the blank-row test: the collector drops the cells of a row it refuses, so
    // the row could pass for blank and vanish without an error. For the same reason the sentence
    // shows no name.
    if (!row.refusal().isEmpty())
        return QStringLiteral("Fila %1: %2").arg(number).arg(row.refusal());
    ImportedRow imported;
    imported.number = number;
    imported.name = columns_.cell(row, Field::name);
    imported.code = columns_.cell(row, Field::code);
    // A row with neither is skipped without an error whatever its other cells hold, as a line of
    // totals would be.
    if (imported.name.isEmpty() && imported.code.isEmpty())
        return std::monostate{};
    if (imported.name.isEmpty() || imported.code.isEmpty())
        return QStringLiteral("Fila %1: falta el nombre o el código.").arg(number);
    std::optional<QString> refusal = textRefusal(row);
    if (!refusal)
        refusal = numberRefusal(row, imported);
    if (!refusal)
        refusal = variantsRefusal(row, imported);
    if (refusal)
        return rowSentence(number, imported.name, *refusal);
    // Checked last, so a refused row does not take its code. If row 2 has the code "00001" and a
    // bad price, row 5 with "00001" is still imported, and a row 7 with it is refused naming row
    // 5.
    const auto earlier = rowOfCode_.constFind(imported.code);
    if (earlier != rowOfCode_.cend())
        return rowSentence(number, imported.name,
                           QStringLiteral("el código «%1» ya está en la fila %2 del archivo.")
                               .arg(imported.code)
                               .arg(*earlier));
    rowOfCode_.insert(imported.code, number);
    return imported;
}

// read() lets a row with an empty price through and does not give this reason itself, since
// nothing it looks at tells a new product from a known one.
QString ImportRowReader::missingPriceReason() {
    return QStringLiteral("falta el precio: un producto nuevo necesita su precio.");
}

std::optional<QString> ImportRowReader::textRefusal(const TextRow& row) const {
    // read() has already turned away an empty name or code, so both are tested outright; the
    // listed texts are optional and skipped when empty.
    if (std::optional<QString> refused = TypedName::refusalOf(columns_.cell(row, Field::name)))
        return refused;
    if (std::optional<QString> refused =
            TypedName::refusalOf(columns_.cell(row, Field::code), QStringLiteral("el código")))
        return refused;
    for (const TextColumn& column : kListedTexts) {
        const QString text = columns_.cell(row, column.field);
        if (text.isEmpty())
            continue;
        if (std::optional<QString> refused =
                TypedName::refusalOf(text, QString::fromUtf8(column.what)))
            return refused;
    }
    return std::nullopt;
}

std::optional<QString> ImportRowReader::numberRefusal(const TextRow& row,
                                                      ImportedRow& imported) const {
    for (const NumberColumn& column : numberColumns()) {
        const QString cell = columns_.cell(row, column.field);
        // An empty cell writes nothing to `numbers`, unlike a typed 0, which is read and stored.
        if (cell.isEmpty())
            continue;
        const std::variant<double, QString> reading =
            ImportNumber::read(cell, column.rule, QString::fromUtf8(column.what),
                               columns_.isExactNumber(row, column.field));
        if (const QString* refusal = std::get_if<QString>(&reading))
            return *refusal;
        imported.numbers[column.field] = std::get<double>(reading);
    }
    return std::nullopt;
}

std::optional<QString> ImportRowReader::variantsRefusal(const TextRow& row,
                                                        ImportedRow& imported) const {
    // Without a variants column the cell is "", which splits into one nameless piece and gives an
    // empty list, so the column needs no test of its own.
    std::variant<QList<ProductVariant>, QString> variants =
        ImportCell::variants(columns_.cell(row, Field::variants));
    if (const QString* refusal = std::get_if<QString>(&variants))
        return *refusal;
    imported.variants = std::get<QList<ProductVariant>>(std::move(variants));
    return std::nullopt;
}
