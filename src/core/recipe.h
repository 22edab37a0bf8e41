#pragma once

#include <QList>
#include <QString>

#include <optional>

// One component of a recipe or kit, resolved against its product.
struct RecipeLine {
    double qty = 0;  // units in one serving
    double cost = 0;
    double stock = 0;
    QString name;

    bool operator==(const RecipeLine& other) const = default;
};

// Lines with no quantity take no part in cost, servings or bottleneck.
double recipeCost(const QList<RecipeLine>& lines);
// The whole servings the components' stock allows; none without any line in use.
std::optional<qint64> servingsAvailable(const QList<RecipeLine>& lines);
// The line that allows the fewest servings, the earlier on a tie.
std::optional<RecipeLine> bottleneck(const QList<RecipeLine>& lines);

// The resolved lines of one combo.
struct ResolvedRecipe {
    QList<RecipeLine> lines;

    double cost() const { return recipeCost(lines); }
    bool isEmpty() const { return lines.isEmpty(); }
};
