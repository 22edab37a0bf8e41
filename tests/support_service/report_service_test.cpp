#include "support/report_service.h"

#include "core/global_store.h"
#include "core/whatsapp.h"
#include "net/lan_settings.h"
#include "support/cola_de_reportes.h"
#include "support/loopback_service.h"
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
        ReportService::setLimits({ReportService::kConnectLimit, ReportService::kResponseLimit});
    }
    static void pointAt(const QString& endpoint) {
        UpdateService::instance().setEndpoint(endpoint);
    }
    static Reporte queue(const QString& texto, std::optional<QByteArray> captura = {}) {
        ReportService::Datos datos;
        datos.captura = std::move(captura);
        datos.contacto = "  9999-0000 ";
        datos.empresa = "Pulpería Doña Tere";
        datos.maquina = "EQ-1";
        datos.pantalla = "POS";
        datos.rubro = "general";
        datos.texto = texto;
        return ReportService::encolar(datos);
    }
    static Reporte stored(const QString& id) {
        for (const Reporte& reporte : ColaDeReportes::pendientes())
            if (reporte.id == id)
                return reporte;
        ADD_FAILURE() << "not queued: " << id.toStdString();
        return {};
    }
    static nlohmann::json bodyOf(const LoopbackService::Received& received) {
        return nlohmann::json::parse(received.body);
    }

    TempDataDir data;
    LoopbackService server;
};

TEST_F(ReportServiceTest, AQueuedReportKeepsItsFieldsAndItsScreenshot) {
    const Reporte reporte = queue("  La caja no abre  ", QByteArray("PNGDATA"));
    EXPECT_TRUE(reporte.id.startsWith('r'));
    EXPECT_TRUE(QFile::exists(ColaDeReportes::rutaCaptura(reporte.id)));
    const Reporte back = stored(reporte.id);
    EXPECT_EQ(back.texto, "La caja no abre");
    EXPECT_EQ(back.contacto, "9999-0000");
    EXPECT_TRUE(back.conCaptura);
    EXPECT_EQ(back.version, "1.2.29");
    EXPECT_EQ(back.build, 37);
    EXPECT_EQ(back.intentos, 0);
    EXPECT_EQ(back.creado.toMSecsSinceEpoch(), reporte.creado.toMSecsSinceEpoch());
    const QStringList keys = [&] {
        QStringList names;
        const nlohmann::ordered_json json = reporte.toJson();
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
    const Reporte first = queue("Primer reporte de prueba");
    const Reporte second = queue("Segundo reporte de prueba");
    EXPECT_EQ(ReportService::enviarPendientes(), 0);
    EXPECT_EQ(stored(first.id).intentos, 1);
    EXPECT_EQ(stored(first.id).ultimoError, "No hay internet.");
    EXPECT_EQ(stored(second.id).intentos, 0) << "the pass stops at the first without internet";

    pointAt(server.endpoint());
    server.answer(500, "{}");
    EXPECT_EQ(ReportService::enviarPendientes(), 0);
    EXPECT_EQ(stored(first.id).intentos, 2);
    EXPECT_EQ(stored(second.id).intentos, 1) << "a server error does not stop the pass";
    EXPECT_EQ(stored(second.id).ultimoError, "El servidor respondió 500.");
    EXPECT_EQ(ColaDeReportes::pendientes().size(), 2) << "kept until a 2xx";

    server.answer(201, "");
    EXPECT_EQ(ReportService::enviarPendientes(), 2);
    EXPECT_TRUE(ColaDeReportes::pendientes().isEmpty());
    const auto received = server.received();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[2].target, "/v1/reports");
    EXPECT_EQ(bodyOf(received[2])["id"], first.id.toStdString()) << "oldest first";
}

