/*
 * Checks that a stored sale can be printed again, looking at the raw bytes a fake network printer
 * receives, at the preview text, and at the bare figures from reprintReceiptData. A test builds a
 * Sale with header, usually writes it and its rows to the temporary company's database with store,
 * and hands the returned copy, which now has an id, to reprintSale. Print settings, ticket layout
 * and printer configuration are shared by the whole process, so the fixture sets the first two
 * before a test and clears the last one after it.
 */
#include "printing/reprint.h"

#include "core/clock.h"
#include "core/global_store.h"
#include "data/company/local_db.h"
#include "data/people/customer_repository.h"
#include "data/settings/business_repository.h"
#include "data/settings/print_settings.h"
#include "db/app_exec.h"
#include "printing/esc_pos.h"
#include "printing/printer_service.h"
#include "printing/ticket_layout.h"
#include "support/fake_printer.h"
#include "support/temp_company.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

SaleItem lineOf(const QString& name, double qty, double price, bool exempt = false) {
    SaleItem item;
    item.code = name.left(3).toUpper();
    item.name = name;
    item.qty = qty;
    item.price = price;
    item.exempt = exempt;
    return item;
}

class ReprintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The load comes first so that it cannot overwrite the flags set below. With drawer and
        // cut both on, a ticket without the drawer kick shows that the reprint left it out, not
        // the settings.
        PrintSettings::load();
        TicketLayout::current = TicketLayout::standard();
        PrintSettings::openDrawer = true;
        PrintSettings::cutPaper = true;
    }
    // The service is a singleton, so a fake printer's port would stay configured for the next
    // test, and ticketOf needs a setup without a printer to get its preview.
    void TearDown() override { PrinterService::instance().saveConfig(PrinterConfig{}); }

    // A stored sale with its lines and one payment per (method, amount).
    Sale store(Sale sale, const QList<SaleItem>& items,
               const QList<SalePayment>& payments = {}) {
        AppDb& db = LocalDb::instance().database();
        sale.date = Clock::now();
        // The header goes in first because the lines and payments below are stored under its new
        // id.
        sale.id = db.insert("sales", sale.toMap());
        for (const SaleItem& item : items)
            db.insert("sale_items", item.toMap(*sale.id, 0));
        for (const SalePayment& payment : payments)
            db.insert("sale_payments", {{"sale_id", *sale.id},
                                        {"date", sale.toMap().toText("date")},
                                        {"method", payment.method},
                                        {"amount", payment.amount}});
        return sale;
    }

    static Sale header(const QString& reference, double total, double paid) {
        Sale sale;
        sale.reference = reference;
        sale.subtotal = sale.total = total;
        sale.paid = paid;
        return sale;
    }

    // What the ticket says, from the preview of a PC without a printer.
    static QString ticketOf(const Sale& sale, const std::optional<QString>& name = std::nullopt) {
        const Reprint job = reprintSale(sale, name);
        return finish(job.result).preview.value_or(QString());
    }

    // Built with the fixture object, so the company exists before SetUp loads the settings and
    // outlives TearDown.
    TempCompany company;
};

}  // namespace

TEST_F(ReprintTest, CopiesPrintWithoutTheDrawerKick) {
    PrintSettings::copies = 2;
    FakePrinter printer;
    useNetworkPrinter(printer.port());
    const Sale sale = store(header("V-261217-0007", 170, 170), {lineOf("Café molido", 2, 85)},
                            {{"Efectivo", 170, {}}});
    const Reprint job = reprintSale(sale);
    EXPECT_EQ(job.number, "V-261217-0007");
    EXPECT_TRUE(finish(job.result).printed);
    ASSERT_TRUE(printer.waitForJobs(2));
    EXPECT_EQ(printer.jobs.size(), 2);
    for (const QByteArray& ticket : printer.jobs) {
        // ESC p is the ESC/POS command that opens the cash drawer.
        EXPECT_FALSE(ticket.contains(QByteArray("\x1B\x70", 2)));
        EXPECT_TRUE(ticket.endsWith(EscPos::kPartialCut));
    }
    PrintSettings::copies = 1;
}

