/*
 * Runs whole sales through the selling session against a real SQLite database. A test seeds
 * products and customers through the fixture, makes the session ready, fills the cart and calls
 * charge(); f.prompts stands in for the windows, its pay function acting as the cashier in the
 * checkout dialog and its lists recording toasts, warnings, errors and previews. The outcome is
 * then read back from the repositories, the cart and the bytes a fake network printer received.
 * Print results arrive through the event loop, so they are awaited, while the sale itself can be
 * checked as soon as charge() returns.
 */
#include "support/selling_fixture.h"

#include "data/catalogue/product_repository.h"
#include "data/catalogue/serial_repository.h"
#include "data/people/customer_repository.h"
#include "data/people/loyalty_service.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_repository.h"
#include "data/settings/pos_settings.h"
#include "data/settings/print_settings.h"
#include "db/sqlite_connection.h"
#include "db/sqlite_db.h"
#include "fiscal/fiscal_service.h"
#include "printing/esc_pos.h"
#include "printing/printer_service.h"
#include "printing/reprint.h"
#include "support/fake_printer.h"

#include <QTest>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace {

CartLine lineOf(const Product& product, double qty) {
    return CartLine(product, std::nullopt, std::nullopt, qty);
}

// Rows of `table`, read through a connection of its own.
int countOf(SqliteDb& db, const QString& table) {
    // SQLite cannot bind a table name as a parameter, so it is joined into the text; callers pass
    // fixed names.
    return db.rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table)
        .first()
        .toInt(QStringLiteral("n"));
}

// The fake network printer as this PC's receipt printer while it lives.
class ReceiptPrinter : public FakePrinter {
public:
    // The base class is already constructed at this point, so its port is known and can be put in
    // the settings.
    ReceiptPrinter() { useNetworkPrinter(port()); }
    // The printer configuration belongs to a shared service and would outlive the test. Restoring
    // the default here keeps later tests from sending tickets to a port nobody listens on.
    ~ReceiptPrinter() { PrinterService::instance().saveConfig(PrinterConfig{}); }
};

// Recorded toasts are compared as title and sentence joined by a colon, so these constants hold
// both.
const QString kPrinted = QStringLiteral("Recibo impreso: El ticket salió por la impresora");
const QString kUnconfirmed =
    QStringLiteral("Impresión: El ticket se mandó pero la impresora no confirmó");

}  // namespace

TEST(PosCheckout, AnOfficialInvoiceToAnRtnBuyerIsSavedPrintedAndTheCartEmptied) {
    SellingFixture f;
    // Official invoicing is set up with 100 numbers available before the session is made ready;
    // the sale below takes the first one.
    turnSarOn(100);
    const Product product = f.addProduct(QStringLiteral("A"), 115, 10);
    const Customer buyer =
        f.addCustomer(QStringLiteral("Ferretería Sol"), 1, QStringLiteral("0801-1990-123456"));
    f.readyToSell();
    ASSERT_TRUE(f.session().checkout().fiscalInvoice());
    f.session().cart().setCustomer(buyer);
    f.session().cart().put(lineOf(product, 2), false);
    PosSettings::autoPrint = true;
    // Must exist before charge(), which sends the ticket as part of the sale. Being declared after
    // the fixture, it is also destroyed first.
    ReceiptPrinter printer;

    // No pay function is set, so the dialog is accepted as it opens, with the full total in cash:
    // 2 x 115 = 230.
    f.session().checkout().charge();

    const Sale sale = lastSale();
    EXPECT_EQ(sale.caiNumber, QStringLiteral("000-001-01-00000001"));
    EXPECT_EQ(sale.customerRtn, QStringLiteral("0801-1990-123456"));
    EXPECT_EQ(sale.customerName, QStringLiteral("Ferretería Sol"));
    // An assertion and not an expectation, like the other size checks that guard a later element
    // access.
    ASSERT_EQ(SaleRepository().paymentsOf(*sale.id).size(), 1);
    EXPECT_DOUBLE_EQ(f.reread(product).stock, 8);
    // A successful sale empties the cart and clears both progress flags, which leaves the session
    // ready for the next charge.
    EXPECT_TRUE(f.session().cart().lines().isEmpty());
    EXPECT_FALSE(f.session().checkout().charging());
    EXPECT_FALSE(f.session().checkout().checkingOut());
    EXPECT_TRUE(f.prompts.titled.contains(
        QStringLiteral("Venta cobrada: Factura 000-001-01-00000001 cobrada: L 230.00")))
        << f.prompts.titled.join(u'|').toStdString();
    // The printer's answer comes in later, through the event loop; this macro keeps the loop
    // running while it waits.
    QTRY_VERIFY(f.prompts.titled.contains(kPrinted));
    EXPECT_TRUE(f.session().checkout().fiscalInvoice()) << "back to what SAR allows";
    ASSERT_TRUE(printer.waitForJobs(1));
    EXPECT_TRUE(printer.jobs.first().contains("000-001-01-00000001"));
}

