// The card driving the real seeding of a sample, from the tap to what the
// rest of the program holds in memory afterwards.
#include "demo_card_fixture.h"

#include "core/app_paths.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/promotions.h"
#include "data/demo/demo_rubro.h"
#include "data/settings/business_kind.h"
#include "data/settings/optional_modules.h"
#include "db/app_exec.h"
#include "selling/selling_session.h"
#include "support/selling_fixture.h"
#include "support/ui_helpers.h"
#include "ui/datos/datos_page.h"

#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DemoCardLoad : public DemoCardFixture {
protected:
    DemoCardLoad() { AppPaths::useCompanyDb(company_.dbPath()); }

    // Sets, so that comparing with proposedBy() ignores the order in which the modules are listed.
    QSet<QString> enabledModules() const {
        const QStringList keys = OptionalModules::enabled();
        return {keys.begin(), keys.end()};
    }
    static QSet<QString> proposedBy(const QString& kind) {
        const QStringList keys = BusinessKind::byKey(kind).modules;
        return {keys.begin(), keys.end()};
    }
    QString marker() {
        // MAX over no rows still gives one row, holding NULL, which COALESCE turns into ''. So
        // first() has a row to read even when no sample was ever marked.
        const Rows rows = company_.db().rawQuery(
            "SELECT COALESCE(MAX(value), '') AS v FROM app_meta WHERE key = 'demo_seeded'");
        return rows.first().value("v").toString();
    }
};

}  // namespace

TEST_F(DemoCardLoad, ASupermarketLoadCountsItsStepsAndTheProgramFollowsIt) {
    showPage();
    const auto [beats, shown, steps] = loadWatchingTheBar("super");

    EXPECT_GT(beats, 20) << "the window went on while the load ran";
    EXPECT_GE(shown.size(), 3) << shown.join(" | ").toStdString();
    // A figure reads like "7 de 19": the step reached out of the total.
    for (const QString& figure : std::as_const(shown))
        EXPECT_TRUE(figure.endsWith(" de 19")) << figure.toStdString();
    EXPECT_FALSE(steps.isEmpty()) << "the bar names the step under way";
    const DemoRubro& super = *DemoRubro::byKey("super");
    EXPECT_TRUE(result_.contains("Demo lista\n" + super.businessName)) << result_.toStdString();
    // The dialog's texts put a figure on the line right before its label, so this ties 199 to the
    // products and not to another chip.
    EXPECT_TRUE(result_.contains("199\nproductos")) << result_.toStdString();
    EXPECT_TRUE(result_.contains("lotes con vencimiento"));
    EXPECT_EQ(marker(), "super");
    EXPECT_EQ(backupFiles().filter("manual-").size(), 1);

    EXPECT_EQ(BusinessKind::current().key, super.kind);
    EXPECT_EQ(enabledModules(), proposedBy(super.kind));
    EXPECT_EQ(Promotions::all().size(), count("SELECT COUNT(*) AS n FROM promotions"));
    // Without this, an empty list in memory and an empty table would agree at 0 and the comparison
    // above would prove nothing.
    ASSERT_FALSE(Promotions::all().isEmpty());

    // A selling counter opened now prices with the sample's promotions.
    std::optional<Promotion> season;
    // The promotion is copied out of the list; the assertion after the loop guards the
    // dereferences of `season` that follow.
    for (const Promotion& promotion : Promotions::all())
        if (promotion.name() == "Oferta de la semana")
            season = promotion;
    ASSERT_TRUE(season);
    // The promotion's target is used as a category name, and the product with the lowest id in it
    // stands for the category. There has to be one, since its code is read from the first row.
    const Rows inCategory =
        company_.db().rawQuery("SELECT code FROM products WHERE category = ? ORDER BY id LIMIT 1",
                               {season->fields().target});
    ASSERT_EQ(inCategory.size(), 1);
    const Product product =
        *ProductRepository().findByCode(inCategory.first().value("code").toString());
    ScriptedPrompts prompts;
    SellingSession session(prompts);
    session.load();
    session.cart().put(CartLine(product), false);
    ASSERT_EQ(session.cart().lines().size(), 1);
    EXPECT_EQ(session.cart().lines().first().promoName, "Oferta de la semana");
    // The name shows that the promotion was matched to the line, and the lower price shows that it
    // was also applied.
    EXPECT_LT(session.cart().lines().first().price, product.price);
}

