/*
 * Drives the counts page as a user would and checks both what it shows and what ends up in the
 * database. A typical test seeds rows, shows the page, clicks, calls settle() so that pending work
 * is done, and then compares texts, tiles and stored rows. Dialogs are answered by a handler that
 * must be set before the click that opens them. Tests that show several pages in a loop delete the
 * host and clear it after each pass, since TearDown() deletes it once more.
 */
#include "audits_fixture.h"

#include "core/module_notifiers.h"
#include "core/money.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/audits/audit_figure_row.h"
#include "ui/audits/audit_tile.h"
#include "ui/audits/audit_view.h"
#include "ui/audits/audits_page.h"
#include "ui/audits/new_audit_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/text/app_fit_text.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/app_icon.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// Label, value and caption of each figure card, in order.
QStringList cardTexts(QWidget* row) {
    // Gives one string for each visible card, with its labels first and the value last, as in
    // "Auditorías | Historial completo | 3".
    QStringList texts;
    for (AppStatCard* card : row->findChildren<AppStatCard*>()) {
        // isVisibleTo() asks whether the card would show if the row did, so the result doesn't
        // depend on the window being on screen.
        if (!card->isVisibleTo(row))
            continue;
        QStringList parts;
        for (const AppLabel* label : card->findChildren<AppLabel*>())
            parts << label->fullText();
        for (const AppFitText* value : card->findChildren<AppFitText*>())
            parts << value->text();
        texts << parts.join(QStringLiteral(" | "));
    }
    return texts;
}

// Leaves the other fields at their defaults: the category is "General", and the empty code makes
// addAudit() store the name as code.
SeedLine line(const QString& name, double system, std::optional<double> counted, double cost = 0) {
    return {.name = name, .systemQty = system, .counted = counted, .cost = cost};
}

}  // namespace

TEST_F(AuditsTest, WithNoCountsTheFiguresAreZeroAndTheEmptyStateOffersANewCount) {
    showPage();
    const QString texts = visibleTexts(page);
    for (const QString& expected :
         {QStringLiteral("Historial completo"), QStringLiteral("Todo cerrado"),
          QStringLiteral("Ya aplicadas al inventario"),
          QStringLiteral("Nunca has auditado el inventario"),
          QStringLiteral("Una auditoría te dice cuánto se te está perdiendo y en qué.")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    // The values are compared as texts in card order, so an empty card would not pass for a zero.
    QStringList values;
    for (const AppFitText* value : page->figures()->findChildren<AppFitText*>())
        values << value->text();
    EXPECT_EQ(values, (QStringList{"0", "0", "0"}));
    EXPECT_TRUE(page->tiles().isEmpty());

    auto* start =
        page->historyCard()->findChild<AppPrimaryButton*>(QStringLiteral("emptyNewAudit"));
    // Stops here when the button is missing, because the click below needs it.
    ASSERT_NE(start, nullptr);
    QString title;
    whenDialogOpens([&title](AppModalOverlay* overlay) {
        title = visibleTexts(overlay).split(QLatin1Char('\n')).value(0);
        overlay->close();
    });
    QTest::mouseClick(start, Qt::LeftButton);
    // Opening the dialog and closing it again must leave no trace: the empty state is still there
    // and no count was stored.
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("Nunca has auditado el inventario")));
    EXPECT_TRUE(company.db().rawQuery(QStringLiteral("SELECT 1 FROM audits")).isEmpty());
}

