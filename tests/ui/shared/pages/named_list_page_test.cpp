/*
 * Checks the frame that list pages share, using a probe page that counts its reads and its taps on
 * the add button. Building the probe adds its parts and calls start(); the fixture then shows it,
 * waits until it is settled and compares positions, toasts and counts. Changes are run with a
 * chosen outcome to see which words the page says and whether it reads again. The last tests cover
 * the helpers such pages use for their rows: edit and delete actions, and filtering by name.
 */
#include "ui/shared/pages/named_list_page.h"
#include "core/user_error.h"
#include "data/catalogue/catalogue_name_taken.h"
#include "support/temp_company.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/lists/edit_delete_actions.h"
#include "ui/shared/lists/edit_delete_rows.h"
#include "ui/shared/lists/names_holding.h"
#include "ui/shared/text/app_label.h"

#include <QLabel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Also the title expected from a header that names none.
const QString kModule = QStringLiteral("Probadores");

// Without an argument the title is empty, which makes the page fall back to the module's label.
NamedListPage::Header probeHeader(const QString& title = {}) {
    return {.moduleLabel = kModule,
            .icon = QStringLiteral("sell"),
            .title = title,
            .subtitle = QStringLiteral("Los de prueba."),
            .addText = QStringLiteral("Nuevo probador")};
}

// A page on the frame that counts its reads; `failingReads` makes each read throw.
class ProbePage : public NamedListPage {
public:
    // The base receives the add callback before `adds` is initialised, so it may keep the callback
    // but must not run it while it is being built.
    explicit ProbePage(const Header& header = probeHeader(), bool failingReads = false)
        : NamedListPage(
              header, [this] { ++adds; }, nullptr),
          failingReads_(failingReads) {
        // The order of these calls is the order on the page: above, content, below. Only the
        // content goes through addContent, which hides it until the first read is back.
        above = new QLabel(QStringLiteral("arriba"));
        addToColumn(above);
        content = new QLabel(QStringLiteral("contenido"));
        addContent({content});
        below = new QLabel(QStringLiteral("abajo"));
        addToColumn(below);
        // Comes last: by now the parts exist, `failingReads_` is set and a virtual call to load()
        // reaches the override below.
        start();
    }

    void load() override {
        // The flag is copied into the read, so the work itself touches nothing of the page. The
        // page is touched only by the second function, which runs when the read has succeeded.
        loadWith<int>(
            [failing = failingReads_](AppDb&) {
                if (failing)
                    throw UserError(QStringLiteral("la base no responde"));
                return 1;
            },
            [this](int) { ++reads; });
    }

    using NamedListPage::change;
    using NamedListPage::saysError;

    // Counts reads that came back, not reads begun: one that throws leaves it as it was.
    int reads = 0;
    int adds = 0;
    QLabel* above = nullptr;
    QLabel* content = nullptr;
    QLabel* below = nullptr;

private:
    bool failingReads_;
};

// How a change ends, and which refusal the page gives a sentence of its own.
enum class Outcome { through, taken, failed };
// `none` leaves the refusals as they are by default, so the page uses its general sentence.
enum class Own { none, taken, failed };

// Stands in for a write: `through` does nothing and returns, while the other two throw before
// anything could be written. The database is never touched.
std::function<void(AppDb&)> applying(Outcome outcome) {
    return [outcome](AppDb&) {
        if (outcome == Outcome::taken)
            throw CatalogueNameTaken(QStringLiteral("Ya está en la lista"));
        if (outcome == Outcome::failed)
            throw UserError(QStringLiteral("la base no responde"));
    };
}

// Holds the company the pages read from and the page now on show. A test that shows several pages
// closes the windows between them.
class NamedListPageTest : public ::testing::Test {
protected:
    // A destructor's body runs before the members are destroyed, so the windows close while the
    // company still exists.
    ~NamedListPageTest() override { closeAllWindows(); }

    // Sets `page`, which settle(), title() and top() rely on, so call it before them.
    ProbePage* show(ProbePage* probe) {
        page = probe;
        showHost(page, 1366, 768);
        return page;
    }
    // Waits for the reads to end first and for the layouts second: content that appears after a
    // read moves the parts around it. A page that never settles fails the test here but does not
    // stop it.
    void settle() const {
        EXPECT_TRUE(waitUntil([this] { return page->settled(); }));
        settleLayouts();
    }
    QString title() const { return page->findChild<AppPageHeader*>()->titleLabel()->text(); }
    // Measured in the page's own coordinates, so parts with different parents can be compared. The
    // widget must lie inside the page.
    int top(const QWidget* widget) const { return widget->mapTo(page, QPoint()).y(); }

    TempCompany company;
    ProbePage* page = nullptr;
};

