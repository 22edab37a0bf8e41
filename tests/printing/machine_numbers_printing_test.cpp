/*
 * Stores odd numbers in the machine settings and checks what the printer then receives.
 * PrinterService sends each job to a fake network printer, and its bytes must equal those of a
 * builder given the expected width directly. Receipts, kitchen tickets and the port each have
 * their own rule for values out of range, and the tables spell these out.
 */
#include "core/global_store.h"
#include "data/settings/print_settings.h"
#include "printing/kitchen_order_builder.h"
#include "printing/printer_service.h"
#include "printing/receipt_builder.h"
#include "printing/ticket_layout.h"
#include "support/fake_printer.h"
#include "support/sample_tickets.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

ReceiptData sale() {
    return sampleReceipt(QStringLiteral("Café molido de altura, bolsa de 400 gramos"));
}

KitchenOrderData order() {
    return sampleKitchenOrder(QStringLiteral("Baleada con huevo, aguacate y mantequilla"));
}

// A width as the machine settings may hold it and the width the ticket gets.
struct WidthCase {
    const char* stored;
    int width;
};

class MachineNumbersPrinting : public ::testing::Test {
protected:
    // The company and the fake printer are members and so exist by now. Settings and layout are
    // static, and are set anew because an earlier test may have changed them.
    void SetUp() override {
        PrintSettings::load();
        TicketLayout::current = TicketLayout::standard();
        useNetworkPrinter(printer.port());
    }

    // The one job the printer got for `print`.
    QByteArray printed(const std::function<QFuture<PrintResult>()>& print) {
        // Emptied first so that job 0 belongs to this call. The bytes may arrive after the service
        // has reported success, hence the wait; if none came, value(0) gives an empty array.
        printer.jobs.clear();
        EXPECT_TRUE(finish(print()).printed);
        EXPECT_TRUE(printer.waitForJobs(1));
        return printer.jobs.value(0);
    }

    TempCompany company;
    FakePrinter printer;
};

}  // namespace

TEST_F(MachineNumbersPrinting, AReceiptPrintsAtTheClampedWidth) {
    // A number is moved to the nearer end of 24 to 64, while text that is no number gives the
    // standard 32.
    const WidthCase cases[] = {{"0", 24}, {"-1", 24}, {"2147483647", 64}, {"abc", 32}, {"40", 40}};
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.stored);
        GlobalStore::set("printer_width", c.stored);
        EXPECT_EQ(printed([] { return PrinterService::instance().printReceipt(sale()); }),
                  ReceiptBuilder::withCurrentSettings(sale(), c.width).toEscPos());
        EXPECT_EQ(PrinterService::instance().receiptPreviewText(sale()),
                  ReceiptBuilder::withCurrentSettings(sale(), c.width).toPlainText());
    }
}

TEST_F(MachineNumbersPrinting, AKitchenTicketPrintsAtTheClampedWidth) {
    // 0 and whatever is no width print at the receipt printer's.
    GlobalStore::set("printer_width", "40");
    // Unlike the receipt, a width that is too large is not cut to 64 but also falls back to the
    // receipt printer's 40.
    const WidthCase cases[] = {{"0", 40}, {"-1", 40}, {"2147483647", 40}, {"abc", 40}, {"48", 48}};
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.stored);
        GlobalStore::set("pr_kitchen_width", c.stored);
        // The kitchen width is held in PrintSettings, so a stored change counts only once it is
        // loaded.
        PrintSettings::load();
        EXPECT_EQ(printed([] { return PrinterService::instance().printKitchenOrder(order()); }),
                  KitchenOrderBuilder(order(), c.width).toEscPos());
    }
    // Set past load(), so the range must also be checked when the ticket is printed.
    PrintSettings::kitchenWidth = 2147483647;
    EXPECT_EQ(printed([] { return PrinterService::instance().printKitchenOrder(order()); }),
              KitchenOrderBuilder(order(), 40).toEscPos())
        << "a width set in memory is held to the same range";
}

TEST_F(MachineNumbersPrinting, APrinterPortOutsideTheRangeIsTheStandardOne) {
    for (const char* stored : {"0", "-1", "2147483647", "abc"}) {
        GlobalStore::set("printer_port", stored);
        EXPECT_EQ(PrinterService::instance().getConfig().port, PrinterConfig::kDefaultPort)
            << stored;
    }
    // Back to the fake printer's own port, without which the job would not reach it.
    GlobalStore::set("printer_port", QString::number(printer.port()));
    EXPECT_FALSE(printed([] { return PrinterService::instance().printReceipt(sale()); }).isEmpty());
}
