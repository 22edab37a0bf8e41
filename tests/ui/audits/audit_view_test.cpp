/*
 * Checks the view of one stock count, from opening it on the audits page to counting lines,
 * zeroing the rest and finishing. A test stores an audit with seeded lines, opens it by a click,
 * presses buttons and then compares the screen with what the database holds. Saves and the finish
 * run on after the press, so settle comes before stored values are read. Dialog handlers are
 * registered before the press that opens the dialog, and waits left unused are dropped before the
 * locals they refer to go away.
 */
#include "audits_fixture.h"

#include "core/money.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/audits/audit_figure_row.h"
#include "ui/audits/audit_tile.h"
#include "ui/audits/audit_view.h"
#include "ui/audits/audits_page.h"
#include "ui/audits/count_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_fit_text.h"
#include "ui/shared/text/app_label.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// An empty `counted` is a line nobody has counted, which is different from a count of 0. Tests
// that check stock pass the id of a stored product, because finishing changes that product's
// quantity.
SeedLine line(const QString& name, double system, std::optional<double> counted, double cost = 0,
              qint64 productId = 0) {
    return {.name = name,
            .systemQty = system,
            .counted = counted,
            .cost = cost,
            .productId = productId};
}

// Value and caption of the figure card with that object name.
QString card(AuditView* view, const QString& name) {
    auto* stat = view->figures()->findChild<AppStatCard*>(name);
    // A missing card gives an empty text, so the comparison in the test fails instead of the test
    // crashing on a null pointer.
    if (!stat)
        return {};
    return stat->findChild<AppFitText*>()->text() + QStringLiteral(" | ") +
           stat->captionLabel()->fullText();
}

// What the list shows in a column for each visible line.
QStringList column(AuditView* view, int index) {
    QStringList texts;
    // Reads the table's own model, so the texts come in the order shown, rounded and signed as the
    // user sees them.
    auto* model = view->list()->table()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->data(model->index(row, index), Qt::DisplayRole).toString();
    return texts;
}

}  // namespace

class AuditViewTest : public AuditsTest {
protected:
    // Opens the one stored count in its view.
    AuditView* openOnly() {
        // Row 0 is the right one only while a single audit is stored, so a test that loops over
        // cases empties the tables before each. page->view() is read after the click, once the
        // audit is open.
        showPage();
        openByClick(0);
        return page->view();
    }

    // Presses "Finalizar y aplicar" and answers the question; what it asked.
    QString pressFinish(bool confirm) {
        QString question;
        // The handler fills `question` and answers the dialog during the press below, so the text
        // is ready when the press returns. The finish itself may still be running then.
        whenDialogOpens([&](AppModalOverlay* overlay) {
            question = visibleTexts(static_cast<AppDialog*>(overlay)->body());
            auto* dialog = static_cast<AppDialog*>(overlay);
            QTest::mouseClick(
                confirm ? static_cast<QPushButton*>(dialog->actionButton()) : dialog->closeButton(),
                Qt::LeftButton);
        });
        QTest::mouseClick(page->view()->finishButton(), Qt::LeftButton);
        // Drops the wait if no dialog came up. Its handler refers to locals of this call and must
        // not run for a later dialog.
        forgetDialogWaits();
        return question;
    }

    // Counts the line named `name` through its row action, typing `quantity`.
    void countLine(const QString& name, const QString& quantity, const QString& note,
                   bool pressEnter = false) {
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* dialog = static_cast<CountDialog*>(overlay);
            dialog->quantityField()->selectAll();
            // Clears the old count with a key of its own, because typing an empty `quantity` sends
            // no keys and would leave the selected text in place.
            QTest::keyClick(dialog->quantityField(), Qt::Key_Backspace);
            QTest::keyClicks(dialog->quantityField(), quantity);
            dialog->noteField()->setText(note);
            if (pressEnter)
                QTest::keyClick(dialog->quantityField(), Qt::Key_Return);
            else
                QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        });
        // The list is sorted, so the row is looked up by name and not taken from the order in
        // which the lines were seeded.
        const int row = rowOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        clickCount(row);
        // Waits for the save to end, so that the caller can read the stored count at once.
        ASSERT_TRUE(settle());
    }

    // Needs a stored line of that name, and one only: with several, the first row found would be
    // taken.
    qint64 lineIdOf(const QString& name) {
        return company.db()
            .rawQuery(QStringLiteral("SELECT id FROM audit_items WHERE name = ?"), {name})
            .first()
            .toInt(QStringLiteral("id"));
    }

    QString noteOf(const QString& name) {
        return company.db()
            .rawQuery(QStringLiteral("SELECT note FROM audit_items WHERE name = ?"), {name})
            .first()
            .value(QStringLiteral("note"))
            .toString();
    }
};

