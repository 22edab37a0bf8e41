/*
 * Covers the settings for the barcode reader, the customer display, sharing a company over the
 * local network and program updates. The tests act on the cards and then look from outside: HTTP
 * status over loopback, GlobalStore keys, the clipboard, visible labels and the links handed to a
 * recording opener. Behind the cards are singletons and static hooks, so ports, firewall and
 * update endpoint are replaced before the action that uses them. The fixture's destructor then
 * stops the servers and clears the shared state.
 */
#include "config_fixture.h"
#include "core/global_store.h"
#include "customer_display/customer_display_server.h"
#include "customer_display/customer_display_settings.h"
#include "data/catalogue/product_repository.h"
#include "data/company/company_registry.h"
#include "net/lan_server.h"
#include "net/lan_settings.h"
#include "platform/linux_firewall.h"
#include "session/company_session.h"
#include "support/layout_check.h"
#include "support/loopback_service.h"
#include "support/ui_helpers.h"
#include "support/update_service.h"
#include "ui/config/actualizaciones_card.h"
#include "ui/config/configuracion_page.h"
#include "ui/config/lan_card.h"
#include "ui/config/lector_card.h"
#include "ui/config/pantalla_cliente_card.h"
#include "ui/config/settings_controls.h"
#include "ui/config/settings_links.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/text/app_label.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <httplib.h>

#include <atomic>
#include <future>

namespace {

// Port 0 lets the system choose a free port. The probe closes as it leaves scope, which frees the
// number for the server under test.
int freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Gives the HTTP status, or 0 when no reply came. The request runs on another thread, but get()
// blocks the caller until it is done, so the server under test has to answer without help from the
// test's event loop. The code is sent only if it isn't empty, and only to /db; other paths are a
// plain GET.
int statusOf(int port, const std::string& path, const std::string& code = {}) {
    return std::async(std::launch::async,
                      [port, path, code] {
                          httplib::Client client("127.0.0.1", port);
                          // Limits the wait for a server that accepts the connection but doesn't
                          // reply.
                          client.set_read_timeout(5, 0);
                          httplib::Headers headers;
                          if (!code.empty())
                              headers.emplace("x-tavrin-token", code);
                          const auto reply = path == "/db"
                                                 ? client.Post(path, headers, R"({"op":"hello"})",
                                                               "application/json")
                                                 : client.Get(path);
                          return reply ? reply->status : 0;
                      })
        .get();
}

// Looks through all the labels below root for a part of the text. Hidden ones don't count, so a
// message that is present in the card but not displayed gives false.
bool shows(QWidget* root, const QString& text) {
    for (auto* label : root->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text().contains(text))
            return true;
    }
    return false;
}

// A network marked public; opening its settings is only counted.
class PublicNetworkFirewall : public LinuxFirewall {
public:
    PerfilDeRed perfilDeRed() override { return PerfilDeRed::publica; }
    void abrirRedes() override { ++opened; }
    // Atomic so that a call made on a worker thread can be counted and then read from the test.
    std::atomic<int> opened = 0;
};

// Keeps every message the program logs.
QStringList gLogged;
// Qt takes a plain function pointer as message handler, so it can't capture anything and the list
// has to be a global.
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    gLogged << message;
}

class SettingsMoreTest : public ConfigFixture {
protected:
    // Links are collected instead of opened, and true tells the caller that opening worked. The
    // lambda holds this, so the destructor must remove it.
    SettingsMoreTest() {
        SettingsLinks::setOpener([this](const QUrl& url) {
            opened_ << url;
            return true;
        });
    }
    // Runs while the ConfigFixture part still exists, so the settings can still be reset there.
    // Stopping both servers frees their ports, and the flags are cleared so that a later test
    // doesn't start with a shared company or a running display.
    ~SettingsMoreTest() override {
        SettingsLinks::setOpener({});
        CustomerDisplaySettings::setEnabled(false);
        CustomerDisplayServer::instance().stop();
        LanServer::instance().stop();
        LanSettings::setPrincipal(false);
        CompanyRegistry::unload();
    }

    QList<QUrl> opened_;
};

}  // namespace