TEST_F(ReportServiceTest, TheBodyCarriesTheScreenshotAndNoSecret) {
    LanSettings::load();
    const QString token = LanSettings::token();
    ASSERT_FALSE(token.isEmpty());
    const Reporte withPicture = queue("Con captura de pantalla", QByteArray("\x89PNG-bytes"));
    const Reporte lostPicture = queue("La captura se borró", QByteArray("x"));
    QFile::remove(ColaDeReportes::rutaCaptura(lostPicture.id));
    server.answer(200, "{}");
    EXPECT_TRUE(ReportService::enviar(withPicture).ok);
    EXPECT_TRUE(ReportService::enviar(lostPicture).ok);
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
    const QDir folder(ColaDeReportes::carpeta());
    for (const auto& [name, content] :
         std::vector<std::pair<QString, QByteArray>>{{"r1.json", "[1,2]"}, {"r2.json", "{nope"}}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QFile odd(folder.filePath("r3.json"));
    ASSERT_TRUE(odd.open(QIODevice::WriteOnly));
    odd.write(R"({"id":"../../global","texto":"x"})");
    odd.close();
    const QList<Reporte> queued = ColaDeReportes::pendientes();
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(queued.front().id, "r3") << "the file's name, not what it says";
    EXPECT_FALSE(QFile::exists(folder.filePath("r1.json")));
    EXPECT_FALSE(QFile::exists(folder.filePath("r2.json")));
}

TEST_F(ReportServiceTest, SendingFailuresAreResultsNotExceptions) {
    const Reporte reporte = queue("Un reporte que no llega");
    SilentService silent;
    ReportService::setLimits({std::chrono::milliseconds(2000), std::chrono::milliseconds(300)});
    pointAt(silent.endpoint());
    const ReportService::Envio late = ReportService::enviar(reporte);
    EXPECT_FALSE(late.ok);
    EXPECT_FALSE(late.sinInternet);
    EXPECT_EQ(late.error, "el servidor no respondió a tiempo.");
    pointAt(refusingEndpoint());
    const ReportService::Envio offline = ReportService::enviar(reporte);
    EXPECT_EQ(offline.error, "No hay internet.");
    EXPECT_TRUE(offline.sinInternet);
}

TEST(ReportText, ScreenshotScaleAndChatText) {
    EXPECT_DOUBLE_EQ(ReportService::escalaDeCaptura(2800), 0.5);
    EXPECT_DOUBLE_EQ(ReportService::escalaDeCaptura(1000), 1.0);
    EXPECT_DOUBLE_EQ(ReportService::escalaDeCaptura(0), 1.0);
    EXPECT_DOUBLE_EQ(ReportService::escalaDeCaptura(100000), 0.1);

    Reporte reporte;
    reporte.tipo = TipoReporte::sugerencia;
    reporte.texto = "Que imprima en dos copias";
    reporte.version = "1.2.29";
    reporte.build = 37;
    reporte.pantalla = "Ayuda";
    EXPECT_EQ(ReportService::comoTexto(reporte),
              "*Sugerencia en Tavrin*\n\nQue imprima en dos copias\n\n— — —\n"
              "Versión 1.2.29 (37)\nPantalla: Ayuda\n");
    reporte.tipo = TipoReporte::problema;
    reporte.empresa = "Ferretería";
    reporte.maquina = "EQ-9";
    reporte.conCaptura = true;
    EXPECT_EQ(ReportService::comoTexto(reporte),
              "*Problema en Tavrin*\n\nQue imprima en dos copias\n\n— — —\n"
              "Versión 1.2.29 (37)\nNegocio: Ferretería\nPantalla: Ayuda\nEquipo: EQ-9\n\n"
              "(Tengo una captura de pantalla para adjuntar.)\n");
}

TEST(ReportText, ReadingBackToleratesMissingFields) {
    const Reporte reporte = Reporte::fromJson(
        nlohmann::json::parse(R"({"tipo":"otro","texto":null,"con_captura":"true","build":37.9})"));
    EXPECT_EQ(reporte.tipo, TipoReporte::problema);
    EXPECT_EQ(reporte.texto, "");
    EXPECT_FALSE(reporte.conCaptura);
    EXPECT_EQ(reporte.build, 37);
    EXPECT_EQ(reporte.intentos, 0);
    EXPECT_TRUE(reporte.creado.isValid());
}

}  // namespace
