/*
 * Checks that settings saved on the settings page take effect at a selling screen that was already
 * open. The fixture signs in an administrator, opens a register, stores two products and loads a
 * PosScreen; a test only then shows the settings page, so the counter has read the old settings
 * first. Control runs from clicks on the settings cards, through the save, to scans and a cash
 * sale at the counter, and the result is read from the repository or the cart.
 */
#include "config_fixture.h"

#include "auth/auth_service.h"
#include "core/clock.h"
#include "data/cash/register_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/models/app_user.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_repository.h"
#include "data/settings/pos_settings.h"
#include "selling/selling_session.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "ui/config/configuracion_page.h"
#include "ui/config/pos_card.h"
#include "ui/config/sar_card.h"
#include "ui/config/settings_nav.h"
#include "ui/config/settings_section.h"
#include "ui/pos/checkout_dialog.h"
#include "ui/pos/pos_cart_panel.h"
#include "ui/pos/pos_screen.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_switch_row.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// The selling page opened and read before the settings page changes what
// it sells with, both on screen, as a shop works with them.
class SettingsReachCounterTest : public ConfigFixture {
protected:
    SettingsReachCounterTest() {
        addTestUser(QStringLiteral("Ana"), AppUser::kAdmin, QStringLiteral("482913"));
        AuthService::instance().loginConPin(QStringLiteral("482913"));
        RegisterRepository().open(std::nullopt, QString(), 0);
        // ARROZ has stock to spare for repeated sales, while SAL has a single unit, so a second
        // scan of it goes over stock.
        for (const auto& [code, stock] : {std::pair{"ARROZ", 50}, std::pair{"SAL", 1}}) {
            Product product;
            product.code = QString::fromLatin1(code);
            product.name = product.code;
            product.price = 100;
            product.stock = stock;
            ProductRepository().create(product);
        }
        // Starts from warn so that the stock test makes a real change when it picks another mode;
        // it is set before the counter is built.
        PosSettings::stockMode = StockMode::warn;
        counter_ = new PosScreen;
        showHost(counter_, 1366, 768);
        // The counter loads in the background; qWait keeps events running, and scanning waits
        // until the load is over.
        while (counter_->session().loading())
            QTest::qWait(5);
    }

    // AuthService is one shared instance, so the session has to be closed or it would carry over
    // into the next test.
    ~SettingsReachCounterTest() override { AuthService::instance().logout(); }

    void scan(const QString& code) const {
        QTest::keyClicks(counter_->searchBox(), code);
        QTest::keyClick(counter_->searchBox(), Qt::Key_Return);
    }

    // Scans the rice and charges it in cash; the sale saved.
    Sale sellRice() const {
        scan(QStringLiteral("ARROZ"));
        // The handlers are registered before the clicks that open their dialogs. The outer one
        // types 200 for a price of 100, then registers the inner one, which dismisses the dialog
        // that follows the charge.
        whenDialogOpens([](AppModalOverlay* overlay) {
            auto* dialog = static_cast<CheckoutDialog*>(overlay);
            QTest::keyClicks(dialog->receivedField(), QStringLiteral("200"));
            whenDialogOpens([](AppModalOverlay* preview) { preview->reject(); });
            QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        });
        QTest::mouseClick(counter_->cartPanel()->chargeButton(), Qt::LeftButton);
        const QList<Sale> sales = SaleRepository().recent(1);
        // With no sale stored this gives a default Sale, which the caller's check on the id turns
        // into a failure. A charge that failed after an earlier sale would give back that earlier
        // sale, hence the comparison of ids in the test.
        return sales.isEmpty() ? Sale{} : sales.first();
    }

    // Turns SAR on and fills the invoice range on the settings page, by clicks.
    void setUpSar() const {
        QTest::mouseClick(page_->findChild<SarCard*>()->sarSwitch(), Qt::LeftButton);
        type("RTN", "08011999123456");
        type("ISV (%)", "15");
        type("CAI (Clave de Autorización)", "CAI-FAC");
        type("Rango inicial", "1");
        type("Rango final", "500");
        type("Correlativo siguiente", "1");
        // A limit one year ahead keeps the range valid on the day the test runs.
        const QDate limit = Clock::today().addYears(1);
        whenDialogOpens([limit](AppModalOverlay* dialog) {
            dialog->findChild<QCalendarWidget*>()->setSelectedDate(limit);
            QTest::mouseClick(buttonWithText(dialog, QStringLiteral("Elegir")), Qt::LeftButton);
        });
        // Date buttons elsewhere on the page may carry the same tooltip, so only a visible one
        // counts, and the loop stops at the first.
        for (QAbstractButton* button : page_->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && button->toolTip() == QStringLiteral("Elegir fecha")) {
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            }
        }
    }

    PosScreen* counter_ = nullptr;
};

}  // namespace

TEST_F(SettingsReachCounterTest, SarSavedInConfigMakesTheNextSaleOfTheOpenCounterAnInvoice) {
    showPage();
    setUpSar();
    clickSave();
    ASSERT_EQ(newestToast(), QStringLiteral("Los cambios ya están aplicados"));

    const Sale invoiced = sellRice();
    ASSERT_TRUE(invoiced.id);
    EXPECT_FALSE(invoiced.caiNumber.isEmpty()) << "the counter read before SAR was set up";
    // The price already includes the tax: 100 - 100 / 1.15 = 13.04. Tax added on top would give
    // 15.
    EXPECT_DOUBLE_EQ(invoiced.tax, 13.04) << "the tax rate saved with it";

    // Switched off again: the next sale is a ticket.
    QTest::mouseClick(page_->findChild<SarCard*>()->sarSwitch(), Qt::LeftButton);
    // A second click on "Guardar cambios" within a double click is not a second save.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    clickSave();
    // Confirms that the save went through before selling, so a failure below points at the counter
    // and not at the settings page.
    ASSERT_FALSE(BusinessRepository().get().sarEnabled);
    const Sale ticket = sellRice();
    ASSERT_NE(ticket.id, invoiced.id);
    EXPECT_TRUE(ticket.caiNumber.isEmpty());
}

TEST_F(SettingsReachCounterTest, AStockModeSavedInConfigIsFollowedAtTheOpenCounter) {
    showPage();
    page_->showSection(SettingsSection::puntoDeVenta);
    QComboBox* stockMode = page_->findChild<PosCard*>()->stockModeChoice();
    stockMode->setCurrentIndex(stockMode->findText(QStringLiteral("No dejar vender")));
    clickSave();

    scan(QStringLiteral("SAL"));
    scan(QStringLiteral("SAL"));
    // A fatal check, because first() on the next line needs a line in the cart.
    ASSERT_EQ(counter_->session().cart().lines().size(), 1);
    EXPECT_DOUBLE_EQ(counter_->session().cart().lines().first().qty, 1)
        << "one in stock: the second is refused without asking";
}