TEST_F(SettingsMoreTest, TheReaderTestExplainsWhatArrived) {
    Product meat;
    meat.code = QStringLiteral("12345");
    meat.name = QStringLiteral("Carne molida");
    meat.price = 120;
    ProductRepository().create(meat);
    showPage();
    page_->showSection(SettingsSection::dispositivos);
    settleLayouts();
    auto* lector = page_->findChild<LectorCard*>();
    // The card is tested against this draft, never against stored settings, so a prefix that was
    // typed but not saved already counts.
    SettingsDraft draft = page_->draft();
    draft.scaleEnabled = true;
    draft.scalePrefix = QStringLiteral("20");  // typed, not saved
    draft.scaleMode = QStringLiteral("weight");
    draft.scaleDivisor = QStringLiteral("1000");

    // One reading: the scale settings in force, the code as the reader sends it, and the texts
    // that must be visible afterwards.
    struct Case {
        const char* name;
        bool enabled;
        const char* mode;
        const char* divisor;
        const char* read;
        QStringList expected;
    };
    // With prefix 20, 2012345015007 splits into 20, the product code 12345, the figure 01500 and a
    // closing digit that takes no part in it. In weight mode 1500 / 1000 gives 1.500; in price
    // mode 2012345007505 carries 00750, and 750 / 100 gives L 7.50. The codes of 12 and 14 digits
    // start the same way but are treated as ordinary codes because of their length.
    const Case cases[] = {
        {"weight",
         true,
         "weight",
         "1000",
         "2012345015007",
         {QStringLiteral("Peso"), QStringLiteral("1.500"), QStringLiteral("12345"),
          QStringLiteral("Leyó bien y el producto existe.")}},
        {"price", true, "price", "100", "2012345007505", {QStringLiteral("L 7.50")}},
        {"switch off",
         false,
         "weight",
         "1000",
         "2012345015007",
         {QStringLiteral("2012345015007   (13 caracteres)"),
          QStringLiteral("El lector está bien.")}},
        {"twelve digits",
         true,
         "weight",
         "1000",
         "201234501500",
         {QStringLiteral("Leyó bien, pero ese código no está en ningún producto.")}},
        {"fourteen digits",
         true,
         "weight",
         "1000",
         "20123450150077",
         {QStringLiteral("El lector está bien.")}},
    };
    for (const Case& c : cases) {
        draft.scaleEnabled = c.enabled;
        draft.scaleMode = QString::fromLatin1(c.mode);
        draft.scaleDivisor = QString::fromLatin1(c.divisor);
        lector->setDraft(draft);
        lector->input()->setText(QString::fromLatin1(c.read));
        // Readers commonly end a code with Return, so this key press stands for the end of a scan.
        QTest::keyClick(lector->input(), Qt::Key_Return);
        settleLayouts();
        for (const QString& text : c.expected)
            EXPECT_TRUE(shows(lector, text)) << c.name << ": " << text.toStdString();
        // Checked in both directions: the label notice must show for 13 characters with the switch
        // on, and must be absent in the other cases.
        EXPECT_EQ(shows(lector, QStringLiteral("Es etiqueta de balanza")),
                  c.enabled && QByteArray(c.read).size() == 13)
            << c.name;
    }
    // An emptied prefix asks for none: the first five digits are the code.
    draft.scaleEnabled = true;
    draft.scalePrefix.clear();
    lector->setDraft(draft);
    // This code starts with 99, so the former prefix 20 can't explain a match. The last case of
    // the loop left no notice, so the one expected here is new.
    lector->input()->setText(QStringLiteral("9912345015007"));
    QTest::keyClick(lector->input(), Qt::Key_Return);
    settleLayouts();
    EXPECT_TRUE(shows(lector, QStringLiteral("Es etiqueta de balanza")));
    lector->input()->setText(QStringLiteral("   "));
    QTest::keyClick(lector->input(), Qt::Key_Return);
    EXPECT_EQ(lector->input()->text(), QStringLiteral("   ")) << "spaces only do nothing";
}

