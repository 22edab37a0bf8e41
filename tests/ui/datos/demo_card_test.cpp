/*
 * Checks how the data page behaves around a sample load: the question and backup before it, the
 * disabled actions and the step bar during it, and the memory and result dialog after it. Each
 * test that taps a sample supplies its own seeding, so a load can be held, slowed or made to fail.
 * The usual order is to show the page, set the seeding, register the dialog answers, tap, and wait
 * for the page to be idle. Tests with several cases close the windows after each one and start the
 * next on a new page.
 */
#include "demo_card_fixture.h"

#include "core/app_paths.h"
#include "core/user_error.h"
#include "data/catalogue/promotions.h"
#include "data/company/company_registry.h"
#include "data/demo/demo_rubro.h"
#include "data/settings/business_kind.h"
#include "data/settings/optional_modules.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/ui_helpers.h"
#include "ui/datos/datos_page.h"
#include "ui/datos/demo_card.h"
#include "ui/datos/demo_rubro_card.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/layout/app_card_grid.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

namespace {

using DemoCardTest = DemoCardFixture;

// The company settings a load leaves, written on the load's own connection.
void writeSampleSettings(AppExec& exec) {
    // OR REPLACE lets a key that is already stored take the new value instead of failing the
    // insert.
    const auto meta = [&exec](const QString& key, const QString& value) {
        exec.execute(QStringLiteral("INSERT OR REPLACE INTO app_meta (key, value) VALUES (?, ?)"),
                     {key, value});
    };
    meta(QStringLiteral("business_kind"), QStringLiteral("restaurante"));
    meta(QStringLiteral("enabled_modules"), QStringLiteral("Mesas"));
    // All modules are listed as known while just "Mesas" is enabled, so the others read as
    // switched off and not as new ones. The check that "Reparaciones" is off depends on it.
    meta(QStringLiteral("known_modules"), OptionalModules::todos().join(QLatin1Char(',')));
    exec.insert(QStringLiteral("promotions"),
                {{QStringLiteral("name"), QStringLiteral("2x1 en Postres")},
                 {QStringLiteral("kind"), QStringLiteral("percent")},
                 {QStringLiteral("value"), 10.0}});
}

}  // namespace

TEST_F(DemoCardTest, EverySampleHasACardAndTheGridFitsTheWidth) {
    struct Case {
        int window;
        int perRow;
    };
    // The window width decides the cards per row: 1366 px gives 3, 620 px gives 2 and 390 px gives
    // 1.
    for (const Case& c : {Case{1366, 3}, Case{620, 2}, Case{390, 1}}) {
        showPage(c.window, 800);
        for (const DemoRubro& rubro : DemoRubro::all())
            EXPECT_TRUE(sampleCard(rubro.key)) << rubro.key.toStdString();
        AppCardGrid* grid = page_->findChild<DemoCard*>()->findChild<AppCardGrid*>();
        EXPECT_EQ(grid->perRow(), c.perRow) << c.window << " px, grid " << grid->width();
        closeAllWindows();
    }
}

TEST_F(DemoCardTest, CancellingMakesNoBackupAndLoadsNothing) {
    showPage();
    // This seeding would succeed if it were reached, so zero runs can only mean that the refusal
    // stopped the load.
    seedWith([](AppExec&, const DemoLoad&) { return countedResult(0); });
    answerNextDialog(false);
    tap("pulperia");
    settleLayouts();
    EXPECT_FALSE(page_->busy());
    EXPECT_TRUE(backupFiles().isEmpty());
    EXPECT_EQ(seeding_->runs, 0);
}

TEST_F(DemoCardTest, ABackupThatCannotBeMadeWipesNothing) {
    struct Case {
        const char* label;
        std::function<void()> breakBackups;
        const char* why;
    };
    const Case cases[] = {
        {"no room for the backups folder",
         [this] {
             // The folder is removed and a plain file takes its name, so a backups folder can no
             // longer be created at that path.
             QDir(backupsDir()).removeRecursively();
             QFile blocker(QFileInfo(company_.dbPath()).absoluteDir().filePath("backups"));
             blocker.open(QIODevice::WriteOnly);
         },
         ""},
        {"opened from the principal PC",
         [] {
             // Making a remote company the current one is enough for the backup to be refused,
             // with the reason given below.
             Company remote;
             remote.id = QStringLiteral("caja-2");
             remote.kind = CompanyKind::remote;
             CompanyRegistry::setCurrent(remote);
         },
         "Este negocio se abre desde la PC principal"},
    };
    // The one product that has to survive both cases; the count at the end of each round expects
    // exactly 1.
    company_.addProduct("P1", "Pan", 10, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        showPage();
        seedWith([](AppExec&, const DemoLoad&) { return countedResult(0); });
        // Broken only after the page is up, so the failure belongs to the load's backup and not to
        // opening the page.
        c.breakBackups();
        answerNextDialog(true);
        tap("pulperia");
        waitIdle();
        // Drops the remote company that the second case made current, so it does not outlive this
        // test.
        CompanyRegistry::unload();
        EXPECT_TRUE(lastToast().startsWith("No se pudo cargar la demo: " + QString(c.why)))
            << lastToast().toStdString();
        // Whatever the cause, some text has to follow the fixed opening, so the user is told why.
        EXPECT_GT(lastToast().size(), QString("No se pudo cargar la demo: ").size());
        EXPECT_EQ(seeding_->runs, 0);
        EXPECT_EQ(count("SELECT COUNT(*) AS n FROM products"), 1);
        closeAllWindows();
    }
}

