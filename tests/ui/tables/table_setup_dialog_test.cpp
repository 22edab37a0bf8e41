/*
 * Drives the table setup dialog as a user would, typing in its fields and clicking its buttons,
 * and checks the outcome mainly against what TableRepository has stored. TableSetupTest puts the
 * dialog on screen once the base fixture has signed in; fill() types a range and create() submits
 * it and hands back the toast that answers. Where a test writes through the repository or the
 * database directly, load() brings the dialog up to date with the stored rows.
 */
#include "tables_fixture.h"

#include "data/sales/held_order_repository.h"
#include "data/sales/table_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/tables/table_setup_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class TableSetupTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        setup = new TableSetupDialog;
        showHost(setup, 620, 760);
        // Tests read the fields and click chips straight away, so loading has to be over first. A
        // failed ASSERT in SetUp makes gtest skip the test body.
        ASSERT_TRUE(waitUntil([this] { return !setup->loading(); }));
        settleLayouts();
    }

    // Replaces all four fields, so a call without a zone clears the one typed before. Text goes in
    // untrimmed, which lets a test pass values such as " 13 ".
    void fill(const QString& prefix, const QString& from, const QString& to,
              const QString& zone = {}) {
        setup->prefixField()->setText(prefix);
        setup->fromField()->setText(from);
        setup->toField()->setText(to);
        setup->zoneField()->setText(zone);
    }
    // The toast is read only after the layouts settle, so the returned text belongs to this click
    // and not to an earlier one.
    QString create() {
        QTest::mouseClick(setup->findChild<QPushButton*>("createButton"), Qt::LeftButton);
        settleLayouts();
        return newestToast();
    }
    // Asks the repository, not the dialog, so it shows what was really saved. Removed tables are
    // listed only when includeInactive is true.
    static QStringList names(bool includeInactive = false) {
        QStringList out;
        for (const DiningTable& table : TableRepository().all(includeInactive))
            out << table.name;
        return out;
    }

    TableSetupDialog* setup = nullptr;
};

}  // namespace

TEST_F(TableSetupTest, RunsOfTablesAreCreatedOnceEach) {
    EXPECT_EQ(setup->prefixField()->text(), "Mesa");
    EXPECT_EQ(setup->fromField()->text(), "1");
    EXPECT_EQ(setup->toField()->text(), "10");
    EXPECT_EQ(create(), "Se crearon 10 mesas.");
    const QList<DiningTable> tables = TableRepository().all();
    ASSERT_EQ(tables.size(), 10);
    EXPECT_EQ(tables.first().name, "Mesa 1");
    EXPECT_EQ(tables.last().name, "Mesa 10");
    EXPECT_EQ(tables.first().seats, 4);
    EXPECT_TRUE(tables.first().zone.isEmpty());
    EXPECT_EQ(setup->tables().size(), 10);
    EXPECT_EQ(setup->toField()->text(), "10") << "the fields keep what was typed";

    EXPECT_EQ(create(), "Esas mesas ya existían.");
    setup->toField()->setText("12");
    // Of 1 to 12 the first ten exist already, so only 11 and 12 are new; mid(10) skips the ten
    // older names.
    EXPECT_EQ(create(), "Se crearon 2 mesas.");
    EXPECT_EQ(names().mid(10), QStringList({"Mesa 11", "Mesa 12"}));

    fill("  ", "13", " 13 ");
    EXPECT_EQ(create(), "Se crearon 1 mesa.") << "an empty prefix is Mesa";
    fill("Terraza", "1", "2", " Afuera ");
    create();
    // Ten, two and one Mesa tables come first by now, so mid(13) leaves just the two of this run.
    EXPECT_EQ(names().mid(13), QStringList({"Terraza 1", "Terraza 2"}));
    EXPECT_EQ(TableRepository().all().last().zone, "Afuera");
}

TEST_F(TableSetupTest, BadBoundsAreRefusedAndCreateNothing) {
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"5", "3", "El rango está al revés."},
        {"", "3", "Escribí desde qué número hasta cuál."},
        {"1", "diez", "Escribí desde qué número hasta cuál."},
        {"1.5", "3", "Escribí desde qué número hasta cuál."},
    };
    for (const auto& c : cases) {
        fill("Mesa", c.from, c.to);
        EXPECT_EQ(create(), QString::fromUtf8(c.message)) << c.from << ".." << c.to;
        // There is no cleanup between cases, so each one must leave the table list empty for the
        // next. Inactive rows are included, so a table created and then deactivated would also be
        // noticed.
        EXPECT_TRUE(names(true).isEmpty());
    }
}

TEST_F(TableSetupTest, AnExistingMesa3ActiveOrRemovedBlocksIt) {
    for (const bool removed : {false, true}) {
        // The blocking table uses a lower-case prefix, so the match has to ignore case. In the
        // range 1 to 4 number 3 is skipped, which leaves three new tables: 1, 2 and 4.
        TableRepository().createRange(3, 3, {}, "mesa");
        if (removed)
            TableRepository().archive(*TableRepository().all().first().id);
        fill("Mesa", "1", "4");
        EXPECT_EQ(create(), "Se crearon 3 mesas.");
        // contains() is case-sensitive, so the blocker does not count here; only a second table
        // spelled "Mesa 3" would.
        EXPECT_FALSE(names(true).contains("Mesa 3")) << removed;
        // The second pass archives the first table it finds, so the blocker must be the only row
        // by then.
        company.db().rawUpdate("DELETE FROM dining_tables", {});
        setup->load();
    }
}

