/*
 * Takes pictures of the suppliers page and its form at a wide and a narrow size, checking that
 * each one fits. Every test loops over the sizes, builds a fresh page per size, shoots it and
 * closes it, while the seeded rows stay in the company for the next size.
 */
#include "suppliers_page_fixture.h"

#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/suppliers/supplier_form.h"
#include "ui/suppliers/suppliers_page.h"

#include <QLineEdit>
#include <QTest>

namespace {

const QList<GallerySize> kSizes = {{QStringLiteral("wide"), QSize(1366, 768)},
                                   {QStringLiteral("420"), QSize(420, 844)}};

}  // namespace

class SuppliersPageGallery : public SuppliersPageTest {
protected:
    // Mixes full and sparse rows. The first supplier owes 12500 - 4000 = 8500, the second has paid
    // its 850, and the last two have no purchases; some lack a company, phone or RTN.
    void seed() {
        const qint64 sula =
            addSupplier(QStringLiteral("Lácteos Sula"), QStringLiteral("Sula S. de R.L."),
                        QStringLiteral("9999-1234"), QStringLiteral("08011999123456"));
        addPurchase(sula, 12500, 4000);
        addPurchase(sula, 3200.50, 3200.50);
        const qint64 olancho =
            addSupplier(QStringLiteral("Ferretería Olancho"), {}, QStringLiteral("2222-3333"));
        addPurchase(olancho, 850, 850);
        addSupplier(QStringLiteral("Distribuidora Sol"), QStringLiteral("Sol S.A."));
        addSupplier(QStringLiteral("Avícola del Norte"), QStringLiteral("Pollos del Norte"),
                    QStringLiteral("9876-5432"), QStringLiteral("0501-2000-55555"));
    }
    // A name such as "empty-wide" ends up as "suppliers-empty-wide" in the gallery folder.
    void shoot(QWidget* what, const QString& name) {
        settleLayouts();
        expectFitsAndSave(what, galleryDir() + QStringLiteral("/suppliers-") + name);
    }
    void closeHost() {
        // `page` is not reset here, so nothing may use it until the next showPage() assigns it.
        delete host;
        host = nullptr;
        closeAllWindows();
    }
};

TEST_F(SuppliersPageGallery, Empty) {
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(host, QStringLiteral("empty-") + suffix);
        closeHost();
    });
}

TEST_F(SuppliersPageGallery, WithSuppliers) {
    seed();
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(host, QStringLiteral("list-") + suffix);
        closeHost();
    });
}

TEST_F(SuppliersPageGallery, TheForm) {
    seed();
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        withForm([&](SupplierForm* form) {
            // Keeps handling events for 300 ms before the picture is taken. withForm() dismisses
            // the form afterwards, so the same page can open the next one.
            QTest::qWait(300);
            shoot(form, QStringLiteral("form-new-") + suffix);
        });
        withForm(
            [&](SupplierForm* form) {
                QTest::qWait(300);
                shoot(form, QStringLiteral("form-edit-") + suffix);
            },
            QStringLiteral("Lácteos Sula"));
        closeHost();
    });
}