TEST_F(SettingsMoreTest, TheCustomerDisplayStartsAtOnceAndAPortOutOfRangeIsStoredAsTheDefault) {
    // Keeps the display on loopback, so the test doesn't open a port to the network.
    CustomerDisplayServer::instance().setBindAddress(QStringLiteral("127.0.0.1"));
    const int port = freePort();
    // Stored before the page is built, so that the card and the server start from a port known to
    // be free.
    CustomerDisplaySettings::setPort(port);
    showPage();
    page_->showSection(SettingsSection::dispositivos);
    settleLayouts();
    auto* card = page_->findChild<PantallaClienteCard*>();
    QTest::mouseClick(card->onSwitch()->toggle(), Qt::LeftButton);
    EXPECT_EQ(GlobalStore::get(QStringLiteral("display_on")), QStringLiteral("1"));
    // No save was clicked: the switch alone stores the setting and starts the server, and a real
    // request confirms that it listens.
    EXPECT_EQ(statusOf(port, "/estado"), 200);
    EXPECT_EQ(card->stateText()->text(),
              QStringLiteral("Encendida en el puerto ") + QString::number(port));
    ASSERT_FALSE(card->direcciones().isEmpty());
    EXPECT_EQ(card->direcciones().first(), QStringLiteral("http://localhost:%1").arg(port));
    QTest::mouseClick(buttonWithText(card, QStringLiteral("Abrirla acá")), Qt::LeftButton);
    EXPECT_EQ(opened_, QList<QUrl>{QUrl(QStringLiteral("http://localhost:%1").arg(port))});

    // One port lies below the accepted range and the other above 65535, the highest TCP port. Both
    // are replaced by 6442 when saved, not refused.
    for (const char* typed : {"80", "70000"}) {
        type(QStringLiteral("Puerto"), QString::fromLatin1(typed));
        // Keeps this click on save from being taken as the second half of a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        clickSave();
        EXPECT_EQ(GlobalStore::get(QStringLiteral("display_port")), QStringLiteral("6442"))
            << typed;
    }

    // A port held by another program leaves the display off.
    QTcpServer holder;
    // Stays open to the end of the test, so the display can't bind this port when the save applies
    // it.
    ASSERT_TRUE(holder.listen(QHostAddress::Any, 0));
    type(QStringLiteral("Puerto"), QString::number(holder.serverPort()));
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    clickSave();
    EXPECT_EQ(card->stateText()->text(), QStringLiteral("Apagada"));
    // Emptied so that the check below sees only what the next click does.
    opened_.clear();
    QTest::mouseClick(buttonWithText(card, QStringLiteral("Abrirla acá")), Qt::LeftButton);
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(newestToast(), QStringLiteral("Prendé la pantalla del cliente y guardá primero."));
}

