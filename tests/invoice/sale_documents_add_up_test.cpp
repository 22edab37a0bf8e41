/*
 * Charges a thousand carts through the selling fixture and compares, in whole cents, what the
 * ticket, the PDF invoice and the sales book say of each sale. carts() makes the baskets, four
 * fixed ones and a seeded mix, from the products in kShelf. Printed::from() reads a document's
 * breakdown out of its text, and ticketLinesSum() adds up the ticket's lines independently of that
 * breakdown. Breakdowns are kept by sale reference while charging, since the book is read only
 * after the last cart. Stored tax and totals are summed along the way and finally held against the
 * book's totals and the ISV declaration.
 */
#include "data/catalogue/product_repository.h"
#include "data/reports/report_repository.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_repository.h"
#include "invoice/invoice_service.h"
#include "invoice/sale_invoice_data.h"
#include "selling/checkout_dialog_state.h"
#include "support/pdf_reader.h"
#include "support/selling_fixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>

// Carts of every shape charged at the counter, each sale then read on its
// ticket, its PDF invoice and its row of the sales book: the three must show
// the same figures, and exempt + taxed + ISV (+ the tip) must be the TOTAL.
namespace {

// Rounds instead of cutting off: 1.15 * 100 is 114.99999999999999 as a double and must give 115.
// Whole cents can then be compared and summed exactly.
qint64 centsOf(double amount) {
    return std::llround(amount * 100);
}

// The amount printed after `label` ("L 1,234.56", a "- " in front allowed);
// -1 when the label is not there.
qint64 printed(const QString& text, const QString& label) {
    // The amount has to follow the label directly, with only blanks or minus signs between, and
    // needs two decimals. The sign is not captured, so a discount comes back positive.
    static const QString amount = QStringLiteral("[-\\s]*L\\s+([0-9,]+\\.[0-9]{2})");
    const QRegularExpression pattern(QRegularExpression::escape(label) + amount);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return -1;
    QString digits = match.captured(1);
    digits.remove(QLatin1Char(','));
    return centsOf(digits.toDouble());
}

// The breakdown a document prints; a row it leaves out counts 0.
struct Printed {
    qint64 exempt = 0;
    qint64 taxed = 0;
    qint64 isv = 0;
    qint64 tip = 0;
    qint64 total = 0;

