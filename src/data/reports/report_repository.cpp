/*
 * Reads the figures for the sales, purchases, tax and stock reports, and writes nothing. Product,
 * category and brand figures come from one grouping of the sale lines, while the ISV declaration
 * takes its sales side from the sales book's totals, so the two agree. The SQL fragments at the
 * top are shared by several queries. A helper that receives the argument list appends its values
 * as it writes its question marks, so calls must follow the order of those marks in the final
 * statement.
 */
#include "data/reports/report_repository.h"

#include "core/date_time_text.h"
#include "core/included_tax.h"
#include "core/money.h"
#include "data/catalogue/product_stock.h"
#include "data/date_bounds.h"
#include "data/models/product.h"
#include "data/models/row_fields.h"
#include "data/sales/counted_sales.h"
#include "data/sales/sale_breakdown.h"
#include "data/sales/sale_line_cost.h"
#include "data/sales/sale_repository.h"
#include "data/sales/sold_by_seller.h"
#include "data/settings/business_repository.h"
#include "db/app_exec.h"

#include <QMap>
#include <QTime>

#include <algorithm>

namespace {

using F = RowFields;

const QString kNoCategory = QStringLiteral("Sin categoría");
const QString kNoBrand = QStringLiteral("Sin marca");
const QString kNoSeller = QStringLiteral("Sin asignar");
const QString kNoCustomer = QStringLiteral("Consumidor Final");
const QString kNoSupplier = QStringLiteral("Sin proveedor");
const QString kNoLocation = QStringLiteral("Sin ubicación");
constexpr int kTopDays = 30;

// The date of the product's latest sale saved with its code (voided ones
// too), kept by the file's triggers: one seek by code.
const QString kLastSale =
    QStringLiteral("(SELECT l.date FROM last_sales_by_code l WHERE l.code = p.code)");
// Stock that came in with no movement dates from the business's first sale.
const QString kOnHandSince = QStringLiteral(
    "COALESCE((SELECT MIN(m.date) FROM stock_moves m WHERE m.product_id = p.id), "
    "(SELECT MIN(date) FROM sales))");

// The counted sales of the range, each with the share of its line totals that
// it was charged (the sale's discount is in no line).
QString countedSales(const QDateTime& from, const QDateTime& to, QVariantList& args) {
    // Lines adding up to 200 in a sale charged 190 with a tip of 10 give (190 - 10) / 200 = 0.9.
    // When the lines add up to 0, NULLIF makes the factor NULL, which the reader of this table
    // must replace.
    return QStringLiteral(
               "counted AS MATERIALIZED (SELECT s.id AS id, (s.total - s.tip) / "
               "NULLIF((SELECT SUM(x.total) FROM sale_items x WHERE x.sale_id = s.id), 0) "
               "AS factor FROM sales s WHERE ") +
           CountedSales::sale(QStringLiteral("s")) + QStringLiteral(" AND ") +
           dateRange(QStringLiteral("s.date"), from, to, args) + u')';
}

// Every line of the counted sales with its revenue after the sale's discount.
QString countedLines(const QDateTime& from, const QDateTime& to, QVariantList& args) {
    // A line of 50 in a sale with factor 0.9 has a revenue of 45; a NULL factor counts as 1 and
    // leaves the line as it is. The text ends inside an open WITH list, so the caller may add
    // another table after a comma or go straight to its SELECT.
    return QStringLiteral("WITH ") + countedSales(from, to, args) +
           QStringLiteral(
               ", lines AS (SELECT si.product_id AS product_id, si.code AS code, "
               "si.name AS name, si.qty AS qty, si.unit_factor AS unit_factor, si.cost AS cost, "
               "si.tax AS tax, "
               "si.total * COALESCE(c.factor, 1) AS revenue FROM counted c "
               "JOIN sale_items si ON si.sale_id = c.id) ");
}

// One sale's own fiscal figures as its invoice prints them (`SaleBreakdown`):
// its total without an untaxed tip, its stored ISV and its exempt share.
QString saleFigures(const QString& where) {
    // The condition is joined in as text and must use the alias s. Voided sales are not filtered
    // out here: their voided_at travels along so that the book can list them and its totals can
    // leave them out. An overpaid sale owes 0, not a negative amount.
    return QStringLiteral(
               "SELECT s.date AS date, s.reference AS reference, s.cai_number AS cai_number, "
               "s.status AS status, s.voided_at AS voided_at, s.void_reason AS void_reason, "
               "s.customer_id AS customer_id, s.customer_name AS customer_name, "
               "s.customer_rtn AS customer_rtn, ") +
           SaleBreakdown::sqlTaxableTotal(QStringLiteral("s")) +
           QStringLiteral(" AS total, s.tax AS tax, s.discount AS discount, s.paid AS paid, "
                          "MAX(0, s.total - s.paid) AS due, ") +
           SaleBreakdown::sqlExempt(QStringLiteral("s")) + QStringLiteral(" AS exempt FROM sales s WHERE ") +
           where;
}

// The figures of the sales that `where` finds as a table `f`, each sale's
// exempt part worked out once however often it is read.
QString figuresOnce(const QString& where) {
    return QStringLiteral("f AS MATERIALIZED (") + saleFigures(where) + u')';
}

// The taxed base of the figures under `alias`: what is neither exempt nor ISV,
// never below 0.
QString taxedBase(const QString& alias) {
    // A total of 115 with 20 exempt and 15 of ISV leaves a base of 80. The one alias given fills
    // all three places.
    return QStringLiteral("ROUND(MAX(0, %1.total - %1.exempt - %1.tax), 2)").arg(alias);
}

// The linked supplier's current name wins over the one written on the purchase, and the label
// comes last. The fragment needs the aliases su and pu and carries a question mark, so each
// statement using it must bind kNoSupplier at that position.
const QString kSupplierName =
    QStringLiteral("COALESCE(NULLIF(su.name, ''), NULLIF(pu.supplier, ''), ?)");

// Both books' totals over rows `f` of total, tax, exempt, taxed, discount,
// voided_at and due (what is still owed of the document).
const QString kBookTotals = QStringLiteral(
    "SELECT COUNT(*) AS documents, COALESCE(SUM(f.voided_at <> ''), 0) AS voided, "
    "COALESCE(SUM(CASE WHEN f.voided_at = '' THEN f.total END), 0) AS total, "
    "COALESCE(SUM(CASE WHEN f.voided_at = '' THEN f.tax END), 0) AS tax, "
    "COALESCE(SUM(CASE WHEN f.voided_at = '' THEN f.exempt END), 0) AS exempt, "
    "COALESCE(SUM(CASE WHEN f.voided_at = '' THEN f.taxed END), 0) AS taxed, "
    "COALESCE(SUM(CASE WHEN f.voided_at = '' THEN f.discount END), 0) AS discount, "
    "COALESCE(SUM(CASE WHEN f.voided_at = '' THEN f.due END), 0) AS pending "
    "FROM (");

// Voided documents are in the document count but in none of the amounts: three documents with one
// voided give 3, 1 and the money of the other two.
BookTotals bookTotalsOf(const Row& row) {
    BookTotals t;
    t.documents = static_cast<int>(F::integer(row, QStringLiteral("documents")));
    t.voided = static_cast<int>(F::integer(row, QStringLiteral("voided")));
    t.total = F::number(row, QStringLiteral("total"));
    t.tax = F::number(row, QStringLiteral("tax"));
    t.exempt = F::number(row, QStringLiteral("exempt"));
    t.taxed = F::number(row, QStringLiteral("taxed"));
    t.discount = F::number(row, QStringLiteral("discount"));
    t.pending = F::number(row, QStringLiteral("pending"));
    return t;
}

// The purchases of the range with the columns of a book row.
QString purchaseDocuments(const QDateTime& from, const QDateTime& to, QVariantList& args) {
    // The label is bound before the dates because the supplier's name stands in the column list,
    // ahead of the WHERE.
    args << kNoSupplier;
    // The constant columns give purchases the same shape as sales, so both books share one row
    // type and one totals query. With voided_at always empty every purchase counts, and its whole
    // total goes under taxed, since tax and exempt are fixed at 0.
    return QStringLiteral(
               "SELECT pu.date AS date, pu.reference AS reference, "
               "'' AS cai_number, pu.status AS status, '' AS voided_at, "
               "'' AS void_reason, ") +
           kSupplierName +
           QStringLiteral(
               " AS party, COALESCE(su.rtn, '') AS rtn, pu.total AS total, "
               "0 AS tax, 0 AS exempt, pu.total AS taxed, 0 AS discount, "
               "pu.paid AS paid, MAX(0, pu.total - pu.paid) AS due FROM purchases pu "
               "LEFT JOIN suppliers su ON su.id = pu.supplier_id WHERE ") +
           dateRange(QStringLiteral("pu.date"), from, to, args);
}

QDateTime midnightOf(const QDate& day) {
    return QDateTime(day, QTime(0, 0));
}

}  // namespace

