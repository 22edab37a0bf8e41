/*
 * Writes a fixed day of two sales and one return through the repositories. `sell` has to come
 * first, because `returnTheTv` uses the stored id and reference of `big`.
 */
#include "support/returns_day.h"

#include "data/models/return_item.h"
#include "data/sales/return_repository.h"
#include "data/sales/sale_repository.h"

namespace {

SaleItem line(const QString& code, double price) {
    SaleItem item;
    item.code = code;
    item.name = QStringLiteral("Producto ") + code;
    item.qty = 1;
    item.price = price;
    return item;
}

}  // namespace

ReturnsDay ReturnsDay::sell() {
    ReturnsDay day;
    const SaleRepository sales;
    // These prices are tied to the header's constants: 1250 + 480 + 650 gives `kSold`, so a change
    // here must be made there too.
    day.big = sales.create(std::nullopt,
                           {line(QStringLiteral("TV"), 1250), line(QStringLiteral("CAB"), 480)});
    day.small = sales.create(std::nullopt, {line(QStringLiteral("RAD"), 650)});
    return day;
}

SaleReturn ReturnsDay::returnTheTv() const {
    ReturnItem tv;
    tv.code = QStringLiteral("TV");
    tv.name = QStringLiteral("Producto TV");
    tv.qty = 1;
    tv.price = 1250;
    return ReturnRepository().create({tv}, QStringLiteral("no enciende"),
                                     QStringLiteral("Efectivo"), *big.id, big.reference,
                                     std::nullopt, QStringLiteral("Ana"));
}