    // The ISV label is a parameter because the ticket writes "ISV 15%" and the PDF "ISV (15%)".
    static Printed from(const QString& text, const QString& isvLabel) {
        const auto orZero = [](qint64 value) { return std::max<qint64>(0, value); };
        Printed p;
        p.exempt = orZero(printed(text, QStringLiteral("Importe exento")));
        p.taxed = orZero(printed(text, QStringLiteral("Importe gravado")));
        p.isv = orZero(printed(text, isvLabel));
        p.tip = orZero(printed(text, QStringLiteral("Servicio")));
        // Not passed through orZero: a document without a TOTAL keeps -1, which the other parts,
        // all zero or more, cannot add up to.
        p.total = printed(text, QStringLiteral("TOTAL"));
        return p;
    }
    // The discount has no part here, so the exempt and taxed amounts must already be net of it.
    bool addsUp() const { return exempt + taxed + isv + tip == total; }
    bool operator==(const Printed&) const = default;
};

// Shows the values in cents, in the order of the sum that addsUp() checks.
std::ostream& operator<<(std::ostream& out, const Printed& p) {
    return out << p.exempt << " + " << p.taxed << " + " << p.isv << " + " << p.tip << " = "
               << p.total;
}

// The ticket's item lines add up, with their discounts and the sale's, to the
// TOTAL: every amount right of a line in the items part, in cents.
qint64 ticketLinesSum(const QString& ticket) {
    // Tied to the end of the line, so a unit price further left is passed over; the optional minus
    // marks an amount to take off.
    static const QRegularExpression amount(QStringLiteral("(-?)L ([0-9,]+\\.[0-9]{2})\\s*$"));
    qint64 sum = 0;
    bool inItems = false;
    for (const QString& line : ticket.split(QLatin1Char('\n'))) {
        // A summary label ends the items part. Without this the breakdown and the TOTAL would be
        // added on top of the lines they sum up.
        if (line.startsWith(QStringLiteral("Importe")) || line.startsWith(QStringLiteral("ISV")) ||
            line.startsWith(QStringLiteral("Descuento")) ||
            line.startsWith(QStringLiteral("Servicio")) || line.startsWith(QStringLiteral("TOTAL")))
            inItems = false;
        // The sale's own discount and the tip stand outside the items but belong to the TOTAL. For
        // the first cart: 1000 + 3000 - 10 = 3990 cents.
        if (line.startsWith(QStringLiteral("Descuento")) && !inItems) {
            sum -= printed(line, QStringLiteral("Descuento"));
            continue;
        }
        if (line.startsWith(QStringLiteral("Servicio"))) {
            sum += printed(line, QStringLiteral("Servicio"));
            continue;
        }
        // A line with quantity and unit price opens the items part, so the amounts of any lines
        // before it are ignored.
        if (line.contains(QStringLiteral(" x L ")))
            inItems = true;
        if (!inItems)
            continue;
        const QRegularExpressionMatch match = amount.match(line);
        if (!match.hasMatch())
            continue;
        QString digits = match.captured(2);
        digits.remove(QLatin1Char(','));
        const qint64 cents = centsOf(digits.toDouble());
        sum += match.captured(1).isEmpty() ? cents : -cents;
    }
    return sum;
}

struct Shelf {
    QString code;
    double price;
    bool exempt;
    bool weighed;
};

// Position matters: carts() and the promotion refer to these rows by index, so add new ones at the
// end. A new row still changes the random carts, as they draw from the table's size.
const Shelf kShelf[] = {
    {"ARROZ", 10.00, true, false},    {"ACEITE", 30.00, false, false},
    {"QUESO", 97.82, true, true},     {"JAMON", 97.82, false, true},
    {"CHICLE", 0.03, false, false},   {"CEMENTO", 115.00, false, false},
    {"FRIJOL", 33.33, true, true},    {"JUGO", 30.00, false, false},
    {"PAN", 1.99, true, false},       {"CAFE", 249.99, false, false},
    {"LIMON", 0.50, true, true},      {"POLLO", 57.40, false, true},
    {"LECHE", 26.75, true, false},    {"CLAVOS", 12.35, false, true},
};

// Discount and tip are text because they go into the checkout dialog's fields as typed; an empty
// string leaves the field blank. `percent` says how the discount text is to be read.
struct Basket {
    QList<std::pair<int, double>> lines;  // shelf index, quantity
    QString discount;
    bool percent = false;
    QString tip;
};

// The issue's own carts first, then a seeded mix.
QList<Basket> carts(int count) {
    // The second cart sets a rounding trap: 4.732 and 0.981 at 97.82 round to 462.88 + 95.96 =
    // 558.84, but their unrounded sum rounds to 558.85. The third costs 0.03, whose ISV is under
    // half a cent. The last mixes taxed and exempt goods with a percentage and a tip: 135.00 -
    // 13.50 + 7.50 = 129.00.
    QList<Basket> made{
        {{{0, 1}, {1, 1}}, QStringLiteral("0.10"), false, QString()},
        {{{3, 4.732}, {3, 0.981}}, QString(), false, QString()},
        {{{4, 1}}, QString(), false, QString()},
        {{{5, 1}, {0, 2}}, QStringLiteral("10"), true, QStringLiteral("7.50")},
    };
    // A fixed seed gives the same carts on each run, so a cart number in a failure can be looked
    // up again. Adding or moving a pick() changes the carts after it.
    std::mt19937 random(20261228);
    // Gives 0 to n - 1. The plain remainder keeps the sequence equal everywhere, whereas the
    // standard distributions may differ between libraries.
    const auto pick = [&random](int n) { return static_cast<int>(random() % n); };
    // Repeated empty entries weight the draw: two in six mean no discount. The sizes of this table
    // and of `tips` must match pick(6) and pick(5) below.
    const QString discounts[] = {QString(), QString(), QStringLiteral("0.10"),
                                 QStringLiteral("5"), QStringLiteral("12.35"),
                                 QStringLiteral("3.33")};
    const QString tips[] = {QString(), QString(), QStringLiteral("7.50"), QStringLiteral("0.01"),
                            QStringLiteral("13.13")};
    while (made.size() < count) {
        Basket cart;
        const int lines = 1 + pick(5);
        for (int i = 0; i < lines; ++i) {
            const int shelf = pick(std::size(kShelf));
            // Weighed goods get 0.001 to 5.000 in steps of a thousandth, the others 1 to 4 whole
            // pieces.
            const double qty = kShelf[shelf].weighed ? (1 + pick(5000)) / 1000.0 : 1 + pick(4);
            cart.lines.append({shelf, qty});
        }
        cart.percent = pick(6) == 0;
        cart.discount = cart.percent ? QString::number(1 + pick(15)) : discounts[pick(6)];
        cart.tip = tips[pick(5)];
        made.append(cart);
    }
    return made;
}

// Counts the disagreements of each check; the summary printed at the end shows them side by side.
struct Offs {
    int ticket = 0;
    int ticketLines = 0;
    int pdf = 0;
    int pdfVsTicket = 0;
    int book = 0;
};

}  // namespace