// A ticket counts as printed only when the printer answered behind it; the
// sale is saved once whatever the printer does.
TEST(PosCheckout, TheTicketsToastSaysWhatThePrinterConfirmed) {
    // Each row sets how the printer behaves before the sale, the toast that must follow, and
    // whether that toast carries a button to print again.
    struct Case {
        const char* label;
        std::function<void(FakePrinter&)> behave;
        QString toast;  // %1: the printer's port
        bool reprintOffered;
    };
    // The button appears when the outcome is unknown. A printer that hangs up after 64 bytes gives
    // a definite failure, so the cashier gets an error text without the button.
    const QList<Case> cases = {
        {"answers its status", [](FakePrinter&) {}, kPrinted, false},
        {"never reads", [](FakePrinter& p) { p.neverRead(); }, kUnconfirmed, true},
        {"hangs up after 64 bytes", [](FakePrinter& p) { p.hangUpAfter(64); },
         QStringLiteral("Impresión: No se pudo conectar a la impresora: 127.0.0.1:%1 cerró la "
                        "conexión antes de recibir todo el ticket."),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SellingFixture f;
        const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
        f.readyToSell();
        PosSettings::autoPrint = true;
        ReceiptPrinter printer;
        c.behave(printer);
        f.session().cart().put(lineOf(product, 1), false);
        f.session().checkout().charge();
        // Each fake printer has its own port, so the placeholder can be filled only here. Calling
        // arg() on a text without a placeholder would make Qt log a warning, hence the check.
        const QString toast =
            c.toast.contains(QStringLiteral("%1")) ? c.toast.arg(printer.port()) : c.toast;
        // Longer than the macro's usual five seconds, because the silent printer has to be waited
        // out first.
        QTRY_VERIFY_WITH_TIMEOUT(f.prompts.titled.contains(toast), 10000);
        EXPECT_EQ(f.prompts.titled.size(), 2) << "the sale's toast and the ticket's, once: "
                                              << f.prompts.titled.join(u'|').toStdString();
        // Even in the failing rows there is one sale and one unit gone, 10 - 1 = 9: printing
        // trouble neither undoes nor repeats the charge.
        EXPECT_EQ(SaleRepository().recent(10).size(), 1);
        EXPECT_DOUBLE_EQ(f.reread(product).stock, 9);
        ASSERT_EQ(f.prompts.actions.size(), c.reprintOffered ? 1 : 0);
        if (c.reprintOffered) {
            EXPECT_EQ(f.prompts.actions.first().label, QStringLiteral("Reimprimir"));
        }
    }
}

TEST(PosCheckout, AnUnconfirmedTicketIsReprintedWithTheDrawerShut) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    f.readyToSell();
    PosSettings::autoPrint = true;
    // Switches the global drawer setting on and puts the old value back on leaving the test, even
    // when a failed ASSERT returns early.
    const struct DrawerOn {
        bool was = std::exchange(PrintSettings::openDrawer, true);
        ~DrawerOn() { PrintSettings::openDrawer = was; }
    } drawerOn;
    ReceiptPrinter printer;
    // The printer takes the whole ticket but gives no status, so the job arrives while its toast
    // stays unconfirmed.
    printer.neverAnswer();
    f.session().cart().put(lineOf(product, 1), false);
    f.session().checkout().charge();
    QTRY_VERIFY_WITH_TIMEOUT(f.prompts.titled.contains(kUnconfirmed), 10000);
    ASSERT_EQ(f.prompts.actions.size(), 1);
    ASSERT_TRUE(printer.waitForJobs(1));
    // Shows that the drawer command is really sent on the first ticket; without this, its absence
    // from the reprint would prove nothing.
    EXPECT_TRUE(printer.jobs.first().contains(EscPos::kDrawerKick));

    // From here the printer reports itself on line, so the second attempt can be confirmed.
    printer.answerStatusWith(FakePrinter::kOnLine);
    // Runs the toast's action, as pressing its button would.
    f.prompts.actions.first().act();
    QTRY_VERIFY_WITH_TIMEOUT(f.prompts.titled.contains(kPrinted), 10000);
    // Jobs add up over the printer's life, so the reprint is the second one.
    ASSERT_TRUE(printer.waitForJobs(2));
    EXPECT_FALSE(printer.jobs.last().contains(EscPos::kDrawerKick));
    // The reference ties the second ticket to the sale already stored.
    EXPECT_TRUE(printer.jobs.last().contains(lastSale().reference.toUtf8()));
    EXPECT_EQ(SaleRepository().recent(10).size(), 1) << "a reprint charges nothing";
}

