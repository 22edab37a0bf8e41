/*
 * Writes the starting rows of a company file, taken from fixed arrays and from names the products
 * table already uses. Longer lists are queued in a batch and sent with one commit. Apart from the
 * sample products, rows that exist are passed over by the ignore rule or after a look with hasRow.
 * The tables must exist beforehand, and order matters between seeds: units, categories and brands
 * pick up only products stored before they run, and marcarAdminPrincipal can mark only an
 * administrator that is already there, such as the one seedDefaults adds.
 */
#include "db/company_seeds.h"

#include "core/factory_pin.h"
#include "core/pin_digest.h"

namespace {

struct UnitSeed {
    const char* name;
    const char* abbr;
};

const UnitSeed kUnits[] = {
    {"Unidad", "und"},  {"Libra", "lb"},  {"Kilogramo", "kg"}, {"Litro", "L"},
    {"Galón", "gal"},   {"Metro", "m"},   {"Caja", "cja"},     {"Docena", "doc"},
    {"Paquete", "paq"}, {"Saco", "saco"}, {"Quintal", "qq"},   {"Juego", "jgo"},
};

const char* const kExpenseCategories[] = {
    "Planilla",   "Renta / Alquiler", "Servicios básicos", "Impuestos", "Mantenimiento",
    "Transporte", "Publicidad",       "Papelería",         "Otros",
};

// The value list only points at its elements. They stay valid because the one array of this type,
// kAttributes, lives as long as the program.
struct AttributeSeed {
    const char* name;
    std::initializer_list<const char*> values;
};

const AttributeSeed kAttributes[] = {
    {"Talla", {"XS", "S", "M", "L", "XL", "XXL"}},
    {"Color", {"Negro", "Blanco", "Rojo", "Azul", "Verde", "Gris"}},
    {"Presentación", {"Pequeño", "Mediano", "Grande"}},
    {"Sabor", {"Natural", "Fresa", "Chocolate", "Vainilla"}},
};

struct ProductSeed {
    const char* code;
    const char* name;
    const char* category;
    const char* unit;
    double price;
    double cost;
    double stock;
};

// Codes are text because their leading zeros count: as a number, "00001" would shrink to 1.
// sampleProductCodes reads this same array, so its answer follows any change made here.
const ProductSeed kSampleProducts[] = {
    {"00001", "Filtro de Aceite", "Motor", "Unidad", 110, 70, 90},
    {"00002", "Filtro de Aire", "Motor", "Unidad", 140, 95, 70},
    {"00003", "Bujías (juego 4)", "Motor", "Unidad", 210, 150, 50},
    {"00004", "Correa de Distribución", "Motor", "Unidad", 340, 240, 30},
    {"00005", "Bomba de Agua", "Motor", "Unidad", 520, 390, 20},
    {"00010", "Pastillas de Freno", "Frenos", "Juego", 260, 180, 60},
    {"00011", "Disco de Freno", "Frenos", "Unidad", 480, 350, 25},
    {"00020", "Aceite 20W50 (litro)", "Lubricantes", "Litro", 95, 60, 200},
    {"00021", "Líquido de Frenos", "Lubricantes", "Unidad", 75, 45, 80},
    {"00030", "Batería 12V", "Eléctrico", "Unidad", 1250, 950, 15},
    {"00031", "Foco Halógeno", "Eléctrico", "Unidad", 85, 50, 120},
    {"00040", "Cadena de Transmisión", "General", "Unidad", 680, 500, 18},
};

// The literals hold accented letters such as the "ó" of "Galón", which takes two bytes in UTF-8.
// Reading them as Latin-1 would store two wrong characters in its place.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Asks for the constant 1 and at most one row, so the answer does not need the whole table. An
// empty condition asks whether the table has any row at all.
bool hasRow(AppExec& exec, const QString& table, const QString& where,
            const QVariantList& whereArgs = {}) {
    QueryOptions options;
    options.columns = {QStringLiteral("1")};
    options.where = where;
    options.whereArgs = whereArgs;
    options.limit = 1;
    return !exec.query(table, options).isEmpty();
}

}  // namespace