TEST_F(ReprintTest, TheTicketIsTheSaleAsItsBusinessPrintsItToday) {
    Business business = BusinessRepository().get();
    // The CAI data belongs to the business, but it prints only for a sale with its own caiNumber,
    // so the first ticket must not mention it.
    business.cai = "CAI-HOY-0001";
    business.caiFrom = 1;
    business.caiTo = 500;
    business.caiLimitDate = "2027-01-31";
    BusinessRepository().update(business);

    const QString plain =
        ticketOf(store(header("V-261217-0001", 87.50, 100), {lineOf("Pan", 1, 87.50)}));
    EXPECT_TRUE(plain.contains("TICKET DE VENTA"));
    EXPECT_TRUE(plain.contains("No. V-261217-0001"));
    EXPECT_FALSE(plain.contains("CAI"));
    EXPECT_TRUE(plain.contains("Cliente: Consumidor Final")) << "walk-in";
    // No payment rows were stored, so the change has to come from the header: 100 paid − 87.50 =
    // 12.50.
    EXPECT_TRUE(plain.contains(QRegularExpression("Cambio +L 12\\.50"))) << plain.toStdString();

    Sale fiscal = header("V-261217-0002", 50, 50);
    // This number turns the heading into FACTURA and takes the place of the reference after "No.";
    // the CAI and its range come from the business record.
    fiscal.caiNumber = "000-001-01-00000042";
    const QString invoice = ticketOf(store(fiscal, {lineOf("Pan", 1, 50)}));
    EXPECT_TRUE(invoice.contains("FACTURA"));
    EXPECT_TRUE(invoice.contains("No. 000-001-01-00000042"));
    EXPECT_TRUE(invoice.contains("CAI: CAI-HOY-0001"));
    EXPECT_TRUE(invoice.contains("Rango: 1 - 500"));
}

TEST_F(ReprintTest, TheBuyerComesFromTheSaleThenItsCustomer) {
    Customer ana;
    ana.name = "Ana Reyes";
    ana.rtn = "08011990123456";
    const qint64 anaId = CustomerRepository().create(ana);
    Sale typed = header("V-1", 10, 10);
    // The sale links to one buyer and names another, so the ticket shows which wins: the name and
    // RTN typed on the sale.
    typed.customerId = anaId;
    typed.customerName = "Ferretería Sol";
    typed.customerRtn = "05019000111222";
    const QString printed = ticketOf(store(typed, {lineOf("Pan", 1, 10)}));
    EXPECT_TRUE(printed.contains("Cliente: Ferretería Sol"));
    EXPECT_TRUE(printed.contains("05019000111222"));

    Sale bare = header("V-2", 10, 10);
    bare.customerId = anaId;
    const QString fromRecord = ticketOf(store(bare, {lineOf("Pan", 1, 10)}));
    EXPECT_TRUE(fromRecord.contains("Cliente: Ana Reyes"));
    EXPECT_TRUE(fromRecord.contains("08011990123456"));
}

TEST_F(ReprintTest, ExemptAndTaxableShareTheSaleDiscountLeavingTheTipOut) {
    struct Case {
        const char* label;
        QList<SaleItem> items;
        double subtotal, total, tip, exempt;
    };
    // In the second case the lines add up to 2 × 50 + 100 = 200 but the sale to 180, so the exempt
    // part is 100 / 200 × 180 = 90 and the taxable part the other 90. In the third the total of 55
    // holds a tip of 5, which must not raise the exempt 50.
    const Case cases[] = {
        {"exempt only", {lineOf("Arroz", 1, 50, true)}, 50, 50, 0, 50},
        {"discount spread", {lineOf("Arroz", 2, 50, true), lineOf("Soda", 1, 100)}, 180, 180, 0,
         90},
        {"tip left out", {lineOf("Arroz", 1, 50, true)}, 50, 55, 5, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Sale sale = header("V-9", c.total, c.total);
        sale.subtotal = c.subtotal;
        sale.tip = c.tip;
        // Lines and business are passed in directly, so nothing is stored here. Paid equals total
        // in each case, hence the change of 0.
        const ReceiptData data = reprintReceiptData(sale, c.items, {}, Business{}, {});
        EXPECT_DOUBLE_EQ(data.exempt, c.exempt);
        EXPECT_DOUBLE_EQ(data.taxable, c.subtotal - c.exempt);
        EXPECT_EQ(data.cashier, QString());
        EXPECT_DOUBLE_EQ(data.change, 0);
    }
}