// Everything but the cost comes from salesTotals, which leaves that field unset; salesReport fills
// it from its line figures instead of running this second query.
SalesSummary ReportRepository::summary(const QDateTime& from, const QDateTime& to) const {
    SalesSummary s = salesTotals(from, to);
    // The cost needs no share of the discount: the lines alone, without grouping.
    QVariantList args;
    const QString range = dateRange(QStringLiteral("s.date"), from, to, args);
    // The left join keeps in the sum the lines whose product is no longer in the catalogue or was
    // never linked.
    s.cost = Money::roundCents(F::firstNumber(db().rawQuery(
        QStringLiteral("SELECT COALESCE(") + SaleLineCost::sum(QStringLiteral("si")) +
            QStringLiteral(", 0) AS cost FROM sales s JOIN sale_items si ON si.sale_id = s.id "
                           "LEFT JOIN products p ON p.id = si.product_id WHERE ") +
            CountedSales::sale(QStringLiteral("s")) + QStringLiteral(" AND ") + range,
        args)));
    return s;
}

SalesSummary ReportRepository::salesTotals(const QDateTime& from, const QDateTime& to) const {
    QVariantList args;
    const QString range = dateRange(QStringLiteral("date"), from, to, args);
    // An aggregate without GROUP BY returns one row even for a period with no sales, so taking the
    // first is valid, and COALESCE turns its NULL sums into 0.
    const Row sales =
        db().rawQuery(QStringLiteral("SELECT COALESCE(SUM(discount), 0) AS discount, "
                                     "COALESCE(SUM(tax), 0) AS tax, COALESCE(SUM(tip), 0) AS tips "
                                     "FROM sales WHERE ") +
                          CountedSales::sale() + QStringLiteral(" AND ") + range,
                      args)
            .first();
    // The gross amount, the returns and the number of sales come from CountedSales over the same
    // range; only discount, tax and tips are summed in the query above.
    const NetSales sold = CountedSales::netOf(db(), from, to);
    SalesSummary s;
    const auto cents = [&sales](const QString& column) {
        return Money::roundCents(F::number(sales, column));
    };
    s.gross = Money::roundCents(sold.sold);
    s.discount = cents(QStringLiteral("discount"));
    s.tax = cents(QStringLiteral("tax"));
    s.tips = cents(QStringLiteral("tips"));
    s.count = sold.count;
    s.returns = Money::roundCents(sold.returned);
    return s;
}