TEST(SaleDocuments, EveryDocumentOfAChargedCartAddsUpToTheStoredTotal) {
    SellingFixture f;
    // The rate has to be 15, as the labels searched for below have it written in them.
    f.setTaxRate(15);
    Business business = BusinessRepository().get();
    business.tipEnabled = true;
    business.tipRate = 10;
    BusinessRepository().update(business);
    QList<Product> products;
    for (const Shelf& shelf : kShelf) {
        Product product;
        product.code = shelf.code;
        product.name = shelf.code;
        product.price = shelf.price;
        product.exempt = shelf.exempt;
        // Ample for the whole run: 1000 carts of at most 5 lines of at most 5 units take no more
        // than 25,000.
        product.stock = 1e6;
        // The id from the repository is kept, since the promotion below and the carts use these
        // Product objects. They stay in the order of kShelf, so one index serves both lists.
        product.id = ProductRepository().create(product);
        products << product;
    }
    // Index 7 is JUGO at 30.00: three pieces cost 60.00 instead of 90.00, which brings promotion
    // discounts into the mix.
    f.addPromotion({.name = QStringLiteral("Jugos 3x2"),
                    .kind = Promotion::kNxM,
                    .value = 3,
                    .pay = 2,
                    .scope = Promotion::kScopeProduct,
                    .productId = products[7].id});
    f.readyToSell();
    business = BusinessRepository().get();

    Offs offs;
    qint64 storedTax = 0;
    qint64 storedTaxable = 0;  // total less the tip
    qint64 ticketExempt = 0;
    const QList<Basket> all = carts(1000);
    QHash<QString, Printed> tickets;
    for (int n = 0; n < all.size(); ++n) {
        const Basket& cart = all[n];
        for (const auto& [shelf, qty] : cart.lines)
            f.session().cart().put(CartLine(products[shelf], std::nullopt, std::nullopt, qty),
                                   false);
        // A discount is never more than the cart: the dialog would refuse it.
        const QString discount = !cart.percent && cart.discount.toDouble() >=
                                                       f.session().cart().total()
                                     ? QString()
                                     : cart.discount;
        // Plays the cashier in the checkout dialog. The received amount is written last, so that
        // dialog.total() is read with the discount and tip in place and the cash is exact.
        f.prompts.pay = [&cart, discount](CheckoutDialogState& dialog) {
            dialog.discountText = discount;
            dialog.pct = cart.percent;
            dialog.tipText = cart.tip;
            dialog.selectMethod(CheckoutDialogState::kCash);
            dialog.writeReceived(dialog.total());
            return true;
        };
        // Exactly one preview must be added by the charge; otherwise previews.last() could be an
        // earlier cart's ticket.
        const qsizetype previews = f.prompts.previews.size();
        ASSERT_TRUE(f.charge()) << "cart " << n;
        ASSERT_EQ(f.prompts.previews.size(), previews + 1)
            << "cart " << n << ": " << f.prompts.toasts.join(u'|').toStdString()
            << f.prompts.titled.join(u'|').toStdString();
        const Sale sale = lastSale();
        ASSERT_EQ(sale.status, Sale::kPaid) << "cart " << n;
        const QString ticket = f.prompts.previews.last();
        const Printed onTicket = Printed::from(ticket, QStringLiteral("ISV 15%"));
        tickets.insert(sale.reference, onTicket);
        storedTax += centsOf(sale.tax);
        // The tip is taken off because the sales book leaves it out: a sale of 129.00 with a tip
        // of 7.50 counts 121.50 there.
        storedTaxable += centsOf(sale.total) - centsOf(sale.tip);
        ticketExempt += onTicket.exempt;
        // Adding up is not enough: the total and the ISV must also be the stored ones. ADD_FAILURE
        // lets the loop go on, so one run reports all the carts that are off.
        if (!onTicket.addsUp() || onTicket.total != centsOf(sale.total) ||
            onTicket.isv != centsOf(sale.tax)) {
            ++offs.ticket;
            ADD_FAILURE() << "cart " << n << " ticket: " << onTicket << " stored total "
                          << sale.total << " tax " << sale.tax;
        }
        if (ticketLinesSum(ticket) != onTicket.total) {
            ++offs.ticketLines;
            ADD_FAILURE() << "cart " << n << " ticket lines come to " << ticketLinesSum(ticket)
                          << " under TOTAL " << onTicket.total << "\n"
                          << ticket.toStdString();
        }
        // The invoice is built from the rows read back from the repository, not from the cart in
        // memory.
        const QList<SaleItem> items = SaleRepository().itemsOf(*sale.id);
        const QByteArray pdf = InvoiceService::instance().build(
            saleInvoiceData(sale, items, SaleRepository().paymentsOf(*sale.id), business,
                            QStringLiteral("Consumidor Final"), QString(), QStringLiteral("Ana")),
            false);
        const Printed onPdf = Printed::from(PdfReader::text(pdf), QStringLiteral("ISV (15%)"));
        if (!onPdf.addsUp() || onPdf.total != centsOf(sale.total)) {
            ++offs.pdf;
            ADD_FAILURE() << "cart " << n << " PDF: " << onPdf;
        }
        // Both may add up and still split the cents differently between taxed amount and ISV, so
        // all five figures are compared.
        if (!(onPdf == onTicket)) {
            ++offs.pdfVsTicket;
            ADD_FAILURE() << "cart " << n << " PDF " << onPdf << " ticket " << onTicket;
        }
    }

    const QDateTime from(QDate(2000, 1, 1), QTime(0, 0));
    const QDateTime to(QDate(2100, 1, 1), QTime(0, 0));
    ReportRepository reports;
    // The dates span a century each way of the present run's sales, and the limit of 5000 exceeds
    // the 1000 carts, so each sale must appear as one row.
    const QList<BookRow> book = reports.salesBook(from, to, 5000);
    ASSERT_EQ(book.size(), all.size());
    for (const BookRow& row : book) {
        // A reference no ticket had would give a Printed of zeros, which differs from any row with
        // an amount.
        const Printed& ticket = tickets[row.reference];
        if (centsOf(row.exempt) != ticket.exempt || centsOf(row.taxed) != ticket.taxed ||
            centsOf(row.tax) != ticket.isv) {
            ++offs.book;
            ADD_FAILURE() << row.reference.toStdString() << " book " << row.exempt << " + "
                          << row.taxed << " + " << row.tax << " against its ticket " << ticket;
        }
    }
    const BookTotals totals = reports.salesBookTotals(from, to);
    // The expected sums were added up in whole cents, sale by sale, so a total rounded only once
    // at the end would show up here.
    EXPECT_EQ(centsOf(totals.tax), storedTax);
    EXPECT_EQ(centsOf(totals.total), storedTaxable);
    EXPECT_EQ(centsOf(totals.exempt), ticketExempt);
    EXPECT_EQ(centsOf(totals.exempt) + centsOf(totals.taxed) + centsOf(totals.tax), storedTaxable);
    // The declaration covers the same period and must reach the same tax, exempt amount and
    // overall sum as the book.
    const IsvDeclaration declaration = reports.isvDeclaration(from, to);
    EXPECT_EQ(centsOf(declaration.isvCharged), storedTax);
    EXPECT_EQ(centsOf(declaration.salesExempt), ticketExempt);
    EXPECT_EQ(centsOf(declaration.salesExempt) + centsOf(declaration.salesTaxed) +
                  centsOf(declaration.isvCharged),
              storedTaxable);
    std::cout << "carts " << all.size() << ", off: ticket " << offs.ticket << ", ticket lines "
              << offs.ticketLines << ", PDF " << offs.pdf << ", PDF against ticket "
              << offs.pdfVsTicket << ", book row " << offs.book << "\n";
}
