#pragma once

#include "data/models/customer.h"
#include "selling/cart_line.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One of a product's prices offered by the price picker.
struct PriceOption {
    QString label;  // "Precio" or the level's name
    double price = 0;
};

// How cart lines are priced: the customer's price level, the product's
// quantity breaks, the best running promotion and the combos formed over the
// whole cart. Reads the promotion cache, never the database. `labels` are the
// business's four price-level names ("Precio" first).
class CartPricing {
public:
    // The customer's price level; 1 without a customer.
    static int levelOf(const std::optional<Customer>& customer);

    // A line with a manual price, a variant or a presentation is left alone.
    static void applyAutoPrice(CartLine& line, int level, const QStringList& labels);
    static void applyCombos(QList<CartLine>& cart, int level);
    // Every line in order, then the combos.
    static void reprice(QList<CartLine>& cart, int level, const QStringList& labels);

    // The product's prices above 0, in level order, with their names.
    static QList<PriceOption> priceOptions(const Product& product, const QStringList& labels);
    // The line fixed by hand at `price`; its promotion and discount go with it.
    static void pickPrice(CartLine& line, double price, const QStringList& labels);

private:
    static double levelPrice(const Product& product, int level);
    // The price of the quantity breaks the line reaches and the largest one
    // reached; none when no break applies.
    static std::optional<std::pair<double, double>> breakPrice(const Product& product, double qty);
};