SalesReport ReportRepository::salesReport(const QDateTime& from, const QDateTime& to) const {
    SalesReport report;
    report.summary = salesTotals(from, to);
    const SalesLineFigures lines = lineFigures(from, to, kProfitRows);
    // This cost covers every counted line of the period, not just the products that fit under the
    // limit.
    report.summary.cost = Money::roundCents(lines.cost);
    // The products arrive by falling revenue, so cutting the list leaves the best sellers. The
    // profit ranking takes the uncut list, because a product modest in revenue can be high in
    // profit.
    report.byProduct = lines.products.mid(0, kProductRows);
    report.profitByProduct = profitOf(lines.products);
    report.byCategory = lines.categories;
    report.byBrand = lines.brands;
    return report;
}

// The lines are grouped once by product and name sold (so each group has one
// current product), and those groups are summed again by code and name, by
// category, by brand and in all, in one statement.
SalesLineFigures ReportRepository::lineFigures(const QDateTime& from, const QDateTime& to,
                                               int productLimit) const {
    QVariantList args;
    const QString lines = countedLines(from, to, args);
    // The date bounds are already in the list from countedLines; the two labels and the limit
    // follow in the order their question marks appear.
    args << kNoCategory << kNoBrand << productLimit;
    const QString sums = QStringLiteral(
        "SUM(qty) AS qty, SUM(revenue) AS revenue, SUM(tax) AS tax, SUM(cost) AS cost FROM g");
    // The column kind tells the four groupings apart in the joined result: 0 products, 1
    // categories, 2 brands, 3 the overall sums. The products sit in a SELECT of their own so that
    // ORDER BY and LIMIT act on them alone. An empty category or brand and a missing product fall
    // under the same label, since NULLIF and the left join both yield NULL.
    const Rows rows = db().rawQuery(
        lines +
            QStringLiteral(", g AS MATERIALIZED (SELECT l.code AS code, l.name AS name, "
                           "COALESCE(NULLIF(p.category, ''), ?) AS category, "
                           "COALESCE(NULLIF(p.brand, ''), ?) AS brand, SUM(l.qty) AS qty, "
                           "SUM(l.revenue) AS revenue, SUM(l.tax) AS tax, ") +
            SaleLineCost::sum(QStringLiteral("l")) +
            QStringLiteral(" AS cost FROM lines l LEFT JOIN products p ON p.id = l.product_id "
                           "GROUP BY l.product_id, l.code, l.name) "
                           "SELECT * FROM (SELECT 0 AS kind, code AS key, name AS label, ") +
            sums +
            QStringLiteral(" GROUP BY code, name ORDER BY revenue DESC LIMIT ?) "
                           "UNION ALL SELECT 1, category, category, ") +
            sums + QStringLiteral(" GROUP BY category UNION ALL SELECT 2, brand, brand, ") + sums +
            QStringLiteral(" GROUP BY brand UNION ALL SELECT 3, '', '', ") + sums,
        args);
    SalesLineFigures figures;
    for (const Row& row : rows) {
        const SalesGroupRow group{
            F::text(row, QStringLiteral("key")),   F::text(row, QStringLiteral("label")),
            F::number(row, QStringLiteral("qty")), F::number(row, QStringLiteral("revenue")),
            F::number(row, QStringLiteral("tax")), F::number(row, QStringLiteral("cost"))};
        switch (F::integer(row, QStringLiteral("kind"))) {
            case 0:
                figures.products << group;
                break;
            case 1:
                figures.categories << group;
                break;
            case 2:
                figures.brands << group;
                break;
            // Of the overall row only the cost is used.
            default:
                figures.cost = group.cost;
        }
    }
    // UNION ALL promises no order for the joined rows, so each list is sorted again here. The
    // stable sort keeps equal revenues in the order they were read.
    for (QList<SalesGroupRow>* list : {&figures.products, &figures.categories, &figures.brands})
        std::stable_sort(
            list->begin(), list->end(),
            [](const SalesGroupRow& a, const SalesGroupRow& b) { return a.revenue > b.revenue; });
    return figures;
}

