/*
 * Fills a session's cart in several ways, charges it, and compares subtotal, ISV and total
 * wherever they appear. Amounts from the panel and the tickets are parsed back from their text,
 * those from the session are taken as numbers, and both become whole cents in a Figures. The
 * stored sale is the yardstick: the cases hold no expected amounts, so the test proves agreement
 * between places, not the tax rule itself. The panel, the checkout input and the customer display
 * are read before charge(), while the cart still holds the lines being sold.
 */
#include "pos_fixture.h"

#include "core/money.h"
#include "core/promotion.h"
#include "data/catalogue/product_repository.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_repository.h"
#include "printing/printer_service.h"
#include "printing/reprint.h"
#include "selling/checkout_dialog_state.h"
#include "ui/pos/pos_cart_panel.h"
#include "ui/shared/text/app_label.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace {

// ticketFigures looks for the text "ISV 15%", so this rate and that label must change together, or
// the ticket's ISV would read as 0.
constexpr double kRate = 15;

// Subtotal (ISV out), ISV and total, in cents, as one place shows them.
struct Figures {
    qint64 subtotal = 0;
    qint64 isv = 0;
    qint64 total = 0;

    bool operator==(const Figures&) const = default;
};

// Lets a failed EXPECT_EQ print the three amounts by name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Figures& f) {
    return out << "{subtotal " << f.subtotal << ", isv " << f.isv << ", total " << f.total << '}';
}

qint64 cents(double amount) {
    // Rounds instead of cutting, since a double product can fall just short of the whole cent.
    // Comparing integers then needs no tolerance.
    return qRound64(amount * 100);
}

Figures figures(double subtotal, double isv, double total) {
    return {cents(subtotal), cents(isv), cents(total)};
}

// "L 1,234.50" → 123450.
qint64 centsOfText(QString text) {
    text.remove(QRegularExpression(QStringLiteral("[^0-9.\\-]")));
    return cents(text.toDouble());
}

// The amount at the end of the ticket's line that starts with `label`; 0 without one.
qint64 ticketAmount(const QString& ticket, const QString& label) {
    for (const QString& line : ticket.split(u'\n')) {
        const QString trimmed = line.trimmed();
        // The first match wins. The label is cut off before parsing because its own digits would
        // join the amount: "ISV 15% 1.37" would read as 151.37.
        if (trimmed.startsWith(label))
            return centsOfText(trimmed.mid(label.size()));
    }
    return 0;
}

Figures ticketFigures(const QString& ticket) {
    const qint64 isv = ticketAmount(ticket, QStringLiteral("ISV 15%"));
    // The subtotal is the exempt and the taxed base together. If one of those lines is absent it
    // counts as 0.
    return {ticketAmount(ticket, QStringLiteral("Importe exento")) +
                ticketAmount(ticket, QStringLiteral("Importe gravado")),
            isv, ticketAmount(ticket, QStringLiteral("TOTAL"))};
}

Figures panelFigures(const PosCartPanel& panel) {
    Figures shown;
    shown.total = centsOfText(panel.totalLabel()->text());
    const QList<std::pair<QString, QString>> rows = panel.breakdown();
    // Without breakdown rows the total stands alone and ISV stays 0, so the subtotal must equal
    // the total.
    if (rows.isEmpty())
        shown.subtotal = shown.total;
    for (const auto& [label, value] : rows) {
        // Rows other than ISV are added up, so a base split over several rows still gives one
        // subtotal.
        if (label.startsWith(QStringLiteral("ISV")))
            shown.isv = centsOfText(value);
        else
            shown.subtotal += centsOfText(value);
    }
    return shown;
}

Product exemptProduct(SellingFixture& f, const QString& code, double price) {
    Product product = f.addProduct(code, price, 1000);
    // The flag is saved after the product is added, and the returned value carries it too, because
    // cart lines are built from that value and not from the table.
    product.exempt = true;
    ProductRepository().update(product);
    return product;
}

CartLine lineOf(const Product& product, double qty) {
    return CartLine(product, std::nullopt, std::nullopt, qty);
}

}  // namespace