TEST(PosCheckout, WithoutAutoPrintTheTicketIsPreviewedAndWithoutPrinterTheCashierIsTold) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    f.readyToSell();
    f.session().cart().put(lineOf(product, 1), false);
    // Stands for pressing print in the preview. The test sets up no printer and relies on
    // automatic printing being off when it starts.
    f.prompts.printFromPreview = true;
    f.session().checkout().charge();
    ASSERT_EQ(f.prompts.previews.size(), 1);
    EXPECT_TRUE(f.prompts.previews.first().contains(lastSale().reference));
    QTRY_VERIFY(f.prompts.titled.contains(
        QStringLiteral("No hay impresora: Elegí la impresora en Configuración → Impresora.")));
    // The sale is announced first and the printer problem after it. Without official invoicing the
    // toast names the sale by its V- reference, not by a fiscal number.
    EXPECT_TRUE(f.prompts.titled.first().startsWith(QStringLiteral("Venta cobrada: Venta V-")));
}

TEST(PosCheckout, APartPaymentLeavesTheSaleOnCredit) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 250, 10);
    const Customer customer = f.addCustomer(QStringLiteral("Marta"), 1);
    f.readyToSell();
    f.session().cart().setCustomer(customer);
    f.session().cart().put(lineOf(product, 1), false);
    // The function receives the live dialog state, changes it as typing would, and returns true to
    // confirm or false to cancel.
    f.prompts.pay = [](CheckoutDialogState& dialog) {
        dialog.receivedText = QStringLiteral("100");
        return true;
    };
    f.session().checkout().charge();
    const Sale sale = lastSale();
    EXPECT_TRUE(sale.isCredit());
    // A credit sale is announced as a warning that names the balance: 250 - 100 = 150.
    ASSERT_EQ(f.prompts.titledWarnings.size(), 1);
    EXPECT_EQ(f.prompts.titledWarnings.first(), QStringLiteral("Venta al crédito: Venta ") +
                                                    sale.reference +
                                                    QStringLiteral(" al crédito · saldo L 150.00"));
}

TEST(PosCheckout, NothingPaidIsACreditSaleWithoutPayment) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 80, 10);
    f.readyToSell();
    // No customer is chosen, so this setting is what permits a sale with nothing paid.
    PosSettings::allowUnpaid = true;
    f.session().cart().put(lineOf(product, 1), false);
    f.prompts.pay = [](CheckoutDialogState& dialog) {
        dialog.receivedText = QStringLiteral("0");
        return true;
    };
    f.session().checkout().charge();
    const Sale sale = lastSale();
    EXPECT_EQ(sale.status, Sale::kCredit);
    EXPECT_DOUBLE_EQ(sale.paid, 0);
    // With no payment row there is no method to name, so the summary falls back to the word for
    // credit.
    EXPECT_EQ(SaleRepository::summarizeMethod(SaleRepository().paymentsOf(*sale.id), true),
              QStringLiteral("Crédito"));
    EXPECT_TRUE(SaleRepository().paymentsOf(*sale.id).isEmpty());
}