// A second sample asks again, backs up again and takes the first one's place;
// a hardware store, without batches, shows no batch chip.
TEST_F(DemoCardLoad, ASecondSampleReplacesTheFirstAfterItsOwnBackup) {
    showPage();
    confirmAndReadResult();
    tap("pulperia");
    waitIdle();
    EXPECT_TRUE(result_.contains("lotes con vencimiento")) << result_.toStdString();
    EXPECT_EQ(marker(), "pulperia");

    // Both texts still hold the first load's dialogs. Left in place, they could satisfy or spoil
    // the checks on the second load if its dialogs never opened.
    confirmation_.clear();
    result_.clear();
    confirmAndReadResult();
    tap("ferreteria");
    waitIdle();
    EXPECT_TRUE(confirmation_.contains(DemoRubro::byKey("ferreteria")->businessName));
    EXPECT_TRUE(result_.contains("18\nproductos")) << result_.toStdString();
    EXPECT_TRUE(result_.contains("cajas cerradas")) << result_.toStdString();
    EXPECT_FALSE(result_.contains("lotes con vencimiento")) << result_.toStdString();
    EXPECT_EQ(marker(), "ferreteria");
    // Exactly the hardware store's 18 products: had the first sample's rows stayed, the count
    // would be higher.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM products"), 18);
    // One backup for each of the two loads.
    EXPECT_EQ(backupFiles().filter("manual-").size(), 2);
}

// The registers come after the kind, the modules and the promotions were
// stored: a load that fails there leaves them, and memory holds them too.
TEST_F(DemoCardLoad, ALoadFailingAtItsRegistersLeavesMemoryWithWhatWasStored) {
    // Any insert into cash_registers is aborted from here on, so the real seeding runs normally
    // until it reaches its first register.
    company_.db().execute(
        "CREATE TRIGGER no_registers BEFORE INSERT ON cash_registers "
        "BEGIN SELECT RAISE(ABORT, 'sin cajas'); END");
    // Memory is read from the untouched company first. With "general" confirmed as the start,
    // finding "restaurante" later can only come from the failed load.
    BusinessKind::load();
    OptionalModules::load();
    Promotions::load();
    ASSERT_EQ(BusinessKind::current().key, "general");
    showPage();
    confirmAndReadResult();
    tap("restaurante");
    waitIdle();
    EXPECT_TRUE(result_.isEmpty()) << "no Demo lista";
    EXPECT_TRUE(lastToast().startsWith("No se pudo cargar la demo: ")) << lastToast().toStdString();
    // The toast has to be longer than its fixed opening, which means that some reason follows it.
    EXPECT_GT(lastToast().size(), QString("No se pudo cargar la demo: ").size());
    // The marker stays empty although the kind, modules and promotions were stored: a load that
    // fails here does not count as a seeded sample.
    EXPECT_EQ(marker(), "");
    EXPECT_FALSE(page_->busy());

    EXPECT_EQ(BusinessKind::current().key, "restaurante");
    EXPECT_EQ(enabledModules(), proposedBy("restaurante"));
    EXPECT_TRUE(OptionalModules::isOn("Mesas"));
    // The tables are among the rows stored before the registers, so they outlast the failure too.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM dining_tables"), 9);
    EXPECT_GT(Promotions::all().size(), 0);
    EXPECT_EQ(Promotions::all().size(), count("SELECT COUNT(*) AS n FROM promotions"));
}