TEST_F(NamedListPageTest, TheContentTakesTheBusyBarsPlaceBetweenWhatThePageAddedAroundIt) {
    auto* probe = new ProbePage;
    // Its read cannot be back before the page has handled any event.
    EXPECT_TRUE(probe->loading());
    // The page is not on show yet, so isVisible() would be false whatever happened; isVisibleTo()
    // tells whether the content itself is hidden.
    EXPECT_FALSE(probe->content->isVisibleTo(probe));
    show(probe);
    settle();
    EXPECT_FALSE(page->loading());
    EXPECT_EQ(page->reads, 1);
    // An assertion, because the positions below mean nothing for content that is still hidden.
    ASSERT_TRUE(page->content->isVisible());
    // Each under the one before, 16 px apart, from the header down; none at the foot of the page.
    const auto* header = page->findChild<AppPageHeader*>();
    EXPECT_EQ(top(page->above), top(header) + header->height() + 16);
    EXPECT_EQ(top(page->content), top(page->above) + page->above->height() + 16);
    EXPECT_EQ(top(page->below), top(page->content) + page->content->height() + 16);
}

TEST_F(NamedListPageTest, TheHeaderSaysTheModulesLabelUnlessThePageNamesItsTitle) {
    show(new ProbePage);
    EXPECT_EQ(title(), kModule);
    // Closes the first page so that just one is open when the second title is read.
    closeAllWindows();
    show(new ProbePage(probeHeader(QStringLiteral("Probadores de medida"))));
    EXPECT_EQ(title(), QStringLiteral("Probadores de medida"));
}

TEST_F(NamedListPageTest, TheAddButtonRunsThePagesAdd) {
    show(new ProbePage);
    settle();
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    EXPECT_EQ(page->adds, 1);
}

TEST_F(NamedListPageTest, AFailedReadIsToldAndTheBusyBarStays) {
    show(new ProbePage(probeHeader(), true));
    // Waits for the toast rather than for the page to settle, since the failure shows itself
    // there: a general opening followed by the message of the error thrown.
    EXPECT_TRUE(waitUntil([] {
        return newestToast() == QStringLiteral("No se pudo cargar: la base no responde");
    })) << newestToast().toStdString();
    // A failed first read does not count as loaded, so the content stays hidden and the counter at
    // zero.
    EXPECT_TRUE(page->loading());
    EXPECT_EQ(page->reads, 0);
}

TEST_F(NamedListPageTest, AChangeReloadsOnceThroughAndEachRefusalIsToldAsThePageSays) {
    struct Case {
        Outcome outcome;
        Own own;
        QString toast;
    };
    const QList<Case> cases = {
        {Outcome::through, Own::none, QStringLiteral("Probador creado")},
        // Nothing to say: no toast.
        {Outcome::through, Own::none, QString()},
        {Outcome::taken, Own::taken, QStringLiteral("Ya existe un probador con ese nombre")},
        // A taken name the page has no sentence for is a failure as any other.
        {Outcome::taken, Own::none, QStringLiteral("No se pudo guardar: Ya está en la lista")},
        {Outcome::failed, Own::taken, QStringLiteral("No se pudo guardar: la base no responde")},
        {Outcome::failed, Own::failed, QStringLiteral("No se pudo guardar (¿nombre repetido?)")},
    };
    for (const Case& c : cases) {
        // `c` refers to an element of the list itself, so its distance from data() is the index of
        // the case.
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases.data()));
        show(new ProbePage);
        // The first read must be back before the change, or the count of reads below could not be
        // told apart from a reload.
        settle();
        NamedListRefusals refusals;
        // Only the refusal under test gets a sentence. In the case of a failed write with a
        // sentence for taken names, the general one must still appear.
        if (c.own == Own::taken)
            refusals.taken =
                page->saysError(QStringLiteral("Ya existe un probador con ese nombre"));
        if (c.own == Own::failed)
            refusals.failed =
                page->saysError(QStringLiteral("No se pudo guardar (¿nombre repetido?)"));
        // Only a change that went through says its words and reads the list again.
        const bool through = c.outcome == Outcome::through;
        // A refused change is still given the words of success; as the newest toast must be the
        // refusal, saying them anyway would fail the case.
        page->change(applying(c.outcome), through ? c.toast : QStringLiteral("Probador creado"),
                     refusals);
        // A silent change has no toast to wait for, so its second read is the sign that it is
        // over.
        const bool told = c.toast.isEmpty() ? waitUntil([this] { return page->reads == 2; })
                                            : waitUntil([&] { return newestToast() == c.toast; });
        EXPECT_TRUE(told) << newestToast().toStdString();
        settle();
        // One read from opening the page and, for a change that went through, one more. A refused
        // change leaves the list as it was read.
        EXPECT_EQ(page->reads, through ? 2 : 1);
        // This also needs the toast of an earlier case to be gone.
        if (c.toast.isEmpty()) {
            EXPECT_TRUE(newestToast().isEmpty()) << newestToast().toStdString();
        }
        closeAllWindows();
    }
}