QList<SalesGroupRow> ReportRepository::byProduct(const QDateTime& from, const QDateTime& to,
                                                 int limit) const {
    return lineFigures(from, to, limit).products;
}

// Works on lines already grouped, without touching the database, so salesReport and
// profitByProduct rank in the same way. Equal profits keep their order by revenue.
QList<ProductProfitRow> ReportRepository::profitOf(const QList<SalesGroupRow>& products) {
    QList<ProductProfitRow> rows;
    for (const SalesGroupRow& sold : products)
        rows << ProductProfitRow::of(sold);
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const ProductProfitRow& a, const ProductProfitRow& b) { return a.profit > b.profit; });
    return rows;
}

QList<ProductProfitRow> ReportRepository::profitByProduct(const QDateTime& from,
                                                          const QDateTime& to) const {
    // Only the kProfitRows products with the highest revenue are ranked; one below that cut does
    // not appear, whatever its profit.
    return profitOf(byProduct(from, to, kProfitRows));
}

QList<SalesGroupRow> ReportRepository::byCategory(const QDateTime& from,
                                                  const QDateTime& to) const {
    // A limit of 0 drops the product rows while the categories are still summed over every line.
    return lineFigures(from, to, 0).categories;
}

QList<SalesGroupRow> ReportRepository::byBrand(const QDateTime& from, const QDateTime& to) const {
    return lineFigures(from, to, 0).brands;
}

// The grouping by seller is done by SoldBySeller; here only the sales without a seller's name
// receive a label.
QList<SellerRow> ReportRepository::bySeller(const QDateTime& from, const QDateTime& to) const {
    QList<SellerRow> rows;
    for (const SellerSold& seller : SoldBySeller(&db()).inPeriod(from, to))
        rows << SellerRow{seller.name.isEmpty() ? kNoSeller : seller.name,
                          static_cast<int>(seller.sales), seller.netSales()};
    return rows;
}

QList<PaymentMethodRow> ReportRepository::byPaymentMethod(const QDateTime& from,
                                                          const QDateTime& to) const {
    QVariantList args;
    // The range applies to the payment's own date, not the sale's: a payment made today on last
    // week's credit sale belongs to today. The sale itself must still be one that counts.
    const QString range = dateRange(QStringLiteral("sp.date"), from, to, args);
    QList<PaymentMethodRow> rows;
    for (const Row& row : db().rawQuery(
             QStringLiteral("SELECT sp.method AS method, COALESCE(SUM(sp.amount), 0) AS amount "
                            "FROM sale_payments sp JOIN sales s ON s.id = sp.sale_id WHERE ") +
                 range + QStringLiteral(" AND ") + CountedSales::sale(QStringLiteral("s")) +
                 QStringLiteral(" GROUP BY sp.method ORDER BY amount DESC"),
             args))
        rows << PaymentMethodRow{F::text(row, QStringLiteral("method")),
                                 F::number(row, QStringLiteral("amount"))};
    return rows;
}

