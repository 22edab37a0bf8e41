#pragma once

#include "data/models/combo_component.h"
#include "data/models/product.h"
#include "data/models/product_variant.h"
#include "data/repository.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

// Reads and writes whole products, their variants and the components of
// combos. Catalogue changes are logged after they are written; stock moves
// only through the stock operation, except where a caller writes it on purpose.
class ProductRepository : public Repository {
public:
    using Repository::Repository;

    static constexpr double kDefaultThreshold = 5;

    // Whether `update` writes the stock column too.
    enum class StockColumn { keep, write };

    // Sorted by category and name. Terms separated by "," match inside name,
    // code, brand, quick code or location; any term is enough. The stock is
    // the one shown (`ProductStock`), as in the stock lists below; the reads by
    // id or code give the product's own column, which the stock operation moves.
    QList<Product> all(const QString& query = {}) const;
    // The same order and terms, with case and accents ignored, at most `limit`.
    QList<Product> firstMatching(const QString& query, int limit) const;
    // `firstMatching` among what may go into a combo: no combo, and not the
    // item of `exceptCode` (trimmed) itself.
    QList<Product> firstComponents(const QString& query, const QString& exceptCode,
                                   int limit) const;
    std::optional<Product> byId(qint64 id) const;
    // Exact code: no trimming, no case folding.
    std::optional<Product> findByCode(const QString& code) const;
    // The products of these exact codes, by code; codes without one are absent.
    QHash<QString, Product> byCodes(const QStringList& codes) const;
    bool codeExists(const QString& code, std::optional<qint64> exceptId) const;
    QList<ProductVariant> variants(qint64 productId) const;
    QList<ComboComponent> comboItems(qint64 comboId) const;
    QStringList categories() const;
    QSet<qint64> idsWithVariants() const;
    qint64 count() const;

    // The company's low-stock level (setting `low_stock_threshold`, default 5).
    double globalThreshold() const;
    void setGlobalThreshold(double level) const;
    // Stock-tracked products at or below their level (own minimum, else the
    // company's), lowest stock first, a product with variants by their sum.
    QList<Product> lowStock() const;
    qint64 lowStockCount() const;
    // The three stock-tracked products with most stock above 0.
    QList<Product> topStock() const;

    // The writes below log their entry on this repository's executor, under
    // `userName` (the signed-in user's name without one): inside a
    // transaction the entry is kept only if the transaction commits.

    // Fails with the database's error when the code is taken.
    qint64 create(const Product& product,
                  const std::optional<QString>& userName = std::nullopt) const;
    // Rewrites the stored row by id. The form leaves the stock as it is now
    // (a sale made meanwhile is kept); only the importer writes it.
    void update(const Product& product, StockColumn stock = StockColumn::keep,
                const std::optional<QString>& userName = std::nullopt) const;
    // The same, for a caller that has just read the stored row in this
    // transaction: the log compares against `stored`.
    void update(const Product& product, const Product& stored, StockColumn stock,
                const QString& userName) const;
    // Only the `products` row: variants, presentations, batches and history stay.
    void remove(qint64 id, const std::optional<QString>& userName = std::nullopt) const;
    // Logged on this repository's executor, under `userName` or else the
    // signed-in user's name.
    void setPrice(const QString& code, double price,
                  const std::optional<QString>& userName = std::nullopt) const;
    // New variants are inserted with their stock; kept ones never change stock.
    void setVariants(qint64 productId, const QList<ProductVariant>& variants) const;
    void setComboItems(qint64 comboId, const QList<ComboComponent>& components) const;

    // The entries that describe what an update changed, in display order.
    static QStringList changeList(const Product& stored, const Product& updated);

private:
    // The product's row by id, its stock only when asked.
    void writeRow(const Product& product, StockColumn stock) const;
    QList<Product> products(const QString& sql, const QVariantList& args = {}) const;
    // The first `limit` matches of `query` that also meet `condition` (none: all).
    QList<Product> firstWhere(const QString& query, const QString& condition,
                              const QVariantList& conditionArgs, int limit) const;
    enum class Match { like, folded };
    // The terms as an index query ("term" OR ...), empty when one is too short.
    static QString textIndexQuery(const QString& query);
    bool hasTextIndex() const;
    // " WHERE ..." when the query holds a term: any term in any searched
    // column (of `table` when given).
    static QString whereAnyTerm(const QString& query, Match match, QVariantList& args,
                                const QString& table = {});
    static QString lowStockCondition();
};
