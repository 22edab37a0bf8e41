/*
 * Drives the shared printer service and checks that payment slips, intake slips, labels and test
 * pages reach a network printer exactly as their builders encode them. A table pairs a print call
 * with the bytes and the text its builder gives, and two tests walk it: one with a printer saved,
 * one without, where the text must come back as the preview. Another test covers the kitchen and
 * bar test tickets. The service and the print settings outlive a test, so the fixture loads the
 * settings before it and restores the network limits after it.
 */
#include "data/settings/print_settings.h"
#include "printing/intake_slip_builder.h"
#include "printing/kitchen_order_builder.h"
#include "printing/label_builder.h"
#include "printing/payment_slip_builder.h"
#include "printing/printer_service.h"
#include "printing/test_page.h"
#include "support/fake_printer.h"
#include "support/fixed_clock.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

PrinterService& service() {
    return PrinterService::instance();
}

PaymentSlipData payment() {
    PaymentSlipData data;
    data.businessName = QStringLiteral("Pulpería Doña Inés");
    data.currencySymbol = QStringLiteral("L");
    data.customerName = QStringLiteral("Juan Pérez");
    data.date = QDateTime(QDate(2025, 3, 5), QTime(14, 7));
    data.amount = 150;
    data.invoiceTotal = 500;
    data.balanceAfter = 350;
    return data;
}

IntakeSlipData intake() {
    IntakeSlipData data;
    data.businessName = QStringLiteral("Celulares Rápidos");
    data.reference = QStringLiteral("REP-00007");
    data.deviceWord = QStringLiteral("Equipo");
    data.device = QStringLiteral("Samsung A14");
    data.reportedFault = QStringLiteral("No carga");
    return data;
}

LabelData label() {
    return {QStringLiteral("Azúcar 1 lb"), QStringLiteral("00021"), 18, QStringLiteral("L")};
}

class PrinterServiceSlipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrintSettings::load();
        service().setNetworkLimits({2000, 5000});
    }
    void TearDown() override { service().setNetworkLimits({}); }

    // The print calls take no printer, so the destination and width must be saved here before
    // printing.
    static void useNetwork(quint16 port, int width) {
        PrinterConfig config;
        config.type = QStringLiteral("network");
        config.ip = QStringLiteral("127.0.0.1");
        config.port = port;
        config.width = width;
        service().saveConfig(config);
    }

    TempCompany company;
};

// The print call has no width because the service takes it from the saved configuration; the
// builders need it passed in. A test must therefore give both sides the same width.
struct Operation {
    const char* label;
    std::function<QFuture<PrintResult>()> print;
    // The bytes and the screen text at a width, from the builders.
    std::function<QByteArray(int)> bytes;
    std::function<QString(int)> text;
};

// The data functions return equal values on each call, fixed date included, so a slip built for
// comparison matches the one printed earlier. The label ignores the width.
QList<Operation> operations() {
    return {
        {"payment slip", [] { return service().printPaymentSlip(payment()); },
         [](int w) { return PaymentSlipBuilder(payment(), w).toEscPos(); },
         [](int w) { return PaymentSlipBuilder(payment(), w).toPlainText(); }},
        {"intake slip", [] { return service().printIntakeSlip(intake()); },
         [](int w) { return IntakeSlipBuilder(intake(), w).toEscPos(); },
         [](int w) { return IntakeSlipBuilder(intake(), w).toPlainText(); }},
        {"label", [] { return service().printLabel(label()); },
         [](int) { return LabelBuilder(label()).toEscPos(); },
         [](int) { return LabelBuilder(label()).toPlainText(); }},
        {"test page", [] { return service().printTest(); },
         [](int w) {
             // The page is built from the whole configuration, so the expected bytes must be made
             // while the printer under test is still saved.
             PrinterConfig config = service().getConfig();
             config.width = w;
             return TestPage::escPos(config);
         },
         [](int w) { return TestPage::plainText(w); }},
    };
}

TEST_F(PrinterServiceSlipsTest, EachReachesThePrinterByteForByteAtItsWidth) {
    PrintSettings::cutLines = 4;
    for (const Operation& op : operations()) {
        for (const int width : {32, 48}) {
            SCOPED_TRACE(std::string(op.label) + " at " + std::to_string(width));
            // A new printer for each width starts with an empty job list. Its port may differ, so
            // the configuration is saved again.
            FakePrinter printer;
            useNetwork(printer.port(), width);
            const PrintResult result = finish(op.print());
            EXPECT_TRUE(result.printed);
            // Both are optionals: this checks that neither is set, whatever text they might hold.
            EXPECT_FALSE(result.preview || result.error);
            ASSERT_TRUE(printer.waitForJobs(1));
            // Comparing the whole list also proves that a single job arrived.
            EXPECT_EQ(printer.jobs, QByteArrayList({op.bytes(width)}));
        }
    }
}

TEST_F(PrinterServiceSlipsTest, WithoutAPrinterEachAnswersItsScreenText) {
    // The default type is "preview", so only the width differs from an unconfigured till.
    PrinterConfig config;
    config.width = 48;
    service().saveConfig(config);
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.label);
        const PrintResult result = finish(op.print());
        EXPECT_FALSE(result.printed);
        EXPECT_FALSE(result.error);
        EXPECT_EQ(result.preview, op.text(48));
    }
}

TEST_F(PrinterServiceSlipsTest, KitchenTestGoesToItsStation) {
    FakePrinter printer;
    useNetwork(printer.port(), 32);
    // The sample ticket is made from a time. Holding the clock still gives the printed ticket and
    // the one built afterwards the same time.
    const FixedClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    EXPECT_TRUE(finish(service().printKitchenTest(false)).printed);
    ASSERT_TRUE(printer.waitForJobs(1));
    EXPECT_EQ(printer.jobs.first(),
              KitchenOrderBuilder(TestPage::kitchenSample(false, clock.now()), 32).toEscPos());

    // With no bar printer named, the job must fail rather than fall back on the network printer
    // saved above, whose job count stays at 1.
    PrintSettings::printerBar.clear();
    const PrintResult noBar = finish(service().printKitchenTest(true));
    EXPECT_FALSE(noBar.printed);
    EXPECT_EQ(noBar.error, "No hay impresora de barra configurada (Configuración → Impresión).");
    EXPECT_EQ(printer.jobs.size(), 1);
}

}  // namespace
