#pragma once

#include "core/stock_sufficiency.h"
#include "data/catalogue/product_unit_repository.h"
#include "data/models/customer.h"
#include "data/models/sale_item.h"
#include "selling/cart_line.h"
#include "selling/cart_totals.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class SellingPrompts;
struct CounterSetup;

// The order being sold: its lines with their automatic prices and combos,
// the customer whose price level they follow, and the editing of a line
// through the prompts. Every operation announces one `changed` when done.
class Cart : public QObject {
    Q_OBJECT
public:
    Cart(SellingPrompts& prompts, const CounterSetup& setup, QObject* parent = nullptr);

    const QList<CartLine>& lines() const { return lines_; }
    bool isEmpty() const { return lines_.isEmpty(); }

    // The normal way in: the stock check, then `put`. Whether the line went in.
    bool add(CartLine line, bool beep = true);
    // Adds or merges a line without any stock check. A line that would carry
    // more than LineQuantity::kMax is refused with its sentence (also by `add`).
    bool put(CartLine line, bool beep);

    // Every line priced again, then the combos.
    void reprice();
    // The price picker of a line; only with the right to change prices.
    void pickPrice(int index);
    // The stepper: a line at 0 or below goes, then the whole cart is repriced;
    // past LineQuantity::kMax it is refused.
    void changeQty(int index, double step);
    void removeLine(int index);
    // The quantity dialog: reprices that line only. "1,5" reads 15 (the comma
    // groups thousands); 0 removes the line; what a line cannot carry (no
    // number, negative, beyond LineQuantity::kMax) is refused and changes nothing.
    void editQty(int index);
    // The presentation dialog.
    void pickUnit(int index);
    // The customer dialog.
    void pickCustomer();

    // The customer's price level, 1 without a customer.
    int level() const;
    CartTotals totals() const;
    // The total of the lines, tax included.
    double total() const;
    // The lines as the sale stores them.
    QList<SaleItem> saleItems() const;
    // Whether a line carries that serial number.
    bool holdsSerial(const QString& serial) const;

    const QList<Customer>& customers() const { return customers_; }
    const std::optional<Customer>& customer() const { return customer_; }
    // A customer of another price level reprices the cart and says so.
    void setCustomer(const std::optional<Customer>& customer);
    // The customers as read at a load; `fallback` becomes the customer while
    // none is chosen. Says nothing: the session announces the load.
    void assignCustomers(const QList<Customer>& customers, const Customer& fallback);
    // Puts `customer` as it is now in place of the copy the cart holds (added
    // when the cart did not know it), and as the chosen one when it is.
    // Says nothing.
    void know(const Customer& customer);
    // A held order's lines in place of the cart's, priced as they were held,
    // with its customer when it is among those read.
    void replace(QList<CartLine> lines, std::optional<qint64> customerId);
    void clear();
    // Empty for the next sale, back to the walk-in customer when every order
    // starts afresh.
    void startNextSale();

    // The shortage that adding `line` to the cart would cause, if any.
    std::optional<Shortage> shortageOnAdd(const CartLine& line) const;
    // One "•  " line per shortage.
    static QString shortageList(const QList<Shortage>& shortages);
    static QString stockKey(const CartLine& line);
    static QList<StockLine> stockLines(const QList<CartLine>& lines);

Q_SIGNALS:
    void changed();

private:
    // Whether a line may carry `qty`; when not, says why.
    bool carries(double qty);
    double qtyAfterAdding(const CartLine& line) const;
    void applyAutoPrice(CartLine& line);
    void applyCombos();
    // The line at `index` when it is still the one `key` names.
    CartLine* lineAt(int index, const QString& key);
    // Whether the line went into the cart after all.
    bool warnShort(const Shortage& shortage, CartLine line, bool beep);

    SellingPrompts& prompts_;
    const CounterSetup& setup_;
    ProductUnitRepository unitRepo_;
    QList<CartLine> lines_;
    QList<Customer> customers_;
    std::optional<Customer> customer_;
};