TEST_F(DemoCardTest, WhileASampleLoadsEveryLongActionWaits) {
    showPage();
    // The seeding polls this flag while the test sets it from the window's side, hence the atomic.
    // It is shared because the page keeps the routine, which may outlive this local variable.
    auto release = std::make_shared<std::atomic<bool>>(false);
    seedWith([release](AppExec&, const DemoLoad&) {
        while (!*release)
            QThread::msleep(5);
        return countedResult(6);
    });
    confirmAndReadResult();
    tap("farmacia");
    // The count goes up before the work starts and the work then waits for `release`, so
    // everything from here to the release is checked in the middle of a load.
    ASSERT_TRUE(QTest::qWaitFor([this] { return seeding_->runs == 1; }, 10000));
    settleLayouts();
    EXPECT_TRUE(page_->busy());
    for (const DemoRubro& rubro : DemoRubro::all())
        EXPECT_FALSE(sampleCard(rubro.key)->isEnabled()) << rubro.key.toStdString();
    for (const char* action : {"Respaldar ahora", "Guardar en USB", "Mudarme a otra computadora",
                               "Importar archivo", "Descargar plantilla",
                               "Borrar los datos y empezar de cero", "Restaurar desde un archivo"})
        EXPECT_FALSE(buttonWithText(page_, action)->isEnabled()) << action;
    tap("ferreteria");  // a disabled card takes no tap
    EXPECT_TRUE(buttonWithText(page_, "cada hora")->isEnabled()) << "the settings are not long";

    *release = true;
    waitIdle();
    // Still one run, and still "farmacia": the tap made during the load was neither taken nor kept
    // for later.
    EXPECT_EQ(seeding_->runs, 1);
    EXPECT_EQ(seeding_->rubroKey, "farmacia");
    EXPECT_EQ(backupFiles().filter("manual-").size(), 1) << "one backup, before the load";
    EXPECT_TRUE(sampleCard("ferreteria")->isEnabled());
    EXPECT_TRUE(buttonWithText(page_, "Respaldar ahora")->isEnabled());
}

TEST_F(DemoCardTest, TheBarCountsTheStepsWhileTheWindowStaysLive) {
    // With the time fixed, the load's moment can be compared for equality further down; with a
    // running clock the two readings would differ.
    const FixedClock clock(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    AppPaths::useCompanyDb(company_.dbPath());
    showPage();
    seedWith([](AppExec&, const DemoLoad& load) {
        for (int step = 1; step <= DemoLoad::kSteps; ++step) {
            load.progress(step, DemoLoad::kSteps);
            // 19 steps of 60 ms take about 1140 ms, and the watcher looks every 10 ms, so some 110
            // beats are possible. The limits of 20 beats and 5 figures leave room for a slow
            // machine.
            QThread::msleep(60);  // the next step's work
        }
        return countedResult(0);
    });
    const auto [beats, shown, steps] = loadWatchingTheBar("super");
    EXPECT_GT(beats, 20) << "the window went on while the load ran";
    EXPECT_GE(shown.size(), 5) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.contains("19 de 19")) << shown.join(" | ").toStdString();
    EXPECT_GE(steps.size(), 5) << steps.join(" | ").toStdString();
    int previous = 0;
    for (const QString& step : std::as_const(steps)) {
        // Finds the step's number by trying the names in turn. A text matching none of them ends
        // at 20, one past the last step: a later text then cannot be greater, and if it is the
        // last one, the check after the loop fails.
        int number = 1;
        while (number <= DemoLoad::kSteps && DemoLoad::stepName(number) + "…" != step)
            ++number;
        EXPECT_GT(number, previous) << "named in the load's order: " << step.toStdString();
        previous = number;
    }
    EXPECT_EQ(steps.last(), DemoLoad::stepName(DemoLoad::kSteps) + "…");
    EXPECT_EQ(seeding_->load.imagesFolder, AppPaths::imagesDir());
    EXPECT_EQ(seeding_->load.moment, clock.now()) << "the load counts back from the clock";
    EXPECT_FALSE(page_->findChild<QProgressBar*>("demoProgress")->isVisible());
}