// Derived from the sales book's totals and not from a query of its own, so the tax summary and the
// book cannot disagree.
TaxSummary ReportRepository::taxSummary(const QDateTime& from, const QDateTime& to) const {
    return taxSummaryOf(salesBookTotals(from, to));
}

// For a caller that has already read the book's totals and needs no second query.
TaxSummary ReportRepository::taxSummaryOf(const BookTotals& salesBook) {
    return TaxSummary{salesBook.taxed, salesBook.exempt, salesBook.tax};
}

IsvDeclaration ReportRepository::isvDeclaration(const QDateTime& from, const QDateTime& to) const {
    return isvDeclaration(from, to, taxSummary(from, to));
}

// The sales side is handed in, so only purchases and the rate are read here. The ISV on sales is
// what each sale stored, while the ISV on purchases is worked out with the rate in force now, even
// for an old period.
IsvDeclaration ReportRepository::isvDeclaration(const QDateTime& from, const QDateTime& to,
                                                const TaxSummary& sales) const {
    IsvDeclaration d;
    d.rate = BusinessRepository(&db()).get().taxRate;
    d.salesTaxed = Money::roundCents(sales.taxedBase);
    d.salesExempt = Money::roundCents(sales.exempt);
    d.isvCharged = Money::roundCents(sales.isv);
    QVariantList args;
    // A line without a linked product finds no exempt mark, so COALESCE puts it among the taxed
    // ones, and it is also counted as loose so that the report can warn about it.
    const Row row =
        db().rawQuery(
                QStringLiteral("SELECT COALESCE(SUM(CASE WHEN COALESCE(p.exempt, 0) = 0 "
                               "THEN pi.total END), 0) AS taxed, "
                               "COALESCE(SUM(CASE WHEN p.exempt = 1 THEN pi.total END), 0) "
                               "AS exempt, COALESCE(SUM(pi.product_id IS NULL), 0) AS loose "
                               "FROM purchases pu JOIN purchase_items pi ON pi.purchase_id = pu.id "
                               "LEFT JOIN products p ON p.id = pi.product_id WHERE ") +
                    dateRange(QStringLiteral("pu.date"), from, to, args),
                args)
            .first();
    const double taxed = Money::roundCents(F::number(row, QStringLiteral("taxed")));
    d.isvPaid = IncludedTax::in(taxed, d.rate);
    // Purchase totals already include the tax, and taking the base by subtraction makes both parts
    // add up to the cent: 1150 at 15 % is 150 of ISV and 1000 of base.
    d.purchasesTaxed = Money::roundCents(taxed - d.isvPaid);
    d.purchasesExempt = Money::roundCents(F::number(row, QStringLiteral("exempt")));
    d.purchaseLinesWithoutProduct = static_cast<int>(F::integer(row, QStringLiteral("loose")));
    // With 200 charged and 150 paid, 50 is owed; a negative result is a balance in the business's
    // favour.
    d.isvToPay = Money::roundCents(d.isvCharged - d.isvPaid);
    return d;
}

// Lists the earliest documents first, up to the limit, voided ones included. salesBookTotals has
// no limit, so its sums also cover the rows that are cut here.
QList<BookRow> ReportRepository::salesBook(const QDateTime& from, const QDateTime& to,
                                           int limit) const {
    // The customer label is bound first because its question mark is in the outer column list,
    // before the dates of the inner query; the limit closes the statement.
    QVariantList args{kNoCustomer};
    const QString figures = saleFigures(dateRange(QStringLiteral("s.date"), from, to, args));
    args << limit;
    // The name and RTN saved with the sale win over those on the customer's record, so a later
    // edit there does not change a document that carried its own. The left join keeps sales that
    // have no customer.
    return F::mapAll<BookRow>(db().rawQuery(
        QStringLiteral("SELECT f.*, ") + taxedBase(QStringLiteral("f")) +
            QStringLiteral(" AS taxed, COALESCE(NULLIF(f.customer_name, ''), NULLIF(c.name, ''), "
                           "?) AS party, COALESCE(NULLIF(f.customer_rtn, ''), c.rtn, '') AS rtn "
                           "FROM (") +
            figures +
            QStringLiteral(") f LEFT JOIN customers c ON c.id = f.customer_id "
                           "ORDER BY f.date LIMIT ?"),
        args));
}

