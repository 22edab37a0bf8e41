/*
 * Tests the way of a support report from draft to server: queueing trims and stores it, a pass
 * over the queue posts what is pending, and the body that arrives is parsed back. Each fixture
 * test gets its own data folder and loopback server, and the endpoint is moved between that
 * server, a refusing one and a silent one to produce the outcomes. The tests without the fixture
 * cover the chat text, the screenshot scale and reading a report from incomplete JSON.
 */
#include "support/report_service.h"

#include "core/global_store.h"
#include "core/whatsapp.h"
#include "net/lan_settings.h"
#include "support/loopback_service.h"
#include "support/report_queue.h"
#include "support/temp_data_dir.h"
#include "support/update_service.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class ReportServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReportService::setLimits({std::chrono::milliseconds(2000), std::chrono::milliseconds(2000)});
        pointAt(server.endpoint());
    }
    void TearDown() override {
        // The limits are set on the class, not on the fixture, so the defaults go back here or the
        // next test would run with these.
        ReportService::setLimits({ReportService::kConnectLimit, ReportService::kResponseLimit});
    }
    static void pointAt(const QString& endpoint) {
        UpdateService::instance().setEndpoint(endpoint);
    }
    // The contact is padded with spaces so that a test can see it trimmed; the other fields are
    // the same for every report, so tests tell reports apart by text and id.
    static SupportReport queue(const QString& text, std::optional<QByteArray> screenshot = {}) {
        ReportService::NewReport draft;
        draft.screenshot = std::move(screenshot);
        draft.contact = "  9999-0000 ";
        draft.company = "Pulpería Doña Tere";
        draft.machine = "EQ-1";
        draft.screen = "POS";
        draft.businessKind = "general";
        draft.text = text;
        return ReportService::queue(draft);
    }
    // Reads the report back from the queue, so checks see what was stored and not the copy `queue`
    // returned. A missing id records a failure and gives a default report, and the calling test
    // goes on.
    static SupportReport stored(const QString& id) {
        for (const SupportReport& report : ReportQueue::pending())
            if (report.id == id)
                return report;
        ADD_FAILURE() << "not queued: " << id.toStdString();
        return {};
    }
    static nlohmann::json bodyOf(const LoopbackService::Received& received) {
        return nlohmann::json::parse(received.body);
    }

    // Declared before the server, so the folder is there first and is removed after the server has
    // gone.
    TempDataDir data;
    LoopbackService server;
};

TEST_F(ReportServiceTest, AQueuedReportKeepsItsFieldsAndItsScreenshot) {
    const SupportReport report = queue("  La caja no abre  ", QByteArray("PNGDATA"));
    EXPECT_TRUE(report.id.startsWith('r'));
    EXPECT_TRUE(QFile::exists(ReportQueue::screenshotPath(report.id)));
    const SupportReport back = stored(report.id);
    EXPECT_EQ(back.text, "La caja no abre");
    EXPECT_EQ(back.contact, "9999-0000");
    EXPECT_TRUE(back.hasScreenshot);
    EXPECT_EQ(back.version, "1.2.29");
    EXPECT_EQ(back.build, 37);
    EXPECT_EQ(back.attempts, 0);
    EXPECT_EQ(back.created.toMSecsSinceEpoch(), report.created.toMSecsSinceEpoch());
    // `ordered_json` keeps the order of insertion, so the comparison below fixes the order of the
    // keys as well as their names.
    const QStringList keys = [&] {
        QStringList names;
        const nlohmann::ordered_json json = report.toJson();
        for (auto it = json.begin(); it != json.end(); ++it)
            names.append(QString::fromStdString(it.key()));
        return names;
    }();
    EXPECT_EQ(keys, QStringList({"id", "tipo", "texto", "contacto", "pantalla", "con_captura",
                                 "creado", "version", "build", "maquina", "rubro", "empresa",
                                 "intentos", "ultimo_error"}));
}

TEST_F(ReportServiceTest, OfflineReportsWaitAndGoOnceTheServerAnswers) {
    pointAt(refusingEndpoint());
    const SupportReport first = queue("Primer reporte de prueba");
    const SupportReport second = queue("Segundo reporte de prueba");
    EXPECT_EQ(ReportService::sendPending(), 0);
    EXPECT_EQ(stored(first.id).attempts, 1);
    EXPECT_EQ(stored(first.id).lastError, "No hay internet.");
    EXPECT_EQ(stored(second.id).attempts, 0) << "the pass stops at the first without internet";

    pointAt(server.endpoint());
    server.answer(500, "{}");
    EXPECT_EQ(ReportService::sendPending(), 0);
    EXPECT_EQ(stored(first.id).attempts, 2);
    EXPECT_EQ(stored(second.id).attempts, 1) << "a server error does not stop the pass";
    EXPECT_EQ(stored(second.id).lastError, "El servidor respondió 500.");
    EXPECT_EQ(ReportQueue::pending().size(), 2) << "kept until a 2xx";

    server.answer(201, "");
    EXPECT_EQ(ReportService::sendPending(), 2);
    EXPECT_TRUE(ReportQueue::pending().isEmpty());
    const auto received = server.received();
    // The refused pass did not reach this server. The pass answered 500 brought two requests and
    // the one answered 201 two more, so index 2 is the first report of the last pass.
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[2].target, "/v1/reports");
    EXPECT_EQ(bodyOf(received[2])["id"], first.id.toStdString()) << "oldest first";
}

