#include "config_fixture.h"
#include "core/global_store.h"
#include "data/company/local_db.h"
#include "data/settings/print_settings.h"
#include "platform/cups_spooler.h"
#include "printing/printer_service.h"
#include "printing/test_page.h"
#include "printing/ticket_layout.h"
#include "support/fake_printer.h"
#include "support/stand_in_cups.h"
#include "support/ui_helpers.h"
#include "ui/config/configuracion_page.h"
#include "ui/config/documento_card.h"
#include "ui/config/impresora_card.h"
#include "ui/config/sar_card.h"
#include "ui/config/settings_controls.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/inputs/app_switch_row.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads the file from disk rather than asking GlobalStore, so it proves that a value was really
// written. A file that is absent or can't be parsed gives an empty object, whose values read as
// empty strings.
QJsonObject globalJson() {
    QFile file(GlobalStore::filePath());
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Chooses an entry as a user would. setCurrentIndex alone doesn't emit activated, which Qt keeps
// for user choices, so it is emitted by hand for the handlers that listen to it. A text that isn't
// in the list fails the test, but the assertion leaves only this helper and the calling test goes
// on.
void pick(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

class SettingsDevicesTest : public ConfigFixture {
protected:
    SettingsDevicesTest() { PrintSettings::load(); }
    // Runs before the ConfigFixture destructor, so the reload still finds that fixture's data. It
    // replaces values that a test assigned to the statics without saving them.
    ~SettingsDevicesTest() override {
        PrintSettings::load();
        TicketLayout::load();
    }

    ImpresoraCard* impresora() const { return page_->findChild<ImpresoraCard*>(); }
    // Must return void, as the gtest ASSERT macros need; a missing button is reported here instead
    // of crashing in mouseClick.
    void click(const QString& text) const {
        QPushButton* button = buttonWithText(page_, text);
        ASSERT_NE(button, nullptr) << text.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

}  // namespace

TEST_F(SettingsDevicesTest, AWindowsPrinterPickedIsStoredAndTheTestReachesItsQueue) {
    // Created before the page, so the printer lists are filled from its queues and not from those
    // of the real machine.
    StandInCups cups;
    showPage();
    page_->showSection(SettingsSection::dispositivos);
    settleLayouts();
    pick(impresora()->kindChoice(), QStringLiteral("Impresora de Windows"));
    settleLayouts();
    EXPECT_EQ(impresora()->kitchenChoice()->count(), 3) << "La misma de recibos, Caja-1, Cocina";
    pick(impresora()->installedChoice(), QStringLiteral("Caja-1"));
    pick(impresora()->widthChoice(), QStringLiteral("80 mm  ·  térmica"));
    clickSave();
    const QJsonObject stored = globalJson();
    EXPECT_EQ(stored.value("printer_type").toString(), QStringLiteral("windows"));
    EXPECT_EQ(stored.value("printer_name").toString(), QStringLiteral("Caja-1"));
    // The width is kept as a JSON string, 48 for the 80 mm choice. toString() would give an empty
    // string if it were stored as a number.
    EXPECT_EQ(stored.value("printer_width").toString(), QStringLiteral("48"));

    click(QStringLiteral("Probar impresora"));
    ASSERT_TRUE(waitUntil([] {
        return newestToast() ==
               QStringLiteral("Se guardó la configuración y salió la prueba. Mirá el papel.");
    }));
    // The line break after the name makes the match end there, so a queue such as Caja-10 would
    // not pass for Caja-1.
    EXPECT_TRUE(cups.read(QStringLiteral("args")).contains("Caja-1\n"));
    EXPECT_EQ(cups.read(QStringLiteral("job")),
              TestPage::escPos(PrinterService::instance().getConfig()));
}

TEST_F(SettingsDevicesTest, ANetworkPrinterGetsTheSheetAndAMissingAddressIsSaid) {
    FakePrinter printer;
    showPage();
    page_->showSection(SettingsSection::dispositivos);
    settleLayouts();
    pick(impresora()->kindChoice(), QStringLiteral("Red / Wi-Fi (IP)"));
    settleLayouts();
    // The spaces around the address are deliberate: the value stored must be the trimmed
    // 127.0.0.1.
    type(QStringLiteral("IP (ej. 192.168.0.50)"), QStringLiteral(" 127.0.0.1 "));
    type(QStringLiteral("Puerto"), QString::number(printer.port()));
    click(QStringLiteral("Probar impresora"));
    ASSERT_TRUE(printer.waitForJobs(1));
    EXPECT_EQ(printer.jobs,
              QByteArrayList({TestPage::escPos(PrinterService::instance().getConfig())}));
    EXPECT_EQ(globalJson().value("printer_ip").toString(), QStringLiteral("127.0.0.1"));

    // Neither field stops the save. The missing address is told in a toast when the print is
    // tried, and a port that isn't a number, abc here, is stored as 9100.
    type(QStringLiteral("IP (ej. 192.168.0.50)"), QString());
    type(QStringLiteral("Puerto"), QStringLiteral("abc"));
    click(QStringLiteral("Probar impresora"));
    ASSERT_TRUE(waitUntil([] {
        return newestToast().contains(
            QStringLiteral("No hay IP de impresora configurada (Configuración → Impresora)."));
    }));
    EXPECT_EQ(globalJson().value("printer_port").toString(), QStringLiteral("9100"));
}

TEST_F(SettingsDevicesTest, TheTestsStopWhenTheSaveIsRefused) {
    StandInCups cups;
    PrinterConfig windows;
    windows.type = QStringLiteral("windows");
    windows.name = QStringLiteral("Caja-1");
    // A working printer is stored first, so that the absence of a job can only come from the
    // refused save.
    PrinterService::instance().saveConfig(windows);
    showPage();
    // SAR on without its data: the save shows the gaps and stores nothing.
    QTest::mouseClick(page_->findChild<SarCard*>()->sarSwitch(), Qt::LeftButton);
    bool gapsShown = false;
    whenDialogOpens([&gapsShown](AppModalOverlay* dialog) {
        gapsShown = true;
        QTest::mouseClick(buttonWithText(dialog, QStringLiteral("Completar")), Qt::LeftButton);
    });
    click(QStringLiteral("Probar impresora"));
    // Something that must not happen can't be waited for, so a fixed pause gives a stray job or
    // toast time to show up.
    QTest::qWait(300);
    EXPECT_TRUE(gapsShown);
    EXPECT_TRUE(cups.read(QStringLiteral("job")).isEmpty()) << "nothing printed";
    EXPECT_TRUE(newestToast().isEmpty());
}

TEST_F(SettingsDevicesTest, TheDesignersWidthSurvivesAnUntouchedSaveAndAGonePrinterStaysChosen) {
    StandInCups cups;
    PrinterConfig stored;
    stored.type = QStringLiteral("windows");
    stored.name = QStringLiteral("Vieja");
    stored.width = 48;
    PrinterService::instance().saveConfig(stored);
    showPage();
    EXPECT_EQ(impresora()->installedChoice()->itemData(0).toString(), QStringLiteral("Vieja"));
    EXPECT_EQ(impresora()->installedChoice()->currentText(), QStringLiteral("Vieja"));
    // The ticket designer stores another width while the page is open.
    PrinterConfig designer = PrinterService::instance().getConfig();
    designer.width = 40;
    PrinterService::instance().saveConfig(designer);
    clickSave();
    // The page was opened with 48 and its width field was not touched, so the save must leave the
    // 40 stored meanwhile. Only after the user picks 58 mm does the page write its own value, 32.
    EXPECT_EQ(globalJson().value("printer_width").toString(), QStringLiteral("40"));
    EXPECT_EQ(globalJson().value("printer_name").toString(), QStringLiteral("Vieja"));
    pick(impresora()->widthChoice(), QStringLiteral("58 mm  ·  térmica"));
    // Waits past the double-click interval so that the next click on save counts as a single click
    // of its own.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    clickSave();
    EXPECT_EQ(globalJson().value("printer_width").toString(), QStringLiteral("32"));
}

TEST_F(SettingsDevicesTest, AnUnwritableMachineFileFailsTheWholeSave) {
    showPage();
    // Taken once the page is up, so that only the save lies between this reading and the later
    // one. A missing file reads as empty both times.
    const QByteArray before = [] {
        QFile file(GlobalStore::filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // A directory now occupies the path of the temporary file, so the machine file can't be
    // written.
    ASSERT_TRUE(QDir().mkpath(GlobalStore::filePath() + QStringLiteral(".tmp")));
    type(QStringLiteral("Nombre del negocio"), QStringLiteral("Otro nombre"));
    PrintSettings::copies = 3;
    clickSave();
    EXPECT_TRUE(newestToast().contains(QStringLiteral("No se pudo guardar")));
    // Copies and business name belong to the company database, yet neither may be stored when the
    // machine file fails: the save is all or nothing across both.
    EXPECT_NE(meta(QStringLiteral("pr_copies")), QStringLiteral("3"));
    EXPECT_NE(value(QStringLiteral("SELECT name FROM business")).toString(),
              QStringLiteral("Otro nombre"));
    QFile file(GlobalStore::filePath());
    const QByteArray after = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    EXPECT_EQ(after, before);
    QDir(GlobalStore::filePath() + QStringLiteral(".tmp")).removeRecursively();
}

TEST_F(SettingsDevicesTest, ARefusedCompanyWriteLeavesThisPcsKeysAsTheyWere) {
    showPage();
    // The opposite failure: here the database refuses one key, and this PC's keys must stay
    // unwritten.
    refuseMetaKey(QStringLiteral("scale_mode"));
    PrintSettings::kitchenRed = true;
    pick(impresora()->kindChoice(), QStringLiteral("Red / Wi-Fi (IP)"));
    clickSave();
    EXPECT_TRUE(newestToast().contains(QStringLiteral("disco lleno")));
    EXPECT_NE(GlobalStore::get(QStringLiteral("printer_type")), QStringLiteral("network"));
    EXPECT_NE(GlobalStore::get(QStringLiteral("pr_kitchen_red")), QStringLiteral("1"));
    // Checked on disk as well as through GlobalStore, since a value could linger in one and not in
    // the other.
    EXPECT_FALSE(globalJson().contains(QStringLiteral("pr_kitchen_red")));
}

TEST_F(SettingsDevicesTest, AFailedCommitPutsThisPcsOldKeysBack) {
    // Stores 0 first, so that there is an old value to come back to when the save fails.
    PrintSettings::kitchenRed = false;
    PrintSettings::save();
    showPage();
    const QByteArray before = [] {
        QFile file(GlobalStore::filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // A deferred constraint broken by the save's own writes fails only at the commit.
    AppDb& db = LocalDb::instance().database();
    db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    db.execute(QStringLiteral("CREATE TABLE t_parent (id INTEGER PRIMARY KEY)"));
    db.execute(
        QStringLiteral("CREATE TABLE t_child (pid INTEGER REFERENCES t_parent(id) "
                       "DEFERRABLE INITIALLY DEFERRED)"));
    // Inserting scale_mode adds a child row that points to parent 99. t_parent is empty, so the
    // reference is broken, but being deferred it raises no error until the commit.
    db.execute(
        QStringLiteral("CREATE TRIGGER break_at_commit AFTER INSERT ON app_meta WHEN "
                       "NEW.key = 'scale_mode' BEGIN INSERT INTO t_child VALUES (99); END"));
    PrintSettings::kitchenRed = true;
    clickSave();
    EXPECT_TRUE(newestToast().contains(QStringLiteral("La base de datos no pudo hacer lo pedido.")))
        << "failed at the commit, told in Spanish: " << newestToast().toStdString();
    EXPECT_EQ(GlobalStore::get(QStringLiteral("pr_kitchen_red")), QStringLiteral("0"));
    QFile file(GlobalStore::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared as parsed JSON and not as bytes, because putting the keys back may rewrite the file
    // in another layout.
    EXPECT_EQ(QJsonDocument::fromJson(file.readAll()), QJsonDocument::fromJson(before));
    db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
}

TEST_F(SettingsDevicesTest, ChipsShowStoredValuesAndTheCodeSwitchesMoveTheCodesBlock) {
    // Written straight to the database before the page opens, because 4 is a value that the chips
    // can't produce. Showing it must neither select a chip nor change the number.
    LocalDb::instance().setMeta(QStringLiteral("pr_copies"), QStringLiteral("4"));
    showPage();
    page_->showSection(SettingsSection::facturas);
    settleLayouts();
    auto* documento = page_->findChild<DocumentoCard*>();
    for (QAbstractButton* chip : documento->copiesChoice()->segments())
        EXPECT_FALSE(static_cast<AppSegmentButton*>(chip)->isSelected()) << "4 has no chip";
    EXPECT_EQ(PrintSettings::copies, 4);

    // Clicks the switch of the visible tile with that title and stops at the first match. It
    // toggles, so calling it twice brings the switch back to where it was.
    const auto flip = [this](const QString& title) {
        for (auto* tile : page_->findChildren<SettingsSwitchTile*>()) {
            for (auto* label : tile->findChildren<QLabel*>()) {
                if (label->text() == title && tile->isVisible()) {
                    QTest::mouseClick(tile->toggle(), Qt::LeftButton);
                    return;
                }
            }
        }
        ADD_FAILURE() << title.toStdString();
    };
    flip(QStringLiteral("Código QR"));
    EXPECT_TRUE(PrintSettings::qr);
    // No save is clicked here: the switch changes the static settings and the current layout at
    // once, and the codes block appears and disappears with it.
    EXPECT_TRUE(TicketLayout::current.isVisible(TicketBlock::codigos));
    flip(QStringLiteral("Código QR"));
    EXPECT_FALSE(TicketLayout::current.isVisible(TicketBlock::codigos));
}
