/*
 * Turns searches, lookups and edits of the catalogue into SQL on the repository's executor.
 * Searches share `whereAnyTerm`, which writes the conditions and appends their arguments in the
 * same order, so callers add their own arguments afterwards; the text index, where present, only
 * narrows the candidates. Updates and removals need the row as it was before the write, because
 * the activity entry tells the old values. Replacing variants or combo components runs in one
 * transaction, so a failure leaves the earlier rows in place.
 */
#include "data/catalogue/product_repository.h"

#include "core/quoted.h"
#include "core/search_text.h"
#include "core/text_format.h"
#include "data/catalogue/product_stock.h"
#include "data/catalogue/product_text_index.h"
#include "data/company/activity_repository.h"
#include "data/id_chunks.h"
#include "data/models/row_fields.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"
#include "db/app_meta.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

const QString kProducts = QStringLiteral("products");
const QString kThresholdKey = QStringLiteral("low_stock_threshold");
// A difference below this is not a change worth logging.
constexpr double kChangeTolerance = 0.0001;

// Two decimals with a point whatever the locale: 12.5 gives "12.50".
QString amount(double value) {
    return QString::number(value, 'f', 2);
}

// Copies the row pair by pair, in its order; a dropped name that the row lacks is ignored.
Row withoutColumns(const Row& row, const QStringList& dropped) {
    Row out;
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (!dropped.contains(row.columns().at(i)))
            out.insert(row.columns().at(i), row.values().at(i));
    }
    return out;
}

// Compares trimmed texts, so an edit that only adds spaces at the ends is not logged, though the
// row is still written as given. A brand set from empty to "Norte" gives "marca (sin poner) →
// Norte".
void addTextChange(QStringList& changes, const QString& label, const QString& before,
                   const QString& after) {
    const QString a = before.trimmed();
    const QString b = after.trimmed();
    if (a == b)
        return;
    const auto shown = [](const QString& v) {
        return v.isEmpty() ? QStringLiteral("(sin poner)") : v;
    };
    changes << label + u' ' + shown(a) + QStringLiteral(" → ") + shown(b);
}

void addNumberChange(QStringList& changes, const QString& label, double before, double after) {
    if (std::abs(before - after) < kChangeTolerance)
        return;
    changes << label + u' ' + amount(before) + QStringLiteral(" → ") + amount(after);
}

}  // namespace

// Leaves one "?" open for the company's level, which the caller must bind. With a level of 5, a
// product with min_stock 0 is low at a stock of 5 and not at 6; with min_stock 10 it is already
// low at 10.
QString ProductRepository::lowStockCondition() {
    return QStringLiteral(
               "type = 'product' AND %1 <= (CASE WHEN min_stock > 0 THEN min_stock ELSE ? END)")
        .arg(ProductStock::of(kProducts));
}

// The query must return the columns that `Product::fromMap` reads. Rows are converted one at a
// time, without holding the raw result as well.
QList<Product> ProductRepository::products(const QString& sql, const QVariantList& args) const {
    QList<Product> found;
    db().eachRow(sql, args, [&found](const Row& row) { found.append(Product::fromMap(row)); });
    return found;
}

// Appends to `args` in the order of the "?" marks, so arguments of later conditions must be added
// after this call. Without a term it returns an empty text and leaves `args` alone.
QString ProductRepository::whereAnyTerm(const QString& query, Match match, QVariantList& args,
                                        const QString& table) {
    // A column added here must also be covered by the text index: `all` takes its candidates from
    // there, and a product matching only in an uncovered column would be lost.
    static const QStringList kSearched = {QStringLiteral("name"), QStringLiteral("code"),
                                          QStringLiteral("brand"), QStringLiteral("quick_code"),
                                          QStringLiteral("location")};
    QStringList columns;
    // The prefix is needed when the query joins `products` to itself, where a bare column name
    // would be ambiguous.
    for (const QString& column : kSearched)
        columns << (table.isEmpty() ? column : table + u'.' + column);
    QStringList conditions;
    for (const QString& term : ProductTextIndex::termsOf(query)) {
        // Folded matching binds the term once per column, the other form once per term: "cola,pan"
        // over the five columns takes ten arguments here and two below. Neither `search_has` nor
        // `contains_text` is built into SQLite, so the connection must have them registered.
        if (match == Match::folded) {
            QStringList tests;
            for (const QString& column : columns) {
                tests << QStringLiteral("search_has(%1, ?)").arg(column);
                // The term is normalised here, while the columns are passed as stored.
                args << SearchText::norm(term);
            }
            conditions << u'(' + tests.join(QStringLiteral(" OR ")) + u')';
        } else {
            conditions << QStringLiteral("contains_text(?, ") + columns.join(QStringLiteral(", ")) +
                              u')';
            args << term;
        }
    }
    // The outer parentheses let callers append " AND ..." without it binding to the last term
    // alone.
    return conditions.isEmpty()
               ? QString()
               : QStringLiteral(" WHERE (") + conditions.join(QStringLiteral(" OR ")) + u')';
}