BookTotals ReportRepository::salesBookTotals(const QDateTime& from, const QDateTime& to) const {
    QVariantList args;
    const QString figures = figuresOnce(dateRange(QStringLiteral("s.date"), from, to, args));
    // kBookTotals ends with an open parenthesis that the last fragment closes. Inside it, f is the
    // materialized table; outside, f is the same rows with the taxed base added, which is the name
    // the sums expect.
    return bookTotalsOf(db().rawQuery(QStringLiteral("WITH ") + figures + u' ' + kBookTotals +
                                          QStringLiteral("SELECT f.*, ") +
                                          taxedBase(QStringLiteral("f")) +
                                          QStringLiteral(" AS taxed FROM f) f"),
                                      args)
                            .first());
}

QList<BookRow> ReportRepository::purchasesBook(const QDateTime& from, const QDateTime& to,
                                               int limit) const {
    QVariantList args;
    const QString documents = purchaseDocuments(from, to, args);
    args << limit;
    // The shared text ends with the WHERE condition, which is why the order and the limit can
    // simply be appended.
    return F::mapAll<BookRow>(
        db().rawQuery(documents + QStringLiteral(" ORDER BY pu.date LIMIT ?"), args));
}

BookTotals ReportRepository::purchasesBookTotals(const QDateTime& from, const QDateTime& to) const {
    QVariantList args;
    const QString documents = purchaseDocuments(from, to, args);
    // The same text goes unlimited into the parenthesis that kBookTotals leaves open, so these
    // totals include purchases beyond the limit of the list.
    return bookTotalsOf(
        db().rawQuery(kBookTotals + documents + QStringLiteral(") f"), args).first());
}

QList<SupplierPurchasesRow> ReportRepository::purchasesBySupplier(const QDateTime& from,
                                                                  const QDateTime& to) const {
    QVariantList args{kNoSupplier};
    const QString range = dateRange(QStringLiteral("pu.date"), from, to, args);
    QList<SupplierPurchasesRow> rows;
    // GROUP BY 1 groups by the name as finally resolved, so purchases linked to a supplier and
    // others that only carry the same written name share one row.
    for (const Row& row : db().rawQuery(
             QStringLiteral("SELECT ") + kSupplierName +
                 QStringLiteral(" AS supplier, COUNT(*) AS n, COALESCE(SUM(pu.total), 0) AS t, "
                                "COALESCE(SUM(pu.paid), 0) AS paid FROM purchases pu "
                                "LEFT JOIN suppliers su ON su.id = pu.supplier_id WHERE ") +
                 range + QStringLiteral(" GROUP BY 1 ORDER BY t DESC"),
             args))
        rows << SupplierPurchasesRow{F::text(row, QStringLiteral("supplier")),
                                     static_cast<int>(F::integer(row, QStringLiteral("n"))),
                                     F::number(row, QStringLiteral("t")),
                                     F::number(row, QStringLiteral("paid"))};
    return rows;
}

QList<InventoryRow> ReportRepository::inventory() const {
    QList<InventoryRow> rows;
    // The stock expression fills both places marked %1, so the order follows the stock's value at
    // cost, highest first. No type is filtered, unlike in inventoryByLocation.
    for (const Row& row : db().rawQuery(
             QStringLiteral("SELECT code, name, category, %1 AS stock, cost, price FROM products "
                            "ORDER BY %1 * cost DESC")
                 .arg(ProductStock::of(QStringLiteral("products")))))
        rows << InventoryRow{
            F::text(row, QStringLiteral("code")),     F::text(row, QStringLiteral("name")),
            F::text(row, QStringLiteral("category")), F::number(row, QStringLiteral("stock")),
            F::number(row, QStringLiteral("cost")),   F::number(row, QStringLiteral("price"))};
    return rows;
}

QList<LocationStockRow> ReportRepository::inventoryByLocation() const {
    QList<LocationStockRow> rows;
    // Each product adds its stock times its cost, so 10 units at 5 add 50 to their location.
    // Products with no location are gathered under one label.
    for (const Row& row : db().rawQuery(
             QStringLiteral("SELECT COALESCE(NULLIF(location, ''), ?) AS location, COUNT(*) AS n, "
                            "COALESCE(SUM(%1), 0) AS stock, "
                            "COALESCE(SUM(%1 * cost), 0) AS value FROM products "
                            "WHERE type = ? GROUP BY 1 ORDER BY value DESC")
                 .arg(ProductStock::of(QStringLiteral("products"))),
             {kNoLocation, Product::kTypeProduct}))
        rows << LocationStockRow{F::text(row, QStringLiteral("location")),
                                 static_cast<int>(F::integer(row, QStringLiteral("n"))),
                                 F::number(row, QStringLiteral("stock")),
                                 F::number(row, QStringLiteral("value"))};
    return rows;
}

