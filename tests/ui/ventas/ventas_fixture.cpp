/*
 * Gives each test a signed-in company, and shortcuts to fill it and to drive the sales page. Data
 * goes in by two roads: through the repositories, as sell and addCustomer do, or straight into a
 * table, as addProduct and addSaleRow do. throughDetail works on the page pointer that showPage
 * sets, so a page has to be shown first. Tear-down closes the windows and drops pending waits
 * before the sign-in is reset.
 */
#include "ventas_fixture.h"

#include "auth/auth_service.h"
#include "data/models/product.h"
#include "data/people/customer_repository.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"
#include "support/sample_line.h"
#include "support/ui_helpers.h"
#include "ui/ventas/ventas_page.h"

void VentasPageTest::SetUp() {
    applyKitTheme(false);
    AuthService::instance().resetForTesting();
    ASSERT_TRUE(AuthService::instance().loginConPin(kOwnerPin).has_value());
}

void VentasPageTest::TearDown() {
    closeAllWindows();
    // A wait whose dialog never opened would answer the next test's first one.
    forgetDialogWaits();
    AuthService::instance().resetForTesting();
}

VentasPage* VentasPageTest::showPage(int width, int height) {
    page = new VentasPage;
    showHost(page, width, height);
    settleLayouts();
    return page;
}

void VentasPageTest::addProduct(const QString& code, double price) {
    Product product;
    product.code = code;
    product.name = QStringLiteral("Producto ") + code;
    product.price = price;
    product.stock = 100;
    company.db().insert(QStringLiteral("products"), product.toMap());
}

double VentasPageTest::stockOf(const QString& code) {
    return company.productValue(code, QStringLiteral("stock")).toDouble();
}

SaleItem VentasPageTest::line(const QString& code, double qty, double price, bool exempt) {
    return sampleLine<SaleItem>(code, qty, price, exempt);
}

Sale VentasPageTest::sell(const QList<SaleItem>& items, const SaleOptions& options,
                          std::optional<qint64> customerId) {
    return SaleRepository().create(customerId, items, options);
}

qint64 VentasPageTest::addSaleRow(const QString& reference, const QDateTime& date, double total,
                                  std::optional<qint64> customerId) {
    Sale sale;
    sale.reference = reference;
    sale.date = date;
    // Paid equals the total, so the row owes nothing. No item lines are written with it.
    sale.subtotal = sale.total = sale.paid = total;
    sale.customerId = customerId;
    return company.db().insert(QStringLiteral("sales"), sale.toMap());
}

qint64 VentasPageTest::addCustomer(const QString& name, const QString& phone, const QString& rtn) {
    Customer customer;
    customer.name = name;
    customer.phone = phone;
    customer.rtn = rtn;
    return CustomerRepository().create(customer);
}

void VentasPageTest::throughDetail(const Sale& sale,
                                   const std::function<void(AppModalOverlay*)>& act) {
    // Reloading first brings in a sale made after the page was shown.
    page->load();
    for (const DetailedSale& row : page->history().rows()) {
        if (row.sale.id == sale.id) {
            // The wait is set before showDetail, so act is already in place when the dialog
            // appears.
            whenDialogOpens(act);
            page->showDetail(row);
            settleLayouts();
            return;
        }
    }
    // Not fatal: the test goes on, although act has not run.
    ADD_FAILURE() << "sale not listed: " << sale.reference.toStdString();
}