TEST_F(NamedListPageTest, ARowsEditAndDeleteActionsRunGuarded) {
    show(new ProbePage);
    settle();
    int edits = 0;
    // The second action throws on purpose, to show that the page's guard is around it.
    const QList<AppListAction> actions = editDeleteActions(
        page, QStringLiteral("Cambiar cantidad"), [&] { ++edits; }, QStringLiteral("Eliminar lote"),
        [] { throw UserError(QStringLiteral("El lote ya no existe")); });
    // Stops the test here if an action is missing, since at() below needs both.
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions.at(0).icon, QStringLiteral("edit"));
    EXPECT_EQ(actions.at(0).tooltip, QStringLiteral("Cambiar cantidad"));
    EXPECT_EQ(actions.at(0).ink.role, AppColorRole::accent);
    EXPECT_EQ(actions.at(1).icon, QStringLiteral("delete"));
    EXPECT_EQ(actions.at(1).tooltip, QStringLiteral("Eliminar lote"));
    EXPECT_EQ(actions.at(1).ink.role, AppColorRole::danger);
    // Calls the action directly, without a list or a click, so only the guard is under test.
    actions.at(0).onTap();
    EXPECT_EQ(edits, 1);
    // What the action throws stops in its toast.
    EXPECT_NO_THROW(actions.at(1).onTap());
    // The message stands alone, without the opening that failed reads and failed changes get.
    EXPECT_TRUE(waitUntil([] { return newestToast() == QStringLiteral("El lote ya no existe"); }))
        << newestToast().toStdString();
}

// The least a row needs here: the filter and the list below work on its name.
struct Named {
    QString name;
};

TEST(NamesHolding, KeepsTheNamesThatHoldTheTrimmedSearchInAnyCaseInTheirOrder) {
    const QList<Named> items = {{QStringLiteral("Bebidas")},
                                {QStringLiteral("Lácteos")},
                                {QStringLiteral("Bebés")},
                                {QStringLiteral("Limpieza")}};
    // An empty or blank search keeps everything. "  BEB " is trimmed to "BEB" and finds both
    // Bebidas and Bebés; "LÁC" shows that case is ignored for accented letters too; "za" is found
    // at the end of a name. No match gives an empty list.
    const struct {
        QString searched;
        QStringList names;
    } cases[] = {
        {QString(),
         {QStringLiteral("Bebidas"), QStringLiteral("Lácteos"), QStringLiteral("Bebés"),
          QStringLiteral("Limpieza")}},
        {QStringLiteral("   "),
         {QStringLiteral("Bebidas"), QStringLiteral("Lácteos"), QStringLiteral("Bebés"),
          QStringLiteral("Limpieza")}},
        {QStringLiteral("  BEB "), {QStringLiteral("Bebidas"), QStringLiteral("Bebés")}},
        {QStringLiteral("LÁC"), {QStringLiteral("Lácteos")}},
        {QStringLiteral("za"), {QStringLiteral("Limpieza")}},
        {QStringLiteral("Ferretería"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.searched.toStdString());
        QStringList names;
        for (const Named& item : namesHolding(items, c.searched))
            names << item.name;
        EXPECT_EQ(names, c.names);
    }
}

// Each row's actions and its tap work on that row; a tap edits only when the
// list asks for it, and what the edit throws stops in its toast.
TEST(EditDeleteRows, EachActionWorksOnItsOwnRowAndATapEditsOnlyWhenAsked) {
    TempCompany company;
    // Both modes get the same three clicks, so the only difference between the passes is what the
    // tap on the row does.
    for (const RowTap tap : {RowTap::nothing, RowTap::edits}) {
        auto* list = new AppDataList<Named>(
            {{.header = QStringLiteral("Nombre"),
              .cell = [](const Named& row) { return AppCell{.text = row.name}; }}});
        QStringList done;
        setEditDeleteRows<Named>(
            list, list,
            {QStringLiteral("Cambiar"),
             [&](const Named& row) {
                 // Noted before the throw, so an edit that fails still shows up in `done`.
                 done << QStringLiteral("cambiar ") + row.name;
                 if (row.name == QStringLiteral("Lácteos"))
                     throw UserError(QStringLiteral("Lácteos ya no existe"));
             }},
            {QStringLiteral("Quitar"),
             [&](const Named& row) { done << QStringLiteral("quitar ") + row.name; }},
            tap);
        list->setRows({{QStringLiteral("Bebidas")}, {QStringLiteral("Lácteos")}});
        showHost(list, 900, 400);
        settleLayouts();
        // The first action of the first row, then the second action of the second row: a callback
        // bound to the wrong row or action would write another line.
        clickListAction(list, 0, 0, 2);
        clickListAction(list, 1, 1, 2);
        QTableView* table = list->table();
        // Clicks the name cell of the second row, away from the action buttons, so it counts as a
        // tap on the row.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(1, 0)).center());
        QStringList expected = {QStringLiteral("cambiar Bebidas"),
                                QStringLiteral("quitar Lácteos")};
        // The tap runs the same edit as the button, and on this row that edit throws. Its entry is
        // expected last, after those of the two buttons.
        if (tap == RowTap::edits) {
            expected << QStringLiteral("cambiar Lácteos");
            EXPECT_TRUE(waitUntil([] {
                return newestToast() == QStringLiteral("Lácteos ya no existe");
            })) << newestToast().toStdString();
        }
        EXPECT_EQ(done, expected);
        closeAllWindows();
    }
}

}  // namespace
