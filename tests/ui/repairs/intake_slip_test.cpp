/*
 * Drives the repair intake dialog to a saved repair and checks the slip that follows: text sent to
 * a fake network printer when one is set up, or an on-screen preview when none is. The first test
 * repeats the whole path per business kind and then reads the database, so what is kept off paper
 * is still shown to be stored. The printer is registered before the page is shown, and the page
 * and rows are cleared at the end of a pass.
 */
#include "repairs_fixture.h"

#include "support/fake_printer.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/repairs/new_repair_dialog.h"
#include "ui/repairs/repairs_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QPushButton>

namespace {

// What the intake of one kind's device types into the dialog.
struct Intake {
    QString kind;
    // Typed into the "extra" field and expected back unchanged in unlock_code, whichever kind is
    // active.
    QString extra;
    // On paper, or kept off it.
    QString printed;
    // Empty when the kind has nothing to hide, as for the workshop's mileage.
    QString absent;
};

}  // namespace

TEST_F(RepairsTest, TheSlipPrintsTheMileageButNeverAPhonesPin) {
    const QList<Intake> cases = {
        {QStringLiteral("celulares"), QStringLiteral("4812"), QStringLiteral("REP-00001"),
         QStringLiteral("4812")},
        {QStringLiteral("taller"),
         QStringLiteral("85,400"),
         QStringLiteral("Kilometraje: 85,400"),
         {}},
    };
    for (const Intake& c : cases) {
        useKind(c.kind);
        FakePrinter printer;
        useNetworkPrinter(printer.port());
        showPage();
        withDialog([&](AppModalOverlay* overlay, NewRepairDialog* dialog) {
            fill(dialog, {{QStringLiteral("device"), QStringLiteral("Celular")},
                          {QStringLiteral("brand"), QStringLiteral("Toyota")},
                          {QStringLiteral("extra"), c.extra},
                          {QStringLiteral("fault"), QStringLiteral("Suena raro")}});
            static_cast<AppDialog*>(overlay)->actionButton()->click();
        });
        // Stops the test when no job arrives, because first() on an empty job list below would be
        // invalid.
        ASSERT_TRUE(printer.waitForJobs(1)) << c.kind.toStdString();
        const QString slip = QString::fromLatin1(printer.jobs.first());
        EXPECT_TRUE(slip.contains(c.printed)) << c.kind.toStdString();
        // An empty string is contained in any slip, so without this guard the workshop row would
        // fail.
        if (!c.absent.isEmpty()) {
            EXPECT_FALSE(slip.contains(c.absent)) << c.kind.toStdString();
        }
        EXPECT_TRUE(toastSays(QStringLiteral("Comprobante impreso")));
        // The code is stored all the same, for the technician.
        const Rows stored =
            company.db().rawQuery(QStringLiteral("SELECT unlock_code FROM repairs"));
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored.first().value(QStringLiteral("unlock_code")).toString(), c.extra);
        delete host;
        host = nullptr;
        // Leaves the table empty for the next pass, which again expects exactly one stored row.
        company.db().execute(QStringLiteral("DELETE FROM repairs"));
    }
}

TEST_F(RepairsTest, WithoutAPrinterTheSlipShowsAsAPreviewAfterTheToast) {
    showPage();
    withDialog([this](AppModalOverlay* overlay, NewRepairDialog* dialog) {
        fill(dialog, {{QStringLiteral("brand"), QStringLiteral("Lenovo")},
                      {QStringLiteral("fault"), QStringLiteral("No da imagen")}});
        saveIntake(overlay);
    });
    EXPECT_TRUE(waitUntil([this] { return !slipPreview.isEmpty(); }));
    EXPECT_TRUE(slipPreview.contains(QStringLiteral("REP-00001")));
    EXPECT_TRUE(slipPreviewSubtitle.contains(QStringLiteral("Comprobante de recepción REP-00001")));
    EXPECT_EQ(newestToast(), QStringLiteral("Equipo recibido en el taller."));
}
