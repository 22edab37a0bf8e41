/*
 * Tests the check for a newer version: how version strings compare, what a found version writes to
 * the global store, which sentence each failure gives, and the startup check that asks once per
 * run. The service is a single instance shared by the tests, so the fixture loads it anew from a
 * store that points at its own loopback server, and clears the state of the run before and after
 * each test.
 */
#include "support/update_service.h"

#include "core/global_store.h"
#include "support/loopback_service.h"
#include "support/temp_data_dir.h"

#include <gtest/gtest.h>

namespace {

// The second limit, for the answer, is short so that the silent server costs the test 300 ms.
constexpr MakerService::Limits kShortLimits{std::chrono::milliseconds(2000),
                                            std::chrono::milliseconds(300)};

// Six of the seven keys; the seventh, `up_auto`, is checked by its value in the test that uses
// this list.
const QStringList kKeys{"up_endpoint", "up_last_check", "up_last_seen", "up_last_notes",
                        "up_last_url", "up_dismissed"};

class UpdateServiceTest : public ::testing::Test {
protected:
    void SetUp() override { reload(); }
    void TearDown() override { service().resetRun(); }

    static UpdateService& service() { return UpdateService::instance(); }
    // The endpoint has to be in the store before `load`, which takes the settings from there;
    // `resetRun` then lets the startup check ask again.
    void reload() {
        GlobalStore::set("up_endpoint", server.endpoint());
        service().load();
        service().resetRun();
    }
    // A null value means the key was not written at all, which an empty text would not show.
    static bool nothingRecorded() {
        for (const QString& key : QStringList{"up_last_check", "up_last_seen", "up_last_notes"})
            if (!GlobalStore::get(key).isNull())
                return false;
        return true;
    }

