/*
 * Tests sending a table's new order lines to the kitchen and bar as a round, from the "Comanda"
 * button on the table's card to the printers. A test seats an order, shows the page and calls
 * comanda(), which presses the button, copies what the round dialog shows into a Shown and closes
 * the dialog. The copy is then compared with the jobs the printers got and with the round stored
 * for the order. Printers and print settings are shared by the whole process, so each test sets
 * what it needs before the press and TearDown puts the settings back.
 */
#include "tables_fixture.h"

#include "data/sales/table_repository.h"
#include "data/settings/print_settings.h"
#include "printing/kitchen_order_builder.h"
#include "printing/printer_service.h"
#include "support/fake_printer.h"
#include "support/stand_in_cups.h"
#include "support/ui_helpers.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/text/app_label.h"
#include "ui/tables/round_dialog.h"
#include "ui/tables/tables_page.h"

#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

namespace {

// What the round dialog showed: its subtitle and, per station block, the
// status and the lines or the preview.
struct Shown {
    QString title;
    QString subtitle;
    // Station names in the order kitchen, bar, with "+header" added when the block carries its
    // name in capitals, as in "cocina+header".
    QStringList stations;
    QStringList statuses;
    QStringList lines;
    QStringList previews;
    // Stays false when the press led to a toast and no dialog.
    bool opened = false;
};

class RoundsTest : public TablesTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since the products and the table added below need what it
        // prepares.
        TablesTest::SetUp();
        PrintSettings::load();
        PrinterService::instance().setNetworkLimits({2000, 5000});
        food = addProduct("B1", "Baleada", 35);
        // The last argument marks the product as a drink, which sends its lines to the bar and not
        // to the kitchen.
        drink = addProduct("R1", "Refresco", 25, true);
        table = addTable("Mesa 1");
    }
    void TearDown() override {
        // The printer service is a single instance that outlives the test, so its limits and
        // configuration are reset for the next one.
        PrinterService::instance().setNetworkLimits({});
        PrinterService::instance().saveConfig(PrinterConfig{});
        PrintSettings::load();
        TablesTest::TearDown();
    }

    // Presses "Comanda" on Mesa 1 and reads the round dialog once it opens.
    Shown comanda() {
        Shown shown;
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* dialog = qobject_cast<AppDialog*>(overlay);
            shown.opened = true;
            for (auto* label : dialog->findChildren<QLabel*>()) {
                // These two labels are found by how their text begins, so a change of wording in
                // the dialog leaves the field empty here.
                if (label->text().startsWith("Comanda · "))
                    shown.title = label->text();
                if (label->text().startsWith("Ronda "))
                    shown.subtitle = label->text();
            }
            for (const QString station : {"cocina", "barra"}) {
                // A station without lines in this round has no block and is left out of all the
                // lists.
                auto* block = dialog->findChild<QWidget*>("station:" + station);
                if (!block)
                    continue;
                shown.stations << station;
                for (auto* label : block->findChildren<QLabel*>())
                    if (label->text() == station.toUpper())
                        shown.stations.last() += "+header";
                shown.statuses << block->findChild<AppNoticeBox*>("status")->textLabel()->text();
                for (auto* label : block->findChildren<QLabel*>("line"))
                    shown.lines << label->text();
                for (auto* label : block->findChildren<QLabel*>("preview"))
                    shown.previews << label->text();
            }
            // The dialog is closed only after everything has been copied, as its labels may be
            // gone afterwards.
            QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        });
        press("Mesa 1", "Comanda");
        // A refused press shows a toast and opens no dialog, so either one ends the wait.
        waitUntil([&] { return shown.opened || !newestToast().isEmpty(); });
        settleLayouts();
        return shown;
    }

    qint64 food = 0;
    qint64 drink = 0;
    qint64 table = 0;
};

}  // namespace

TEST_F(RoundsTest, KitchenLinesPrintOnTheReceiptPrinterAndTheRoundIsStampedOnce) {
    FakePrinter printer;
    useNetworkPrinter(printer.port());
    // A quantity of 1.5 is listed as "1.50", while whole ones appear without decimals, as "2" does
    // in the tests below. The subtitle counts lines and not units, so this is "1 línea".
    const qint64 order = seat(table, "Mesa 1", {line(food, "Baleada", 1.5, 35, "sin frijol")});
    showPage();
    const Shown first = comanda();
    ASSERT_TRUE(first.opened);
    EXPECT_EQ(first.title, "Comanda · Mesa 1");
    EXPECT_EQ(first.subtitle, "Ronda 1  ·  1 línea");
    EXPECT_EQ(first.stations, QStringList({"cocina"})) << "no header, no bar block";
    EXPECT_EQ(first.statuses, QStringList({"Salió en la impresora de cocina."}));
    EXPECT_EQ(first.lines, QStringList({"1.50  Baleada"}));
    // The job arrives over a network connection, so it is waited for before its content is read.
    ASSERT_TRUE(printer.waitForJobs(1));
    EXPECT_TRUE(printer.jobs.first().contains("Baleada"));
    EXPECT_TRUE(printer.jobs.first().contains("COCINA"));
    EXPECT_EQ(TableRepository().roundNumber(order), 1);
    EXPECT_EQ(cardButton("Mesa 1", "Comanda"), nullptr) << "the page reloaded";
}