TEST_F(AuditViewTest, FinishingAsksHowManyLinesChangeAndHowManyStayAsTheyAre) {
    // The numbers in the question count lines, not units. In the first case A, B and C differ from
    // 5, D matches and E has no count, which gives 3 to adjust and 1 left alone. In the last, 0.1
    // + 0.2 is slightly more than 0.3 as a double and must still count as equal.
    const struct {
        const char* what;
        QList<SeedLine> lines;
        QString question;
    } cases[] = {
        {"three differ, one uncounted",
         {line("A", 5, 4), line("B", 5, 6), line("C", 5, 0), line("D", 5, 5),
          line("E", 5, std::nullopt)},
         "Se van a ajustar 3 productos en el inventario (y 1 queda sin contar, ese no se toca). "
         "Después ya no se puede editar. ¿Finalizar AUD-00005?"},
        {"one differs, two uncounted",
         {line("A", 5, 4), line("B", 5, std::nullopt), line("C", 5, std::nullopt)},
         "Se va a ajustar 1 producto en el inventario (y 2 quedan sin contar, esos no se tocan). "
         "Después ya no se puede editar. ¿Finalizar AUD-00005?"},
        {"two differ, all counted",
         {line("A", 5, 4), line("B", 5, 7)},
         "Se van a ajustar 2 productos en el inventario. Después ya no se puede editar. "
         "¿Finalizar AUD-00005?"},
        {"a difference of adding decimals is no difference",
         {line("A", 0.3, 0.1 + 0.2), line("B", 5, std::nullopt)},
         "No hay diferencias que aplicar. ¿Cerrar la auditoría AUD-00005?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties both tables so that the new audit is the only one, as openOnly needs.
        company.db().rawQuery(QStringLiteral("DELETE FROM audits"));
        company.db().rawQuery(QStringLiteral("DELETE FROM audit_items"));
        addAudit(QStringLiteral("AUD-00005"), c.lines);
        openOnly();
        // Answers no, after which the view must still be open and the stored status unchanged.
        EXPECT_EQ(pressFinish(false), c.question);
        ASSERT_TRUE(settle());
        EXPECT_TRUE(page->showsAudit());
        EXPECT_EQ(company.db()
                      .rawQuery(QStringLiteral("SELECT status FROM audits"))
                      .first()
                      .value(QStringLiteral("status"))
                      .toString(),
                  QStringLiteral("open"));
        // Removes this case's window; the next openOnly builds a new page.
        delete host;
        host = nullptr;
    }
}

TEST_F(AuditViewTest, FinishingAppliesTheDifferencesAndSaysHowManyLinesChanged) {
    // The counts are set against a stock of 10 for rice and 3 for salt. 8 and 3 change one
    // product, 8 and 5 change both, 10 and 3 change neither, and an audit without changes is still
    // closed.
    const struct {
        const char* what;
        double firstCount;
        double secondCount;
        QString toast;
    } cases[] = {
        {"one", 8, 3, "Auditoría cerrada · 1 producto ajustado"},
        {"two", 8, 5, "Auditoría cerrada · 2 productos ajustados"},
        {"none", 10, 3, "Auditoría cerrada sin cambios"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        company.db().rawQuery(QStringLiteral("DELETE FROM audits"));
        company.db().rawQuery(QStringLiteral("DELETE FROM audit_items"));
        // The products go too, since each case adds the same two codes again.
        company.db().rawQuery(QStringLiteral("DELETE FROM products"));
        const qint64 rice = addProduct(QStringLiteral("ARR"), QStringLiteral("Arroz"), 10, 2);
        const qint64 salt = addProduct(QStringLiteral("SAL"), QStringLiteral("Sal"), 3, 1);
        SeedLine riceLine = line("Arroz", 10, c.firstCount, 2, rice);
        riceLine.code = QStringLiteral("ARR");
        SeedLine saltLine = line("Sal", 3, c.secondCount, 1, salt);
        saltLine.code = QStringLiteral("SAL");
        addAudit(QStringLiteral("AUD-00002"), {riceLine, saltLine});
        AuditView* view = openOnly();
        pressFinish(true);
        // The finish runs off the UI thread; until it ends nothing else starts.
        ASSERT_TRUE(view->finishing());
        EXPECT_TRUE(view->finishButton()->busy());
        EXPECT_FALSE(view->zeroButton()->isEnabled());
        EXPECT_FALSE(view->backButton()->isEnabled());
        bool asked = false;
        // Calls finish directly, past the busy button, to check that the method itself refuses a
        // second start. A question would set `asked` and be closed at once, so a failure does not
        // leave the test hanging on a dialog.
        whenDialogOpens([&asked](AppModalOverlay* overlay) {
            asked = true;
            overlay->close();
        });
        view->finish();
        forgetDialogWaits();
        EXPECT_FALSE(asked);
        ASSERT_TRUE(settle());
        EXPECT_EQ(newestToast(), c.toast);
        EXPECT_FALSE(page->showsAudit());
        // The stock ends at the counted quantity. A product whose count matched keeps its old one,
        // which is the same number.
        EXPECT_EQ(stockOf(rice), c.firstCount);
        EXPECT_EQ(stockOf(salt), c.secondCount);
        ASSERT_EQ(page->tiles().size(), 1);
        EXPECT_TRUE(page->tiles().first()->progressBar() != nullptr);
        delete host;
        host = nullptr;
    }
}

TEST_F(AuditViewTest, ACountAnotherRegisterFinishedFirstSaysSoAndChangesNothing) {
    const qint64 rice = addProduct(QStringLiteral("ARR"), QStringLiteral("Arroz"), 10, 2);
    SeedLine riceLine = line("Arroz", 10, 7, 2, rice);
    riceLine.code = QStringLiteral("ARR");
    addAudit(QStringLiteral("AUD-00003"), {riceLine});
    AuditView* view = openOnly();
    // Closes the audit in the database after the view has loaded it as open, as another register
    // would. The view still asks its question and learns of the change only when it tries to
    // finish.
    company.db().rawQuery(QStringLiteral("UPDATE audits SET status = 'done'"));
    pressFinish(true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(newestToast(), QStringLiteral("Esa auditoría ya se finalizó."));
    // The refused finish must leave the view usable: still open, no longer finishing, and with its
    // line. The stock stays at 10 and does not become the counted 7.
    EXPECT_TRUE(page->showsAudit());
    EXPECT_FALSE(view->finishing());
    EXPECT_TRUE(view->backButton()->isEnabled());
    EXPECT_EQ(stockOf(rice), 10);
    EXPECT_EQ(view->items().size(), 1);
}

TEST_F(AuditViewTest, ACashierWithoutTheStockPermissionCountsButCannotFinish) {
    // Signs in with no permissions before the page is built. Counting must still be stored; only
    // applying the differences is refused.
    signInCashier({});
    addAudit(QStringLiteral("AUD-00004"), {line("Arroz", 10, std::nullopt)});
    AuditView* view = openOnly();
    countLine(QStringLiteral("Arroz"), QStringLiteral("9"), QStringLiteral("uno roto"));
    EXPECT_EQ(storedCount(lineIdOf(QStringLiteral("Arroz"))), 9.0);
    bool asked = false;
    whenDialogOpens([&asked](AppModalOverlay* overlay) {
        asked = true;
        overlay->close();
    });
    // The refusal comes before the question, so the press gives a toast and no dialog.
    QTest::mouseClick(view->finishButton(), Qt::LeftButton);
    forgetDialogWaits();
    EXPECT_FALSE(asked);
    EXPECT_EQ(newestToast(), QStringLiteral("Podés contar, pero aplicar las diferencias al "
                                            "inventario necesita autorización."));
    EXPECT_EQ(company.db()
                  .rawQuery(QStringLiteral("SELECT status FROM audits"))
                  .first()
                  .value(QStringLiteral("status"))
                  .toString(),
              QStringLiteral("open"));
}

TEST_F(AuditViewTest, TheRestSetToZeroAsksFirstAndNotesWhy) {
    // Three lines have no count and Café has one that matches. Café must keep its 5 and get no
    // note, which shows that only uncounted lines are set to 0.
    addAudit(QStringLiteral("AUD-00006"),
             {line("Arroz", 4, std::nullopt), line("Frijol", 2, std::nullopt),
              line("Sal", 1, std::nullopt), line("Café", 5, 5)});
    AuditView* view = openOnly();
    QString question;
    whenDialogOpens([&question](AppModalOverlay* overlay) {
        question = visibleTexts(static_cast<AppDialog*>(overlay)->body());
        QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
    });
    QTest::mouseClick(view->zeroButton(), Qt::LeftButton);
    ASSERT_TRUE(settle());
    EXPECT_EQ(question, QStringLiteral("Quedan 3 productos sin contar. ¿Ponerlos en 0? Usá esto "
                                       "solo si ya revisaste toda la tienda y esos productos de "
                                       "verdad no están."));
    EXPECT_EQ(newestToast(), QStringLiteral("3 productos en 0"));
    // By name: Arroz, Café, Frijol, Sal.
    EXPECT_EQ(column(view, 2), (QStringList{"0", "5", "0", "0"}));
    EXPECT_EQ(column(view, 4),
              (QStringList{"No se encontró en el conteo", "—", "No se encontró en el conteo",
                           "No se encontró en el conteo"}));
    // After the first press no line is left uncounted, so the second gives a toast without asking.
    QTest::mouseClick(view->zeroButton(), Qt::LeftButton);
    EXPECT_EQ(newestToast(), QStringLiteral("Ya contaste todo"));
}

TEST_F(AuditViewTest, WhatIsTypedForALineIsReadAsANumberOrRefused) {
    // The line starts with a count of 5 and the note "viejo". An accepted entry replaces both,
    // while a refused one must leave both, so a new note is not saved beside an old count. An
    // empty text is accepted and removes the count, and a negative count is accepted too.
    const struct {
        const char* what;
        QString typed;
        bool enter;
        std::optional<double> stored;
        QString note;
        QString toast;
    } cases[] = {
        {"thousands with a comma", "1,250", false, 1250.0, "nuevo", {}},
        {"a fraction, saved with Enter", "2.5", true, 2.5, "nuevo", {}},
        {"only a comma", ",", false, 5.0, "viejo", "La cantidad no es un número"},
        {"a word", "doce", false, 5.0, "viejo", "La cantidad no es un número"},
        {"nothing takes the count back", "", false, std::nullopt, "nuevo", {}},
        {"a negative count", "-2", false, -2.0, "nuevo", {}},
        {"past what a stock holds", "1e308", false, 5.0, "viejo",
         "La existencia no puede pasar de 99,999,999."},
        {"a huge number", "123456789012345678901234567890", false, 5.0, "viejo",
         "La existencia no puede pasar de 99,999,999."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        company.db().rawQuery(QStringLiteral("DELETE FROM audits"));
        company.db().rawQuery(QStringLiteral("DELETE FROM audit_items"));
        SeedLine rice = line("Arroz", 10, 5.0);
        rice.note = QStringLiteral("viejo");
        addAudit(QStringLiteral("AUD-00008"), {rice});
        openOnly();
        // The spaces around the note must be gone once it is stored, as the expected "nuevo"
        // shows.
        countLine(QStringLiteral("Arroz"), c.typed, QStringLiteral("  nuevo "), c.enter);
        const qint64 id = lineIdOf(QStringLiteral("Arroz"));
        // Compares optionals, so a count that was taken back must read as no value and not as 0.
        EXPECT_EQ(storedCount(id), c.stored);
        EXPECT_EQ(noteOf(QStringLiteral("Arroz")), c.note);
        // Cases without an expected toast make no claim about one.
        if (!c.toast.isEmpty()) {
            EXPECT_EQ(newestToast(), c.toast);
        }
        delete host;
        host = nullptr;
    }
}

TEST_F(AuditViewTest, TheDialogOffersTheCountRoundedAndSavesItAsShown) {
    // The stored 2.127 is offered as 2.13. Pressing the button without typing saves the text as it
    // stands, so the stored count becomes 2.13 as well.
    addAudit(QStringLiteral("AUD-00009"), {line("Arroz", 10, 2.127)});
    openOnly();
    QString offered;
    QString system;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<CountDialog*>(overlay);
        offered = dialog->quantityField()->text();
        system = dialog->findChild<AppLabel*>(QStringLiteral("systemQuantity"))->fullText();
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    clickCount(0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(offered, QStringLiteral("2.13"));
    EXPECT_EQ(system, QStringLiteral("10 Unidad"));
    EXPECT_EQ(storedCount(lineIdOf(QStringLiteral("Arroz"))), 2.13);
}

TEST_F(AuditViewTest, TheSearchAndTheFilterNarrowTheLinesButNotTheFigures) {
    // Each line can be found by something different: grape by its name, soda by its category, salt
    // by its code. Three have counts, which gives "3 de 4" with 1 pending.
    SeedLine grape = line("Bebida de uva", 4, 3);
    grape.category = QStringLiteral("Jugos");
    SeedLine soda = line("Refresco", 6, 7);
    soda.category = QStringLiteral("Bebidas");
    SeedLine rice = line("Arroz", 2, std::nullopt);
    rice.note = QStringLiteral("falta revisar bodega");
    SeedLine salt = line("Sal", 1, 1);
    salt.code = QStringLiteral("SAL-1");
    addAudit(QStringLiteral("AUD-00010"), {grape, soda, rice, salt});
    AuditView* view = openOnly();
    const QString counted = card(view, QStringLiteral("countedCard"));
    EXPECT_EQ(counted, QStringLiteral("3 de 4 | 1 pendientes"));

    const auto names = [view] {
        QStringList shown;
        for (const AuditItem& item : view->visibleItems())
            shown << item.name;
        return shown;
    };
    // "BEB" matches "Bebida de uva" by name and "Refresco" by its category "Bebidas", without
    // regard to case. The figures must not move, since they cover the whole audit and not the
    // lines on screen.
    QTest::keyClicks(view->searchField(), QStringLiteral("BEB"));
    // By category, then name.
    EXPECT_EQ(names(), (QStringList{"Refresco", "Bebida de uva"}));
    EXPECT_EQ(view->shownLabel()->fullText(), QStringLiteral("2 en pantalla"));
    EXPECT_EQ(card(view, QStringLiteral("countedCard")), counted);
    view->searchField()->clear();
    // The hyphen rules out the name "Sal", so this match can come only from the code SAL-1.
    QTest::keyClicks(view->searchField(), QStringLiteral("sal-"));
    EXPECT_EQ(names(), (QStringList{"Sal"}));
    view->searchField()->clear();

    // Arroz is expected for segments 1 and 4 because it is both the one line without a count and
    // the one with a note. Segment 2 finds 3 counted of 4, segment 3 finds 7 of 6, and segment 0
    // puts back all lines, by category and then name.
    const struct {
        int segment;
        QStringList shown;
    } filters[] = {
        {1, {"Arroz"}},
        {2, {"Bebida de uva"}},
        {3, {"Refresco"}},
        {4, {"Arroz"}},
        {0, {"Refresco", "Arroz", "Sal", "Bebida de uva"}},
    };
    for (const auto& f : filters) {
        QTest::mouseClick(view->filterControl()->segments().at(f.segment), Qt::LeftButton);
        EXPECT_EQ(names(), f.shown) << f.segment;
    }
    // Search and filter apply together: the filter keeps Refresco alone and the text asks for
    // Arroz, so nothing is left and the table is hidden.
    QTest::mouseClick(view->filterControl()->segments().at(3), Qt::LeftButton);
    QTest::keyClicks(view->searchField(), QStringLiteral("arroz"));
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(view->shownLabel()->fullText(), QStringLiteral("0 en pantalla"));
    EXPECT_FALSE(view->list()->table()->isVisibleTo(view));
}

TEST_F(AuditViewTest, TheFiguresWeighTheDifferencesAtCost) {
    // Arroz lacks 3 at 5 and Frijol lacks 5 at 3, so the shortages are worth 15 + 15 = 30. Café
    // has 1.5 too many at 20/3, which is 10. The net is 10 - 30 = -20. Sal has no count and adds
    // to neither side.
    addAudit(QStringLiteral("AUD-00011"),
             {line("Arroz", 10, 7, 5), line("Frijol", 5, 0, 3), line("Café", 1, 2.5, 20.0 / 3.0),
              line("Sal", 0.126, std::nullopt)});
    AuditView* view = openOnly();
    EXPECT_EQ(card(view, QStringLiteral("shortagesCard")),
              QStringLiteral("2 | Valen ") + Money::format(30));
    EXPECT_EQ(card(view, QStringLiteral("surplusesCard")),
              QStringLiteral("1 | Valen ") + Money::format(10));
    EXPECT_EQ(card(view, QStringLiteral("netCard")),
              Money::format(-20) + QStringLiteral(" | Al costo del producto"));
    EXPECT_EQ(view->netRole(), AppColorRole::danger);
    // Lines by category, then name: all four are "General".
    EXPECT_EQ(column(view, 1), (QStringList{"10 Unidad", "1 Unidad", "5 Unidad", "0.13 Unidad"}));
    // Whole quantities show no decimals and fractions show two, so 7 stays "7" and 2.5 becomes
    // "2.50". A count of 0 shows as "0", apart from the dash of a line without a count.
    EXPECT_EQ(column(view, 2), (QStringList{"7", "2.50", "0", "—"}));
    EXPECT_EQ(column(view, 3), (QStringList{"-3", "+1.50", "-5", "sin contar"}));
}

TEST_F(AuditViewTest, WithNothingFoundTheFiguresSaySoAndTheNetIsTeal) {
    // Arroz matches exactly and Sal has no count, which must not be taken for a shortage of 1. The
    // net is therefore zero, and zero takes the teal role, not the danger one.
    addAudit(QStringLiteral("AUD-00012"), {line("Arroz", 10, 10, 5), line("Sal", 1, std::nullopt)});
    AuditView* view = openOnly();
    EXPECT_EQ(card(view, QStringLiteral("shortagesCard")), QStringLiteral("0 | Nada falta"));
    EXPECT_EQ(card(view, QStringLiteral("surplusesCard")), QStringLiteral("0 | Nada sobra"));
    EXPECT_EQ(view->netRole(), AppColorRole::teal);
    EXPECT_EQ(column(view, 3), (QStringList{"Cuadra", "sin contar"}));
}

TEST_F(AuditViewTest, AFinishedCountOnlyReads) {
    addAudit(QStringLiteral("AUD-00013"), {line("Arroz", 10, 9)}, QStringLiteral("done"),
             QStringLiteral("Cierre de año"));
    AuditView* view = openOnly();
    // A closed audit has no such buttons at all, so both accessors give null here; code that uses
    // them has to allow for that.
    EXPECT_EQ(view->finishButton(), nullptr);
    EXPECT_EQ(view->zeroButton(), nullptr);
    const QString texts = visibleTexts(view);
    EXPECT_TRUE(texts.contains(QStringLiteral("Cierre de año")));
    EXPECT_TRUE(texts.contains(QStringLiteral("AUD-00013  ·  auditoría cerrada, solo lectura.")));
    bool asked = false;
    whenDialogOpens([&asked](AppModalOverlay* overlay) {
        asked = true;
        overlay->close();
    });
    QTableView* table = view->list()->table();
    // visualRect gives viewport coordinates, so the press is sent to the viewport and not to the
    // table. On a closed audit a press on a line must open no count dialog.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(0, 0)).center());
    forgetDialogWaits();
    EXPECT_FALSE(asked);
    EXPECT_EQ(table->model()->columnCount(), 5);

    // Going back is still possible from a closed audit.
    QTest::mouseClick(view->backButton(), Qt::LeftButton);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(page->showsAudit());
}
