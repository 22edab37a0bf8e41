/*
 * Checks the brands page from the outside: what it lists and counts, and what creating, renaming,
 * merging and removing a brand do to the list, the products, the toasts and the activity log.
 * Brands and products are tied by the brand's text and not by a key, so a product can carry a
 * brand in other letter case or one the list lacks. A dialog answer is queued, the click opens the
 * dialog, the toast tells that the write is done, and `settle` waits for the list read after it.
 * Tests on both executors repeat this on the local file and as a LAN register.
 */
#include "brands_page_fixture.h"

#include "core/module_notifiers.h"
#include "core/signed_in_user.h"
#include "core/typed_name.h"
#include "data/catalogue/brand_repository.h"
#include "net/lan_server.h"
#include "support/ui_helpers.h"
#include "ui/brands/brands_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/lists/app_data_list.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Waits for the next dialog, keeps what it says and closes it with its main
// button when `accept`.
void answerDialog(QString& said, bool accept) {
    // `said` is held by reference and filled when the dialog opens, so the caller's string must
    // live until then. `accept` is copied, since this function has returned by that time.
    whenDialogOpens([&said, accept](AppModalOverlay* overlay) {
        said = visibleTexts(overlay);
        auto* dialog = static_cast<AppDialog*>(overlay);
        if (accept)
            QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        else
            overlay->reject();
    });
}

}  // namespace

TEST_F(BrandsPageTest, TheSearchFieldShowsOnlyAboveEightBrands) {
    // Eight is the last count without a search field; the ninth brand brings it up at the next
    // load.
    for (int n = 1; n <= 8; ++n)
        addBrand(QStringLiteral("Marca %1").arg(n));
    showPage();
    EXPECT_FALSE(page->search()->isVisible()) << "8 brands";
    addBrand(QStringLiteral("Marca 9"));
    reload();
    EXPECT_TRUE(page->search()->isVisible()) << "9 brands";
    EXPECT_EQ(page->search()->placeholderText(), QStringLiteral("Nombre de la marca"));
    QTest::keyClicks(page->search(), QStringLiteral(" 9"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Marca 9")});
}

TEST_F(BrandsPageTest, ASearchThatFindsNothingSaysWhatWasSearched) {
    for (int n = 1; n <= 9; ++n)
        addBrand(QStringLiteral("Marca %1").arg(n));
    showPage();
    // The blanks are typed on purpose: the sentence must quote the trimmed text, «x», and not what
    // the field holds.
    QTest::keyClicks(page->search(), QStringLiteral(" x "));
    EXPECT_TRUE(listed().isEmpty());
    ASSERT_NE(page->noMatches(), nullptr);
    EXPECT_TRUE(page->noMatches()->isVisible());
    EXPECT_FALSE(page->noBrands()->isVisible());
    EXPECT_EQ(visibleTexts(page->noMatches()),
              QStringLiteral("Ninguna marca coincide con «x».\nUsá el botón de arriba para "
                             "agregar."));
}

TEST_F(BrandsPageTest, WithoutBrandsTheHintSaysWhereTheyAreMade) {
    showPage();
    EXPECT_TRUE(page->noBrands()->isVisible());
    EXPECT_TRUE(visibleTexts(page->noBrands())
                    .contains(QStringLiteral("Todavía no hay marcas. Se crean acá, o directamente "
                                             "desde la ficha de un producto al elegir la marca.")));
    // With no brands at all, none is unused, so the second tile gives the same note as when all of
    // them are in use.
    EXPECT_EQ(figures(), (QStringList{QStringLiteral("Marcas, 0 producto(s) con marca: 0"),
                                      QStringLiteral("Sin usar, Todas están en uso: 0")}));
}

TEST_F(BrandsPageTest, TheRowSaysHowManyProductsCarryTheBrandInAnyLetterCase) {
    addBrand(QStringLiteral("Águila"));
    addBrand(QStringLiteral("Sula"));
    // Three spellings of one brand. The capital and small forms of the accented first letter must
    // be treated as equal too, for the count to reach 3.
    addProduct(QStringLiteral("P1"), QStringLiteral("ÁGUILA"));
    addProduct(QStringLiteral("P2"), QStringLiteral("águila"));
    addProduct(QStringLiteral("P3"), QStringLiteral("Águila"));
    showPage();
    const auto cellOf = [this](const QString& name) {
        // Column 0 holds both the brand's name and, as its subtitle, the product count.
        return page->list()->cellAt(static_cast<int>(listed().indexOf(name)), 0);
    };
    const AppCell aguila = cellOf(QStringLiteral("Águila"));
    EXPECT_EQ(aguila.text, QStringLiteral("Águila"));
    EXPECT_TRUE(aguila.bold);
    EXPECT_EQ(aguila.subtitle, QStringLiteral("3 producto(s)"));
    const AppCell sula = cellOf(QStringLiteral("Sula"));
    EXPECT_EQ(sula.subtitle, QStringLiteral("Sin productos"));
    EXPECT_EQ(sula.subtitleInk.role, AppColorRole::warning);
    EXPECT_EQ(figures(),
              (QStringList{QStringLiteral("Marcas, 3 producto(s) con marca: 2"),
                           QStringLiteral("Sin usar, No las lleva ningún producto: 1")}));
}

TEST_F(BrandsPageTest, ABlankBrandCountsNeitherAsABrandNorOutsideTheList) {
    addBrand(QStringLiteral("Sula"));
    addProduct(QStringLiteral("P1"), QString());
    // A brand made of blanks counts the same as none, so just P3 carries a brand.
    addProduct(QStringLiteral("P2"), QStringLiteral("   "));
    addProduct(QStringLiteral("P3"), QStringLiteral("Sula"));
    showPage();
    EXPECT_EQ(figures().first(), QStringLiteral("Marcas, 1 producto(s) con marca: 1"));
    addProduct(QStringLiteral("P4"), QStringLiteral("Otra"));
    reload();
    // "Otra" is carried by P4 but is not in the list. The note then changes form: 2 products with
    // a brand, 1 of them outside the list, and still 1 brand listed.
    EXPECT_EQ(figures().first(), QStringLiteral("Marcas, 2 con marca · 1 fuera de la lista: 1"));
}

TEST_F(BrandsPageTest, ANewBrandIsListedWithItsToast) {
    addBrand(QStringLiteral("Norte"));
    showPage();
    QString said;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        said = visibleTexts(overlay);
        // The blanks around the name must be gone both in the toast and in the list.
        overlay->findChild<QLineEdit*>(QStringLiteral("listName"))
            ->setText(QStringLiteral("  Río Lindo "));
        QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
    });
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    EXPECT_TRUE(said.contains(QStringLiteral("Nueva marca")));
    EXPECT_TRUE(said.contains(
        QStringLiteral("El fabricante del producto. Si no aplica, se puede dejar sin marca.")));
    EXPECT_TRUE(toastSays(QStringLiteral("Marca «Río Lindo» creada")));
    settle();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Norte"), QStringLiteral("Río Lindo")}));
}

