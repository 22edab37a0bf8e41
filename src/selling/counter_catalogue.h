#pragma once

#include "data/catalogue/counter_product_repository.h"
#include "data/catalogue/recipe_repository.h"
#include "data/models/product.h"
#include "data/models/product_unit.h"
#include "selling/counter_products.h"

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
// presentation chosen on each product's card. After the first read it reads
// again only what it needs: the products of a cart, or what the file's change
// log says was written since. Announces `changed` when what the grid shows
// changes.
class CounterCatalogue : public QObject {
    Q_OBJECT
public:
    // Everything the counter reads of the catalogue at a load.
    struct Contents {
        CounterProducts products;
        QStringList categories;
        QHash<QString, QString> categoryIcons;
        QSet<qint64> idsWithVariants;
        QSet<qint64> idsWithUnits;
        QHash<qint64, QList<RecipePart>> recipes;
        // Where the change log stood before the products were read; none for
        // a file that keeps no log.
        std::optional<qint64> changeSeq;

        // Raises when any read fails.
        static Contents read(AppExec& exec);
    };

    // What the change log says was written since the last read, read again.
    struct Changes {
        qint64 changeSeq = 0;
        // Every product written; one missing from `fresh.products` is gone.
        QList<qint64> ids;
        CounterProductRepository::Flagged fresh;
        // The combos whose lines were read again; one missing from `recipes` has none.
        QSet<qint64> recipesRead;
        QHash<qint64, QList<RecipePart>> recipes;
        QHash<QString, QString> categoryIcons;
    };

    // More products written than this are read whole again.
    static constexpr qsizetype kMostNarrowChanges = 2000;

    explicit CounterCatalogue(QObject* parent = nullptr);

    // A complete read taken in, without a word: the session announces the load.
    void assign(Contents contents);
    // Reads the products with those ids again, with the parts of the combos
    // among them, and shows them: what a sale of them moved, a product gone.
    void rereadWithParts(const QList<qint64>& ids, AppExec& exec);
    // The same read, taken in: `fresh` is what was read for `ids` (on a job's executor).
    void showReread(const QList<qint64>& ids, const QList<Product>& fresh);
    // What was written since the last read, or none when the log cannot tell
    // (no log, a file replaced meanwhile, too many changes): then read it all.
    std::optional<Changes> readChanges(AppExec& exec) const;
    // The changes taken in, without a word: the session announces the refresh.
    void assign(const Changes& changes);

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
    std::optional<ProductUnit> chosenUnitOf(const Product& product, AppExec& exec);
    // The product's presentations, read the first time they are asked for.
    QList<ProductUnit> unitsOf(qint64 productId, AppExec& exec);

    // Indexes into `products()` of what the grid shows, in catalogue order:
    // no ingredient-only product, the chosen category, the search text inside
    // the name or the code, ignoring case.
    QList<int> visible() const;
    // A product priced 0 that some combo or recipe uses.
    bool isIngredientOnly(const Product& product) const;
    // The categories that have a product the grid may show, in their order.
    QStringList visibleCategories() const;

    const QList<Product>& products() const { return contents_.products.list(); }
    // The product with that id, or none.
    const Product* productById(qint64 id) const { return contents_.products.byId(id); }
    const QHash<QString, QString>& categoryIcons() const { return contents_.categoryIcons; }
    const QSet<qint64>& idsWithVariants() const { return contents_.idsWithVariants; }
    const QSet<qint64>& idsWithUnits() const { return contents_.idsWithUnits; }
    // Combo id to the servings its parts' stock allows.
    const QHash<qint64, qint64>& servings() const { return servings_; }

Q_SIGNALS:
    void changed();

private:
    static constexpr int kRememberedSearches = 64;

    // Servings and ingredients worked out again from the recipes and the stock in hand.
    void resolveRecipes();
    // A category of a product not seen before joins the list in its order.
    void addCategoriesOf(const QList<Product>& products);
    // The combos with a line on one of `ids`.
    QList<qint64> combosUsing(const QSet<qint64>& ids) const;
    // The smallest remembered result of a text that `query` contains, or none.
    const QList<int>* closestSearchInside(const QString& query) const;

    // What the last load read, kept up to date by the changes read since.
    Contents contents_;
    QHash<qint64, QList<ProductUnit>> units_;
    QHash<qint64, qint64> servings_;
    QSet<qint64> ingredientIds_;
    QString search_;
    std::optional<QString> category_;
    QHash<qint64, qint64> chosenUnit_;
    // What `visible` found per search text, for this catalogue and category: a
    // longer text only looks among what its shorter part found, and erasing
    // back finds the answer ready.
    mutable QHash<QString, QList<int>> visibleBySearch_;
};
