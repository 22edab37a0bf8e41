/*
 * Assembles the sample businesses that can be loaded as demo data. One function per business
 * returns a Catalogue with its name, suppliers and rows, most of them written with the row()
 * helper; sample() then merges that with the card's texts into a DemoRubro, splitting the rows
 * into parallel lists of products and tiles. samples() calls them in a fixed order and returns the
 * finished list by value. DemoCatalogueStep later reads the products by index, so the order of the
 * rows here decides generated codes and locations.
 */
#include "data/demo/demo_catalogues.h"

#include "data/demo/demo_catalogo_super.h"

namespace {

// Bit values, so one int can carry both: kExempt | kFraction is 3, and row() takes it apart again.
// A further flag needs the next free bit, 4, because 3 already means the two together. The enum is
// unscoped so that the values combine into an int without a cast.
enum RowFlag { kExempt = 1, kFraction = 2 };

// A catalogue row with the key of its picture ("" for none).
struct Row {
    DemoProduct product;
    // Distinguishes rows within one sample, not across them: "bateria" is a phone battery in
    // celulares() and a 12 V battery in taller().
    QString tile;
};

// Builds one row from literals. The cost comes before the price, so 12, 18 means bought at 12 and
// sold at 18; both are doubles, and swapping them compiles without a warning. Since brand is the
// last parameter, a row with a brand has to spell out its flags, even as 0. The product's code is
// not set here, which makes DemoCatalogueStep::codeOf() generate one from the key and the
// position.
Row row(const char* tile, const char* name, const char* category, const char* unit, double cost,
        double price, int flags = 0, const char* brand = "") {
    DemoProduct product;
    product.name = QString::fromUtf8(name);
    product.category = QString::fromUtf8(category);
    product.unit = QString::fromUtf8(unit);
    product.cost = cost;
    product.price = price;
    // Each test isolates its own bit: flags of 3 set both fields, 1 sets exempt alone and 2 sets
    // fraction alone.
    product.exempt = (flags & kExempt) != 0;
    product.fraction = (flags & kFraction) != 0;
    product.brand = QString::fromUtf8(brand);
    // Tile keys are written without accents, as in "panales" or "maiz", so Latin-1 reads them
    // correctly.
    return {product, QString::fromLatin1(tile)};
}

// What a sample brings besides its card: the business, its suppliers and its rows.
struct Catalogue {
    QString businessName;
    // Position matters: createSuppliers() derives phone and RTN from the index, so reordering the
    // names hands those numbers to other suppliers.
    QStringList suppliers;
    QList<Row> rows;
};

// Joins the card's texts with a Catalogue. Key, title, icon and kind are four strings in a row, so
// a mix-up compiles silently. Key and kind differ in role: the key names the sample and is what
// locationOf() and firmFor() compare, while several samples can share a kind, as "pulperia",
// "super" and "carniceria" do with "tienda". Recipes default to an empty map, which leaves the
// other samples free to omit them.
DemoRubro sample(const QString& key, const QString& title, const QString& icon, const QString& kind,
                 bool usesBatches, const QString& description, const Catalogue& catalogue,
                 const QMap<QString, DemoRubro::Recipe>& recipes = {}) {
    DemoRubro rubro;
    rubro.key = key;
    rubro.title = title;
    rubro.icon = icon;
    rubro.kind = kind;
    rubro.usesBatches = usesBatches;
    rubro.description = description;
    rubro.businessName = catalogue.businessName;
    rubro.suppliers = catalogue.suppliers;
    // Appends to both lists in the same pass, so tiles[i] belongs to products[i]. A row without a
    // picture still adds its empty string; skipping it would shift the tiles of the rows after it.
    for (const Row& entry : catalogue.rows) {
        rubro.products.append(entry.product);
        rubro.tiles.append(entry.tile);
    }
    rubro.recipes = recipes;
    return rubro;
}

// The corner shop mixes goods weighed by the pound with packaged ones. Rice carries both flags,
// salt is exempt but sold by the bag, and fresh cheese is sold in fractions without being exempt.
// Its key has no branch in locationOf(), so these products get no location.
Catalogue pulperia() {
    // Names the combination shared by the loose grains, so their rows stay on one line and change
    // together.
    const int grain = kExempt | kFraction;
    return {
        QStringLiteral("Pulpería Doña Celsa"),
        {QStringLiteral("Distribuidora Campo Alegre"),
         QStringLiteral("Granos y Abarrotes El Trillo"),
         QStringLiteral("Bebidas Frescas Loma Linda")},
        {
            row("arroz", "Arroz (libra)", "Granos", "Libra", 12, 18, grain),
            row("frijoles", "Frijoles rojos (libra)", "Granos", "Libra", 16, 22, grain),
            row("maiz", "Maíz (libra)", "Granos", "Libra", 6, 9, grain),
            row("lentejas", "Lentejas (libra)", "Granos", "Libra", 18, 26, grain),
            row("aceite", "Aceite vegetal 750 ml", "Despensa", "Unidad", 48, 62, 0,
                "Olivar Dorado"),
            row("sal", "Sal (bolsa 1 lb)", "Despensa", "Unidad", 5, 8, kExempt),
            row("cafe", "Café molido 200 g", "Despensa", "Unidad", 38, 52, 0, "Cerro Azulito"),
            row("huevos", "Huevos (cartón 30)", "Lácteos", "Unidad", 110, 150),
            row("queso", "Queso fresco (libra)", "Lácteos", "Libra", 45, 65, kFraction),
            row("leche", "Leche entera 1 L", "Lácteos", "Unidad", 28, 36, 0, "Vaquita Pinta"),
            row("refresco", "Refresco de cola 2 L", "Bebidas", "Unidad", 38, 50, 0, "Burbujón"),
            row("agua", "Agua purificada 1 L", "Bebidas", "Unidad", 10, 15),
            row("jugo", "Jugo de naranja 1 L", "Bebidas", "Unidad", 30, 42, 0, "Huerto Naranjo"),
            row("pan", "Pan molde blanco", "Panadería", "Unidad", 40, 55, 0, "Horno de Abuela"),
            row("galletas", "Galletas de vainilla", "Golosinas", "Unidad", 8, 12, 0, "Crujetín"),
            row("jabon", "Jabón de lavar (barra)", "Limpieza", "Unidad", 14, 20, 0, "Espumín"),
            row("detergente", "Detergente en polvo 500 g", "Limpieza", "Unidad", 32, 45, 0,
                "Nievelín"),
            row("cloro", "Cloro 1 L", "Limpieza", "Unidad", 18, 26),
        }};
}

// The one sample whose rows are not written here: they come from DemoCatalogoSuper, already
// converted and with their codes set. Those codes survive in codeOf(), so its products keep their
// barcodes instead of getting SUP1001 and onwards.
Catalogue supermercado() {
    // Starts with an empty row list that the loop below fills. Each row copies the shared product,
    // so later changes to this catalogue do not reach the static list behind it.
    Catalogue catalogue{
        QStringLiteral("Súper La Canasta Verde"),
        {QStringLiteral("Distribuidora Mayorista Las Acacias"),
         QStringLiteral("Importadora Buena Despensa"), QStringLiteral("Comercial Río Chiquito")},
        {}};
    // The barcode names each product's picture.
    for (const DemoProduct& product : DemoCatalogoSuper::products())
        catalogue.rows.append({product, product.code});
    return catalogue;
}

// The hardware store is the sample that locationOf() spreads over aisles and shelves. The hammer,
// at index 0, becomes FER1001 in Pasillo 1, Estante A; the cable, at index 12, becomes FER1013 and
// lands in the same place. The cable is also the one row sold in fractions, by the metre, which
// raises its minimum stock from 5 to 10.
Catalogue ferreteria() {
    return {
        QStringLiteral("Ferretería El Tornillo Feliz"),
        {QStringLiteral("Materiales de Construcción Piedra Firme"),
         QStringLiteral("Distribuidora Ferromundo"),
         QStringLiteral("Eléctricos y Tuberías Oriente")},
        {
            row("martillo", "Martillo de uña 16 oz", "Herramienta", "Unidad", 120, 185, 0,
                "Forjaduro"),
            row("desarmador", "Desarmador de estrella", "Herramienta", "Unidad", 35, 60),
            row("cinta", "Cinta métrica 5 m", "Herramienta", "Unidad", 60, 95, 0, "Medilán"),
            row("alicate", "Alicate universal 8\"", "Herramienta", "Unidad", 85, 140, 0,
                "Forjaduro"),
            row("serrucho", "Serrucho 20\"", "Herramienta", "Unidad", 150, 230, 0, "Forjaduro"),
            row("cemento", "Cemento gris (saco 42.5 kg)", "Materiales", "Saco", 210, 255, 0,
                "Rocafirme"),
            row("arena", "Arena (m³)", "Materiales", "Metro", 480, 650),
            row("varilla", "Varilla de hierro 3/8\"", "Materiales", "Unidad", 95, 130),
            row("bloque", "Bloque de concreto 15 cm", "Materiales", "Unidad", 14, 19),
            row("tubo", "Tubo PVC 1/2\" (6 m)", "Plomería", "Unidad", 65, 95, 0, "Tubolín"),
            row("codo", "Codo PVC 1/2\"", "Plomería", "Unidad", 4, 8),
            row("llave", "Llave de paso 1/2\"", "Plomería", "Unidad", 85, 135, 0, "Grifolín"),
            row("cable", "Cable THHN #12 (metro)", "Eléctrico", "Metro", 13, 22, kFraction),
            row("toma", "Tomacorriente doble", "Eléctrico", "Unidad", 35, 60, 0, "Voltino"),
            row("foco", "Foco LED 9 W", "Eléctrico", "Unidad", 30, 55),
            row("pintura", "Pintura de agua blanca (galón)", "Pintura", "Galón", 380, 560, 0,
                "Colorisa"),
            row("brocha", "Brocha 3\"", "Pintura", "Unidad", 28, 50),
            row("tornillos", "Tornillos para madera (caja 100)", "Tornillería", "Unidad", 45, 75),
        }};
}

// The medicines and the rehydration salts at the top are exempt; from the throat lozenges down the
// rows carry no flag. Nothing is sold in fractions, so the minimum stock is 5 throughout.
// Inserting a row moves the later ones to another drawer, because the drawer follows from the
// index.
Catalogue farmacia() {
    return {
        QStringLiteral("Farmacia San Ignacio del Valle"),
        {QStringLiteral("Droguería Central Alivio"), QStringLiteral("Laboratorios Salud Serena"),
         QStringLiteral("Distribuidora Médica Los Laureles")},
        {
            row("acetaminofen", "Acetaminofén 500mg x10", "Analgésicos", "Caja", 14, 25, kExempt),
            row("ibuprofeno", "Ibuprofeno 400mg x10", "Analgésicos", "Caja", 18, 32, kExempt),
            row("amoxicilina", "Amoxicilina 500mg x12", "Antibióticos", "Caja", 55, 90, kExempt),
            row("azitromicina", "Azitromicina 500mg x3", "Antibióticos", "Caja", 75, 125, kExempt),
            row("loratadina", "Loratadina 10mg x10", "Antialérgicos", "Caja", 20, 38, kExempt),
            row("omeprazol", "Omeprazol 20mg x14", "Digestivo", "Caja", 30, 55, kExempt),
            row("suero", "Sales de rehidratación oral", "Digestivo", "Unidad", 8, 15, kExempt),
            row("garganta", "Pastillas para la garganta x12", "Respiratorio", "Caja", 22, 40),
            row("gasa", "Gasa estéril", "Primeros auxilios", "Paquete", 12, 22),
            row("alcohol", "Alcohol 70% 250 ml", "Primeros auxilios", "Frasco", 22, 38),
            row("venda", "Venda elástica 3\"", "Primeros auxilios", "Unidad", 18, 32),
            row("tensiometro", "Tensiómetro", "Equipo", "Unidad", 680, 1050),
            row("termometro", "Termómetro digital", "Equipo", "Unidad", 85, 150, 0, "Termeda"),
            row("panales", "Pañales etapa 3 x30", "Bebé", "Unidad", 210, 290, 0, "Arrullito"),
            row("toallitas", "Toallitas húmedas x80", "Bebé", "Unidad", 45, 70, 0, "Arrullito"),
            row("protector", "Protector solar FPS 50", "Cuidado personal", "Unidad", 160, 245, 0,
                "Solmarina"),
            row("crema", "Crema humectante", "Cuidado personal", "Unidad", 70, 115),
            row("vitamina", "Vitamina C efervescente x10", "Vitaminas", "Unidad", 45, 80),
        }};
}

// Meat, sausages and dairy are sold by the pound and carry kFraction, which gives them a minimum
// stock of 10. Charcoal comes by the bag and has no flag, so it gets 5. Brands appear on the
// sausages and ham alone, with the flag written before them.
Catalogue carniceria() {
    return {
        QStringLiteral("Carnicería Los Tres Hermanos"),
        {QStringLiteral("Ganadería Hacienda El Roble"), QStringLiteral("Avícola Plumas Blancas"),
         QStringLiteral("Embutidos y Quesos del Norte Verde")},
        {
            row("molida", "Carne molida (libra)", "Res", "Libra", 48, 72, kFraction),
            row("costilla", "Costilla de res (libra)", "Res", "Libra", 55, 80, kFraction),
            row("bistec", "Bistec de res (libra)", "Res", "Libra", 70, 105, kFraction),
            row("lomo", "Lomo de res (libra)", "Res", "Libra", 95, 140, kFraction),
            row("chuleta", "Chuleta de cerdo (libra)", "Cerdo", "Libra", 50, 75, kFraction),
            row("espaldilla", "Espaldilla de cerdo (libra)", "Cerdo", "Libra", 52, 78, kFraction),
            row("pierna", "Pierna de cerdo (libra)", "Cerdo", "Libra", 60, 90, kFraction),
            row("pechuga", "Pechuga de pollo (libra)", "Pollo", "Libra", 38, 58, kFraction),
            row("muslo", "Muslo de pollo (libra)", "Pollo", "Libra", 28, 42, kFraction),
            row("alitas", "Alitas de pollo (libra)", "Pollo", "Libra", 32, 50, kFraction),
            row("chorizo", "Chorizo criollo (libra)", "Embutidos", "Libra", 45, 70, kFraction,
                "Ahumados Quiroga"),
            row("salchicha", "Salchicha de res (libra)", "Embutidos", "Libra", 40, 62, kFraction,
                "Ahumados Quiroga"),
            row("jamon", "Jamón de pavo (libra)", "Embutidos", "Libra", 65, 98, kFraction,
                "Ahumados Quiroga"),
            row("queso", "Queso duro (libra)", "Lácteos", "Libra", 55, 80, kFraction),
            row("mantequilla", "Mantequilla crema (libra)", "Lácteos", "Libra", 35, 55, kFraction),
            row("carbon", "Carbón (bolsa)", "Complementos", "Unidad", 45, 75),
        }};
}

// Maps a dish to the supplies one serving uses, each with a quantity in the supply's own unit, so
// {oil, 0.05} is 0.05 of a litre. Dishes and supplies are identified by name, which has to match
// the rows of restaurante() letter for letter, including "(libra)" and the accents. Renaming a
// product there means renaming it here as well, and the compiler will not notice a mismatch.
QMap<QString, DemoRubro::Recipe> restaurantRecipes() {
    // Names used by more than one dish are held once, so two recipes cannot spell the same supply
    // differently. Chicken appears in a single dish and is written in place.
    const QString beef = QStringLiteral("Carne de res (libra)");
    const QString rice = QStringLiteral("Arroz (libra)");
    const QString beans = QStringLiteral("Frijoles (libra)");
    const QString plantain = QStringLiteral("Plátano verde");
    const QString tortilla = QStringLiteral("Tortilla");
    const QString oil = QStringLiteral("Aceite (litro)");
    const QString cheese = QStringLiteral("Queso (libra)");
    // The dish costs in restaurante() are not computed from these amounts. For "Carne asada" the
    // supplies add up to 35 + 3 + 3.20 + 4 + 6 + 2.75 = 53.95, while its row says 60, so a changed
    // quantity or supply cost leaves the dish's cost as it was.
    return {
        {QStringLiteral("Carne asada"),
         {{beef, 0.5}, {rice, 0.25}, {beans, 0.2}, {plantain, 1}, {tortilla, 3}, {oil, 0.05}}},
        {QStringLiteral("Pollo frito con tajadas"),
         {{QStringLiteral("Pollo (libra)"), 0.6}, {plantain, 2}, {oil, 0.1}}},
        {QStringLiteral("Baleada especial"), {{tortilla, 1}, {beans, 0.15}, {cheese, 0.1}}},
        {QStringLiteral("Plato típico"),
         {{beef, 0.3}, {rice, 0.25}, {beans, 0.2}, {plantain, 1}, {cheese, 0.05}, {tortilla, 3}}},
    };
}

// Lists what is served first and the supplies for the recipes last. Supplies have a cost but a
// price of 0, which makes their price2 0 too, and an empty tile. They are still ordinary products
// with codes: beef, at index 16, becomes RES1017. Adding a dish above them therefore renumbers
// them, though the recipes keep working because they go by name.
Catalogue restaurante() {
    return {QStringLiteral("Comedor La Cazuela de Barro"),
            {QStringLiteral("Carnes y Aves El Corral"),
             QStringLiteral("Verduras Frescas Valle Escondido"),
             QStringLiteral("Tortillería Doña Marta")},
            {
                row("asada", "Carne asada", "Platos", "Unidad", 60, 150),
                row("pollo", "Pollo frito con tajadas", "Platos", "Unidad", 45, 120),
                row("tipico", "Plato típico", "Platos", "Unidad", 48, 110),
                row("sopa", "Sopa de res", "Platos", "Unidad", 50, 130),
                row("pescado", "Pescado frito", "Platos", "Unidad", 85, 180),
                row("baleada", "Baleada especial", "Antojitos", "Unidad", 18, 40),
                row("sencilla", "Baleada sencilla", "Antojitos", "Unidad", 8, 20),
                row("pastelitos", "Pastelitos de carne (3)", "Antojitos", "Unidad", 15, 35),
                row("enchiladas", "Enchiladas hondureñas", "Antojitos", "Unidad", 20, 45),
                row("natural", "Refresco natural", "Bebidas", "Unidad", 8, 25),
                row("cafe", "Café negro", "Bebidas", "Unidad", 4, 15),
                row("licuado", "Licuado de banano", "Bebidas", "Unidad", 12, 35),
                row("lata", "Refresco en lata", "Bebidas", "Unidad", 14, 25),
                row("agua", "Agua embotellada", "Bebidas", "Unidad", 8, 18),
                row("pastel", "Pastel de tres leches", "Postres", "Unidad", 20, 50),
                row("arroz", "Arroz con leche", "Postres", "Unidad", 8, 30),
                row("", "Carne de res (libra)", "Insumos", "Libra", 70, 0, kFraction),
                row("", "Arroz (libra)", "Insumos", "Libra", 12, 0, kFraction),
                row("", "Frijoles (libra)", "Insumos", "Libra", 16, 0, kFraction),
                row("", "Pollo (libra)", "Insumos", "Libra", 35, 0, kFraction),
                row("", "Queso (libra)", "Insumos", "Libra", 45, 0, kFraction),
                row("", "Aceite (litro)", "Insumos", "Litro", 55, 0, kFraction),
                row("", "Plátano verde", "Insumos", "Unidad", 4, 0),
                row("", "Tortilla", "Insumos", "Unidad", 2, 0),
            }};
}

// Shoes are counted by "Par" and socks by "Paquete", so these units are registered next to
// "Unidad" when the sample loads. Racks repeat after three rows: the shirt is in Góndola 1, the
// jeans in Góndola 3 and the basic T-shirt in Góndola 1 again.
Catalogue ropa() {
    return {QStringLiteral("Boutique Hilo y Aguja"),
            {QStringLiteral("Confecciones La Costura Fina"),
             QStringLiteral("Textiles Brisa del Lago"), QStringLiteral("Calzado Paso Firme")},
            {
                row("camisa", "Camisa manga corta", "Caballero", "Unidad", 180, 320),
                row("pantalon", "Pantalón de vestir", "Caballero", "Unidad", 280, 480),
                row("jeans", "Jeans clásico", "Caballero", "Unidad", 320, 550),
                row("camiseta", "Camiseta básica", "Caballero", "Unidad", 90, 160),
                row("blusa", "Blusa floreada", "Dama", "Unidad", 170, 300),
                row("vestido", "Vestido casual", "Dama", "Unidad", 320, 560),
                row("falda", "Falda plisada", "Dama", "Unidad", 200, 350),
                row("leggings", "Leggings deportivos", "Dama", "Unidad", 150, 260),
                row("conjunto", "Conjunto infantil", "Niños", "Unidad", 180, 320),
                row("estampada", "Camiseta estampada de niño", "Niños", "Unidad", 80, 145),
                row("short", "Short de niño", "Niños", "Unidad", 90, 160),
                row("deportivo", "Zapato deportivo", "Calzado", "Par", 520, 890),
                row("sandalia", "Sandalia de dama", "Calzado", "Par", 200, 360),
                row("escolar", "Zapato escolar", "Calzado", "Par", 350, 590),
                row("cincho", "Cincho de cuero", "Accesorios", "Unidad", 110, 200),
                row("gorra", "Gorra", "Accesorios", "Unidad", 80, 150),
                row("calcetines", "Calcetines (paquete 3)", "Accesorios", "Paquete", 60, 110),
            }};
}

// Spare parts, accessories and one service. The airtime top-up is entered like any other product,
// with a cost of 95 for a price of 100, and is the one exempt row here; at index 13 it gets the
// code CEL1014.
Catalogue celulares() {
    return {
        QStringLiteral("Celulares La Señal"),
        {QStringLiteral("Repuestos Móviles Punto Fijo"), QStringLiteral("Accesorios Conectados"),
         QStringLiteral("Mayorista Electrónica Sierra Alta")},
        {
            row("bateria", "Batería universal", "Repuestos", "Unidad", 180, 380),
            row("pantalla", "Pantalla para gama media", "Repuestos", "Unidad", 650, 1200),
            row("puerto", "Puerto de carga tipo C", "Repuestos", "Unidad", 60, 180),
            row("bocina", "Bocina auricular", "Repuestos", "Unidad", 45, 150),
            row("tapa", "Tapa trasera", "Repuestos", "Unidad", 80, 220),
            row("cargador", "Cargador rápido 20 W", "Accesorios", "Unidad", 120, 250),
            row("cable", "Cable USB tipo C", "Accesorios", "Unidad", 35, 90),
            row("audifonos", "Audífonos con cable", "Accesorios", "Unidad", 60, 150),
            row("inalambricos", "Audífonos inalámbricos", "Accesorios", "Unidad", 280, 550),
            row("vidrio", "Protector de vidrio templado", "Accesorios", "Unidad", 20, 80),
            row("funda", "Funda de silicón", "Accesorios", "Unidad", 30, 100),
            row("soporte", "Soporte para carro", "Accesorios", "Unidad", 70, 160),
            row("memoria", "Memoria microSD 64 GB", "Accesorios", "Unidad", 110, 220),
            row("recarga", "Recarga de saldo L 100", "Servicios", "Unidad", 95, 100, kExempt),
        }};
}

// Parts and fluids for vehicles, with no flags and no brands, so even oil by the gallon is sold
// whole and has a minimum stock of 5. The motor oil, at 620, gets a price2 of 545.60.
Catalogue taller() {
    return {
        QStringLiteral("Taller Mecánico Hermanos Ordóñez"),
        {QStringLiteral("Autopartes El Piñón"), QStringLiteral("Lubricantes y Filtros Ruta Sur"),
         QStringLiteral("Llantera Rueda Segura")},
        {
            row("aceite", "Aceite de motor 20W-50 (galón)", "Lubricantes", "Galón", 380, 620),
            row("refrigerante", "Refrigerante (galón)", "Lubricantes", "Galón", 180, 320),
            row("filtro", "Filtro de aceite", "Filtros", "Unidad", 95, 210),
            row("aire", "Filtro de aire", "Filtros", "Unidad", 150, 320),
            row("combustible", "Filtro de combustible", "Filtros", "Unidad", 120, 260),
            row("pastillas", "Pastillas de freno", "Frenos", "Juego", 480, 890),
            row("liquido", "Líquido de frenos", "Frenos", "Unidad", 70, 140),
            row("disco", "Disco de freno", "Frenos", "Unidad", 650, 1150),
            row("bateria", "Batería 12 V", "Eléctrico", "Unidad", 1800, 2600),
            row("bujia", "Bujía", "Eléctrico", "Unidad", 60, 130),
            row("faro", "Foco de faro H4", "Eléctrico", "Unidad", 90, 190),
            row("banda", "Banda de distribución", "Motor", "Unidad", 450, 850),
            row("bomba", "Bomba de agua", "Motor", "Unidad", 900, 1600),
            row("amortiguador", "Amortiguador delantero", "Suspensión", "Unidad", 850, 1450),
            row("llanta", "Llanta 185/65 R15", "Llantas", "Unidad", 1500, 2300),
        }};
}

}  // namespace

