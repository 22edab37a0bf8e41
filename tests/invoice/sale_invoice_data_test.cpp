/*
 * Pins down how saleInvoiceData turns a sale, its lines and the business into the InvoiceData that
 * gets printed: which buyer wins, when the document is fiscal and which number it bears. Each test
 * builds its sale in memory, converts it and checks the fields; one goes on through InvoiceService
 * to a PDF and reads the text back.
 */
#include "invoice/invoice_service.h"
#include "invoice/sale_invoice_data.h"
#include "support/pdf_reader.h"

#include <gtest/gtest.h>

namespace {

SaleItem lineOf(const QString& name, double qty, double price, bool exempt = false) {
    SaleItem item;
    item.name = name;
    item.qty = qty;
    item.price = price;
    item.exempt = exempt;
    return item;
}

// The amounts fit one line of 2 at 115 with tax included: 2 × 115 = 230, of which 30 is tax and
// 200 is net. The tests expect the CAI number, not the reference, as the invoice number.
Sale fiscalSale() {
    Sale sale;
    sale.reference = QStringLiteral("V-261217-0003");
    sale.caiNumber = QStringLiteral("000-001-01-00000099");
    sale.date = QDateTime(QDate(2026, 12, 17), QTime(10, 30));
    sale.subtotal = sale.total = sale.paid = 230;
    sale.tax = 30;
    return sale;
}

}  // namespace

TEST(SaleInvoiceData, TheBuyerTypedAtCheckoutComesBeforeTheRecord) {
    struct Case {
        const char* label;
        QString typedName, typedRtn, recordRtn;
        QString name, rtn;
    };
    const Case cases[] = {
        {"typed at checkout", "Constructora Lenca", "05019000111222", "08011990123456",
         "Constructora Lenca", "05019000111222"},
        {"only the record", "", "", "08011990123456", "Ana Reyes", "08011990123456"},
        {"walk-in", "", "", "", "Ana Reyes", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Sale sale = fiscalSale();
        sale.customerName = c.typedName;
        sale.customerRtn = c.typedRtn;
        // The record's name is passed in every case, so the first case shows the typed name
        // beating it and the walk-in falls back to it with an empty RTN.
        const InvoiceData data = saleInvoiceData(sale, {lineOf("Cemento", 2, 115)}, {}, Business{},
                                                 "Ana Reyes", c.recordRtn, "Luis");
        EXPECT_EQ(data.partyName, c.name);
        EXPECT_EQ(data.partyRtn, c.rtn);
        EXPECT_TRUE(data.isFiscal);
        EXPECT_EQ(data.number, "000-001-01-00000099");
    }
}

TEST(SaleInvoiceData, TheFiscalPdfShowsTheRtnTypedAtCheckout) {
    Sale sale = fiscalSale();
    sale.customerName = QStringLiteral("Constructora Lenca");
    sale.customerRtn = QStringLiteral("05019000111222");
    Business business;
    business.cai = QStringLiteral("CAI-HOY-0001");
    // The record's RTN is empty here, so the RTN found in the PDF can have come only from the
    // sale.
    const InvoiceData data = saleInvoiceData(sale, {lineOf("Cemento", 2, 115)},
                                             {{"Efectivo", 230, {}}}, business,
                                             "Consumidor Final", {}, {});
    const QString text = PdfReader::text(InvoiceService::instance().build(data, false));
    EXPECT_TRUE(text.contains("05019000111222")) << text.toStdString();
    EXPECT_TRUE(text.contains("Constructora Lenca"));
    EXPECT_TRUE(text.contains("CAI-HOY-0001"));
}

TEST(SaleInvoiceData, AnAllExemptSaleWithATipIsNotTaxable) {
    Sale sale;
    sale.reference = QStringLiteral("V-1");
    sale.subtotal = 100;
    sale.tip = 10;
    sale.total = 110;
    const InvoiceData data =
        saleInvoiceData(sale, {lineOf("Arroz", 4, 25, true)}, {}, Business{}, "X", {}, {});
    // The exempt line gives 4 × 25 = 100 while the total is 110. Taking taxable as total minus
    // exempt would leave the tip of 10 as taxable, so 0 is the value to keep.
    EXPECT_DOUBLE_EQ(data.exempt, 100);
    EXPECT_DOUBLE_EQ(data.taxable, 0);
    EXPECT_FALSE(data.isFiscal);
    EXPECT_EQ(data.number, "V-1");
}
