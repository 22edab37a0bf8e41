#include "data/demo/demo_catalogues.h"

namespace {

DemoRubro sample(const QString& key, const QString& title, const QString& icon, const QString& kind,
                 bool usesBatches, const QString& description) {
    DemoRubro rubro;
    rubro.key = key;
    rubro.title = title;
    rubro.icon = icon;
    rubro.kind = kind;
    rubro.usesBatches = usesBatches;
    rubro.description = description;
    return rubro;
}

}  // namespace

// The catalogues, suppliers, pictures and recipes come with the sample data.
QList<DemoRubro> DemoCatalogues::samples() {
    return {
        sample(QStringLiteral("pulperia"), QStringLiteral("Pulpería / Abarrotería"), QStringLiteral("general"),
               QStringLiteral("tienda"), true,
               QStringLiteral("Granos, bebidas y lo del diario. Casi todo exento de ISV.")),
        sample(QStringLiteral("super"), QStringLiteral("Súper / Minimercado"), QStringLiteral("general"),
               QStringLiteral("tienda"), true,
               QStringLiteral("Catálogo grande de productos reales: foto del empaque y código de barras que el lector reconoce.")),
        sample(QStringLiteral("ferreteria"), QStringLiteral("Ferretería"), QStringLiteral("ferreteria"),
               QStringLiteral("ferreteria"), false,
               QStringLiteral("Herramienta y material, con marcas, ubicación en bodega y mayoreo.")),
        sample(QStringLiteral("farmacia"), QStringLiteral("Farmacia"), QStringLiteral("farmacia"),
               QStringLiteral("farmacia"), true,
               QStringLiteral("Medicina con lotes y vencimientos, y productos exentos.")),
        sample(QStringLiteral("carniceria"), QStringLiteral("Carnicería"), QStringLiteral("carne"),
               QStringLiteral("tienda"), true,
               QStringLiteral("Todo por libra, con balanza, lotes y fechas de vencimiento.")),
        sample(QStringLiteral("restaurante"), QStringLiteral("Restaurante / Comedor"), QStringLiteral("comida"),
               QStringLiteral("restaurante"), false,
               QStringLiteral("Platos y bebidas, con combos y servicios sin existencia.")),
        sample(QStringLiteral("ropa"), QStringLiteral("Tienda de ropa"), QStringLiteral("ropa"),
               QStringLiteral("ropa"), false,
               QStringLiteral("Ropa con tallas y colores, y precios de mayorista.")),
        sample(QStringLiteral("celulares"), QStringLiteral("Tienda de celulares"), QStringLiteral("general"),
               QStringLiteral("celulares"), false,
               QStringLiteral("Vende accesorios y repara equipos. Con el taller andando.")),
        sample(QStringLiteral("taller"), QStringLiteral("Taller de vehículos"), QStringLiteral("general"),
               QStringLiteral("taller"), false,
               QStringLiteral("Recibe carros y motos, cobra mano de obra y repuestos.")),
    };
}
