/*
 * Covers who may reach the principal from outside the local network: which addresses are valid,
 * how the authorised list and the firewall change together, how VPN adapters are recognised, and
 * which senders the server admits. The list tests swap in a fake firewall that records requests
 * and can refuse them, so no system rule is touched. The command tests only look at argument
 * lists, without running anything, while the last test starts a real server on the loopback
 * address and switches its admission check between two requests.
 */
#include "net/remote_access.h"

#include "core/global_store.h"
#include "net/lan_http_server.h"
#include "net/lan_peer_check.h"
#include "platform/windows_firewall.h"
#include "support/temp_data_dir.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Stands in for the system's firewall tool and records what it was asked.
class FakeFirewall : public RemoteFirewall {
public:
    std::optional<QString> permitir(const QString& address, int port) override {
        // Recorded before the refusal is returned, so refused requests are in calls too.
        calls.append(QStringLiteral("permitir %1 %2").arg(address).arg(port));
        // Empty means the firewall agreed; a text is the reason it did not, and callers are
        // expected to hand it on unchanged.
        return refusal;
    }
    std::optional<QString> quitar(const QString& address) override {
        calls.append(QStringLiteral("quitar ") + address);
        return refusal;
    }
    QString notaManual(const QString&, int) const override { return {}; }
    QString explicacion() const override { return {}; }
    QString avisoAlAutorizar() const override { return {}; }
    PerfilDeRed perfilDeRed() override { return PerfilDeRed::privada; }
    void abrirRedes() override {}

    QStringList calls;
    std::optional<QString> refusal;
};

class RemoteAccessTest : public ::testing::Test {
protected:
    // use() holds a pointer to a member of this test, so TearDown clears it before the member is
    // destroyed.
    void SetUp() override { RemoteFirewall::use(&firewall); }
    void TearDown() override { RemoteFirewall::use(nullptr); }

    TempDataDir data;
    FakeFirewall firewall;
};

TEST(RemoteAddress, EsIpValida) {
    // Blanks around the address are accepted, blanks inside are not. There must be exactly four
    // parts, each from 0 to 255, and 0255 fails for its leading zero although the number would
    // fit.
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"26.14.90.3", true},  {"  26.14.90.3 ", true}, {"0.0.0.0", true},
        {"255.255.255.255", true}, {"256.1.1.1", false}, {"1.2.3", false},
        {"1.2.3.4.5", false},  {"0255.1.1.1", false},   {"a.b.c.d", false},
        {"1.2.3.-4", false},   {"1.2. 3.4", false},     {"", false},
        {"1..3.4", false},     {"fe80::1", false},      {"caja.local", false},
        {"1.2.3.4;calc", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoteAccess::esIpValida(c.address), c.valid) << c.address;
}

TEST_F(RemoteAccessTest, AuthorisingChangesTheListOnlyAfterTheFirewall) {
    EXPECT_EQ(RemoteAccess::autorizar(" 26.14.90.3 "), std::nullopt);
    EXPECT_EQ(RemoteAccess::autorizar("100.64.0.7"), std::nullopt);
    // The repeated address goes to the firewall again but is not listed twice: three calls, two
    // entries.
    EXPECT_EQ(RemoteAccess::autorizar("26.14.90.3"), std::nullopt) << "replaces its rule";
    EXPECT_EQ(RemoteAccess::autorizadas(), QStringList({"26.14.90.3", "100.64.0.7"}));
    EXPECT_EQ(firewall.calls.size(), 3);
    // The firewall gets the address without the blanks it was typed with.
    EXPECT_EQ(firewall.calls.front(), "permitir 26.14.90.3 7345");

    firewall.refusal = QStringLiteral("Windows no dio el permiso.");
    EXPECT_EQ(RemoteAccess::autorizar("25.1.2.3"), firewall.refusal);
    EXPECT_EQ(RemoteAccess::quitar("26.14.90.3"), firewall.refusal);
    EXPECT_EQ(RemoteAccess::autorizadas(), QStringList({"26.14.90.3", "100.64.0.7"}));

    firewall.refusal.reset();
    EXPECT_EQ(RemoteAccess::quitar("26.14.90.3"), std::nullopt);
    // Read from the store itself, to show that the removal was saved and not just left out of the
    // answer.
    EXPECT_EQ(GlobalStore::get("remote_allowed"), "100.64.0.7");

    // Emptied so that the last check counts only the two invalid addresses below. The first starts
    // with a valid address followed by a command, so a check of the beginning alone would let it
    // through.
    firewall.calls.clear();
    EXPECT_EQ(RemoteAccess::autorizar("26.14.90.3 & del *"),
              "Esa no es una dirección válida. Tiene que ser como 26.14.90.3");
    EXPECT_EQ(RemoteAccess::quitar("x"), "Dirección inválida.");
    EXPECT_TRUE(firewall.calls.isEmpty()) << "nothing invalid reaches the firewall";
}

TEST_F(RemoteAccessTest, BlankEntriesOfTheStoredListAreDropped) {
    // One entry is a single blank and one is empty; neither may come back as an address.
    GlobalStore::set("remote_allowed", "26.1.1.1, ,,25.2.2.2");
    EXPECT_EQ(RemoteAccess::autorizadas(), QStringList({"26.1.1.1", "25.2.2.2"}));
}

