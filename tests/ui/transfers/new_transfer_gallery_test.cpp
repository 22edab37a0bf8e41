/*
 * Saves pictures of the new-transfer page in three states: registered destinations, a branch typed
 * by name, and no stock. Each test hands shootEverySize its destinations and a step that fills the
 * page. That step runs again for every shot, since each size and theme gets a freshly built page,
 * and expectFitsAndSave checks the layout as it saves.
 */
#include "new_transfer_fixture.h"

#include "data/stock/transfer_repository.h"
#include "db/app_exec.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/transfers/new_transfer_page.h"

#include <QLineEdit>

class NewTransferGallery : public NewTransferTest {
protected:
    void SetUp() override {
        NewTransferTest::SetUp();
        addProduct(QStringLiteral("7501055300075"), QStringLiteral("Coca-Cola 600 ml"), 48, 14);
        addProduct(QStringLiteral("ARR-2"), QStringLiteral("Arroz Progreso 2 lb"), 30, 18);
        // A long name and a fractional stock, to strain the row's layout.
        addProduct(QStringLiteral("FRI-1"),
                   QStringLiteral("Frijol rojo de seda, bolsa de 5 libras para mayoristas"), 12.5,
                   25);
        addProduct(QStringLiteral("JAB-1"), QStringLiteral("Jabón Xtra 400 g"), 6, 22);
    }

    // Picks a few products the way a clerk does: one over the stock.
    void choose() {
        // 24 × 14 = 336 and 2.5 × 25 = 62.50, so two lines add up to 398.50 at cost. The 10 of
        // JAB-1 exceed its stock of 6: that line shows its refusal and adds nothing.
        typeQuantity(QStringLiteral("7501055300075"), QStringLiteral("24"));
        typeQuantity(QStringLiteral("FRI-1"), QStringLiteral("2,5"));
        typeQuantity(QStringLiteral("JAB-1"), QStringLiteral("10"));
        type(newPage->noteField(), QStringLiteral("Pedido del sábado"));
        settleLayouts();
    }

    // The wide, laptop and phone shots, and one 480 wide.
    void shootEverySize(const QString& name, const QList<Company>& destinations,
                        const std::function<void()>& fill) {
        const auto shoot = [&](const QString& suffix, QSize size) {
            showNewTransfer(destinations, size.width(), size.height());
            fill();
            expectFitsAndSave(host, galleryDir() + QStringLiteral("/new-transfer-") + name +
                                        QLatin1Char('-') + suffix);
            // The page goes with its window, and host is cleared so that it does not point at a
            // deleted widget.
            delete host;
            host = nullptr;
            closeAllWindows();
        };
        forEachGalleryShot(shoot);
        // 480 wide is not among the shared gallery sizes, so it is shot here in both themes.
        for (const bool dark : {false, true}) {
            applyKitTheme(dark);
            shoot(dark ? QStringLiteral("480-dark.png") : QStringLiteral("480-light.png"),
                  {480, 800});
        }
        // The theme belongs to the application, so the light one is restored for the tests that
        // follow.
        applyKitTheme(false);
    }
};

TEST_F(NewTransferGallery, ToARegisteredBranch) {
    registerBranch();
    registerBranch(QStringLiteral("Tienda El Progreso"));
    shootEverySize(QStringLiteral("registered"), TransferRepository::destinations(),
                   [this] { choose(); });
}

TEST_F(NewTransferGallery, ToABranchTypedByName) {
    // With no destinations the branch name is a visible field, so it has to be filled before the
    // products.
    shootEverySize(QStringLiteral("typed"), {}, [this] {
        type(newPage->branchField(), QStringLiteral("Sucursal La Ceiba"));
        choose();
    });
}

TEST_F(NewTransferGallery, WithNothingInStock) {
    // Products without stock are not listed, so zeroing them all brings up the empty state; there
    // is nothing to fill in.
    company.db().rawUpdate(QStringLiteral("UPDATE products SET stock = 0"), {});
    shootEverySize(QStringLiteral("empty"), {}, [] {});
}