TEST_F(ReportServiceTest, TheBodyCarriesTheScreenshotAndNoSecret) {
    LanSettings::load();
    const QString token = LanSettings::token();
    // Without a token there would be nothing to look for in the bodies at the end.
    ASSERT_FALSE(token.isEmpty());
    const SupportReport withPicture = queue("Con captura de pantalla", QByteArray("\x89PNG-bytes"));
    const SupportReport lostPicture = queue("La captura se borró", QByteArray("x"));
    // The picture goes after queueing, so the report still says it has one: the body keeps
    // `con_captura` true but carries no `captura`.
    QFile::remove(ReportQueue::screenshotPath(lostPicture.id));
    server.answer(200, "{}");
    EXPECT_TRUE(ReportService::send(withPicture).ok);
    EXPECT_TRUE(ReportService::send(lostPicture).ok);
    const auto received = server.received();
    ASSERT_EQ(received.size(), 2u);
    const nlohmann::json picture = bodyOf(received[0]);
    EXPECT_EQ(picture["captura"], QByteArray("\x89PNG-bytes").toBase64().toStdString());
    EXPECT_EQ(picture["plataforma"], MakerService::platformName().toStdString());
    const nlohmann::json lost = bodyOf(received[1]);
    EXPECT_FALSE(lost.contains("captura"));
    EXPECT_EQ(lost["con_captura"], true);
    for (const auto& one : received)
        EXPECT_EQ(one.body.find(token.toStdString()), std::string::npos) << "no pairing code";
}

TEST_F(ReportServiceTest, BrokenQueueFilesAreDroppedAndOddIdsStayInTheFolder) {
    const QDir folder(ReportQueue::folderPath());
    // The first is valid JSON but a list instead of an object, the second does not parse; reading
    // the queue deletes both files.
    for (const auto& [name, content] :
         std::vector<std::pair<QString, QByteArray>>{{"r1.json", "[1,2]"}, {"r2.json", "{nope"}}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QFile odd(folder.filePath("r3.json"));
    ASSERT_TRUE(odd.open(QIODevice::WriteOnly));
    // Used in a path, this id would climb two folders up, and `screenshotPath` builds a path from
    // an id. The report therefore has to come back as "r3", after its file.
    odd.write(R"({"id":"../../global","text":"x"})");
    odd.close();
    const QList<SupportReport> queued = ReportQueue::pending();
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(queued.front().id, "r3") << "the file's name, not what it says";
    EXPECT_FALSE(QFile::exists(folder.filePath("r1.json")));
    EXPECT_FALSE(QFile::exists(folder.filePath("r2.json")));
}

TEST_F(ReportServiceTest, SendingFailuresAreResultsNotExceptions) {
    const SupportReport report = queue("Un reporte que no llega");
    SilentService silent;
    // Connecting keeps its 2 seconds, while the wait for an answer drops to 300 ms so that the
    // silent server runs out of time quickly.
    ReportService::setLimits({std::chrono::milliseconds(2000), std::chrono::milliseconds(300)});
    pointAt(silent.endpoint());
    const ReportService::SendResult late = ReportService::send(report);
    EXPECT_FALSE(late.ok);
    // A server that is too slow is not the same as no internet: only the refused connection below
    // sets `noInternet`, the case in which a pass over the queue stops early.
    EXPECT_FALSE(late.noInternet);
    EXPECT_EQ(late.error, "el servidor no respondió a tiempo.");
    pointAt(refusingEndpoint());
    const ReportService::SendResult offline = ReportService::send(report);
    EXPECT_EQ(offline.error, "No hay internet.");
    EXPECT_TRUE(offline.noInternet);
}

TEST(ReportText, ScreenshotScaleAndChatText) {
    // 2800 is halved to 1400, while 1000 is already small enough and is not enlarged. Zero gives
    // 1.0, and 100000 stops at 0.1, though coming down to 1400 would take 0.014.
    EXPECT_DOUBLE_EQ(ReportService::captureScale(2800), 0.5);
    EXPECT_DOUBLE_EQ(ReportService::captureScale(1000), 1.0);
    EXPECT_DOUBLE_EQ(ReportService::captureScale(0), 1.0);
    EXPECT_DOUBLE_EQ(ReportService::captureScale(100000), 0.1);

    SupportReport report;
    report.kind = ReportKind::suggestion;
    report.text = "Que imprima en dos copias";
    report.version = "1.2.29";
    report.build = 37;
    report.screen = "Ayuda";
    // Company and machine are still empty here, so their lines are left out whole instead of
    // showing a label with nothing after it.
    EXPECT_EQ(ReportService::chatText(report),
              "*Sugerencia en Tavrin*\n\nQue imprima en dos copias\n\n— — —\n"
              "Versión 1.2.29 (37)\nPantalla: Ayuda\n");
    report.kind = ReportKind::problem;
    report.company = "Ferretería";
    report.machine = "EQ-9";
    report.hasScreenshot = true;
    EXPECT_EQ(ReportService::chatText(report),
              "*Problema en Tavrin*\n\nQue imprima en dos copias\n\n— — —\n"
              "Versión 1.2.29 (37)\nNegocio: Ferretería\nPantalla: Ayuda\nEquipo: EQ-9\n\n"
              "(Tengo una captura de pantalla para adjuntar.)\n");
}

TEST(ReportText, ReadingBackToleratesMissingFields) {
    // Values of the wrong type fall back instead of throwing: a null text reads as empty, the
    // string "true" is not the boolean true, and 37.9 is cut to 37. The missing count of attempts
    // becomes 0 and the missing date still a valid one.
    const SupportReport report = SupportReport::fromJson(
        nlohmann::json::parse(R"({"kind":"otro","text":null,"con_captura":"true","build":37.9})"));
    EXPECT_EQ(report.kind, ReportKind::problem);
    EXPECT_EQ(report.text, "");
    EXPECT_FALSE(report.hasScreenshot);
    EXPECT_EQ(report.build, 37);
    EXPECT_EQ(report.attempts, 0);
    EXPECT_TRUE(report.created.isValid());
}

}  // namespace
