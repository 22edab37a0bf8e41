/*
 * Maps product fields to column numbers once, from the header row, and then answers lookups in
 * later rows by field. The constructor compares the normalised header texts with one table of
 * names and records the match in columns_, through which cell() and isExactNumber() read. A field
 * without a match stays empty there, which is a normal state and no error.
 */
#include "data/import/import_columns.h"

#include <QStringList>

namespace {

struct FieldNames {
    ImportColumns::Field field;
    // Written already normalised, lower-case with "_", or no header could match. A name belongs
    // under one field only, else one column would serve two.
    QStringList names;
};

// The header names each field answers to.
const QList<FieldNames>& fieldNames() {
    using F = ImportColumns;
    static const QList<FieldNames> kNames = {
        {F::name, {"nombre", "name", "producto"}},
        {F::code, {"codigo", "code", "barra", "codigo_de_barras", "sku"}},
        {F::category, {"categoria", "category", "rubro"}},
        {F::unit, {"unidad", "unit", "medida"}},
        {F::cost, {"costo", "cost"}},
        {F::price, {"precio", "price", "precio_venta", "precio1"}},
        {F::stock, {"stock", "existencia", "cantidad", "inventario"}},
        {F::brand, {"marca", "brand"}},
        {F::location, {"ubicacion", "location", "pasillo", "estante"}},
        {F::quickCode, {"codigo_rapido", "quick_code", "atajo", "tecla"}},
        {F::minStock, {"stock_minimo", "minimo", "min_stock", "existencia_minima"}},
        {F::exempt, {"exento", "exempt", "exento_isv"}},
        {F::price2, {"precio2", "precio_mayoreo", "mayoreo"}},
        {F::price3, {"precio3", "precio_distribuidor", "distribuidor"}},
        {F::price4, {"precio4", "precio_especial", "especial"}},
        {F::qty2, {"desde2", "cantidad2", "desde_mayoreo"}},
        {F::qty3, {"desde3", "cantidad3"}},
        {F::qty4, {"desde4", "cantidad4"}},
        {F::variants, {"variantes", "variants", "tallas", "colores"}},
    };
    return kNames;
}

}  // namespace

ImportColumns::ImportColumns(const TextRow& header) {
    for (const auto& [field, names] : fieldNames()) {
        for (const TextRow::Cell& cell : header.cells()) {
            if (names.contains(normalised(cell.text))) {
                columns_[field] = cell.column;
                // Stops at the first match: with "Precio" in column 2 and "Price" in column 5, the
                // price is read from column 2.
                break;
            }
        }
    }
}

QString ImportColumns::cell(const TextRow& row, Field field) const {
    // "" stands for a missing column as well as a blank cell; has() tells them apart.
    return columns_[field] ? row.at(*columns_[field]).trimmed() : QString();
}

bool ImportColumns::isExactNumber(const TextRow& row, Field field) const {
    return columns_[field] && row.isExactNumber(*columns_[field]);
}

QString ImportColumns::normalised(const QString& header) {
    // Trimming comes first so that outer blanks do not turn into "_": " Precio Venta " becomes
    // "precio_venta".
    return header.trimmed().toLower().replace(u' ', u'_');
}