QList<CatalogRow> ReportRepository::catalog(int limit) const {
    // The last sale is NULL for a product that never sold, and on_hand_since then tells how long
    // its stock has waited. Ordering by id last settles ties, so a limit cuts at the same place
    // each time.
    return F::mapAll<CatalogRow>(db().rawQuery(
        QStringLiteral("SELECT p.code AS code, p.name AS name, p.category AS category, "
                       "p.brand AS brand, p.location AS location, p.unit AS unit, p.cost AS cost, "
                       "p.price AS price, ") +
            ProductStock::of(QStringLiteral("p")) +
            QStringLiteral(
                " AS stock, p.min_stock AS min_stock, p.exempt AS exempt, p.type AS type, ") +
            kLastSale + QStringLiteral(" AS last_sale, ") + kOnHandSince +
            QStringLiteral(" AS on_hand_since FROM products p ORDER BY p.category, p.name, p.id "
                           "LIMIT ?"),
        {limit}));
}

CatalogSummary ReportRepository::catalogSummary(const QDateTime& staleFrom) const {
    // COUNT(l.date) skips NULL, which separates the products never sold from those sold long ago:
    // of 100 products, 70 with a sale and 20 of those at or before the given moment, 30 are never
    // sold and 20 unsold. The figures hold as long as last_sales_by_code has one row per code.
    const Row row =
        db().rawQuery(
                QStringLiteral("SELECT COUNT(*) AS products, COUNT(*) - COUNT(l.date) AS never, "
                               "COUNT(CASE WHEN l.date <= ? THEN 1 END) AS unsold FROM products p "
                               "LEFT JOIN last_sales_by_code l ON l.code = p.code"),
                {DateTimeText::isoLocal(staleFrom)})
            .value(0);
    return {.products = int(F::integer(row, QStringLiteral("products"))),
            .neverSold = int(F::integer(row, QStringLiteral("never"))),
            .unsold = int(F::integer(row, QStringLiteral("unsold")))};
}

PlataDormida ReportRepository::idleStock(const QDateTime& idleSince) const {
    // The idle ones gathered once, then counted, summed and the heaviest
    // picked; ties go to the first in catalogue order, as the catalogue lists them.
    const QString held = ProductStock::ofJoined(QStringLiteral("p"));
    // A product is idle when it has stock and its last sale, or failing that the arrival of its
    // stock, is no later than the given moment. The single row returned is the heaviest product,
    // with the count and total of all the idle ones beside it: weights of 300, 200 and 50 give 3
    // products, a total of 550 and a largest of 300.
    const QList<Row> rows = db().rawQuery(
        QStringLiteral("WITH idle AS MATERIALIZED (SELECT p.name AS name, p.category AS category, "
                       "p.id AS id, ") +
            held + QStringLiteral(" * p.cost AS weight FROM products p") +
            ProductStock::variantsJoin(QStringLiteral("p")) +
            QStringLiteral(" WHERE p.type = ? AND ") + held +
            QStringLiteral(" > 0 AND COALESCE(") + kLastSale + QStringLiteral(", ") + kOnHandSince +
            QStringLiteral(") <= ?) SELECT name, weight, (SELECT COUNT(*) FROM idle) AS products, "
                           "(SELECT TOTAL(weight) FROM idle) AS total FROM idle ORDER BY weight "
                           "DESC, category, name, id LIMIT 1"),
        {Product::kTypeProduct, DateTimeText::isoLocal(idleSince)});
    // No row means that nothing is idle, and the default value stands for that.
    if (rows.isEmpty())
        return {};
    const Row& heaviest = rows.first();
    return {.productos = int(F::integer(heaviest, QStringLiteral("products"))),
            .total = F::number(heaviest, QStringLiteral("total")),
            .masPesado = F::text(heaviest, QStringLiteral("name")),
            .pesoMayor = F::number(heaviest, QStringLiteral("weight"))};
}