// Every place that shows the cart's money (the cart panel, the payment
// dialog's input, the customer display), the sale it is saved as, its first
// ticket and its reprint agree on subtotal, ISV and total to the cent.
TEST(PosTotals, EveryPlaceShowsTheSavedSalesFigures) {
    struct Case {
        const char* label;
        std::function<void(SellingFixture&)> fill;
    };
    const QList<Case> cases = {
        {"taxed",
         [](SellingFixture& f) {
             // Prices include ISV. The lines come to 99.99 and 6.93, holding 13.04 and 0.90 when
             // rounded apart, 13.94 in all, while the ISV in their sum of 106.92 rounds to 13.95.
             // Places that round in a different order would disagree by a cent.
             f.session().cart().put(lineOf(f.addProduct(QStringLiteral("T"), 33.33, 100), 3),
                                    false);
             f.session().cart().put(lineOf(f.addProduct(QStringLiteral("U"), 0.99, 100), 7), false);
         }},
        {"exempt",
         [](SellingFixture& f) {
             f.session().cart().put(lineOf(exemptProduct(f, QStringLiteral("E"), 10.01), 3), false);
         }},
        {"mixed",
         [](SellingFixture& f) {
             // ISV sits in the 52.47 of this line alone, 6.84 of it; the 24.70 of the next line is
             // exempt.
             f.session().cart().put(lineOf(f.addProduct(QStringLiteral("T"), 17.49, 100), 3),
                                    false);
             f.session().cart().put(lineOf(exemptProduct(f, QStringLiteral("E"), 12.35), 2), false);
         }},
        {"discounted",
         [](SellingFixture& f) {
             CartLine line = lineOf(f.addProduct(QStringLiteral("T"), 115, 100), 3);
             line.discount = 7.77;
             f.session().cart().put(line, false);
             f.session().cart().put(CartLine(exemptProduct(f, QStringLiteral("E"), 40),
                                             std::nullopt, std::nullopt, 1, 33.01, true),
                                    false);
         }},
        // L 10.4728 holds L 1.3660 of ISV: rounded apart, 10.47 - 1.37 is 9.10, while
        // the unrounded difference would show 9.11.
        {"weighed",
         [](SellingFixture& f) {
             f.session().cart().put(lineOf(f.addProduct(QStringLiteral("Q"), 10.07, 100), 1.04),
                                    false);
         }},
        {"weighed and exempt",
         [](SellingFixture& f) {
             // Both amounts run past the cent, 56.2835 taxed and 14.7987 exempt, so rounding
             // matters on either side of the split.
             f.session().cart().put(lineOf(f.addProduct(QStringLiteral("Q"), 45.50, 100), 1.237),
                                    false);
             f.session().cart().put(lineOf(exemptProduct(f, QStringLiteral("F"), 18.90), 0.783),
                                    false);
         }},
        {"presentations",
         [](SellingFixture& f) {
             const Product soda = f.addProduct(QStringLiteral("S"), 8.75, 500);
             const ProductUnit box =
                 f.addUnit(soda, QStringLiteral("Caja"), QStringLiteral("CJ"), 12);
             // The box above has no price of its own, so it costs 12 × 8.75 = 105. This pack has
             // 49.99, below the 52.50 of six singles.
             const ProductUnit pack =
                 f.addUnit(soda, QStringLiteral("Six"), QStringLiteral("SX"), 6, 49.99);
             f.session().cart().put(CartLine(soda, std::nullopt, box, 2), false);
             f.session().cart().put(CartLine(soda, std::nullopt, pack, 1), false);
             f.session().cart().put(lineOf(soda, 5), false);
         }},
        {"combos",
         [](SellingFixture& f) {
             const Product burger = f.addProduct(QStringLiteral("A"), 70, 100);
             const Product fries = exemptProduct(f, QStringLiteral("B"), 50);
             const Product drink = f.addProduct(QStringLiteral("C"), 30, 100);
             // Stored before load(), with the lines put in afterwards. Two of each product cover
             // two sets at 99.99 and the third drink is left over. The set mixes taxed and exempt
             // products, so ISV applies to just part of its price.
             f.addPromotion(
                 {.name = QStringLiteral("Combo"), .kind = Promotion::kCombo, .value = 99.99},
                 ComboSet{{*burger.id, 1}, {*fries.id, 1}, {*drink.id, 1}});
             f.session().load();
             for (const Product& product : {burger, fries, drink})
                 f.session().cart().put(lineOf(product, 2), false);
             f.session().cart().put(lineOf(drink, 1), false);
         }},
    };
    for (const Case& c : cases) {
        // A new fixture for each case starts with no previews, which the count of 1 after charging
        // relies on.
        SellingFixture f;
        f.setTaxRate(kRate);
        f.readyToSell();
        c.fill(f);
        ASSERT_FALSE(f.session().cart().isEmpty()) << c.label;

        PosCartPanel panel(f.session(), {});
        panel.refresh();
        const Figures onPanel = panelFigures(panel);
        const CheckoutInput input = f.session().checkout().inputFor(CheckoutDialogState::kCash);
        // The subtotal is a difference here, so both amounts must arrive already rounded: in the
        // weighed case raw ones would give 911 cents against the 910 saved.
        const Figures inDialog = figures(input.cartTotal - input.isv, input.isv, input.cartTotal);
        const CustomerDisplayState display = f.session().forCustomerDisplay();
        const Figures onDisplay =
            figures(display.total - display.impuesto, display.impuesto, display.total);

        f.session().checkout().charge();
        // Stops the test unless exactly one ticket was previewed, since previews.first() is read
        // below.
        ASSERT_EQ(f.prompts.previews.size(), 1) << c.label;
        const Sale sale = lastSale();
        ASSERT_TRUE(sale.id) << c.label;
        const Figures saved = figures(sale.subtotal, sale.tax, sale.total);
        const SaleRepository sales;
        // Built from the stored sale, items and payments, not from the cart, so it also shows that
        // what was saved is enough to print the same figures.
        const QString reprint = PrinterService::instance().receiptPreviewText(
            reprintReceiptData(sale, sales.itemsOf(*sale.id), sales.paymentsOf(*sale.id),
                               BusinessRepository().get(), {sale.customerName, sale.customerRtn}));

        EXPECT_EQ(onPanel, saved) << c.label << " on the cart panel";
        EXPECT_EQ(inDialog, saved) << c.label << " in the payment dialog";
        EXPECT_EQ(onDisplay, saved) << c.label << " on the customer display";
        EXPECT_EQ(ticketFigures(f.prompts.previews.first()), saved) << c.label << " first ticket";
        EXPECT_EQ(ticketFigures(reprint), saved) << c.label << " reprint";
    }
}
