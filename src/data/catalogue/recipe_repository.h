#pragma once

#include "core/recipe.h"
#include "data/repository.h"
#include "db/row.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>

#include <optional>

// What sales consumed of one ingredient over a period.
struct IngredientUsage {
    QString code;
    QString name;
    QString unit;
    double qty = 0;
    double cost = 0;
};

// One line of a combo as the counter keeps it: the product it uses now (none
// when that product is gone) and the quantity in one serving.
struct RecipePart {
    std::optional<qint64> productId;
    double qty = 0;

    bool operator==(const RecipePart& other) const = default;
};

// Combos and recipe dishes resolved against the current products: their
// cost, the servings their components allow and the ingredients consumed.
// A component is its product by id when it has one, else by code.
class RecipeRepository : public Repository {
public:
    using Repository::Repository;

    ResolvedRecipe of(qint64 comboId) const;
    // Writes the recipe's cost into the combo; an empty recipe writes nothing.
    double refreshCost(qint64 comboId) const;
    // Returns how many combos were refreshed.
    int refreshAllCosts() const;
    // Combo id to servings available; combos without a line in use are left out.
    QHash<qint64, qint64> servingsByProduct() const;
    // Every combo's lines, by combo id.
    QHash<qint64, QList<RecipePart>> partsByCombo() const;
    // The lines of the combos among `comboIds` or `productIds`, and of the
    // combos with a line that uses one of `productIds` now.
    QHash<qint64, QList<RecipePart>> partsTouching(const QList<qint64>& productIds,
                                                   const QList<qint64>& comboIds) const;
    // By cost, highest first.
    QList<IngredientUsage> usage(const QDateTime& from, const QDateTime& to) const;

private:
    Rows resolvedRows(const QString& where, const QVariantList& args) const;
    static void putParts(QHash<qint64, QList<RecipePart>>& parts, const Rows& rows);
};