TEST_F(RoundsTest, AQuickSecondPressSendsNothingMore) {
    const qint64 order = seat(table, "Mesa 1", {line(food, "Baleada", 2, 35)});
    showPage();
    int dialogs = 0;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        ++dialogs;
        overlay->reject();
    });
    QPushButton* button = cardButton("Mesa 1", "Comanda");
    ASSERT_NE(button, nullptr);
    // The tickets of the first press are still with the print worker.
    QTest::mouseClick(button, Qt::LeftButton);
    // No wait lies between the two clicks, so the dialog of the first is not open yet. The second
    // finds nothing new because the lines are stamped before their tickets are printed, not after.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(newestToast(), "No hay nada nuevo para la cocina.");
    ASSERT_TRUE(waitUntil([&] { return dialogs == 1; }));
    // Gives a wrongly opened second dialog the chance to appear before the count is checked again.
    settleLayouts();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(TableRepository().roundNumber(order), 1);
}

TEST_F(RoundsTest, DrinksGoToTheBarPrintersSpooler) {
    FakePrinter printer;
    useNetworkPrinter(printer.port());
    StandInCups cups;
    // The bar printer is named in the print settings and reached through the spooler, whereas the
    // kitchen ticket goes to the network printer set up above.
    PrintSettings::printerBar = QStringLiteral("Barra-1");
    // Two lines of the same drink stay apart, one with a note and one without, so the round has
    // one kitchen line and two for the bar: "3 líneas".
    seat(table, "Mesa 1",
         {line(food, "Baleada", 2, 35), line(drink, "Refresco", 1, 25, "con hielo"),
          line(drink, "Refresco", 1, 25)});
    showPage();
    const Shown shown = comanda();
    ASSERT_TRUE(shown.opened);
    EXPECT_EQ(shown.subtitle, "Ronda 1  ·  3 líneas");
    EXPECT_EQ(shown.stations, QStringList({"cocina+header", "barra+header"}));
    EXPECT_EQ(shown.statuses,
              QStringList({"Salió en la impresora de cocina.", "Salió en la impresora de barra."}));
    ASSERT_TRUE(printer.waitForJobs(1));
    EXPECT_TRUE(printer.jobs.first().contains("Baleada"));
    EXPECT_FALSE(printer.jobs.first().contains("Refresco"));
    const QByteArray barJob = cups.read("job");
    EXPECT_TRUE(barJob.contains("Refresco"));
    EXPECT_TRUE(barJob.contains("BARRA"));
    EXPECT_FALSE(barJob.contains("Baleada"));
    EXPECT_TRUE(cups.read("args").contains("Barra-1"));
}

TEST_F(RoundsTest, DrinksWithoutABarPrinterAreShownToPassOnByHand) {
    // The setting is static, so a bar printer named elsewhere must be cleared for this case.
    PrintSettings::printerBar.clear();
    const qint64 order = seat(table, "Mesa 1", {line(drink, "Refresco", 2, 25, "con hielo")});
    showPage();
    const Shown shown = comanda();
    ASSERT_TRUE(shown.opened);
    // The bar block keeps its header even when it is alone; a block for the kitchen alone has
    // none.
    EXPECT_EQ(shown.stations, QStringList({"barra+header"}));
    EXPECT_EQ(shown.statuses,
              QStringList({"No hay impresora de barra. El pedido ya quedó tomado; esto es lo que "
                           "hay que mandar."}));
    EXPECT_EQ(shown.lines, QStringList({"2  Refresco"}));
    // Nothing is left pending although no ticket was printed: the round counts as taken and the
    // staff pass it on from the dialog.
    EXPECT_EQ(TableRepository().pendingRound(order).size(), 0);
}

TEST_F(RoundsTest, WithoutAPrinterTheKitchenTicketIsShownAsItWouldPrint) {
    seat(table, "Mesa 1", {line(food, "Baleada", 2, 35)});
    showPage();
    const Shown shown = comanda();
    ASSERT_TRUE(shown.opened);
    EXPECT_EQ(shown.statuses,
              QStringList({"Sin impresora de cocina: así es como saldría. El pedido ya quedó "
                           "tomado."}));
    ASSERT_EQ(shown.previews.size(), 1);
    EXPECT_TRUE(shown.previews.first().contains("Baleada"));
    // The preview drops the line break at the end of the ticket, which would show as an empty
    // line.
    EXPECT_FALSE(shown.previews.first().endsWith('\n'));
}

TEST_F(RoundsTest, APrinterThatRefusesLeavesTheLinesStampedAndShowsThem) {
    // Listening on port 0 makes the system pick a free port. The probe closes at the end of the
    // block, so a connection to that port is then refused.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    useNetworkPrinter(closedPort);
    const qint64 order = seat(table, "Mesa 1", {line(food, "Baleada", 2, 35)});
    showPage();
    const Shown shown = comanda();
    ASSERT_TRUE(shown.opened);
    ASSERT_EQ(shown.statuses.size(), 1);
    // The reason in the middle comes from the failed connection and can differ between systems, so
    // only the text around it is compared.
    EXPECT_TRUE(shown.statuses.first().startsWith("No se pudo imprimir: "));
    EXPECT_TRUE(shown.statuses.first().endsWith(
        ". El pedido YA quedó tomado — no la vuelvas a mandar, pasá esto a mano."));
    EXPECT_EQ(shown.lines, QStringList({"2  Baleada"}));
    // The failure does not undo the round. If the lines became pending again, another press could
    // send the kitchen an order that was already passed on by hand.
    EXPECT_EQ(TableRepository().pendingRound(order).size(), 0);
    EXPECT_EQ(TableRepository().roundNumber(order), 1);
}