void CompanySeeds::seedDefaults(AppExec& exec) {
    // The fixed id makes a second run collide with the row already there, so a business name the
    // shop has changed is kept.
    exec.insert(QStringLiteral("business"),
                {{QStringLiteral("id"), 1}, {QStringLiteral("name"), QStringLiteral("Mi Negocio")}},
                {}, ConflictRule::ignore);
    // Looked up by its flag and not by its name, so a default customer that was renamed still
    // counts and no second one appears.
    if (!hasRow(exec, QStringLiteral("customers"), QStringLiteral("is_default = 1"))) {
        exec.insert(QStringLiteral("customers"),
                    {{QStringLiteral("name"), QStringLiteral("Consumidor Final")},
                     {QStringLiteral("is_default"), 1}});
    }
    // Any user counts here, not just an administrator. A file with users of its own therefore
    // never gains an account with the factory PIN.
    if (!hasRow(exec, QStringLiteral("users"), {})) {
        exec.insert(QStringLiteral("users"),
                    {{QStringLiteral("name"), QStringLiteral("Administrador")},
                     {QStringLiteral("username"), QStringLiteral("admin")},
                     {QStringLiteral("pin"), PinDigest::make(FactoryPin::current())},
                     {QStringLiteral("role"), QStringLiteral("admin")}});
    }
}

// The column name is pasted into the SQL, where no argument can be bound, so it must be a fixed
// name from the code and never typed text. Grouping gives one row per value and min(id) sorts them
// by first use: the sample products alone give the units Unidad, Juego, Litro. NULL and '' are
// left out, but a value of blanks passes.
QStringList CompanySeeds::distinctProductValues(AppExec& exec, const QString& column) {
    // In the order the products first use them.
    const Rows rows = exec.rawQuery(QStringLiteral("SELECT %1 FROM products WHERE %1 IS NOT NULL "
                                                   "AND %1 <> '' GROUP BY %1 ORDER BY min(id)")
                                        .arg(column));
    QStringList values;
    for (const Row& row : rows)
        values.append(row.toText(column));
    return values;
}

// Only queues the row; nothing is kept unless the caller commits the batch.
void CompanySeeds::queueName(AppBatch& batch, const QString& table, const QString& name) {
    batch.insert(table, {{QStringLiteral("name"), name}}, {}, ConflictRule::ignore);
}

void CompanySeeds::seedUnits(AppExec& exec) {
    const auto batch = exec.batch();
    // The fixed units go in ahead of those from the products. A product unit "Libra" is then
    // ignored as a duplicate and the row keeps its "lb"; the other way round, the row without an
    // abbreviation would win.
    for (const UnitSeed& unit : kUnits) {
        batch->insert(
            QStringLiteral("units"),
            {{QStringLiteral("name"), text(unit.name)}, {QStringLiteral("abbr"), text(unit.abbr)}},
            {}, ConflictRule::ignore);
    }
    for (const QString& unit : distinctProductValues(exec, QStringLiteral("unit"))) {
        // A unit of blanks alone would become a nameless unit.
        if (!unit.trimmed().isEmpty())
            queueName(*batch, QStringLiteral("units"), unit.trimmed());
    }
    batch->commit(true);
}

void CompanySeeds::seedExpenseCategories(AppExec& exec) {
    const auto batch = exec.batch();
    for (const char* name : kExpenseCategories)
        queueName(*batch, QStringLiteral("expense_categories"), text(name));
    batch->commit(true);
}

void CompanySeeds::seedVariantCatalog(AppExec& exec) {
    for (const AttributeSeed& attribute : kAttributes) {
        const QString name = text(attribute.name);
        // Inserted directly and not through the batch, because the values below need the
        // attribute's id.
        qint64 id = exec.insert(QStringLiteral("variant_attributes"),
                                {{QStringLiteral("name"), name}}, {}, ConflictRule::ignore);
        // An id of 0 means the insert was ignored because the attribute exists, so its id is read
        // by name and missing values can still be attached to it.
        if (id == 0) {
            QueryOptions byName;
            byName.columns = {QStringLiteral("id")};
            byName.where = QStringLiteral("name = ?");
            byName.whereArgs = {name};
            byName.limit = 1;
            id = exec.query(QStringLiteral("variant_attributes"), byName)
                     .value(0)
                     .toInt(QStringLiteral("id"));
        }
        const auto batch = exec.batch();
        qint64 sort = 0;
        // The counter moves on for ignored values too, so a value added later gets its place in
        // the list: if only "M" is missing from Talla, it is stored with sort 2, after XS with 0
        // and S with 1.
        for (const char* value : attribute.values) {
            batch->insert(QStringLiteral("variant_values"),
                          {{QStringLiteral("attribute_id"), id},
                           {QStringLiteral("value"), text(value)},
                           {QStringLiteral("sort"), sort++}},
                          {}, ConflictRule::ignore);
        }
        batch->commit(true);
    }
}