// The text index finds candidates by three letters at a time: a term shorter
// than that cannot be looked up in it and the whole catalogue is read instead.
QString ProductRepository::textIndexQuery(const QString& query) {
    constexpr int kShortestIndexedTerm = 3;
    QStringList phrases;
    for (const QString& piece : query.split(u',')) {
        const QString term = piece.trimmed();
        if (term.isEmpty())
            continue;
        // Counts whole characters, not UTF-16 units. One short term gives up the index for the
        // whole query: for "cola, te", searching only "cola" in it would lose the products that
        // match "te".
        if (term.toUcs4().size() < kShortestIndexedTerm)
            return {};
        // In quotes the term is a literal phrase, so words such as OR or signs such as * are not
        // read as index operators. An inner quote is doubled: a"bc becomes "a""bc".
        phrases << u'"' + QString(term).replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    return phrases.join(QStringLiteral(" OR "));
}

// A MATCH on a missing table would fail, so `all` asks this before it uses the index.
bool ProductRepository::hasTextIndex() const {
    return !db().rawQuery(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                         "name = 'product_search'"))
                .isEmpty();
}

// Picks one of three reads: the plain ordered list when there is no term, the text index when it
// can serve every term, and otherwise a scan of the catalogue. The last two apply the same
// `where`, so they differ in speed and not in which products count as a match.
QList<Product> ProductRepository::all(const QString& query) const {
    QVariantList args;
    // Both searching queries below name their table `listed`, as the conditions expect.
    const QString where = whereAnyTerm(query, Match::like, args, QStringLiteral("listed"));
    // Products of one category and name keep the order they were created in.
    if (where.isEmpty())
        return products(QStringLiteral("SELECT ") + ProductStock::productColumns(kProducts) +
                        QStringLiteral(" FROM products ORDER BY category, name, id"));
    // Empty candidates or a file without the index lead to the scan further down. There CROSS JOIN
    // makes SQLite keep `listed` as the outer loop; with a plain join the planner could swap the
    // tables and lose the ordered read.
    const QString candidates = textIndexQuery(query);
    if (!candidates.isEmpty() && hasTextIndex()) {
        // Added last because the "?" of MATCH comes after those of the terms.
        args << candidates;
        return products(QStringLiteral("SELECT ") +
                            ProductStock::productColumns(QStringLiteral("listed")) +
                            QStringLiteral(" FROM products AS listed") + where +
                            QStringLiteral(" AND listed.id IN (SELECT rowid FROM product_search "
                                           "WHERE product_search MATCH ?) ORDER BY "
                                           "listed.category, listed.name, listed.id"),
                        args);
    }
    // The listing index holds the catalogue's order and the searched texts:
    // the search reads it alone, in order, and takes from the table only the
    // products that match.
    return products(QStringLiteral("SELECT ") +
                        ProductStock::productColumns(QStringLiteral("product")) +
                        QStringLiteral(" FROM products AS listed CROSS JOIN products AS product "
                                       "ON product.id = listed.id") +
                        where + QStringLiteral(" ORDER BY listed.category, listed.name, listed.id"),
                    args);
}

QList<Product> ProductRepository::firstMatching(const QString& query, int limit) const {
    return firstWhere(query, {}, {}, limit);
}

QList<Product> ProductRepository::firstComponents(const QString& query, const QString& exceptCode,
                                                  int limit) const {
    return firstWhere(query, QStringLiteral("type <> ? AND code <> ?"),
                      {Product::kTypeCombo, exceptCode.trimmed()}, limit);
}