TEST_F(BrandsPageTest, ABlankOrOverlongNameIsRefusedBesideTheFieldAndCreatesNothing) {
    showPage();
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<AppDialog*>(overlay);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("listName"));
        ASSERT_NE(field, nullptr);
        // One name is only blanks and the other is 61 characters long. The expected sentence comes
        // from `TypedName`, so its wording is not repeated here.
        for (const QString& typed : {QStringLiteral("   "), QString(61, u'x')}) {
            field->setText(typed);
            QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(AppInput::of(field)->errorText(), TypedName::refusalOf(typed).value());
            // A refusal leaves the text as typed, blanks included, so the user can correct it.
            EXPECT_EQ(field->text(), typed);
        }
        // Both refusals left the dialog open. It has to be closed here, or the click on the add
        // button would not return.
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(newestToast().isEmpty());
}

TEST_F(BrandsPageTest, RenamingToTheSameNameChangesNothingAndSaysSaved) {
    addBrand(QStringLiteral("Norte"));
    addProduct(QStringLiteral("P1"), QStringLiteral("norte"));
    showPage();
    answerName(QStringLiteral("Norte"));
    clickAction(QStringLiteral("Norte"), 0);
    EXPECT_TRUE(toastSays(QStringLiteral("Marca guardada")));
    settle();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Norte")});
    // The product's own spelling, "norte", is not rewritten to match the list when the name stays
    // the same.
    EXPECT_EQ(brandOf(QStringLiteral("P1")), QStringLiteral("norte"));
}