TEST(RemoteAdapters, GroupedByVpnKindInAFixedOrder) {
    // The input order differs from the expected one on purpose. Ethernet is no VPN and drops out,
    // fe80::1 is link-local and drops out, and fd80::5 stays although it looks similar.
    const QList<RemoteAccess::Interfaz> interfaces{
        {"Tailscale", {QHostAddress("100.101.1.2"), QHostAddress("fe80::1")}},
        {"Ethernet", {QHostAddress("192.168.1.20")}},
        {"Radmin VPN", {QHostAddress("26.14.90.3")}},
        {"ZeroTier One", {QHostAddress("10.147.17.5"), QHostAddress("fd80::5")}},
    };
    const QList<AdaptadorVpn> found = RemoteAccess::adaptadoresDe(interfaces);
    // One entry per address, not per interface: Radmin gives one, ZeroTier two and Tailscale one.
    // The check must stop the test, since the indexes below rely on it.
    ASSERT_EQ(found.size(), 4);
    EXPECT_EQ(found[0].nombre, "Radmin VPN");
    EXPECT_EQ(found[0].direccion, "26.14.90.3");
    EXPECT_EQ(found[1].direccion, "10.147.17.5");
    EXPECT_EQ(found[2].direccion, "fd80::5");
    EXPECT_EQ(found[3].nombre, "Tailscale") << "link-local left out";
}

TEST(WindowsFirewallCommands, ArgumentVectorsAndProfile) {
    EXPECT_EQ(WindowsFirewall::comandoPermitir("26.14.90.3", 7345),
              QStringList({"advfirewall", "firewall", "add", "rule",
                           "name=Tavrin caja remota 26.14.90.3", "dir=in", "action=allow",
                           "protocol=TCP", "localport=7345", "remoteip=26.14.90.3",
                           "profile=any"}));
    // The rule is deleted by name alone, so this name has to match the one comandoPermitir gives,
    // address included.
    EXPECT_EQ(WindowsFirewall::comandoQuitar("26.14.90.3"),
              QStringList({"advfirewall", "firewall", "delete", "rule",
                           "name=Tavrin caja remota 26.14.90.3"}));
    const QStringList run = WindowsFirewall::elevado({WindowsFirewall::comandoQuitar("1.2.3.4")});
    ASSERT_EQ(run.size(), 4);
    EXPECT_EQ(run.mid(0, 3), QStringList({"-NoProfile", "-NonInteractive", "-Command"}));
    EXPECT_TRUE(run[3].contains("-Verb RunAs"));
    // The address must not be readable in the script, which shows that the command is not pasted
    // into it as plain text.
    EXPECT_FALSE(run[3].contains("1.2.3.4")) << "the commands travel encoded";

    EXPECT_EQ(WindowsFirewall::perfilDesde("Private"), PerfilDeRed::privada);
    // One line for each connected network. With several, the domain profile wins over the public
    // one even when it comes second.
    EXPECT_EQ(WindowsFirewall::perfilDesde("Public\r\nDomainAuthenticated\r\n"),
              PerfilDeRed::dominio);
    EXPECT_EQ(WindowsFirewall::perfilDesde("  "), PerfilDeRed::desconocido);
    EXPECT_EQ(WindowsFirewall::perfilDesde("Public"), PerfilDeRed::publica);
}

TEST(LanPeer, LocalSendersAndListedVpnAddressesAreServed) {
    const QStringList listed{"26.14.90.3", "100.64.0.7"};
    const struct {
        const char* address;
        bool served;
    } cases[] = {
        {"127.0.0.1", true},       {"::1", true},            {"10.0.0.9", true},
        {"172.16.4.1", true},      {"172.31.255.1", true},   {"192.168.1.30", true},
        {"169.254.3.3", true},     {"::ffff:192.168.1.4", true}, {"fd12::1", true},
        {"26.14.90.3", true},      {"100.64.0.7", true},     {"::ffff:100.64.0.7", true},
        {"172.32.0.1", false},     {"100.64.0.8", false},    {"8.8.8.8", false},
        {"25.0.0.1", false},       {"2001:db8::1", false},   {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanPeerCheck::admits(c.address, listed), c.served) << c.address;
}

TEST(LanPeer, ARefusedSenderGetsAnErrorAndNothingOfItsRequestIsRead) {
    // Both are atomic because the server's threads use them while the test changes or reads them.
    std::atomic<bool> refuse{true};
    std::atomic<int> handled{0};
    LanHttpServer::Limits limits;
    limits.requestBytes = 64 * 1024;
    // Asked anew by the server, so clearing refuse later takes effect without a restart.
    limits.admitsPeer = [&refuse](const std::string&) { return !refuse.load(); };
    limits.refusedBody = &LanPeerCheck::refusedBody;
    LanHttpServer server(limits);
    server.Post("/db", [&handled](const httplib::Request&, httplib::Response& response) {
        ++handled;
        response.set_content("{}", "application/json");
    });
    // Binding first makes the port known before the listener starts; listening blocks, hence the
    // thread of its own.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&server] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    httplib::Client client("127.0.0.1", port);
    const auto refused = client.Post("/db", R"({"op":"hello"})", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    EXPECT_EQ(nlohmann::json::parse(refused->body)["ok"], false);
    // The handler was not entered, so the 403 came from the admission check and not from the
    // operation.
    EXPECT_EQ(handled.load(), 0);

    refuse = false;
    const auto served = client.Post("/db", R"({"op":"hello"})", "application/json");
    ASSERT_TRUE(served) << httplib::to_string(served.error());
    EXPECT_EQ(served->status, 200);
    EXPECT_EQ(handled.load(), 1);
    // stop() makes listen_after_bind return; without it, join() would wait forever.
    server.stop();
    listener.join();
}

}  // namespace