void CompanySeeds::seedCategoriesFromProducts(AppExec& exec) {
    const auto batch = exec.batch();
    for (const QString& category : distinctProductValues(exec, QStringLiteral("category")))
        queueName(*batch, QStringLiteral("categories"), category);
    // Queued last, so it is there even when no product has a category, and is ignored when a
    // product already brought it in.
    queueName(*batch, QStringLiteral("categories"), QStringLiteral("General"));
    batch->commit(true);
}

void CompanySeeds::seedBrandsFromProducts(AppExec& exec) {
    const QStringList brands = distinctProductValues(exec, QStringLiteral("brand"));
    if (brands.isEmpty())
        return;
    const auto batch = exec.batch();
    for (const QString& brand : brands)
        queueName(*batch, QStringLiteral("brands"), brand);
    batch->commit(true);
}

void CompanySeeds::seed(AppExec& exec) {
    const auto batch = exec.batch();
    for (const ProductSeed& product : kSampleProducts) {
        // No conflict rule is given, unlike in the other batches, so a repeated run is not quietly
        // skipped.
        batch->insert(QStringLiteral("products"),
                      {{QStringLiteral("code"), text(product.code)},
                       {QStringLiteral("name"), text(product.name)},
                       {QStringLiteral("category"), text(product.category)},
                       {QStringLiteral("unit"), text(product.unit)},
                       {QStringLiteral("price"), product.price},
                       {QStringLiteral("cost"), product.cost},
                       {QStringLiteral("stock"), product.stock}});
    }
    batch->commit(true);
}

QStringList CompanySeeds::sampleProductCodes() {
    QStringList codes;
    for (const ProductSeed& product : kSampleProducts)
        codes << text(product.code);
    return codes;
}

// Creates the ranges by kind, reading business row 1 once for both. A kind that already has a row
// is left untouched, so numbering that has moved on is not set back to the figures of the business
// row.
void CompanySeeds::adoptLegacyCai(AppExec& exec) {
    QueryOptions rowOne;
    rowOne.where = QStringLiteral("id = 1");
    rowOne.limit = 1;
    const Row business = exec.query(QStringLiteral("business"), rowOne).value(0);

    struct RangeSeed {
        const char* kind;
        const char* name;
        const char* docType;
        bool copiesBusiness;
    };
    // Only the invoice range copies the old CAI, limits and next number. The credit-note range
    // starts with no CAI and zeros, since taking the same figures would give two document kinds
    // one numbering.
    const RangeSeed ranges[] = {{"invoice", "Factura", "01", true},
                                {"credit_note", "Nota de crédito", "03", false}};
    for (const RangeSeed& range : ranges) {
        if (hasRow(exec, QStringLiteral("fiscal_ranges"), QStringLiteral("kind = ?"),
                   {text(range.kind)}))
            continue;
        const bool copy = range.copiesBusiness;
        // With cai_from 1, cai_to 500 and cai_next 37 in the business row, the invoice range gets
        // 1, 500 and 37 and goes on where the file stood, while the credit-note range gets 0, 0
        // and 0. Establishment and point come from the business row for both.
        exec.insert(
            QStringLiteral("fiscal_ranges"),
            {{QStringLiteral("kind"), text(range.kind)},
             {QStringLiteral("name"), text(range.name)},
             {QStringLiteral("cai"), copy ? business.toText(QStringLiteral("cai")) : QString()},
             {QStringLiteral("establishment"),
              business.toText(QStringLiteral("sar_establishment"), QStringLiteral("000"))},
             {QStringLiteral("point"),
              business.toText(QStringLiteral("sar_point"), QStringLiteral("001"))},
             {QStringLiteral("doc_type"),
              copy ? business.toText(QStringLiteral("sar_doctype"), text(range.docType))
                   : text(range.docType)},
             {QStringLiteral("range_from"), copy ? business.toInt(QStringLiteral("cai_from")) : 0},
             {QStringLiteral("range_to"), copy ? business.toInt(QStringLiteral("cai_to")) : 0},
             {QStringLiteral("next_number"), copy ? business.toInt(QStringLiteral("cai_next")) : 0},
             {QStringLiteral("limit_date"),
              copy ? business.toText(QStringLiteral("cai_limit_date")) : QString()}});
    }
}

void CompanySeeds::marcarAdminPrincipal(AppExec& exec) {
    if (hasRow(exec, QStringLiteral("users"), QStringLiteral("is_owner = 1")))
        return;
    // With administrators 3 and 7, user 3 is marked. Without any administrator MIN gives NULL,
    // which equals no id, so no row changes.
    exec.rawUpdate(
        QStringLiteral("UPDATE users SET is_owner = 1 WHERE id = (SELECT MIN(id) FROM "
                       "users WHERE role = 'admin')"));
}