TEST(PosCheckout, ThePointsNoteFollowsTheCustomerLeftSelected) {
    // Both settings get a fresh fixture, so the points spent in the first round cannot affect the
    // second.
    for (const bool autoNewOrder : {false, true}) {
        SellingFixture f;
        LoyaltyConfig loyalty;
        loyalty.enabled = true;
        // One point for every L 10 paid, each worth L 1. Redeeming 40 points on 105 leaves 65,
        // which earns 6 whole points, so the balance goes 40 - 40 + 6 = 6.
        loyalty.earnPer = 10;
        loyalty.pointValue = 1;
        LoyaltyService::instance().save(loyalty);
        const Product product = f.addProduct(QStringLiteral("A"), 105, 10);
        const Customer customer = f.addCustomer(QStringLiteral("Marta"), 1);
        {
            // Written directly to the database before the session loads its customers; the braces
            // close this connection first.
            SqliteDb other(f.company().dbPath());
            other.execute(QStringLiteral("UPDATE customers SET points = 40 WHERE id = ?"),
                          {*customer.id});
        }
        f.readyToSell();
        PosSettings::autoNewOrder = autoNewOrder;
        // The object returned by addCustomer predates the 40 points, so the customer is picked
        // from the cart's loaded list, where the balance is current.
        for (const Customer& loaded : f.session().cart().customers())
            if (loaded.id == customer.id)
                f.session().cart().setCustomer(loaded);
        f.session().cart().put(lineOf(product, 1), false);
        f.prompts.pay = [](CheckoutDialogState& dialog) {
            dialog.redeem = true;
            dialog.selectMethod(CheckoutDialogState::kCash);
            return true;
        };
        f.session().checkout().charge();
        EXPECT_DOUBLE_EQ(lastSale().total, 65);
        ASSERT_FALSE(f.prompts.titled.isEmpty());
        const QString message = f.prompts.titled.first();
        if (autoNewOrder) {
            // A new order puts the default customer back, so a note about the previous customer's
            // points would no longer match the screen.
            EXPECT_FALSE(message.contains(QStringLiteral("pts"))) << message.toStdString();
            EXPECT_TRUE(f.session().cart().customer()->isDefault);
        } else {
            // The sign before 40 is the typographic minus U+2212; a plain hyphen would not match.
            EXPECT_TRUE(message.endsWith(QStringLiteral("  ·  pts \u221240 +6 (saldo 6)")))
                << message.toStdString();
            EXPECT_EQ(f.session().cart().customer()->id, customer.id);
            // The customer still selected must show the new balance without being chosen again.
            EXPECT_EQ(f.session().cart().customer()->points, 6);
        }
    }
}

TEST(PosCheckout, TheTicketSplitsExemptAndTaxable) {
    SellingFixture f;
    f.setTaxRate(15);
    Product exempt = f.addProduct(QStringLiteral("E"), 50, 10, QStringLiteral("Libro"));
    // Changed in memory and then saved, so the database and the cart line below agree that this
    // product carries no tax.
    exempt.exempt = true;
    ProductRepository().update(exempt);
    const Product taxed = f.addProduct(QStringLiteral("T"), 115, 10, QStringLiteral("Lámpara"));
    f.readyToSell();
    f.session().cart().put(lineOf(exempt, 1), false);
    f.session().cart().put(lineOf(taxed, 1), false);
    f.session().checkout().charge();
    ASSERT_EQ(f.prompts.previews.size(), 1);
    const QString ticket = f.prompts.previews.first();
    // Finds the first ticket line with the label and collapses its column padding. If none matches
    // it returns an empty string, so the check fails plainly.
    const auto lineWith = [&ticket](const QString& label) {
        for (const QString& line : ticket.split(u'\n'))
            if (line.contains(label))
                return line.simplified();
        return QString();
    };
    EXPECT_TRUE(lineWith(QStringLiteral("Importe exento")).endsWith(QStringLiteral("50.00")));
    EXPECT_TRUE(lineWith(QStringLiteral("Importe gravado")).endsWith(QStringLiteral("100.00")))
        << ticket.toStdString();
    // The price of 115 includes 15% tax: 115 / 1.15 = 100 taxable and 15 tax. The exempt 50 adds
    // none.
    EXPECT_DOUBLE_EQ(lastSale().tax, 15);
}