QList<CatalogRow> ReportRepository::runningLow(const QStringList& codes) const {
    // An empty list can match nothing, so the query is not built at all.
    if (codes.isEmpty())
        return {};
    QVariantList args{Product::kTypeProduct};
    for (const QString& code : codes)
        args << code;
    // One question mark per code: three codes repeat to "?,?,?," and losing the last comma leaves
    // "?,?,?".
    const QString marks = QStringLiteral("?,").repeated(codes.size()).chopped(1);
    // The inner query names the stock held so that the outer one can both compare and return it. A
    // stock equal to the minimum already counts as low, and a product with a minimum of 0 is not
    // watched.
    return F::mapAll<CatalogRow>(db().rawQuery(
        QStringLiteral("SELECT p.code AS code, p.name AS name, p.held AS stock, "
                       "p.min_stock AS min_stock, p.type AS type FROM (SELECT p.*, ") +
            ProductStock::of(QStringLiteral("p")) +
            QStringLiteral(" AS held FROM products p WHERE p.type = ? AND p.min_stock > 0 AND "
                           "p.code IN (") +
            marks + QStringLiteral(")) p WHERE p.held <= p.min_stock ORDER BY p.category, p.name, p.id"),
        args));
}

// Joins cheap markers into one text that is compared for equality, not read. The highest ids
// reveal new rows, and the latest voided_at reveals a voided sale, which adds none. Expenses use
// count, highest id and sum, so removing one or changing its amount shows too. The tax rate is
// included because the ISV figures depend on it.
QString ReportRepository::dataStamp(const QDate& today) const {
    const QList<Row> rows = db().rawQuery(QStringLiteral(
        "SELECT (SELECT MAX(id) FROM sales) AS sale, (SELECT MAX(voided_at) FROM sales) AS voided, "
        "(SELECT MAX(id) FROM returns) AS returned, (SELECT MAX(id) FROM purchases) AS bought, "
        "(SELECT MAX(id) FROM stock_moves) AS moved, (SELECT MAX(seq) FROM product_changes) "
        "AS product, (SELECT COUNT(*) || ':' || MAX(id) || ':' || TOTAL(amount) FROM expenses) "
        "AS expenses, (SELECT MAX(tax_rate) FROM business) AS tax"));
    // The day comes first, so the stamp changes at midnight even if nothing was written.
    QStringList parts{today.toString(Qt::ISODate)};
    const Row figures = rows.value(0);
    for (const QVariant& value : figures.values())
        parts << value.toString();
    return parts.join(u'|');
}

QList<DayTotal> ReportRepository::salesByDay(int days, const QDate& today) const {
    // Both ends are included, hence the 1: 7 days up to the 10th start on the 4th. QMap is ordered
    // by key, so the days come out oldest first.
    const QMap<QDate, NetSales> net = CountedSales::netByDay(db(), today.addDays(1 - days), today);
    QList<DayTotal> byDay;
    for (auto it = net.cbegin(); it != net.cend(); ++it)
        byDay << DayTotal{midnightOf(it.key()), it->net()};
    return byDay;
}

NetSales ReportRepository::todayFigures(const QDate& today) const {
    // There is no upper bound: everything from that midnight on is counted. Given the first of the
    // month, as IsvRateNotice does, it returns the month so far.
    return CountedSales::netOf(db(), midnightOf(today), std::nullopt);
}

QList<TopProduct> ReportRepository::topProducts(const QDateTime& now) const {
    QVariantList args;
    // The window runs back from the present moment, not from midnight, so its first day is
    // partial.
    const QString range = dateRange(QStringLiteral("s.date"), now.addDays(-kTopDays), now, args);
    args << SaleRepository::kTopProducts;
    QList<TopProduct> top;
    // Ranked by quantity, not money, and grouped by the name on the sale line, so a renamed
    // product appears once under each name. MAX picks one picture for the group and passes over
    // NULL. The amount is the sum of the line totals, without the sale's own discount taken off.
    for (const Row& row : db().rawQuery(
             QStringLiteral("SELECT si.name AS name, SUM(si.qty) AS q, SUM(si.total) AS t, "
                            "MAX(p.image_path) AS img FROM sale_items si "
                            "JOIN sales s ON s.id = si.sale_id "
                            "LEFT JOIN products p ON p.id = si.product_id WHERE ") +
                 range + QStringLiteral(" AND ") + CountedSales::sale(QStringLiteral("s")) +
                 QStringLiteral(" GROUP BY si.name ORDER BY q DESC LIMIT ?"),
             args))
        top << TopProduct{F::text(row, QStringLiteral("img")), F::text(row, QStringLiteral("name")),
                          F::number(row, QStringLiteral("q")),
                          Money::roundCents(F::number(row, QStringLiteral("t")))};
    return top;
}