TEST_F(BrandsPageTest, RemovingAnUnusedBrandAsksAndTakesItOff) {
    addBrand(QStringLiteral("Norte"));
    showPage();
    QString said;
    // The question is first closed without agreeing, which must change nothing, and then accepted
    // for the same brand.
    answerDialog(said, false);
    clickAction(QStringLiteral("Norte"), 1);
    EXPECT_TRUE(said.contains(QStringLiteral("Borrar la marca")));
    EXPECT_TRUE(
        said.contains(QStringLiteral("«Norte» no la usa ningún producto. Se saca de la lista.")));
    settle();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Norte")}) << "closed: nothing changes";

    answerDialog(said, true);
    clickAction(QStringLiteral("Norte"), 1);
    EXPECT_TRUE(toastSays(QStringLiteral("Marca borrada")));
    settle();
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(BrandsPageTest, ShowingTheModuleAgainEmptiesTheSearchAndReloads) {
    for (int n = 1; n <= 9; ++n)
        addBrand(QStringLiteral("Marca %1").arg(n));
    showPage();
    QTest::keyClicks(page->search(), QStringLiteral("9"));
    // Unknown to the page until it loads again. Ten rows at the end prove both things at once: the
    // new brand was read, and the search for "9" no longer narrows the list.
    addBrand(QStringLiteral("Marca 10"));
    kActiveModule().set(BrandsPage::kModuleLabel);
    settle();
    EXPECT_TRUE(page->search()->text().isEmpty());
    EXPECT_EQ(listed().size(), 10);
    // The active module is shared by the whole test program, so it is blanked again for later
    // tests.
    kActiveModule().set(QString());
}

TEST_P(BrandsPageOnBoth, RenamingOntoAnotherBrandMergesTheTwo) {
    addBrand(QStringLiteral("Norte"));
    addBrand(QStringLiteral("Beta"));
    addProduct(QStringLiteral("N1"), QStringLiteral("Norte"));
    addProduct(QStringLiteral("N2"), QStringLiteral("norte"));
    addProduct(QStringLiteral("B1"), QStringLiteral("Beta"));
    showPage();
    // The name is typed in capitals to tell the two spellings apart. The list keeps its existing
    // "Beta", while the products moved over from Norte take the text as typed, "BETA".
    answerName(QStringLiteral("BETA"));
    clickAction(QStringLiteral("Norte"), 0);
    EXPECT_TRUE(toastSays(QStringLiteral("Marca guardada")));
    settle();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Beta")})
        << "Norte is gone, Beta keeps its spelling";
    EXPECT_EQ(brandOf(QStringLiteral("N1")), QStringLiteral("BETA"));
    EXPECT_EQ(brandOf(QStringLiteral("N2")), QStringLiteral("BETA"));
    // B1 already carried the target brand, so the merge leaves its text alone.
    EXPECT_EQ(brandOf(QStringLiteral("B1")), QStringLiteral("Beta"));
    // Counting ignores letter case: the two products reading "BETA" and the one reading "Beta"
    // make 3.
    EXPECT_EQ(page->countOf(QStringLiteral("Beta")), 3);
    EXPECT_EQ(figures().first(), QStringLiteral("Marcas, 3 producto(s) con marca: 1"));
}

TEST_P(BrandsPageOnBoth, ANameTakenInAnyLetterCaseIsRefusedWithItsSentence) {
    addBrand(QStringLiteral("Norte"));
    addBrand(QStringLiteral("Águila"));
    showPage();
    for (const QString& taken : {QStringLiteral("norte"), QStringLiteral("ÁGUILA")}) {
        // This refusal comes as a toast once the dialog is answered, unlike a blank or overlong
        // name, which is refused beside the field with the dialog still open.
        answerName(taken);
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        EXPECT_TRUE(toastSays(QStringLiteral("Ya existe una marca con ese nombre")))
            << taken.toStdString();
        settle();
        // "Águila" comes after "Norte" because the order does not sort Á as an A.
        EXPECT_EQ(listed(), (QStringList{QStringLiteral("Norte"), QStringLiteral("Águila")}))
            << "no row added; the list keeps its order (A to Z folded)";
    }
}

TEST_P(BrandsPageOnBoth, RemovingACarriedBrandLeavesItsProductsOutsideTheList) {
    addBrand(QStringLiteral("Sula"));
    addBrand(QStringLiteral("Norte"));
    for (const char* code : {"S1", "S2", "S3"})
        addProduct(QString::fromLatin1(code), QStringLiteral("Sula"));
    showPage();
    QString said;
    answerDialog(said, true);
    clickAction(QStringLiteral("Sula"), 1);
    EXPECT_TRUE(said.contains(
        QStringLiteral("La usan 3 producto(s). Se saca de la lista para no volver a ofrecerla, "
                       "pero esos productos SIGUEN diciendo «Sula».")));
    EXPECT_TRUE(toastSays(QStringLiteral("Marca borrada")));
    settle();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Norte")});
    // Removing a brand deletes its entry in the list and leaves the products as they are. All
    // three still say "Sula", so the tile now reports them as outside the list.
    EXPECT_EQ(productsWithBrand(QStringLiteral("Sula")), 3);
    EXPECT_EQ(figures().first(), QStringLiteral("Marcas, 3 con marca · 3 fuera de la lista: 1"));
}

// The page counts all brands together, while `productCount` counts one at a time. The two must
// agree on accents, letter case, a trailing blank, an empty brand, a brand not in the list and one
// without products.
TEST_P(BrandsPageOnBoth, TheGroupedCountsEqualTheCountOfEachBrand) {
    for (const char* name : {"Águila", "Norte", "Ñandú", "Sula", "Vacía"})
        addBrand(QString::fromUtf8(name));
    const QList<std::pair<const char*, const char*>> products = {
        {"P1", "águila"}, {"P2", "ÁGUILA"}, {"P3", "Águila"}, {"P4", "NORTE"}, {"P5", "norte"},
        {"P6", "ñandú"},  {"P7", "Ñandú"},  {"P8", "sula "},  {"P9", ""},      {"P10", "Otra"}};
    for (const auto& [code, brand] : products)
        addProduct(QString::fromLatin1(code), QString::fromUtf8(brand));
    showPage();
    const BrandRepository repository;
    for (const Brand& brand : page->list()->rows())
        EXPECT_EQ(page->countOf(brand.name), repository.productCount(brand.name))
            << brand.name.toStdString();
    // A fixed number besides the comparison, so that two counts wrong in the same way would still
    // be noticed.
    EXPECT_EQ(page->countOf(QStringLiteral("Águila")), 3);
}

TEST_P(BrandsPageOnBoth, TheActivityLogSaysWhoChangedTheList) {
    const QString before = kSignedInUserName().value();
    // Set before the first brand is added, because that creation is one of the three entries
    // expected below: Norte created, Beta created, and Norte renamed to Sur.
    kSignedInUserName().set(QStringLiteral("Ana"));
    addBrand(QStringLiteral("Norte"));
    showPage();
    answerName(QStringLiteral("Beta"));
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    EXPECT_TRUE(toastSays(QStringLiteral("Marca «Beta» creada")));
    answerName(QStringLiteral("Sur"));
    clickAction(QStringLiteral("Norte"), 0);
    EXPECT_TRUE(toastSays(QStringLiteral("Marca guardada")));
    const Rows entries = company.db().rawQuery(
        QStringLiteral("SELECT description, user_name FROM activity_log WHERE description LIKE "
                       "'%marca%' ORDER BY id"));
    // Restored before the `ASSERT_EQ`, which leaves the test at once when it fails and would let
    // "Ana" stay signed in for later tests.
    kSignedInUserName().set(before);
    ASSERT_EQ(entries.size(), 3);
    for (const Row& entry : entries)
        EXPECT_EQ(entry.value(QStringLiteral("user_name")).toString(), QStringLiteral("Ana"))
            << entry.value(QStringLiteral("description")).toString().toStdString();
}

// Supplies the two executors that the `TEST_P` tests above run on.
INSTANTIATE_ON_BOTH_EXECUTORS(BrandsPageOnBoth);

// The brands page of a register whose principal PC stops answering.
class BrandsPageOnLan : public ::testing::Test {
protected:
    // The executor is chosen in a constructor so that it is in force before a `TempCompany` is
    // built by a class derived from this one.
    BrandsPageOnLan() { TempCompany::useExecutor(TempCompany::Executor::lan); }
    ~BrandsPageOnLan() override { TempCompany::useExecutor(TempCompany::Executor::local); }
};

// The order of the bases matters. `BrandsPageOnLan` is built first, so the harness's company
// starts on the LAN executor, and is destroyed last, so the switch back to local comes after that
// company is gone.
class BrandsPageWithPrincipalGone : public BrandsPageOnLan, protected BrandsPageHarness {};

TEST_F(BrandsPageWithPrincipalGone, ACreateSaysWhyItFailedInsteadOfATakenName) {
    addBrand(QStringLiteral("Norte"));
    showPage();
    // Stopped only after the page has loaded, so the first read succeeds and just the create runs
    // into the missing principal.
    LanServer::instance().stop();
    answerName(QStringLiteral("Beta"));
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    // Waits for any toast, since the full text, with its reason, is not known beforehand.
    ASSERT_TRUE(waitUntil([] { return !newestToast().isEmpty(); }));
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo guardar: ")))
        << newestToast().toStdString();
    // Something must follow the prefix: the user has to be told a reason, not merely that saving
    // failed.
    EXPECT_GT(newestToast().size(), QStringLiteral("No se pudo guardar: ").size());
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Norte")});
}
