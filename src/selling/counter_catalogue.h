#pragma once

#include "data/models/product.h"
#include "data/models/product_unit.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class AppExec;

// The catalogue as the counter sees it: the products as last read with what
// the grid shows of them, the search and category that filter it, and the
// presentation chosen on each product's card. Announces `changed` when what
// the grid shows changes.
class CounterCatalogue : public QObject {
    Q_OBJECT
public:
    // Everything the counter reads of the catalogue at a load.
    struct Contents {
        QList<Product> products;
        QStringList categories;
        QHash<QString, QString> categoryIcons;
        QSet<qint64> idsWithVariants;
        QSet<qint64> idsWithUnits;
        QHash<qint64, QList<ProductUnit>> unitsByProduct;
        QHash<qint64, qint64> servings;
        QSet<qint64> ingredientIds;

        // Raises when any read fails.
        static Contents read(AppExec& exec);
    };

    explicit CounterCatalogue(QObject* parent = nullptr);

    // A complete read taken in, without a word: the session announces the load.
    void assign(Contents contents);
    // Reads the products again for the stock they show.
    void rereadStock();

    // The search and scan box.
    const QString& search() const { return search_; }
    void setSearch(const QString& text);
    // The catalogue's category chip; none for "Todas".
    void setCategory(const std::optional<QString>& category);
    const std::optional<QString>& category() const { return category_; }
    // The presentation the next tap on the product adds; none for the base unit.
    void setChosenUnit(qint64 productId, std::optional<qint64> unitId);
    std::optional<qint64> chosenUnit(qint64 productId) const;
    // The presentation chosen on the product's card, or none.
    std::optional<ProductUnit> chosenUnitOf(const Product& product) const;

    // Indexes into `products()` of what the grid shows, in catalogue order:
    // no ingredient-only product, the chosen category, the search text inside
    // the name or the code, ignoring case.
    QList<int> visible() const;
    // A product priced 0 that some combo or recipe uses.
    bool isIngredientOnly(const Product& product) const;
    // The categories that have a product the grid may show, in their order.
    QStringList visibleCategories() const;

    const QList<Product>& products() const { return contents_.products; }
    const QStringList& categories() const { return contents_.categories; }
    const QHash<QString, QString>& categoryIcons() const { return contents_.categoryIcons; }
    const QSet<qint64>& idsWithVariants() const { return contents_.idsWithVariants; }
    const QSet<qint64>& idsWithUnits() const { return contents_.idsWithUnits; }
    const QHash<qint64, QList<ProductUnit>>& unitsByProduct() const {
        return contents_.unitsByProduct;
    }
    const QHash<qint64, qint64>& servings() const { return contents_.servings; }
    const QSet<qint64>& ingredientIds() const { return contents_.ingredientIds; }

Q_SIGNALS:
    void changed();

private:
    static constexpr int kRememberedSearches = 64;
    static constexpr QChar kSearchSeparator = u'\n';

    // The products as read, with their names and codes lower-cased for the search.
    void setProducts(const QList<Product>& products);
    // The smallest remembered result of a text that `query` contains, or none.
    const QList<int>* closestSearchInside(const QString& query) const;
    // Product i's lower-cased name and code, as the search reads them.
    QStringView searchTextOf(int index) const;

    Contents contents_;
    QString search_;
    std::optional<QString> category_;
    QHash<qint64, qint64> chosenUnit_;
    // Every product's name and code lower-cased once per read and laid end to
    // end, each followed by the separator; product i starts at searchStarts_[i].
    QString searchText_;
    QList<qsizetype> searchStarts_;
    // What `visible` found per search text, for this catalogue and category: a
    // longer text only looks among what its shorter part found, and erasing
    // back finds the answer ready.
    mutable QHash<QString, QList<int>> visibleBySearch_;
};