// The arguments follow the order of the text: terms, then condition, then limit. `condition` is
// joined with AND as it stands, so one containing OR needs its own parentheses.
QList<Product> ProductRepository::firstWhere(const QString& query, const QString& condition,
                                             const QVariantList& conditionArgs, int limit) const {
    QVariantList args;
    QString where = whereAnyTerm(query, Match::folded, args);
    if (!condition.isEmpty()) {
        where +=
            (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + condition;
        args += conditionArgs;
    }
    // SQLite takes a negative limit as no limit.
    args << limit;
    return products(QStringLiteral("SELECT * FROM products") + where +
                        QStringLiteral(" ORDER BY category, name LIMIT ?"),
                    args);
}

std::optional<Product> ProductRepository::byId(qint64 id) const {
    const QList<Product> found =
        products(QStringLiteral("SELECT * FROM products WHERE id = ? LIMIT 1"), {id});
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

std::optional<Product> ProductRepository::findByCode(const QString& code) const {
    const QList<Product> found =
        products(QStringLiteral("SELECT * FROM products WHERE code = ? LIMIT 1"), {code});
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

// Asks in chunks because SQLite bounds the number of "?" in a statement. The last chunk may be
// shorter, so the marks are counted from the chunk itself; an empty list runs no query. A code
// given twice still ends as one entry.
QHash<QString, Product> ProductRepository::byCodes(const QStringList& codes) const {
    QHash<QString, Product> found;
    for (qsizetype start = 0; start < codes.size(); start += IdChunks::kSize) {
        const QStringList chunk = codes.mid(start, IdChunks::kSize);
        db().eachRow(QStringLiteral("SELECT * FROM products WHERE code IN (") +
                         QStringList(chunk.size(), QStringLiteral("?")).join(u',') + u')',
                     QVariantList(chunk.cbegin(), chunk.cend()), [&found](const Row& row) {
                         Product product = Product::fromMap(row);
                         found.insert(product.code, std::move(product));
                     });
    }
    return found;
}

// `exceptId` leaves out the product being edited, whose own row would otherwise make its unchanged
// code look taken.
bool ProductRepository::codeExists(const QString& code, std::optional<qint64> exceptId) const {
    if (exceptId)
        return !db().rawQuery(QStringLiteral("SELECT 1 FROM products WHERE code = ? AND id <> ? "
                                             "LIMIT 1"),
                              {code, *exceptId})
                    .isEmpty();
    return !db().rawQuery(QStringLiteral("SELECT 1 FROM products WHERE code = ? LIMIT 1"), {code})
                .isEmpty();
}

QList<ProductVariant> ProductRepository::variants(qint64 productId) const {
    return RowFields::mapAll<ProductVariant>(db().rawQuery(
        QStringLiteral("SELECT * FROM product_variants WHERE product_id = ? ORDER BY id"),
        {productId}));
}

// Reads all variants in one query instead of one per product. Each list is in id order; a product
// without variants has no key, and a variant without a product id is left out.
QHash<qint64, QList<ProductVariant>> ProductRepository::variantsByProduct() const {
    QHash<qint64, QList<ProductVariant>> byProduct;
    const QList<ProductVariant> all = RowFields::mapAll<ProductVariant>(
        db().rawQuery(QStringLiteral("SELECT * FROM product_variants ORDER BY product_id, id")));
    for (const ProductVariant& variant : all)
        if (variant.productId)
            byProduct[*variant.productId] << variant;
    return byProduct;
}

QList<ComboComponent> ProductRepository::comboItems(qint64 comboId) const {
    return RowFields::mapAll<ComboComponent>(
        db().rawQuery(QStringLiteral("SELECT * FROM combo_items WHERE combo_id = ?"), {comboId}));
}

// Taken from the products themselves, so a category that no product uses does not appear.
QStringList ProductRepository::categories() const {
    QStringList names;
    const Rows rows =
        db().rawQuery(QStringLiteral("SELECT DISTINCT category FROM products ORDER BY category"));
    for (const Row& row : rows)
        names << row.toText(QStringLiteral("category"));
    return names;
}

QSet<qint64> ProductRepository::idsWithVariants() const {
    QSet<qint64> ids;
    const Rows rows =
        db().rawQuery(QStringLiteral("SELECT DISTINCT product_id FROM product_variants"));
    for (const Row& row : rows)
        ids.insert(row.toInt(QStringLiteral("product_id")));
    return ids;
}

qint64 ProductRepository::count() const {
    return RowFields::firstInteger(db().rawQuery(QStringLiteral("SELECT COUNT(*) FROM products")));
}

// The default applies when the stored text is not a number, an empty one included.
double ProductRepository::globalThreshold() const {
    bool ok = false;
    const double level = AppMeta::get(db(), kThresholdKey).trimmed().toDouble(&ok);
    return ok ? level : kDefaultThreshold;
}

void ProductRepository::setGlobalThreshold(double level) const {
    AppMeta::set(db(), kThresholdKey, decimalText(level));
}

// The level is the only argument, for the "?" inside `lowStockCondition`. Filter and order use the
// same stock expression, so the list is sorted by the stock it was chosen on.
QList<Product> ProductRepository::lowStock() const {
    return products(QStringLiteral("SELECT ") + ProductStock::productColumns(kProducts) +
                        QStringLiteral(" FROM products WHERE ") + lowStockCondition() +
                        QStringLiteral(" ORDER BY ") + ProductStock::of(kProducts) +
                        QStringLiteral(" ASC"),
                    {globalThreshold()});
}

// Shares the condition and the level with `lowStock`, so that the count agrees with the length of
// that list.
qint64 ProductRepository::lowStockCount() const {
    return RowFields::firstInteger(
        db().rawQuery(QStringLiteral("SELECT COUNT(*) FROM products WHERE ") + lowStockCondition(),
                      {globalThreshold()}));
}

QList<Product> ProductRepository::topStock() const {
    return products(QStringLiteral("SELECT %1 FROM products WHERE type = 'product' AND %2 > 0 "
                                   "ORDER BY %2 DESC LIMIT 3")
                        .arg(ProductStock::productColumns(kProducts), ProductStock::of(kProducts)));
}

// The insert comes first: if it fails, no entry is logged.
qint64 ProductRepository::create(const Product& product,
                                 const std::optional<QString>& userName) const {
    const qint64 id = db().insert(kProducts, product.toMap());
    ActivityRepository::logOnceSaved(db(),
                                     QStringLiteral("Creó ") + quoted(product.name) +
                                         QStringLiteral(" a ") + amount(product.price),
                                     ActivityKind::product, product.code,
                                     ActivityRepository::userNameOr(userName));
    return id;
}

// The stored row is read before the write; read afterwards, it would equal the new one and no
// change would be found. An id without a row has nothing to compare: the write matches no row and
// nothing is logged.
void ProductRepository::update(const Product& product, StockColumn stock,
                               const std::optional<QString>& userName) const {
    if (!product.id)
        throw std::invalid_argument("ProductRepository::update needs a stored product");
    const std::optional<Product> stored = byId(*product.id);
    if (stored)
        update(product, *stored, stock, ActivityRepository::userNameOr(userName));
    else
        writeRow(product, stock);
}

// `product` must carry its id, which only the other overload checks. The row is written even when
// the list of changes is empty; just the entry is skipped.
void ProductRepository::update(const Product& product, const Product& stored, StockColumn stock,
                               const QString& userName) const {
    writeRow(product, stock);
    const QStringList changes = changeList(stored, product);
    if (changes.isEmpty())
        return;
    // Only the main price decides the kind: a change of price 2, 3 or 4 or of the cost alone is
    // filed under product.
    const QString kind =
        stored.price != product.price ? ActivityKind::price : ActivityKind::product;
    ActivityRepository::logOnceSaved(db(),
                                     QStringLiteral("Cambió ") + quoted(product.name) +
                                         QStringLiteral(": ") + changes.join(QStringLiteral(", ")),
                                     kind, product.code, userName);
}

// Dropping a column from the map leaves its stored value untouched. If the product was read with a
// stock of 10 and a sale has since lowered it to 8, `keep` leaves 8, where writing the whole row
// would bring back 10.
void ProductRepository::writeRow(const Product& product, StockColumn stock) const {
    QStringList dropped = {QStringLiteral("id")};
    if (stock == StockColumn::keep)
        dropped << QStringLiteral("stock");
    db().update(kProducts, withoutColumns(product.toMap(), dropped), QStringLiteral("id = ?"),
                {*product.id});
}

// A field not compared here, such as the stock, leaves no trace: an update that changes only such
// fields is written without an activity entry. A new field of the product needs its line here to
// be logged.
QStringList ProductRepository::changeList(const Product& s, const Product& n) {
    QStringList changes;
    addTextChange(changes, QStringLiteral("nombre"), s.name, n.name);
    addTextChange(changes, QStringLiteral("código"), s.code, n.code);
    addNumberChange(changes, QStringLiteral("precio"), s.price, n.price);
    addNumberChange(changes, QStringLiteral("costo"), s.cost, n.cost);
    addNumberChange(changes, QStringLiteral("precio 2"), s.price2, n.price2);
    addNumberChange(changes, QStringLiteral("precio 3"), s.price3, n.price3);
    addNumberChange(changes, QStringLiteral("precio 4"), s.price4, n.price4);
    addTextChange(changes, QStringLiteral("categoría"), s.category, n.category);
    addTextChange(changes, QStringLiteral("marca"), s.brand, n.brand);
    addTextChange(changes, QStringLiteral("unidad"), s.unit, n.unit);
    addTextChange(changes, QStringLiteral("ubicación"), s.location, n.location);
    addNumberChange(changes, QStringLiteral("existencia mínima"), s.minStock, n.minStock);
    // A switch has no useful before and after text, so each direction gets its own phrase.
    if (s.exempt != n.exempt)
        changes << (n.exempt ? QStringLiteral("pasó a exento de ISV")
                             : QStringLiteral("dejó de ser exento de ISV"));
    if (s.type != n.type)
        addTextChange(changes, QStringLiteral("tipo"), s.type, n.type);
    return changes;
}

// The row is read before it is deleted because the entry needs its name and code. An id that does
// not exist deletes nothing and logs nothing.
void ProductRepository::remove(qint64 id, const std::optional<QString>& userName) const {
    const std::optional<Product> stored = byId(id);
    db().remove(kProducts, QStringLiteral("id = ?"), {id});
    if (stored)
        ActivityRepository::logOnceSaved(
            db(), QStringLiteral("Borró ") + quoted(stored->name) + QStringLiteral(" del catálogo"),
            ActivityKind::product, stored->code, ActivityRepository::userNameOr(userName));
}

// The old name and price are read before the update, which would otherwise overwrite the price the
// entry reports. An unknown code changes no row and returns without an entry; a price equal to the
// old one is still logged.
void ProductRepository::setPrice(const QString& code, double price,
                                 const std::optional<QString>& userName) const {
    const Rows stored = db().rawQuery(
        QStringLiteral("SELECT name, price FROM products WHERE code = ? LIMIT 1"), {code});
    db().rawUpdate(QStringLiteral("UPDATE products SET price = ? WHERE code = ?"), {price, code});
    if (stored.isEmpty())
        return;
    const Row& old = stored.first();
    ActivityRepository::log(
        db(),
        QStringLiteral("Cambió el precio de ") + quoted(old.toText(QStringLiteral("name"))) +
            QStringLiteral(" de ") + amount(old.toDouble(QStringLiteral("price"))) +
            QStringLiteral(" a ") + amount(price),
        ActivityKind::price, code, ActivityRepository::userNameOr(userName));
}

// Makes the stored variants match the list. With 1, 2 and 3 stored and a list of 1, 3 and one
// without an id, 2 is deleted, 1 and 3 are updated, and the last is inserted.
void ProductRepository::setVariants(qint64 productId, const QList<ProductVariant>& list) const {
    inTransaction(db(), [&](AppExec& exec) {
        QVariantList keptIds;
        for (const ProductVariant& variant : list) {
            if (variant.id)
                keptIds << *variant.id;
        }
        QString where = QStringLiteral("product_id = ?");
        QVariantList args = {productId};
        // With no kept id the condition stays at the product alone, so an empty list, or one of
        // only new variants, deletes all the stored ones.
        if (!keptIds.isEmpty()) {
            where += QStringLiteral(" AND id NOT IN (") +
                     QStringList(keptIds.size(), QStringLiteral("?")).join(u',') + u')';
            args += keptIds;
        }
        // Must run before the inserts: new rows get ids that are not in `keptIds`, and a later
        // delete would take them too.
        exec.remove(QStringLiteral("product_variants"), where, args);
        for (const ProductVariant& variant : list) {
            const Row row = variant.toMap(productId);
            // The update leaves out the stock, so the figure in `list` cannot overwrite a movement
            // made since it was read.
            if (variant.id)
                exec.update(QStringLiteral("product_variants"),
                            withoutColumns(row, {QStringLiteral("id"), QStringLiteral("stock")}),
                            QStringLiteral("id = ?"), {*variant.id});
            else
                exec.insert(QStringLiteral("product_variants"), row);
        }
    });
}

// Replaces the whole recipe instead of comparing it, so an empty list leaves the combo without
// components. The delete and the inserts share the transaction; without it a failed insert would
// leave the combo with its old rows gone.
void ProductRepository::setComboItems(qint64 comboId, const QList<ComboComponent>& list) const {
    inTransaction(db(), [&](AppExec& exec) {
        exec.remove(QStringLiteral("combo_items"), QStringLiteral("combo_id = ?"), {comboId});
        const auto batch = exec.batch();
        for (const ComboComponent& component : list) {
            // A component without a product id is stored with a null one; its code remains as the
            // means to find the product.
            batch->insert(QStringLiteral("combo_items"),
                          {
                              {QStringLiteral("combo_id"), comboId},
                              {QStringLiteral("product_id"),
                               component.productId ? QVariant(*component.productId) : QVariant()},
                              {QStringLiteral("code"), component.code},
                              {QStringLiteral("name"), component.name},
                              {QStringLiteral("qty"), component.qty},
                          });
        }
        batch->commit(true);
    });
}
