#include "shell_fixture.h"

#include "data/cash/register_repository.h"
#include "data/catalogue/product_repository.h"
#include "selling/selling_session.h"
#include "support/ui_helpers.h"
#include "ui/pos/pos_screen.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shell/command_palette.h"
#include "ui/shell/home_shell.h"
#include "ui/shell/module_pages.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QWindow>

namespace {

// The program's own pages, the administrator signed in with a register
// open, on the dashboard. Keys go where a keyboard sends them: to the
// window that has the keyboard.
class PaletteToCounterTest : public GateTest {
public:
    void SetUp() override {
        GateTest::SetUp();
        ModulePages::overrideForTesting(std::nullopt);
        Product rice;
        rice.code = QStringLiteral("00001");
        rice.name = QStringLiteral("Arroz");
        rice.price = 20;
        rice.stock = 50;
        ProductRepository().create(rice);
        signInAdmin();
        RegisterRepository().open(std::nullopt, QString(), 0);
        showGate();
        settleLayouts();
    }

    // Ctrl+K, "POS" typed, the search's pause, then Enter and at once `keys`,
    // with no time for the program between them.
    void throughThePalette(const QString& keys) {
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_K, Qt::ControlModifier);
        auto* palette = window->findChild<CommandPalette*>();
        ASSERT_TRUE(palette);
        typeIntoFocusedWindow(QStringLiteral("POS"));
        ASSERT_TRUE(QTest::qWaitFor([palette] {
            return !palette->searchPending() && !palette->isLoading() && !palette->hits().isEmpty();
        }));
        ASSERT_EQ(palette->hits().first().target, PosScreen::kModuleLabel);
        typeIntoFocusedWindow(QStringLiteral("\n") + keys);
    }

    PosScreen* counter() const {
        return qobject_cast<PosScreen*>(shell->pageOf(PosScreen::kModuleLabel));
    }

    // The counter's search once its first read is done and the posted work has run.
    QString searchOnceSettled() const {
        PosScreen* pos = counter();
        if (!pos)
            return QStringLiteral("<no selling page>");
        EXPECT_TRUE(QTest::qWaitFor([pos] { return !pos->session().loading(); }));
        settle();
        settleLayouts();
        return pos->searchBox()->text();
    }
};

}  // namespace

TEST_F(PaletteToCounterTest, TheFirstKeysAfterOpeningTheCounterLandInItsSearch) {
    throughThePalette(QStringLiteral("arr"));
    EXPECT_EQ(searchOnceSettled(), QStringLiteral("arr")) << "a page built just now";
    EXPECT_EQ(QApplication::focusWidget(), counter()->searchBox());

    clickModule(QStringLiteral("Inicio"));
    throughThePalette(QStringLiteral("a"));
    EXPECT_EQ(searchOnceSettled(), QStringLiteral("a"))
        << "a page shown again empties what was left, not what is typed";
    EXPECT_EQ(QApplication::focusWidget(), counter()->searchBox());
}