TEST_F(SettingsMoreTest, ThePrincipalSwitchSharesTheCompanyAndTheCodeIsCopiedOrRenewed) {
    // LanSettings takes the port from GlobalStore in load(), so the key has to be written first.
    GlobalStore::set(QStringLiteral("lan_port"), QString::number(freePort()));
    LanSettings::load();
    Company here;
    here.name = QStringLiteral("Ferretería");
    // Sharing needs a current company, so it is set before the switch is used.
    CompanyRegistry::setCurrent(here);
    showPage();
    page_->showSection(SettingsSection::cajas);
    settleLayouts();
    auto* card = page_->findChild<LanCard*>();
    SettingsSwitchTile* principal = nullptr;
    // Without a break the loop ends on the last tile of the card, which is the switch for sharing.
    for (auto* tile : card->findChildren<SettingsSwitchTile*>())
        principal = tile;
    ASSERT_NE(principal, nullptr);
    QTest::mouseClick(principal->toggle(), Qt::LeftButton);
    settleLayouts();
    EXPECT_EQ(GlobalStore::get(QStringLiteral("lan_principal")), QStringLiteral("1"));
    ASSERT_TRUE(LanServer::instance().isRunning());
    EXPECT_TRUE(shows(card, QStringLiteral("Las otras cajas ya pueden conectarse.")));
    const int port = LanSettings::port();
    const std::string code = LanSettings::token().toStdString();
    // The same request is sent with the right code and with a wrong one, so the 401 can only be
    // due to the code.
    EXPECT_EQ(statusOf(port, "/db", code), 200);
    EXPECT_EQ(statusOf(port, "/db", "ZZZ-ZZZ-ZZZ"), 401);

    QTest::mouseClick(rowActionWithTip(card, QStringLiteral("Copiar")), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), code);
    EXPECT_EQ(newestToast(), QStringLiteral("Código copiado"));

    // Accepts the confirmation. The new code is read right after the click that opens the dialog,
    // so the dialog has to be answered by then.
    whenDialogOpens([](AppModalOverlay* dialog) {
        QTest::mouseClick(buttonWithText(dialog, QStringLiteral("Generar uno nuevo")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(rowActionWithTip(card, QStringLiteral("Generar uno nuevo")), Qt::LeftButton);
    const std::string renewed = LanSettings::token().toStdString();
    EXPECT_NE(renewed, code);
    // The server was not restarted and the port is the same, so a renewed code has to take effect
    // while it runs: the old one is refused at once and the new one accepted.
    EXPECT_EQ(statusOf(port, "/db", code), 401);
    EXPECT_EQ(statusOf(port, "/db", renewed), 200);
    EXPECT_EQ(GlobalStore::get(QStringLiteral("lan_token")).toStdString(), renewed);

    settleLayouts();
    // Looks the switch up again, since the card shows other tiles while sharing is on. The last
    // visible one wins; if none is visible, the earlier pointer is kept.
    for (auto* tile : card->findChildren<SettingsSwitchTile*>())
        principal = tile->isVisible() ? tile : principal;
    QTest::mouseClick(principal->toggle(), Qt::LeftButton);
    EXPECT_FALSE(LanServer::instance().isRunning());
    EXPECT_EQ(GlobalStore::get(QStringLiteral("lan_principal")), QStringLiteral("0"));
}

TEST_F(SettingsMoreTest, ACheckAgainstTheServiceIsShownAndStored) {
    LoopbackService service;
    UpdateService& updates = UpdateService::instance();
    updates.load();
    // Set after load(), here and again further down, so that the loopback service is the endpoint
    // in force when a check runs.
    updates.setEndpoint(service.endpoint());
    service.answer(200, R"({"version":"1.3.0"})");
    showPage();
    page_->showSection(SettingsSection::acercaDe);
    settleLayouts();
    auto* card = page_->findChild<ActualizacionesCard*>();
    EXPECT_TRUE(shows(card, QStringLiteral("Nunca")));
    SettingsSwitchTile* autoCheck = card->findChild<SettingsSwitchTile*>();
    // Turns the automatic check off, which is stored as up_auto 0. The check asked for by hand
    // below must work all the same.
    QTest::mouseClick(autoCheck->toggle(), Qt::LeftButton);
    card->checkUpdates();
    ASSERT_TRUE(waitUntil([card] { return !card->checking(); }));
    settleLayouts();
    EXPECT_TRUE(shows(card, QStringLiteral("Correcciones y mejoras generales.")));
    // The reply gives a version but no address to download from, so the card tells of the update
    // without offering a download button.
    EXPECT_EQ(buttonWithText(card, QStringLiteral("Descargar la 1.3.0")), nullptr);
    EXPECT_TRUE(card->message().isEmpty());
    EXPECT_EQ(GlobalStore::get(QStringLiteral("up_auto")), QStringLiteral("0"));

    // A published version older than the running program is neither an update nor an error; the
    // message says that this one is newer.
    service.answer(200, R"({"version":"1.2.28"})");
    card->checkUpdates();
    ASSERT_TRUE(waitUntil([card] { return !card->checking(); }));
    EXPECT_TRUE(
        card->message().endsWith(QStringLiteral("más nueva que la última publicada (la 1.2.28).")));
    // An empty version is treated as being up to date.
    service.answer(200, R"({"version":""})");
    card->checkUpdates();
    ASSERT_TRUE(waitUntil([card] { return !card->checking(); }));
    EXPECT_EQ(card->message(), UpdateService::upToDateMessage({}));

    // A stored link that points to a local file must not be followed: downloadUpdate() returns
    // false and nothing reaches the opener. The key is written before load(), which reads it.
    GlobalStore::set(QStringLiteral("up_last_url"), QStringLiteral("file:///etc/passwd"));
    updates.load();
    updates.setEndpoint(service.endpoint());
    EXPECT_FALSE(card->downloadUpdate());
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(ActualizacionesCard::checkTimeText(QStringLiteral("2025-03-05T14:30:00")),
              QStringLiteral("5 de marzo, 2025 · 14:30"));
    // Text that is not a timestamp is shown just as it was stored.
    EXPECT_EQ(ActualizacionesCard::checkTimeText(QStringLiteral("ayer")), QStringLiteral("ayer"));
}

TEST_F(SettingsMoreTest, APublicNetworkIsWarnedAndAServerThatCannotListenSaysDetenido) {
    PublicNetworkFirewall firewall;
    // The hook keeps a pointer to a local object, so it has to be set back to null before the test
    // ends.
    RemoteFirewall::use(&firewall);
    QTcpServer holder;
    // Holds the port that the LAN server is about to be given, so starting it must fail.
    ASSERT_TRUE(holder.listen(QHostAddress::Any, 0));
    GlobalStore::set(QStringLiteral("lan_port"), QString::number(holder.serverPort()));
    LanSettings::load();
    Company here;
    here.name = QStringLiteral("Ferretería");
    CompanyRegistry::setCurrent(here);
    showPage();
    page_->showSection(SettingsSection::cajas);
    settleLayouts();
    auto* card = page_->findChild<LanCard*>();
    QTest::mouseClick(card->findChild<SettingsSwitchTile*>()->toggle(), Qt::LeftButton);
    // The card works in the background after the click, and its labels are complete only when it
    // is no longer busy.
    ASSERT_TRUE(waitUntil([card] { return !card->busy(); }));
    settleLayouts();
    // The user's choice and the server's state are separate: sharing stays switched on in the
    // settings although the port could not be opened.
    EXPECT_EQ(GlobalStore::get(QStringLiteral("lan_principal")), QStringLiteral("1"));
    EXPECT_FALSE(LanServer::instance().isRunning());
    EXPECT_TRUE(shows(card, QStringLiteral("No se pudo abrir el puerto.")));
    EXPECT_TRUE(shows(card, QStringLiteral("Esta red está marcada como pública")));
    QTest::mouseClick(buttonWithText(card, QStringLiteral("Abrir la configuración de red")),
                      Qt::LeftButton);
    ASSERT_TRUE(waitUntil([card] { return !card->busy(); }));
    EXPECT_EQ(firewall.opened, 1);
    settleLayouts();

    // Cancelling the renewal keeps the code.
    const QString code = LanSettings::token();
    whenDialogOpens([](AppModalOverlay* dialog) {
        QTest::mouseClick(buttonWithText(dialog, QStringLiteral("Cancelar")), Qt::LeftButton);
    });
    QTest::mouseClick(rowActionWithTip(card, QStringLiteral("Generar uno nuevo")), Qt::LeftButton);
    EXPECT_EQ(LanSettings::token(), code);
    gLogged.clear();
    // From here until the handler is put back, messages go only to the list. The short wait
    // catches those that are logged after the click has returned.
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    QTest::mouseClick(rowActionWithTip(card, QStringLiteral("Copiar")), Qt::LeftButton);
    QTest::qWait(50);
    qInstallMessageHandler(previous);
    for (const QString& message : std::as_const(gLogged))
        EXPECT_FALSE(message.contains(code)) << "the code reached a log";

    // A company opened from another PC is never shared.
    holder.close();
    here.kind = CompanyKind::remote;
    CompanyRegistry::setCurrent(here);
    CompanySession::syncServer();
    EXPECT_FALSE(LanServer::instance().isRunning());
    RemoteFirewall::use(nullptr);
}

TEST_F(SettingsMoreTest, Gallery) {
    PublicNetworkFirewall firewall;
    RemoteFirewall::use(&firewall);
    // Shows the registers section with sharing on, which also brings up the button to renew the
    // code that the loop clicks.
    LanSettings::setPrincipal(true);
    GlobalStore::set(QStringLiteral("up_last_seen"), QStringLiteral("1.3.0"));
    GlobalStore::set(QStringLiteral("up_last_notes"),
                     QStringLiteral("Cierre de caja más rápido y etiquetas de balanza nuevas."));
    GlobalStore::set(QStringLiteral("up_last_url"), QStringLiteral("https://example.com/d"));
    GlobalStore::set(QStringLiteral("up_last_check"), QStringLiteral("2026-12-01T09:15:00"));
    // Reads the keys written above, so the page about the program shows a finished check with
    // version, notes and link without asking a service.
    UpdateService::instance().load();
    // Builds a new page for every section at the given size, so no scroll position or dialog
    // carries over from one picture to the next.
    const auto shoot = [](const QString& suffix, QSize size) {
        for (const auto& [section, name] : {std::pair{SettingsSection::dispositivos, "devices"},
                                            std::pair{SettingsSection::facturas, "invoices"},
                                            std::pair{SettingsSection::cajas, "registers"},
                                            std::pair{SettingsSection::acercaDe, "about"}}) {
            auto* page = new ConfiguracionPage;
            page->showSection(section);
            showHost(page, size.width(), size.height());
            settleLayouts();
            // Leaves time for what the cards load in the background, such as the state of the
            // network; the second settling lays out whatever arrived.
            QTest::qWait(300);
            settleLayouts();
            expectFitsAndSave(page->window(), galleryDir() + "/settings-" + name + "-" + suffix);
            if (section == SettingsSection::cajas) {
                // The dialog is pictured from inside the handler, while it is open. It is then
                // rejected, so the code stays as it was.
                whenDialogOpens([suffix](AppModalOverlay* dialog) {
                    QTest::qWait(100);
                    expectFitsAndSave(dialog, galleryDir() + "/settings-registers-renew-" + suffix);
                    dialog->reject();
                });
                QTest::mouseClick(rowActionWithTip(page, QStringLiteral("Generar uno nuevo")),
                                  Qt::LeftButton);
            }
            closeAllWindows();
        }
    };
    forEachGalleryShot(shoot);
    // One more set in a window only 560 wide, to check that the sections still fit when narrow.
    shoot(QStringLiteral("560-light.png"), {560, 768});
    RemoteFirewall::use(nullptr);
    UpdateService::instance().load();
}