TEST_F(AuditsTest, EachTileSaysHowFarTheCountGotAndWhatItFound) {
    QList<SeedLine> twelve;
    for (int i = 1; i <= 12; ++i)
        twelve << line(QStringLiteral("Producto %1").arg(i), 5, std::nullopt);
    // The money is the cost of the shortages alone, and surpluses don't reduce it. In the third
    // case 3 Arroz at 5 are missing, which gives −15, although the surpluses are worth 1 × 4 + 3 ×
    // 2 = 10. In the last case 2 × 1 + 1 × 1 = 3 is missing, and the surplus of 2 is again left
    // out. The uncounted Sal is neither a shortage nor a surplus; it only shows in "3 de 4".
    const struct {
        const char* what;
        QList<SeedLine> lines;
        QString progress;
        int barValue;
        int barMaximum;
        QStringList balance;
    } cases[] = {
        {"nothing counted", twelve, "0 de 12 contados", 0, 12, {"Sin contar"}},
        {"all balanced",
         {line("Arroz", 4, 4), line("Frijol", 2.5, 2.5)},
         "2 de 2 contados",
         2,
         2,
         {"Todo cuadra"}},
        {"one shortage, two surpluses",
         {line("Arroz", 10, 7, 5), line("Frijol", 2, 3, 4), line("Café", 1, 4, 2),
          line("Sal", 3, std::nullopt)},
         "3 de 4 contados",
         3,
         4,
         {"1 faltante", "2 sobrantes", QStringLiteral("−") + Money::format(15)}},
        {"two shortages, one surplus",
         {line("Arroz", 10, 8, 1), line("Frijol", 2, 1, 1), line("Café", 1, 2, 2)},
         "3 de 3 contados",
         3,
         3,
         {"2 faltantes", "1 sobrante", QStringLiteral("−") + Money::format(3)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied so that the case has exactly one count and no lines from the
        // case before.
        company.db().rawQuery(QStringLiteral("DELETE FROM audits"));
        company.db().rawQuery(QStringLiteral("DELETE FROM audit_items"));
        addAudit(QStringLiteral("AUD-00001"), c.lines);
        showPage();
        // The size is asserted because first() on an empty list is not allowed.
        ASSERT_EQ(page->tiles().size(), 1);
        const AuditTile* tile = page->tiles().first();
        EXPECT_EQ(tile->progressText(), c.progress);
        EXPECT_EQ(tile->progressBar()->value(), c.barValue);
        EXPECT_EQ(tile->progressBar()->maximum(), c.barMaximum);
        EXPECT_EQ(tile->balanceLines(), c.balance);
        // The next case needs a page that reads the new rows, so this one goes away.
        delete host;
        host = nullptr;
    }
}

TEST_F(AuditsTest, TheFiguresCountOpenAndFinishedCountsAndTheNewestComesFirst) {
    // Three counts with rising dates, one finished and two open. The newest was added last, so the
    // expected list runs from AUD-00003 down to AUD-00001.
    addAudit(QStringLiteral("AUD-00001"), {line("Arroz", 1, 1)}, QStringLiteral("done"), {},
             QStringLiteral("2026-12-01T08:00:00"));
    addAudit(QStringLiteral("AUD-00002"), {line("Arroz", 1, std::nullopt)}, QStringLiteral("open"),
             QStringLiteral("Solo bebidas"), QStringLiteral("2026-12-10T16:05:00"));
    // A count without lines has no progress and no findings.
    addAudit(QStringLiteral("AUD-00003"), {}, QStringLiteral("open"), {},
             QStringLiteral("2026-12-12T10:00:00"));
    showPage();
    // The total takes in open and finished counts alike: 3 = 2 + 1.
    EXPECT_EQ(
        cardTexts(page->figures()),
        (QStringList{"Auditorías | Historial completo | 3", "En proceso | Falta finalizar | 2",
                     "Completadas | Ya aplicadas al inventario | 1"}));
    ASSERT_EQ(page->tiles().size(), 3);
    EXPECT_TRUE(visibleTexts(page->tiles().at(0)).startsWith(QStringLiteral("AUD-00003")));
    EXPECT_EQ(page->tiles().at(0)->progressBar(), nullptr);
    // The facts are the name, the start and the user, in that order. The stored
    // 2026-12-10T16:05:00 is shown with the day first and without seconds.
    EXPECT_TRUE(visibleTexts(page->tiles().at(1))
                    .contains(QStringLiteral("Solo bebidas  ·  10/12/2026 16:05  ·  Ana")));
    EXPECT_EQ(page->tiles().at(1)->findChild<AppPill*>()->text(), QStringLiteral("En proceso"));
    EXPECT_EQ(page->tiles().at(2)->findChild<AppPill*>()->text(), QStringLiteral("Completada"));
}

TEST_F(AuditsTest, TheNewCountDialogSaysWhatWillBeCounted) {
    const struct {
        QStringList categories;
        QString everything;
    } cases[] = {
        {{}, "Todo el inventario (0 categorías)"},
        {{"Bebidas"}, "Todo el inventario (1 categorías)"},
        {{"Bebidas", "Granos", "Lácteos"}, "Todo el inventario (3 categorías)"},
    };
    for (const auto& c : cases) {
        // The dialog is built directly and never shown, which is why visibility is asked relative
        // to it: isVisible() would be false for everything inside.
        NewAuditDialog dialog(nullptr, c.categories, QStringLiteral("Auditoría 19/12"));
        EXPECT_EQ(dialog.scopeText(), c.everything);
        EXPECT_FALSE(dialog.countAllButton()->isVisibleTo(&dialog));
        // Without categories there is no chip to click.
        if (c.categories.isEmpty())
            continue;
        QTest::mouseClick(dialog.chips().first(), Qt::LeftButton);
        EXPECT_EQ(dialog.scopeText(), QStringLiteral("1 categoría marcada"));
        EXPECT_TRUE(dialog.countAllButton()->isVisibleTo(&dialog));
        // With a single category the first and the last chip are the same one, so a second click
        // would not mark another.
        if (c.categories.size() > 1) {
            QTest::mouseClick(dialog.chips().last(), Qt::LeftButton);
            EXPECT_EQ(dialog.scopeText(), QStringLiteral("2 categorías marcadas"));
        }
        // Counting everything removes the marks, so both the text and the list of marked
        // categories are back where they started.
        QTest::mouseClick(dialog.countAllButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.scopeText(), c.everything);
        EXPECT_TRUE(dialog.marked().isEmpty());
    }
}

TEST_F(AuditsTest, ACountOfTwoCategoriesListsThemInTheOrderTheyWereMarked) {
    // The last second of a month, so a date that slipped by even a second would read 01/04. The
    // clock is set before the page exists and stays in force until the test ends.
    const FixedClock clock(QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)));
    for (const char* name : {"A", "B", "C"})
        addCategory(QString::fromLatin1(name));
    // One product with stock in each category. Only A and B get marked, so Clavo must stay out of
    // the count.
    addProduct(QStringLiteral("1"), QStringLiteral("Agua"), 5, 1, QStringLiteral("A"));
    addProduct(QStringLiteral("2"), QStringLiteral("Bolsa"), 3, 1, QStringLiteral("B"));
    addProduct(QStringLiteral("3"), QStringLiteral("Clavo"), 9, 1, QStringLiteral("C"));
    showPage();
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<NewAuditDialog*>(overlay);
        // The suggested name takes its day and month from the fixed clock.
        EXPECT_EQ(dialog->nameField()->text(),
                  QStringLiteral("Auditoría 31/03"));
        // A name of nothing but spaces must be stored as no name at all.
        dialog->nameField()->setText(QStringLiteral("   "));
        // B is marked before A, which makes the stored text "B, A" and not the order of the chips.
        QTest::mouseClick(dialog->chips().at(1), Qt::LeftButton);
        QTest::mouseClick(dialog->chips().at(0), Qt::LeftButton);
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    QTest::mouseClick(page->newButton(), Qt::LeftButton);
    // The click only starts the creation; the row, the toast and the opened count are checked once
    // it is done.
    ASSERT_TRUE(settle());
    const QList<Row> stored =
        company.db().rawQuery(QStringLiteral("SELECT reference, name, categories FROM audits"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().value("categories").toString(), QStringLiteral("B, A"));
    // An empty QString equals both an empty text and a NULL read as text, so either one passes.
    EXPECT_EQ(stored.first().value("name").toString(), QString());
    const QString reference = stored.first().value("reference").toString();
    EXPECT_EQ(newestToast(), QStringLiteral("Auditoría ") + reference + QStringLiteral(" creada"));
    ASSERT_TRUE(page->showsAudit());
    // The lines don't follow the order of marking: Agua from A comes before Bolsa from B, although
    // B was marked first.
    QStringList names;
    for (const AuditItem& item : page->view()->items())
        names << item.name;
    EXPECT_EQ(names, (QStringList{"Agua", "Bolsa"}));

    // Back in the list the tile shows only the date and the user.
    QTest::mouseClick(page->view()->backButton(), Qt::LeftButton);
    ASSERT_TRUE(settle());
    ASSERT_EQ(page->tiles().size(), 1);
    const QString facts =
        page->tiles().first()->findChild<AppLabel*>(QStringLiteral("auditFacts"))->fullText();
    EXPECT_FALSE(facts.contains(QStringLiteral("Auditoría")));
    // One separator means two facts, the date and the user. A count with a name would have two
    // separators.
    EXPECT_EQ(facts.count(QStringLiteral("  ·  ")), 1);
}

TEST_F(AuditsTest, ACountThatCannotBeCreatedSaysWhyAndCreatesNothing) {
    // The new category has no products, as Agua goes into the default "General". Marking it
    // therefore leaves nothing to count, while marking nothing takes in the whole inventory and
    // finds Agua.
    addCategory(QStringLiteral("Vacía"));
    addProduct(QStringLiteral("1"), QStringLiteral("Agua"), 5, 1);
    const struct {
        const char* what;
        bool markEmptyCategory;
        const char* refusal;
        QString toastStart;
    } cases[] = {
        {"nothing to count", true, nullptr, "No hay productos con existencia en esas categorías."},
        {"the database refuses the lines", false,
         "CREATE TRIGGER refuse BEFORE INSERT ON audit_items "
         "BEGIN SELECT RAISE(ABORT, 'negado'); END",
         "No se pudo crear: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The trigger makes the insert of the first line fail. It stays in the database for the
        // rest of the test, so the case that uses it has to come last.
        if (c.refusal)
            company.db().execute(QString::fromUtf8(c.refusal));
        showPage();
        whenDialogOpens([&c](AppModalOverlay* overlay) {
            auto* dialog = static_cast<NewAuditDialog*>(overlay);
            if (c.markEmptyCategory)
                QTest::mouseClick(dialog->chips().at(0), Qt::LeftButton);
            QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        });
        QTest::mouseClick(page->newButton(), Qt::LeftButton);
        ASSERT_TRUE(settle());
        // Only the start is compared, because the reason given by the database follows it.
        EXPECT_TRUE(newestToast().startsWith(c.toastStart)) << newestToast().toStdString();
        EXPECT_FALSE(page->showsAudit());
        // After a failure the button must be ready for another try.
        EXPECT_FALSE(page->newButton()->busy());
        // The count itself must be gone too, even when only its lines were refused: a count
        // without lines may not be left behind.
        EXPECT_TRUE(company.db().rawQuery(QStringLiteral("SELECT 1 FROM audits")).isEmpty());
        EXPECT_TRUE(company.db().rawQuery(QStringLiteral("SELECT 1 FROM audit_items")).isEmpty());
        delete host;
        host = nullptr;
    }
}

TEST_F(AuditsTest, DeletingACountAsksFirst) {
    addAudit(QStringLiteral("AUD-00007"), {line("Arroz", 1, 1)});
    showPage();
    // Declining comes first, since confirming removes the only count and leaves no tile to click.
    for (const bool confirm : {false, true}) {
        QString question;
        whenDialogOpens([&](AppModalOverlay* overlay) {
            question = visibleTexts(overlay);
            if (confirm)
                QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
            else
                QTest::mouseClick(static_cast<AppDialog*>(overlay)->closeButton(), Qt::LeftButton);
        });
        QTest::mouseClick(page->tiles().first()->deleteAction(), Qt::LeftButton);
        EXPECT_TRUE(question.contains(
            QStringLiteral("¿Eliminar la auditoría AUD-00007? Se pierde el conteo registrado.")));
        ASSERT_TRUE(settle());
        // The delete action lies on a tile that opens its count when clicked, so this makes sure
        // the click did not open it as well.
        EXPECT_FALSE(page->showsAudit());
        const bool stored =
            !company.db().rawQuery(QStringLiteral("SELECT 1 FROM audits")).isEmpty();
        // The count is still stored exactly when the question was declined.
        EXPECT_EQ(stored, !confirm);
        EXPECT_EQ(page->tiles().size(), confirm ? 0 : 1);
    }
    EXPECT_EQ(newestToast(), QStringLiteral("Auditoría eliminada"));
    // Deleting a count takes its lines with it.
    EXPECT_TRUE(company.db().rawQuery(QStringLiteral("SELECT 1 FROM audit_items")).isEmpty());
}

TEST_F(AuditsTest, ShowingTheModuleAgainReadsTheCountsAndEmptiesTheSearch) {
    addAudit(QStringLiteral("AUD-00001"), {line("Arroz", 1, std::nullopt)});
    showPage();
    openByClick(0);
    // Leaves a search text behind, so that there is something to empty.
    QTest::keyClicks(page->view()->searchField(), QStringLiteral("arr"));
    // Written behind the page's back: the page can only know of this count by reading again.
    addAudit(QStringLiteral("AUD-00002"), {line("Sal", 1, 1)}, QStringLiteral("open"), {},
             QStringLiteral("2026-12-19T08:00:00"));
    // Stands for the user coming back to the module, which makes the page read its counts again.
    kActiveModule().set(QStringLiteral("Auditoría"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(page->view()->searchField()->text().isEmpty());
    // The count that was open stays open, even though a newer one now heads the list.
    EXPECT_TRUE(page->showsAudit());
    EXPECT_EQ(page->view()->audit()->reference, QStringLiteral("AUD-00001"));
    EXPECT_EQ(page->audits().size(), 2);
    // The active module is not part of the fixture and TearDown() leaves it alone, so it is
    // cleared here for the tests that follow.
    kActiveModule().set(QString());
}

TEST_F(AuditsTest, OnlyTheFirstReadShowsTheBusyBarAndNothingElse) {
    addAudit(QStringLiteral("AUD-00001"), {line("Arroz", 1, std::nullopt)});
    // Before the event loop runs, the first read is still out.
    page = new AuditsPage;
    ASSERT_NE(page->busyBar(), nullptr);
    // The page has no window yet, so isVisible() would be false for all of them. isHidden() tells
    // whether a widget itself was hidden.
    EXPECT_FALSE(page->busyBar()->isHidden());
    EXPECT_TRUE(page->figures()->isHidden());
    EXPECT_TRUE(page->historyCard()->isHidden());
    // Setting the host lets settle() work on a shown page and TearDown() clean it up.
    host = showHost(page, 1366, 768);
    ASSERT_TRUE(settle());
    // The bar is gone after the first read and not just hidden, so the getter gives null.
    EXPECT_EQ(page->busyBar(), nullptr);
    page->load();
    // Checked before the event loop runs again, while the second read is still out: the figures
    // and the tile must stay in place during it.
    EXPECT_TRUE(page->figures()->isVisibleTo(page));
    EXPECT_EQ(page->tiles().size(), 1);
    // Lets the second read finish before TearDown() deletes the page.
    ASSERT_TRUE(settle());
}