    TempDataDir data;
    LoopbackService server;
};

TEST(UpdateVersion, IsNewerComparesTheFirstThreeNumbers) {
    const struct {
        const char* candidate;
        bool newer;
    } cases[] = {
        {"1.2.30", true},   {"1.3", true},       {"v1.10.0", true}, {"2.0-beta", true},
        {"1.2.29", false},  {"1.2.29.5", false}, {"1.2.28", false}, {"0.9.99", false},
        {"", false},        {"abc", false},      {"1.2", false},    {"99999999999999999999", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateService::isNewer(c.candidate), c.newer) << c.candidate;
}

TEST(UpdateVersion, UpToDateSentences) {
    EXPECT_EQ(UpdateService::upToDateMessage(""),
              "Todavía no hay ninguna versión publicada. Tenés la 1.2.29.");
    EXPECT_EQ(UpdateService::upToDateMessage("1.2.29"),
              "Estás al día. La 1.2.29 es la última versión publicada.");
    EXPECT_EQ(UpdateService::upToDateMessage("1.2.10"),
              "Tenés instalada la 1.2.29, más nueva que la última publicada (la 1.2.10).");
}

TEST_F(UpdateServiceTest, AFoundVersionIsRecordedWithAllSevenKeys) {
    GlobalStore::unload();  // a store where the endpoint was never written
    GlobalStore::load();
    server.answer(200, R"({"version":"1.3.0","notes":"Cierre más rápido","url":"https://x/d","extra":1})");
    service().setEndpoint(server.endpoint());
    const UpdateCheck answer = service().check("PC 7/ñ");
    EXPECT_TRUE(answer.ok);
    EXPECT_TRUE(answer.newer);
    EXPECT_EQ(answer.version, "1.3.0");
    EXPECT_EQ(answer.notes, "Cierre más rápido");
    EXPECT_EQ(answer.url, "https://x/d");
    EXPECT_EQ(answer.message, "");
    // `up_dismissed` has to be there too, although no version was dismissed.
    for (const QString& key : kKeys)
        EXPECT_FALSE(GlobalStore::get(key).isNull()) << key.toStdString();
    EXPECT_EQ(GlobalStore::get("up_auto"), "1");
    EXPECT_EQ(GlobalStore::get("up_endpoint"), server.endpoint());
    EXPECT_EQ(GlobalStore::get("up_last_seen"), "1.3.0");
    EXPECT_TRUE(service().hayVersionNueva());
    ASSERT_EQ(server.received().size(), 1u);
    const std::string target = server.received().front().target;
    EXPECT_NE(target.find("/v1/updates?"), std::string::npos);
    EXPECT_NE(target.find("version=1.2.29"), std::string::npos);
    EXPECT_NE(target.find("build=37"), std::string::npos);
    EXPECT_NE(target.find("machine=PC 7/ñ"), std::string::npos) << "decoded by the server";
}

TEST_F(UpdateServiceTest, NoNewerVersionAndNoMachineParameterWithoutAnId) {
    // The installed version itself: a good answer, but not a newer one. The null notes have to
    // read as empty text.
    server.answer(200, R"({"version":"1.2.29","notes":null})");
    const UpdateCheck answer = service().check("");
    EXPECT_TRUE(answer.ok);
    EXPECT_FALSE(answer.newer);
    EXPECT_EQ(answer.notes, "");
    EXPECT_FALSE(service().hayVersionNueva());
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received().front().target.find("machine"), std::string::npos);
}

TEST_F(UpdateServiceTest, FailuresGiveASentenceAndRecordNothing) {
    const struct {
        const char* label;
        int status;
        const char* body;
        const char* message;
    } cases[] = {
        {"malformed JSON", 200, "{\"version\": ", "No se pudo consultar: la respuesta no es válida."},
        {"not an object", 200, "[\"1.3\"]", "No se pudo consultar: la respuesta no es válida."},
        {"bad UTF-8", 200, "{\"version\":\"1.3\xff\"}", "No se pudo consultar: la respuesta no es válida."},
        {"HTTP 500", 500, "{}", "El servidor respondió 500."},
        {"HTTP 204", 204, "", "El servidor respondió 204."},
    };
    // The cases share one store, so a key written by an early case would fail the later ones too.
    // The 500 comes with a body that parses, so the status decides there, and 204 is refused
    // although it is a 2xx.
    for (const auto& c : cases) {
        server.answer(c.status, c.body);
        const UpdateCheck answer = service().check("id");
        EXPECT_FALSE(answer.ok) << c.label;
        EXPECT_EQ(answer.message, c.message) << c.label;
        EXPECT_TRUE(nothingRecorded()) << c.label;
    }
}

TEST_F(UpdateServiceTest, UnreachableAndSilentServers) {
    // `ask` takes the endpoint and the limits as arguments, so these requests leave the service's
    // own endpoint alone, and the last check shows that they record nothing.
    const UpdateCheck refused = UpdateService::ask(refusingEndpoint(), "id", kShortLimits);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, "No hay conexión a internet. Podés seguir trabajando normalmente: "
                               "Tavrin no la necesita para vender.");
    SilentService silent;
    const UpdateCheck late = UpdateService::ask(silent.endpoint(), "id", kShortLimits);
    EXPECT_FALSE(late.ok);
    EXPECT_EQ(late.message, "No se pudo consultar: el servidor no respondió a tiempo.");
    const UpdateCheck wrongScheme = UpdateService::ask("file:///etc", "id", kShortLimits);
    EXPECT_FALSE(wrongScheme.ok);
    EXPECT_TRUE(nothingRecorded());
}

TEST_F(UpdateServiceTest, TheAutomaticCheckRunsOncePerRunAndRespectsDismissal) {
    server.answer(200, R"({"version":"1.4.0","notes":"","url":""})");
    const std::optional<UpdateCheck> first = service().checkAtStartup("id");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->version, "1.4.0");
    EXPECT_FALSE(service().checkAtStartup("id")) << "only once per run";
    EXPECT_EQ(server.received().size(), 1u);

    service().dismiss("1.4.0");
    EXPECT_EQ(GlobalStore::get("up_dismissed"), "1.4.0");
    service().resetRun();
    // The request does go out again, as the count of two below shows; it is the result that is
    // held back.
    EXPECT_FALSE(service().checkAtStartup("id")) << "a dismissed version is not announced again";
    EXPECT_TRUE(service().hayVersionNueva()) << "but the settings page still sees it";

    // Writing the store is not enough: the running service takes up the setting with `load`.
    // `resetRun` follows so that the check is stopped by the setting and not by having already
    // run.
    GlobalStore::set("up_auto", "0");
    service().load();
    service().resetRun();
    EXPECT_FALSE(service().checkAtStartup("id"));
    EXPECT_EQ(server.received().size(), 2u) << "no request with the automatic check off";
}

}  // namespace
