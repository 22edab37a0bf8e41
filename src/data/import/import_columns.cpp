#include "data/import/import_columns.h"

#include <QStringList>

namespace {

QStringList namesOf(ImportColumns::Field field) {
    using F = ImportColumns;
    switch (field) {
        case F::name: return {"nombre", "name", "producto"};
        case F::code: return {"codigo", "code", "barra", "codigo_de_barras", "sku"};
        case F::category: return {"categoria", "category", "rubro"};
        case F::unit: return {"unidad", "unit", "medida"};
        case F::cost: return {"costo", "cost"};
        case F::price: return {"precio", "price", "precio_venta", "precio1"};
        case F::stock: return {"stock", "existencia", "cantidad", "inventario"};
        case F::brand: return {"marca", "brand"};
        case F::location: return {"ubicacion", "location", "pasillo", "estante"};
        case F::quickCode: return {"codigo_rapido", "quick_code", "atajo", "tecla"};
        case F::minStock: return {"stock_minimo", "minimo", "min_stock", "existencia_minima"};
        case F::exempt: return {"exento", "exempt", "exento_isv"};
        case F::price2: return {"precio2", "precio_mayoreo", "mayoreo"};
        case F::price3: return {"precio3", "precio_distribuidor", "distribuidor"};
        case F::price4: return {"precio4", "precio_especial", "especial"};
        case F::qty2: return {"desde2", "cantidad2", "desde_mayoreo"};
        case F::qty3: return {"desde3", "cantidad3"};
        case F::qty4: return {"desde4", "cantidad4"};
        case F::variants: return {"variantes", "variants", "tallas", "colores"};
        case F::fieldCount: break;
    }
    return {};
}

}  // namespace

ImportColumns::ImportColumns(const TextRow& header) {
    for (int field = 0; field < fieldCount; ++field) {
        const QStringList names = namesOf(static_cast<Field>(field));
        for (const TextRow::Cell& cell : header.cells()) {
            if (names.contains(normalised(cell.text))) {
                columns_[field] = cell.column;
                break;
            }
        }
    }
}

QString ImportColumns::cell(const TextRow& row, Field field) const {
    return columns_[field] ? row.at(*columns_[field]).trimmed() : QString();
}

QString ImportColumns::normalised(const QString& header) {
    return header.trimmed().toLower().replace(u' ', u'_');
}
