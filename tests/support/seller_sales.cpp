/*
 * Inserts sellers, products, sales and returns as plain rows, without going through the sales
 * repositories, so a test decides each stored amount. The ids link the calls: `seller` gives the
 * user id for `sell`, `product` the id a line may carry, and `sell` the sale id for `giveBack`.
 */
#include "support/seller_sales.h"

#include "core/date_time_text.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"

namespace {

QVariant idOrNull(const std::optional<qint64>& id) {
    // An invalid QVariant is bound as SQL NULL, which marks a line without a catalogue product.
    return id ? QVariant(*id) : QVariant();
}

}  // namespace

AppDb& SellerSales::db() {
    return LocalDb::instance().database();
}

qint64 SellerSales::seller(const QString& name, double percent, const QString& base) {
    return db().insert(QStringLiteral("users"), {{QStringLiteral("name"), name},
                                                 {QStringLiteral("username"), name.toLower()},
                                                 {QStringLiteral("pin"), QStringLiteral("x")},
                                                 {QStringLiteral("commission_percent"), percent},
                                                 {QStringLiteral("commission_base"), base}});
}

// Codes run P1, P2 and so on, counted per object, so a second SellerSales on the same database
// would start again at P1.
qint64 SellerSales::product(double cost) {
    return db().insert(QStringLiteral("products"),
                       {{QStringLiteral("code"), QStringLiteral("P%1").arg(++products_)},
                        {QStringLiteral("name"), QStringLiteral("Producto")},
                        {QStringLiteral("cost"), cost}});
}

// A line's total already includes its tax: one line of total 115 and tax 15 is stored as subtotal
// 100, tax 15, total 115. A voided sale takes its own date as `voided_at`; otherwise that column
// gets a null string.
qint64 SellerSales::sell(qint64 userId, const QList<SoldLine>& lines, const QString& date,
                         bool voided) {
    double total = 0;
    double tax = 0;
    for (const SoldLine& line : lines) {
        total += line.total;
        tax += line.tax;
    }
    // The sale row goes first because its items need the new id.
    const qint64 saleId =
        db().insert(QStringLiteral("sales"),
                    {{QStringLiteral("reference"), QStringLiteral("V-%1").arg(++sales_)},
                     {QStringLiteral("date"), date},
                     {QStringLiteral("user_id"), userId},
                     {QStringLiteral("subtotal"), total - tax},
                     {QStringLiteral("tax"), tax},
                     {QStringLiteral("total"), total},
                     {QStringLiteral("voided_at"), voided ? date : QString()}});
    for (const SoldLine& line : lines)
        db().insert(QStringLiteral("sale_items"),
                    {{QStringLiteral("sale_id"), saleId},
                     {QStringLiteral("product_id"), idOrNull(line.productId)},
                     {QStringLiteral("code"), QStringLiteral("C")},
                     {QStringLiteral("name"), QStringLiteral("N")},
                     {QStringLiteral("qty"), line.qty},
                     {QStringLiteral("price"), line.total},
                     {QStringLiteral("total"), line.total},
                     {QStringLiteral("tax"), line.tax},
                     {QStringLiteral("unit_factor"), line.unitFactor}});
    return saleId;
}

qint64 SellerSales::sell(qint64 userId, const QList<SoldLine>& lines, const QDateTime& when,
                         bool voided) {
    // Both overloads store the same kind of row; the text one lets a test choose the exact stored
    // timestamp.
    return sell(userId, lines, DateTimeText::isoLocal(when), voided);
}

// The reference comes from the sale id, so a return against sale 7 is D-7. The item row names both
// the return and the sale, the line's tax isn't stored, and the sale's own rows stay as they were.
void SellerSales::giveBack(qint64 saleId, const SoldLine& line, const QDateTime& when) {
    const qint64 returnId =
        db().insert(QStringLiteral("returns"),
                    {{QStringLiteral("reference"), QStringLiteral("D-%1").arg(saleId)},
                     {QStringLiteral("date"), DateTimeText::isoLocal(when)},
                     {QStringLiteral("sale_id"), saleId}});
    db().insert(QStringLiteral("return_items"),
                {{QStringLiteral("return_id"), returnId},
                 {QStringLiteral("sale_id"), saleId},
                 {QStringLiteral("product_id"), idOrNull(line.productId)},
                 {QStringLiteral("code"), QStringLiteral("C")},
                 {QStringLiteral("name"), QStringLiteral("N")},
                 {QStringLiteral("qty"), line.qty},
                 {QStringLiteral("price"), line.total},
                 {QStringLiteral("total"), line.total},
                 {QStringLiteral("unit_factor"), line.unitFactor}});
}