TEST(PosCheckout, TheTicketPrintsTheCashHandedOverAndTheReprintPrintsTheSame) {
    // The payment row and the sale's paid amount differ when change is given: of 2100 handed over
    // for 2000, the row stores 2000 and the sale keeps 2100.
    struct Case {
        const char* label;
        QString method;
        QString typed;  // received in cash, else the amount
        QStringList printed;
        double stored;  // the payment row
        double paid;    // the sale's
    };
    const Case cases[] = {
        {"cash with change",
         CheckoutDialogState::kCash,
         "2100",
         {"Efectivo L 2100.00", "Cambio L 100.00"},
         2000,
         2100},
        {"exact cash", CheckoutDialogState::kCash, "2000", {"Efectivo L 2000.00"}, 2000, 2000},
        {"card", CheckoutDialogState::kCard, "2000", {"Tarjeta L 2000.00"}, 2000, 2000},
        {"part in cash, the rest owed",
         CheckoutDialogState::kCash,
         "1500",
         {"Efectivo L 1500.00", "SALDO PENDIENTE L 500.00"},
         1500,
         1500},
    };
    // Collects the payment lines in ticket order. Comparing the full list also catches a line that
    // should be absent, such as change on exact cash.
    const auto paymentLines = [](const QString& ticket) {
        QStringList found;
        for (const QString& line : ticket.split(u'\n'))
            for (const char* label : {"Efectivo", "Tarjeta", "Cambio", "SALDO PENDIENTE"})
                if (line.startsWith(QLatin1String(label)))
                    found << line.simplified();
        return found;
    };
    for (const Case& c : cases) {
        SellingFixture f;
        const Product product = f.addProduct(QStringLiteral("A"), 2000, 10);
        const Customer customer = f.addCustomer(QStringLiteral("Marta"), 1);
        f.readyToSell();
        // The part-paid row leaves 500 owing, which needs a customer; the other rows are
        // unaffected by it.
        f.session().cart().setCustomer(customer);
        f.session().cart().put(lineOf(product, 1), false);
        // The conditional picks the field itself, so the text goes into the one the method reads.
        // The card digits are filled in for every row, though only a card needs them.
        f.prompts.pay = [&c](CheckoutDialogState& dialog) {
            (c.method == CheckoutDialogState::kCash ? dialog.receivedText : dialog.amountText) =
                c.typed;
            dialog.last4Text = QStringLiteral("1234");
            return true;
        };
        // The method is chosen here, before the dialog opens; the pay function does not select
        // one.
        f.session().checkout().charge(c.method);
        ASSERT_EQ(f.prompts.previews.size(), 1) << c.label;
        const Sale sale = lastSale();
        const SaleRepository sales;
        const QList<SalePayment> payments = sales.paymentsOf(*sale.id);
        ASSERT_EQ(payments.size(), 1) << c.label;
        EXPECT_DOUBLE_EQ(payments.first().amount, c.stored) << c.label;
        EXPECT_DOUBLE_EQ(sale.paid, c.paid) << c.label;
        // Built from stored rows alone, so the change of 100 must be recoverable from what the
        // sale saved.
        const QString reprint = PrinterService::instance().receiptPreviewText(
            reprintReceiptData(sale, sales.itemsOf(*sale.id), payments, BusinessRepository().get(),
                               {sale.customerName, sale.customerRtn}));
        EXPECT_EQ(paymentLines(f.prompts.previews.first()), c.printed) << c.label;
        EXPECT_EQ(paymentLines(reprint), c.printed) << c.label << " reprinted";
    }
}

TEST(PosCheckout, AnExhaustedRangeKeepsTheCartAndAdvisesATicket) {
    SellingFixture f;
    // A range of a single number, used up by the next statement, so the charge finds none left.
    turnSarOn(1);
    FiscalService::instance().nextInvoice();
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    const Customer customer = f.addCustomer(QStringLiteral("Marta"), 1);
    f.readyToSell();
    f.session().cart().setCustomer(customer);
    f.session().cart().put(lineOf(product, 1), false);
    f.session().checkout().charge();
    ASSERT_EQ(f.prompts.titledErrors.size(), 1);
    const QString error = f.prompts.titledErrors.first();
    // Only the start and the end are compared; the wording in between is free to change.
    EXPECT_TRUE(error.startsWith(
        QStringLiteral("No se pudo emitir la factura: Se agotó el rango de factura")));
    EXPECT_TRUE(error.endsWith(QStringLiteral("sale como ticket, sin número fiscal.")));
    // With no sale stored, lastSale gives a blank one, and an empty reference is the sign of it.
    EXPECT_TRUE(lastSale().reference.isEmpty()) << "no sale";
    EXPECT_EQ(f.session().cart().lines().size(), 1);
    EXPECT_EQ(f.session().cart().customer()->id, customer.id);
    // The choice of an official invoice stays on: the message advises a plain ticket, but the
    // switch is left to the cashier.
    EXPECT_TRUE(f.session().checkout().fiscalInvoice());
    EXPECT_FALSE(f.session().checkout().charging());
}

