/*
 * Takes pictures of the cash desk page closed, open and under blind close, and of the movement
 * dialog, checking with each picture that the content fits. A test fills the database once, then
 * builds and deletes a new window for each gallery size, so the shots share the same data but no
 * widgets. The dialog shots also need their handler in place before the dialog is asked for.
 */
#include "caja_fixture.h"
#include "support/layout_check.h"

#include "data/cash/register_repository.h"
#include "data/settings/pos_settings.h"
#include "support/ui_helpers.h"
#include "ui/caja/caja_close_card.h"
#include "ui/caja/caja_page.h"
#include "ui/caja/movement_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>

class CajaGallery : public CajaTest {
protected:
    // Saves two pictures of one size, as seen in the window and at full height. The page goes with
    // the deleted window, so page must not be used again until the next showCaja().
    void shootPage(const QString& name, QSize size) {
        showCaja(size.width(), size.height());
        // The page in the shell; the shell's own frame is checked by its tests.
        expectFitsAndSave(page, galleryDir() + QStringLiteral("/caja-") + name);
        // The whole page, not just what the window shows.
        window->resize(size.width(), 2000);
        // The resize has to reach the nested layouts first, or the full picture would show the old
        // height.
        settleLayouts();
        expectFitsAndSave(page, galleryDir() + QStringLiteral("/caja-full-") + name);
        delete window;
        window = nullptr;
        closeAllWindows();
    }
};

TEST_F(CajaGallery, Closed) {
    signInAdmin();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        shootPage(QStringLiteral("closed-") + suffix, size);
    });
}

TEST_F(CajaGallery, Open) {
    signInAdmin();
    RegisterRepository repo;
    // Cash expected in the drawer is 1,500.50 + 250 − 100 − 60 + 200 = 1,790.50, so the 1,700
    // typed below is 90.50 short. The card and transfer sales stay out of that sum.
    const CashRegister reg = repo.open(std::nullopt, QStringLiteral("Ana López"), 1500.5);
    sell(250, QStringLiteral("Efectivo"));
    sell(250, QStringLiteral("Tarjeta"));
    sell(120, QStringLiteral("Transferencia"));
    paySupplier(100, QStringLiteral("Efectivo"));
    repo.addMovement(reg.id, CashMovement::kExpense, QStringLiteral("Transporte"),
                     QStringLiteral("Efectivo"), QStringLiteral("taxi al banco"), 60, std::nullopt);
    repo.addMovement(reg.id, CashMovement::kIncome, {}, QStringLiteral("Efectivo"), {}, 200,
                     std::nullopt);
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showCaja(size.width(), size.height());
        typeInto(page->closeCard()->countField(), QStringLiteral("1,700"));
        settleLayouts();
        expectFitsAndSave(page, galleryDir() + QStringLiteral("/caja-open-") + suffix);
        window->resize(size.width(), 2200);
        settleLayouts();
        expectFitsAndSave(page, galleryDir() + QStringLiteral("/caja-full-open-") + suffix);
        delete window;
        window = nullptr;
        closeAllWindows();
    });
}

TEST_F(CajaGallery, Blind) {
    // Set before the page is built, so that its first load already hides what a blind cashier may
    // not see.
    PosSettings::blindClose = true;
    signInCashier({QStringLiteral("close_register"), QStringLiteral("cash_out")});
    RegisterRepository().open(std::nullopt, QStringLiteral("Carla"), 1000);
    sell(250, QStringLiteral("Efectivo"));
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        shootPage(QStringLiteral("blind-") + suffix, size);
    });
}

TEST_F(CajaGallery, MovementDialogs) {
    signInAdmin();
    RegisterRepository().open(std::nullopt, QStringLiteral("Ana"), 100);
    // Tarjeta makes the expense dialog show its cashOnlyLine(), so that shot covers the taller
    // content.
    const struct {
        QString type;
        QString name;
        QString method;
    } shots[] = {
        {CashMovement::kExpense, QStringLiteral("movement"), QStringLiteral("Tarjeta")},
        {CashMovement::kIncome, QStringLiteral("movement-income"), QStringLiteral("Efectivo")}};
    for (const auto& shot : shots) {
        forEachGalleryShot([&](const QString& suffix, QSize size) {
            showCaja(size.width(), size.height());
            // addMovement() returns when the dialog has closed, so the handler must be waiting
            // beforehand and must close the dialog itself.
            whenDialogOpens([&](AppModalOverlay* overlay) {
                auto* dialog = static_cast<MovementDialog*>(overlay);
                typeInto(dialog->amountField(), QStringLiteral("1,200"));
                dialog->methodBox()->setCurrentText(shot.method);
                settleLayouts();
                expectFitsAndSave(
                    dialog, galleryDir() + QStringLiteral("/caja-") + shot.name + "-" + suffix);
                dialog->close();
            });
            page->addMovement(shot.type);
            delete window;
            window = nullptr;
            closeAllWindows();
        });
    }
}