TEST_F(DemoCardTest, MemoryHoldsWhatTheLoadCommitted) {
    struct Case {
        const char* label;
        bool fails;
    };
    for (const Case& c : {Case{"whole", false}, Case{"failing half-way", true}}) {
        SCOPED_TRACE(c.label);
        // Memory is read again in each round, so the second case starts from the emptied settings
        // and not from what the first one left loaded.
        BusinessKind::load();
        OptionalModules::load();
        Promotions::load();
        ASSERT_EQ(BusinessKind::current().key, "general");
        showPage();
        const bool fails = c.fails;
        // The settings are written before the throw, so both cases leave the same rows stored and
        // share the checks on memory below.
        seedWith([fails](AppExec& exec, const DemoLoad&) {
            writeSampleSettings(exec);
            if (fails)
                throw UserError(QStringLiteral("No se pudieron crear las mesas."));
            return countedResult(0);
        });
        confirmAndReadResult();
        tap("restaurante");
        waitIdle();
        // The failing load opens no result dialog, so the wait for it is still pending here and
        // could catch a later dialog.
        forgetDialogWaits();
        EXPECT_EQ(BusinessKind::current().key, "restaurante");
        EXPECT_TRUE(OptionalModules::isOn("Mesas"));
        EXPECT_FALSE(OptionalModules::isOn("Reparaciones"));
        ASSERT_EQ(Promotions::all().size(), 1);
        EXPECT_EQ(Promotions::all().first().name(), "2x1 en Postres");
        if (fails) {
            EXPECT_EQ(lastToast(), "No se pudo cargar la demo: No se pudieron crear las mesas.");
            EXPECT_TRUE(result_.isEmpty());
        } else {
            EXPECT_TRUE(result_.contains("Demo lista"));
        }
        closeAllWindows();
        // Back to a company as it started.
        company_.db().execute(
            "DELETE FROM app_meta WHERE key IN ('business_kind', "
            "'enabled_modules', 'known_modules')");
        company_.db().execute("DELETE FROM promotions");
        // Without this, the failing case would find the first case's "Demo lista" and its check
        // for an empty result could not hold.
        result_.clear();
    }
}

TEST_F(DemoCardTest, TheResultCountsWhatWasLoaded) {
    struct Case {
        const char* key;
        int batches;
        bool batchChip;
    };
    for (const Case& c : {Case{"ferreteria", 0, false}, Case{"farmacia", 6, true}}) {
        SCOPED_TRACE(c.key);
        showPage();
        const int batches = c.batches;
        // The seeding writes nothing to the database, so the figures in the dialog can only come
        // from the result it returns.
        seedWith([batches](AppExec&, const DemoLoad&) { return countedResult(batches); });
        confirmAndReadResult();
        tap(c.key);
        waitIdle();
        const DemoRubro* rubro = DemoRubro::byKey(c.key);
        // The question has to spell out what will be erased and name the business that takes its
        // place, as the user reads it before agreeing.
        EXPECT_TRUE(
            confirmation_.contains("Se va a BORRAR todo lo que hay (productos, ventas, "
                                   "compras, clientes y cajas) y en su lugar queda un "
                                   "negocio de ejemplo: \"" +
                                   rubro->businessName + "\", con dos meses"))
            << confirmation_.toStdString();
        EXPECT_TRUE(confirmation_.contains("Si tenés datos reales, hacé un respaldo antes."));
        // The button's text was read just before the button was clicked, while the dialog was
        // still open.
        EXPECT_EQ(resultClose_, "Empezar");
        for (const char* chip : {"productos", "ventas en 60 días", "compras", "clientes",
                                 "proveedores", "cajas cerradas"})
            EXPECT_TRUE(result_.contains(chip)) << chip;
        EXPECT_TRUE(result_.contains("240\nventas en 60 días")) << result_.toStdString();
        // With 0 batches the chip is left out altogether instead of showing a zero; with 6 it
        // appears.
        EXPECT_EQ(result_.contains("lotes con vencimiento"), c.batchChip);
        EXPECT_TRUE(result_.contains("La facturación SAR quedó apagada a propósito"));
        closeAllWindows();
    }
}