TEST_F(TableSetupTest, EditingChangesWhatIsSavedAndKeepsTheRest) {
    fill("Mesa", "1", "2");
    create();
    const DiningTable first = TableRepository().all().first();
    QString shownAs = first.name;
    // Opens the edit dialog from the table's chip, types the three values, then saves or closes,
    // and returns the row as stored afterwards. The row is fetched by id because the name may have
    // changed.
    const auto edit = [&](const QString& name, const QString& zone, const QString& seats,
                          bool save) {
        // The handler has to be in place before the click that opens the dialog. It holds copies
        // of the values, so it does not rely on the references passed to edit().
        whenDialogOpens([=](AppModalOverlay* overlay) {
            overlay->findChild<QLineEdit*>("nameField")->setText(name);
            overlay->findChild<QLineEdit*>("zoneField")->setText(zone);
            overlay->findChild<QLineEdit*>("seatsField")->setText(seats);
            auto* dialog = qobject_cast<AppDialog*>(overlay);
            QTest::mouseClick(save ? static_cast<QWidget*>(dialog->actionButton())
                                   : static_cast<QWidget*>(dialog->closeButton()),
                              Qt::LeftButton);
        });
        QWidget* chip = visibleChild(setup, "chip:" + shownAs);
        EXPECT_NE(chip, nullptr) << shownAs.toStdString();
        if (chip)
            QTest::mouseClick(rowActionWithTip(chip, "Cambiar"), Qt::LeftButton);
        settleLayouts();
        const DiningTable stored = *TableRepository().byId(*first.id);
        // Chips are looked up by name, so the next call needs the current one: after the first
        // edit that is "Ventana", no longer "Mesa 1".
        shownAs = stored.name;
        return stored;
    };
    DiningTable now = edit(" Ventana ", " Terraza ", " 6 ", true);
    EXPECT_EQ(now.name, "Ventana");
    EXPECT_EQ(now.zone, "Terraza");
    EXPECT_EQ(now.seats, 6);
    EXPECT_EQ(now.sort, first.sort);
    EXPECT_TRUE(now.active);

    now = edit("Ventana", "Terraza", "seis", true);
    EXPECT_EQ(now.seats, 6) << "seats in letters keep the seats";
    now = edit("   ", "Adentro", "2", true);
    EXPECT_EQ(now.name, "Ventana") << "an emptied name changes nothing";
    // A blank name drops the whole edit, not just the name: the zone "Adentro" is not stored
    // either.
    EXPECT_EQ(now.zone, "Terraza");
    now = edit("Otra", "Adentro", "2", false);
    EXPECT_EQ(now.name, "Ventana") << "Cancelar saves nothing";
}

TEST_F(TableSetupTest, TakingOutRefusesAnOccupiedTableAndARemovedOneComesBackAsItWas) {
    fill("Mesa", "1", "3");
    create();
    const qint64 product = addProduct("P1", "Pollo", 100);
    const DiningTable second = TableRepository().all().at(1);
    seat(*second.id, "Mesa 2", {line(product, "Pollo", 1, 100)});
    // A failed ASSERT inside this lambda leaves only the lambda, and the test itself goes on.
    // ASSERT macros also require it to return void.
    const auto takeOut = [&](const QString& name) {
        whenDialogOpens([](AppModalOverlay* dialog) {
            QTest::mouseClick(buttonWithText(dialog, "Eliminar"), Qt::LeftButton);
        });
        QWidget* chip = visibleChild(setup, "chip:" + name);
        ASSERT_NE(chip, nullptr) << name.toStdString();
        QTest::mouseClick(rowActionWithTip(chip, "Quitar del salón"), Qt::LeftButton);
        settleLayouts();
    };
    takeOut("Mesa 2");
    EXPECT_EQ(newestToast(), "Esa mesa está ocupada. Cobrala primero.");
    EXPECT_TRUE(TableRepository().byId(*second.id)->active);

    DiningTable third = TableRepository().all().at(2);
    // Zone and seats differ from what a new table gets, empty and 4, so a table recreated with
    // defaults instead of restored would fail the checks below.
    third.zone = "Terraza";
    third.seats = 8;
    TableRepository().update(third);
    setup->load();
    settleLayouts();
    takeOut("Mesa 3");
    EXPECT_EQ(names(), QStringList({"Mesa 1", "Mesa 2"}));
    QWidget* removed = visibleChild(setup, "removed:Mesa 3");
    ASSERT_NE(removed, nullptr);
    QTest::mouseClick(removed, Qt::LeftButton);
    settleLayouts();
    const DiningTable back = *TableRepository().byId(*third.id);
    EXPECT_TRUE(back.active);
    EXPECT_EQ(back.name, "Mesa 3");
    EXPECT_EQ(back.zone, "Terraza");
    EXPECT_EQ(back.seats, 8);
    // The sort value is compared as well, so the table has to return to its old place, third after
    // "Mesa 1" and "Mesa 2".
    EXPECT_EQ(back.sort, third.sort);
    EXPECT_EQ(names(), QStringList({"Mesa 1", "Mesa 2", "Mesa 3"}));
}
