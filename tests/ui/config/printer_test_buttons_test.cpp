/*
 * Clicks the printer test buttons and the ticket designer tile on the settings page and checks
 * what comes out, with a recording spooler in place of the system one. The fixture loads the print
 * settings, hands the recorder to the PrinterService singleton and shows the devices section. A
 * click then leads to a recorded job, a preview dialog or a pushed page, and the printed bytes or
 * previewed text are compared with what TestPage builds or searched for a marker word. The spooler
 * and the bar printer are process-wide state, so the fixture resets both after a test.
 */
#include "ui/config/printer_test_buttons.h"
#include "data/settings/print_settings.h"
#include "platform/raw_spooler.h"
#include "printing/printer_service.h"
#include "printing/test_page.h"
#include "support/layout_check.h"
#include "support/temp_company.h"
#include "support/ui_helpers.h"
#include "ui/config/configuracion_page.h"
#include "ui/invoice_designer/ticket_designer_page.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/dialogs/ticket_preview_dialog.h"
#include "ui/shared/inputs/app_option_tile.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Stands in for the spooler: records each job from the print worker.
class RecordingSpooler : public RawSpooler {
public:
    QStringList list() override { return {}; }
    // An empty optional reports success, which the success toasts below depend on. Printer and
    // bytes are appended together, so the same index in both lists belongs to one job.
    std::optional<QString> printRaw(const QString& printer, const QByteArray& bytes) override {
        printers << printer;
        jobs << bytes;
        return std::nullopt;
    }

    QStringList printers;
    QByteArrayList jobs;
};

class PrinterTestButtonsTest : public ::testing::Test {
protected:
    // The spooler goes in before the page exists, so no click can reach a real queue. Layouts
    // settle last because the simulated clicks need the buttons at their final place.
    void SetUp() override {
        PrintSettings::load();
        PrinterService::instance().setSpooler(&spooler);
        settings = new ConfiguracionPage;
        settings->showSection(SettingsSection::dispositivos);
        showHost(settings, 1366, 768);
        settleLayouts();
    }
    // PrinterService holds a bare pointer to a member of this fixture, so it must be cleared
    // before the fixture dies. The bar printer is a static and would otherwise show its button in
    // the next test.
    void TearDown() override {
        closeAllWindows();
        PrinterService::instance().setSpooler(nullptr);
        PrintSettings::printerBar.clear();
    }

    // Stores the choice through the service only; a page that is already open keeps its old fields
    // until load() is called.
    static void useSpooler(const QString& name) {
        PrinterConfig config;
        config.type = QStringLiteral("windows");
        config.name = name;
        PrinterService::instance().saveConfig(config);
    }

    // Gives null when no button has that text, which the bar test uses to prove the button is
    // absent.
    QPushButton* button(const QString& text) const { return buttonWithText(settings, text); }

    TempCompany company;
    RecordingSpooler spooler;
    ConfiguracionPage* settings = nullptr;
};

}  // namespace

TEST_F(PrinterTestButtonsTest, WithoutAPrinterTheTestOpensItsPreview) {
    QString title;
    QString sheet;
    // Set up ahead of the click so that it is in place when the dialog appears. It reads the sheet
    // first and closes the dialog last; the filled sheet is also what the wait below looks for.
    whenDialogOpens([&](AppModalOverlay* dialog) {
        for (auto* label : dialog->findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("Prueba de impresión"))
                title = label->text();
        }
        sheet = qobject_cast<TicketPreviewDialog*>(dialog)->sheet()->toPlainText();
        QTest::mouseClick(qobject_cast<TicketPreviewDialog*>(dialog)->closeButton(),
                          Qt::LeftButton);
    });
    QTest::mouseClick(button(QStringLiteral("Probar impresora")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !sheet.isEmpty(); }));
    EXPECT_EQ(title, QStringLiteral("Prueba de impresión"));
    EXPECT_EQ(sheet, TestPage::plainText(32));
    EXPECT_TRUE(spooler.jobs.isEmpty());
}

TEST_F(PrinterTestButtonsTest, WithAPrinterTheTestsPrintAndSaySo) {
    useSpooler(QStringLiteral("POS-80"));
    // SetUp filled the form before this printer was stored. The test button saves the form before
    // it prints, so the form has to show the new printer first.
    settings->load();
    QTest::mouseClick(button(QStringLiteral("Probar impresora")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !newestToast().isEmpty(); }));
    EXPECT_EQ(newestToast(),
              QStringLiteral("Se guardó la configuración y salió la prueba. Mirá el papel."));
    ASSERT_EQ(spooler.jobs.size(), 1);
    EXPECT_EQ(spooler.jobs.first(), TestPage::escPos(PrinterService::instance().getConfig()));

    QTest::mouseClick(button(QStringLiteral("Probar comanda de cocina")), Qt::LeftButton);
    // The first job is still in the list, so the kitchen order is the second one. Its toast is
    // awaited separately, since the newest toast may still be that of the first test.
    ASSERT_TRUE(waitUntil([&] { return spooler.jobs.size() == 2; }));
    EXPECT_TRUE(spooler.jobs.last().contains("PRUEBA"));
    EXPECT_TRUE(waitUntil([&] {
        return newestToast() == QStringLiteral(
                                    "Se guardó la configuración y salió la comanda de "
                                    "prueba. Mirá el papel.");
    }));
}

TEST_F(PrinterTestButtonsTest, TheBarTestShowsOnlyWhileABarPrinterIsSet) {
    EXPECT_EQ(button(QStringLiteral("Probar orden de barra")), nullptr);
    PrintSettings::printerBar = QStringLiteral("Barra");
    // Assigning the static tells no widget about the change; refresh() makes the buttons follow
    // it.
    settings->findChild<PrinterTestButtons*>()->refresh();
    settleLayouts();
    QPushButton* bar = button(QStringLiteral("Probar orden de barra"));
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return spooler.jobs.size() == 1; }));
    // A single entry named Barra shows that the order went to the bar printer and to no other
    // queue.
    EXPECT_EQ(spooler.printers, QStringList({QStringLiteral("Barra")}));
    EXPECT_TRUE(spooler.jobs.first().contains("BARRA"));
}

TEST_F(PrinterTestButtonsTest, TheTicketTilePushesTheDesignerAndVolverPopsIt) {
    AppOptionTile* tile = nullptr;
    for (auto* candidate : settings->findChildren<AppOptionTile*>()) {
        if (candidate->text() == QStringLiteral("Diseñar el ticket"))
            tile = candidate;
    }
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    // pushedPage() is the designer while it covers the settings and null again once Volver has
    // popped it.
    auto* designer = qobject_cast<TicketDesignerPage*>(settings->pushedPage());
    ASSERT_NE(designer, nullptr);
    QAbstractButton* back = rowActionWithTip(designer, QStringLiteral("Volver"));
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(settings->pushedPage(), nullptr);
}

TEST_F(PrinterTestButtonsTest, Gallery) {
    // The page from SetUp is closed first, because a fresh one is built for each shot at that
    // shot's size.
    closeAllWindows();
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        settings = new ConfiguracionPage;
        settings->showSection(SettingsSection::dispositivos);
        showHost(settings, size.width(), size.height());
        settleLayouts();
        QTest::qWait(50);
        expectFitsAndSave(settings->window(), galleryDir() + "/settings-printing-" + suffix);
        closeAllWindows();
    });
}
