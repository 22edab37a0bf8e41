/*
 * Checks the figures and texts of the backups page, mostly on its state alone, without a window.
 * Tests place files with chosen ages in the backup folder, let the state read them with
 * loadInfo(), and ask for banner and tiles at a fixed moment. The texts for sizes, intervals and
 * resets come from static functions and need no files.
 */
#include "datos_fixture.h"

#include "backup/backup_service.h"
#include "data/company/company_registry.h"
#include "ui/datos/datos_page.h"
#include "ui/datos/datos_page_state.h"

#include <gtest/gtest.h>

namespace {

using Figures = DatosFixture;

// The moment the figures are worked out at; the backups' file times are set
// back from it.
const QDateTime kNow(QDate(2026, 12, 19), QTime(0, 30));

// Counted back from half past midnight, so 23 hours ago is 01:30 on the day before.
QDateTime hoursAgo(int hours) {
    return kNow.addSecs(-3600LL * hours);
}

}  // namespace

TEST_F(Figures, BannerAndTilesFollowTheNewestBackup) {
    struct Case {
        const char* label;
        std::optional<int> newestHoursAgo;
        bool outsideFolder;
        AppColorRole banner;
        const char* title;
        const char* lastCaption;
        AppColorRole lastRole;
    };
    // Age is counted in full 24 hours, not by calendar date: 23 hours is still "Hoy", 47 is one
    // day, and at 48 it becomes two days and the banner turns to danger. With a recent backup but
    // no outside folder, only the banner warns; the tile stays teal.
    const Case cases[] = {
        {"none", std::nullopt, true, AppColorRole::danger, "No tenés ningún respaldo",
         "No hay ninguna copia", AppColorRole::danger},
        {"23 h", 23, true, AppColorRole::teal,
         "Tus datos están respaldados dentro y fuera de la PC", "Hoy", AppColorRole::teal},
        {"47 h", 47, true, AppColorRole::teal,
         "Tus datos están respaldados dentro y fuera de la PC", "Hace 1 día", AppColorRole::teal},
        {"48 h", 48, true, AppColorRole::danger, "Tu último respaldo es de hace 2 días",
         "Hace 2 días", AppColorRole::danger},
        {"no folder", 3, false, AppColorRole::warning,
         "Respaldado, pero todo está en esta misma computadora", "Hoy", AppColorRole::teal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Files of the case before would still count: the 47-hour backup would remain the newest
        // one in the 48-hour case.
        for (const BackupFile& old : BackupService::instance().list())
            BackupService::instance().deleteBackup(old);
        if (c.newestHoursAgo)
            placeBackup(QStringLiteral("manual-x.db"), hoursAgo(*c.newestHoursAgo));
        // The company's data folder stands for the place outside the PC; an empty path means none
        // is set.
        BackupService::instance().setExtraDir(c.outsideFolder ? company_.data().path() : QString());
        DatosPageState state;
        state.loadInfo();
        const QDateTime now = kNow;
        EXPECT_EQ(state.banner(now).role, c.banner);
        EXPECT_EQ(state.banner(now).title, QString::fromUtf8(c.title));
        const DatosTile last = state.tiles(now).at(0);
        EXPECT_EQ(last.caption, QString::fromUtf8(c.lastCaption));
        EXPECT_EQ(last.role, c.lastRole);
        // With no backups the other tiles must cope too: none automatic and a total of zero.
        if (!c.newestHoursAgo) {
            EXPECT_EQ(last.value, "Nunca");
            EXPECT_EQ(state.tiles(now).at(1).caption, "0 automáticos");
            EXPECT_EQ(state.tiles(now).at(3).value, "0 KB");
        }
    }
}

TEST_F(Figures, SizesCountsAndLabels) {
    // One byte short of a megabyte is still given in KB and rounds up to 1024; the next byte
    // changes the unit.
    EXPECT_EQ(DatosPageState::totalSizeText(1048575), "1024 KB");
    EXPECT_EQ(DatosPageState::totalSizeText(1048576), "1.0 MB");
    // Hours are used only when the minutes divide evenly: 120 is two hours, but 90 stays in
    // minutes. A whole day has its own wording.
    const std::pair<int, const char*> labels[] = {
        {0, "nunca"},          {20, "cada 20 minutos"}, {60, "cada hora"},
        {120, "cada 2 horas"}, {90, "cada 90 minutos"}, {1440, "una vez al día"},
    };
    for (const auto& [minutes, label] : labels)
        EXPECT_EQ(DatosPageState::everyLabel(minutes), QString::fromUtf8(label)) << minutes;

    // Twenty-five files, auto-00.db to auto-24.db, one hour apart.
    for (int i = 0; i < 25; ++i)
        placeBackup(QStringLiteral("auto-%1.db").arg(i, 2, 10, QLatin1Char('0')), hoursAgo(i), 100);
    placeBackup(QStringLiteral("notas.txt"), hoursAgo(1));
    DatosPage* page = showPage();
    EXPECT_EQ(page->state().backups().size(), 25) << "only .db files count";
    EXPECT_EQ(page->state().automaticCount(), 25);
    // The page lists 20 rows at most here, though the state holds all 25.
    EXPECT_EQ(page->findChildren<QWidget*>(QStringLiteral("backupRow")).size(), 20);
    EXPECT_EQ(DatosPageState::fileCount(25), "25 archivos");
    EXPECT_EQ(DatosPageState::fileCount(1), "1 archivo");
}

TEST_F(Figures, ResetTextsNameWhatGoes) {
    // The counts are sales, purchases, products and customers, in that order. Those at zero are
    // left out, a count of 1 takes the singular, and all zeros give a sentence of their own.
    EXPECT_EQ(DatosPageState::resetReport({1, 3, 10, 2}),
              "Se borraron 1 venta, 3 compras, 10 productos, 2 clientes");
    EXPECT_EQ(DatosPageState::resetReport({0, 1, 0, 0}), "Se borraron 1 compra");
    EXPECT_EQ(DatosPageState::resetReport({}), "Ya no quedaba nada que borrar");
    // With nothing extra marked, the text says that the products stay with their stock at zero and
    // leaves the CAI out.
    const QString kept = DatosPageState::resetConfirmation({false, false, false});
    EXPECT_TRUE(kept.contains("Los productos se quedan, pero su existencia vuelve a cero."));
    EXPECT_FALSE(kept.contains("CAI"));
    EXPECT_TRUE(DatosPageState::resetConfirmation({true, true, true}).contains("NO marques eso"));
}

TEST_F(Figures, ACompanyOpenedFromThePrincipalSaysWhereItsBackupsAre) {
    // A backup does lie in this PC's folder, so the empty list below shows that it is ignored for
    // a remote company.
    placeBackup(QStringLiteral("manual-x.db"), hoursAgo(100));
    Company remote;
    remote.id = QStringLiteral("caja-2");
    remote.kind = CompanyKind::remote;
    CompanyRegistry::setCurrent(remote);
    DatosPageState state;
    state.loadInfo();
    const DatosBanner banner = state.banner(kNow);
    EXPECT_EQ(banner.title, BackupService::madeOnPrincipalSentence());
    EXPECT_EQ(banner.action, DatosBanner::Action::none);
    EXPECT_TRUE(state.backups().isEmpty());
    // The current company is shared by the whole program, so the remote one must not stay for the
    // next test.
    CompanyRegistry::unload();
}