TEST(PosCheckout, ARefusedSaveLeavesNothingAndKeepsTheCart) {
    SellingFixture f;
    const Product phone = f.serialized(f.addProduct(QStringLiteral("CEL"), 3000, 1));
    // S1 is the one serial in this database, so the update further down, which has no condition,
    // marks exactly the unit in the cart.
    f.addSerials(phone, {QStringLiteral("S1")});
    f.readyToSell();
    f.session().cart().put(CartLine(f.reread(phone), std::nullopt, std::nullopt, 1, std::nullopt,
                                    false, QStringLiteral("S1")),
                           false);
    // Another register sells that very unit meanwhile.
    {
        SqliteDb other(f.company().dbPath());
        other.execute(QStringLiteral("UPDATE serials SET status = 'sold'"));
    }
    SqliteDb check(f.company().dbPath());
    // Counted after the setup and just before the charge, so moves written earlier do not disturb
    // the comparison.
    const int movesBefore = countOf(check, QStringLiteral("stock_moves"));
    f.session().checkout().charge();
    ASSERT_EQ(f.prompts.titledErrors.size(), 1);
    EXPECT_TRUE(f.prompts.titledErrors.first().startsWith(QStringLiteral("No se pudo cobrar: ")));
    // The failure must leave neither a sale nor a stock move behind, while the cart keeps its line
    // for another try.
    EXPECT_EQ(countOf(check, QStringLiteral("sales")), 0);
    EXPECT_EQ(countOf(check, QStringLiteral("stock_moves")), movesBefore);
    EXPECT_EQ(f.session().cart().lines().size(), 1);
    EXPECT_FALSE(f.session().checkout().charging());
}

TEST(PosCheckout, ARegisterClosedElsewhereStopsBeforeTheDialog) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    f.readyToSell();
    f.session().cart().put(lineOf(product, 1), false);
    {
        SqliteDb other(f.company().dbPath());
        other.execute(QStringLiteral("UPDATE cash_registers SET status = 'closed'"));
    }
    // The session still believes the register is open, since the change came through another
    // connection. This confirms that the stale state is in place; charge() has to look at the
    // database again.
    ASSERT_TRUE(f.session().checkout().canCharge());
    f.session().checkout().charge();
    // No dialog was opened: the cashier learns of the closed register before typing a payment.
    EXPECT_TRUE(f.prompts.checkouts.isEmpty());
    EXPECT_EQ(f.prompts.titledWarnings,
              QStringList{QStringLiteral(
                  "La caja está cerrada: Abrí la caja con el fondo de cambio para poder cobrar.")});
    // The failed attempt also refreshes the session, so charging is now unavailable.
    EXPECT_FALSE(f.session().checkout().registerOpen());
    EXPECT_FALSE(f.session().checkout().canCharge());
    EXPECT_EQ(f.session().cart().lines().size(), 1);
}

TEST(PosCheckout, ACancelledDialogOrASecondPressChangesNothing) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    f.readyToSell();
    f.session().cart().put(lineOf(product, 1), false);
    f.prompts.pay = [](CheckoutDialogState&) { return false; };
    f.session().checkout().charge();
    EXPECT_EQ(f.session().cart().lines().size(), 1);
    // Cancelling must clear both flags, or the next press would be ignored as a repeat.
    EXPECT_FALSE(f.session().checkout().charging());
    EXPECT_FALSE(f.session().checkout().checkingOut());
    EXPECT_TRUE(lastSale().reference.isEmpty());

    // F12 again while the dialog is up: the nested press does nothing.
    f.prompts.pay = [&f](CheckoutDialogState&) {
        f.session().checkout().charge();
        return true;
    };
    f.session().checkout().charge();
    // One dialog for the cancelled attempt and one for this sale; the nested press would have made
    // a third.
    EXPECT_EQ(f.prompts.checkouts.size(), 2);
    SqliteDb check(f.company().dbPath());
    EXPECT_EQ(countOf(check, QStringLiteral("sales")), 1);
    EXPECT_TRUE(f.session().cart().lines().isEmpty());
}

TEST(PosCheckout, CannotChargeAnEmptyCartOrWithoutARegister) {
    SellingFixture f;
    // Signs in and loads without the fixture's ready step, so no register is open. The cart is
    // empty as well, and each obstacle is checked in turn.
    f.signInAdmin();
    f.session().load();
    EXPECT_FALSE(f.session().checkout().canCharge());
    f.session().checkout().charge();
    EXPECT_TRUE(f.prompts.titled.isEmpty()) << "an empty cart does nothing";
    const Product product = f.addProduct(QStringLiteral("A"), 100, 10);
    f.session().cart().put(lineOf(product, 1), false);
    // The cart now has a line, so the closed register is the reason left for refusing.
    EXPECT_FALSE(f.session().checkout().canCharge()) << "no register open";
}
