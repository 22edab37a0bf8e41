/*
 * Draws the contents of one sale at a time from given products and customers. Lines come first and
 * are added up; then credit is decided, and the customer and payment method follow from it. The
 * object keeps references to the generator and both lists, so these must outlive it. Customers
 * with credit terms are gathered once, at construction.
 */
#include "data/demo/demo_history_sale_draw.h"

#include "core/money.h"
#include "data/demo/demo_random.h"
#include "data/models/sale_payment.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array kFractions{0.5, 1.0, 1.5, 2.0, 2.5, 3.0};
constexpr double kCreditDownPayment = 0.3;

bool holdsCode(const QList<SaleItem>& items, const QString& code) {
    return std::any_of(items.cbegin(), items.cend(),
                       [&](const SaleItem& item) { return item.code == code; });
}

}  // namespace

double DemoHistorySaleDraw::Choice::paid() const {
    // A credit sale of 250.00 has 75.00 paid at the counter.
    return credit ? Money::roundCents(amount * kCreditDownPayment) : amount;
}

DemoHistorySaleDraw::DemoHistorySaleDraw(DemoRandom& random, const QList<Product>& products,
                                         const QList<Customer>& customers)
    : random_(random), products_(products), customers_(customers) {
    for (const Customer& customer : customers)
        if (customer.creditDays > 0 && customer.id)
            onCreditTerms_ << *customer.id;
}

DemoHistorySaleDraw::Choice DemoHistorySaleDraw::next() {
    Choice choice;
    // One to four picks. A repeated product adds no line, so there may be fewer lines than picks,
    // but the first pick always adds one and the sale is never empty.
    const int picks = random_.below(4) + 1;
    for (int n = 0; n < picks; ++n)
        pick(choice.items);
    for (const SaleItem& item : choice.items)
        choice.amount += item.lineTotal();
    choice.amount = Money::roundCents(choice.amount);
    // One sale in eight, on average, is on credit.
    choice.credit = random_.below(8) == 0;
    choice.customerId = customerFor(choice.credit);
    choice.method = methodFor(choice.credit);
    return choice;
}

// A product already in the sale is left as it is, and no quantity is drawn.
void DemoHistorySaleDraw::pick(QList<SaleItem>& items) {
    const Product& product = products_.at(random_.below(int(products_.size())));
    // The code identifies the product here, so two products sharing a code could not both appear
    // in one sale.
    if (holdsCode(items, product.code))
        return;
    SaleItem item;
    item.productId = product.id;
    item.code = product.code;
    item.name = product.name;
    item.qty = quantityOf(product);
    item.price = product.price;
    item.exempt = product.exempt;
    items << item;
}

// Fraction products are sold in half steps from 0.5 to 3.0, others in 1 to 3 whole units.
double DemoHistorySaleDraw::quantityOf(const Product& product) {
    if (product.fraction)
        return kFractions.at(std::size_t(random_.below(int(kFractions.size()))));
    return 1 + random_.below(3);
}

std::optional<qint64> DemoHistorySaleDraw::customerFor(bool credit) {
    if (credit && !onCreditTerms_.isEmpty())
        return onCreditTerms_.at(random_.below(int(onCreditTerms_.size())));
    // The draw comes before the check for an empty list, so it is used up either way. On average
    // half of the sales that get here have no customer.
    if (random_.below(2) == 1 || customers_.isEmpty())
        return std::nullopt;
    return customers_.at(random_.below(int(customers_.size()))).id;
}

QString DemoHistorySaleDraw::methodFor(bool credit) {
    if (credit)
        return SalePayment::kCash;
    // Cash fills three of the five places, so about three in five sales not on credit are paid in
    // cash.
    static const std::array<QString, 5> methods{SalePayment::kCash, SalePayment::kCash,
                                                SalePayment::kCash, QStringLiteral("Tarjeta"),
                                                QStringLiteral("Transferencia")};
    return methods.at(std::size_t(random_.below(int(methods.size()))));
}
