/*
 * Renders the customers page and its form at a wide and a narrow window size and hands each
 * picture to expectFitsAndSave under a name built from the view and the size suffix. Both tests
 * seed the same customers once, then for each size open a page, shoot it and close the host, so no
 * window of one size is left when the next one opens.
 */
#include "customers_page_fixture.h"

#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/customers/customer_form.h"
#include "ui/customers/customers_page.h"

#include <QTest>

namespace {

const QList<GallerySize> kSizes = {{QStringLiteral("wide"), QSize(1366, 768)},
                                   {QStringLiteral("420"), QSize(420, 844)}};

}  // namespace

class CustomersPageGallery : public CustomersPageTest {
protected:
    // The hotel ends up owing 12500 - 4000 = 8500 and the pulpería 860.50, while the other two owe
    // nothing. Optional fields are filled unevenly on purpose of variety, so rows with and without
    // company, phone, address and points appear together.
    void seed() {
        const qint64 hotel =
            addCustomer({.name = QStringLiteral("Hotel Plaza Copán"),
                         .company = QStringLiteral("Inversiones Copán S.A."),
                         .phone = QStringLiteral("9999-1234"),
                         .rtn = QStringLiteral("08011999123456"),
                         .address = QStringLiteral("Barrio El Centro, Copán Ruinas"),
                         .points = 340,
                         .priceLevel = 2,
                         .creditDays = 30});
        addCredit(hotel, 12500, 4000);
        addCustomer({.name = QStringLiteral("Ana López"),
                     .phone = QStringLiteral("3322-1100"),
                     .points = 45});
        const qint64 pulperia = addCustomer({.name = QStringLiteral("Pulpería La Esperanza"),
                                             .address = QStringLiteral("Col. Kennedy"),
                                             .priceLevel = 3,
                                             .creditDays = 15});
        addCredit(pulperia, 860.5, 0);
        addCustomer({.name = QStringLiteral("Distribuidora Sula"),
                     .company = QStringLiteral("Sula Comercial"),
                     .phone = QStringLiteral("2550-8899"),
                     .priceLevel = 4,
                     .creditDays = 60});
    }
    void shoot(QWidget* what, const QString& name) {
        // Layouts have to settle first, because the check and the saved picture both depend on
        // final geometry.
        settleLayouts();
        expectFitsAndSave(what, galleryDir() + QStringLiteral("/customers-") + name);
    }
    void closeHost() {
        delete host;
        // Cleared after the delete so the fixture holds no dangling host between two sizes.
        host = nullptr;
        closeAllWindows();
    }
};

TEST_F(CustomersPageGallery, WithCustomers) {
    seed();
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(host, QStringLiteral("list-") + suffix);
        closeHost();
    });
}

TEST_F(CustomersPageGallery, TheForm) {
    seed();
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        withForm([&](CustomerForm* form) {
            // qWait keeps the event loop running, so pending painting and animation go on during
            // the pause.
            QTest::qWait(300);
            shoot(form, QStringLiteral("form-new-") + suffix);
        });
        withForm(
            [&](CustomerForm* form) {
                // The hotel is the seeded customer with every optional field filled, so this shot
                // shows the form at its fullest.
                QTest::qWait(300);
                shoot(form, QStringLiteral("form-edit-") + suffix);
            },
            QStringLiteral("Hotel Plaza Copán"));
        closeHost();
    });
}