// Builds the list anew on each call, so a caller that needs it repeatedly should keep the result.
// A DemoCatalogueStep holds a reference to its sample, and that reference is valid just as long as
// the returned list, or a copy of the sample, is alive.
QList<DemoRubro> DemoCatalogues::samples() {
    // A new sample needs a key whose first three letters are not taken, as they become the prefix
    // of generated codes: "ferreteria" and "farmacia" stay apart as FER and FAR. Keys are also
    // compared as text in DemoCatalogueStep, so renaming "ropa" here without changing it there
    // would silently drop the racks. The boolean is usesBatches, set for the grocery, supermarket,
    // pharmacy and butcher samples.
    return {
        sample(QStringLiteral("pulperia"), QStringLiteral("Pulpería / Abarrotería"),
               QStringLiteral("general"), QStringLiteral("tienda"), true,
               QStringLiteral("Granos, bebidas y lo del diario. Casi todo exento de ISV."),
               pulperia()),
        sample(QStringLiteral("super"), QStringLiteral("Súper / Minimercado"),
               QStringLiteral("general"), QStringLiteral("tienda"), true,
               QStringLiteral("Catálogo grande con código de barras que el lector reconoce y foto "
                              "de cada producto."),
               supermercado()),
        sample(QStringLiteral("ferreteria"), QStringLiteral("Ferretería"),
               QStringLiteral("ferreteria"), QStringLiteral("ferreteria"), false,
               QStringLiteral("Herramienta y material, con marcas, ubicación en bodega y mayoreo."),
               ferreteria()),
        sample(QStringLiteral("farmacia"), QStringLiteral("Farmacia"), QStringLiteral("farmacia"),
               QStringLiteral("farmacia"), true,
               QStringLiteral("Medicina con lotes y vencimientos, y productos exentos."),
               farmacia()),
        sample(QStringLiteral("carniceria"), QStringLiteral("Carnicería"), QStringLiteral("carne"),
               QStringLiteral("tienda"), true,
               QStringLiteral("Todo por libra, con balanza, lotes y fechas de vencimiento."),
               carniceria()),
        sample(QStringLiteral("restaurante"), QStringLiteral("Restaurante / Comedor"),
               QStringLiteral("comida"), QStringLiteral("restaurante"), false,
               QStringLiteral("Platos y bebidas, con combos y servicios sin existencia."),
               restaurante(), restaurantRecipes()),
        sample(QStringLiteral("ropa"), QStringLiteral("Tienda de ropa"), QStringLiteral("ropa"),
               QStringLiteral("ropa"), false,
               QStringLiteral("Ropa con tallas y colores, y precios de mayorista."), ropa()),
        sample(QStringLiteral("celulares"), QStringLiteral("Tienda de celulares"),
               QStringLiteral("general"), QStringLiteral("celulares"), false,
               QStringLiteral("Vende accesorios y repara equipos. Con el taller andando."),
               celulares()),
        sample(QStringLiteral("taller"), QStringLiteral("Taller de vehículos"),
               QStringLiteral("general"), QStringLiteral("taller"), false,
               QStringLiteral("Recibe carros y motos, cobra mano de obra y repuestos."), taller()),
    };
}
