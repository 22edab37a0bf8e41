/*
 * Checks the variants page against the stored catalogue: loading, the empty state, creating,
 * renaming, deleting and the messages for each. Tests seed the catalogue first, show the page, act
 * through toastAfter and then compare cards and chips with what the repository or the tables hold.
 * The TEST_P cases run both on the company's file and as a LAN register, and the last ones make
 * the read or the server fail.
 */
#include "variants_page_fixture.h"

#include "core/module_notifiers.h"
#include "data/catalogue/variant_catalog_repository.h"
#include "db/app_exec.h"
#include "net/lan_server.h"
#include "support/ui_helpers.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/feedback/first_load_switch.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/variants/variant_attribute_card.h"
#include "ui/variants/variants_page.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

namespace {

QString dialogTexts(AppModalOverlay* overlay) {
    return visibleTexts(overlay);
}

// Expects a dialog with a listName field; the result of findChild is used without a check.
QString fieldHint(AppModalOverlay* overlay) {
    return overlay->findChild<QLineEdit*>(QStringLiteral("listName"))->placeholderText();
}

}  // namespace

TEST_F(VariantsPageTest, WhileTheFirstLoadRunsBothTilesShowZero) {
    addAttribute(QStringLiteral("Talla"), {QStringLiteral("S"), QStringLiteral("M")});
    addAttribute(QStringLiteral("Color"), {QStringLiteral("Rojo")});
    // The page is built by hand because showPage waits for the load to finish, and the state
    // before that is what is tested.
    page = new VariantsPage;
    ASSERT_TRUE(page->loading());
    // Each entry joins a tile's texts with its figure after the colon.
    const QStringList zero = {QStringLiteral("Atributos, Talla, Color, Sabor…: 0"),
                              QStringLiteral("Valores registrados, Opciones para elegir: 0")};
    EXPECT_EQ(statCardFigures(page->tiles()), zero);
    host = showHost(page, 1366, 768);
    settle();
    // Two attributes, and three values: two of Talla and one of Color.
    EXPECT_EQ(statCardFigures(page->tiles()),
              (QStringList{QStringLiteral("Atributos, Talla, Color, Sabor…: 2"),
                           QStringLiteral("Valores registrados, Opciones para elegir: 3")}));
    EXPECT_EQ(page->tiles()->perRow(), 2);
    // Color comes first although Talla was added before it, so the cards do not follow the order
    // of creation.
    EXPECT_EQ(cardNames(), (QStringList{QStringLiteral("Color"), QStringLiteral("Talla")}));
    EXPECT_FALSE(page->emptyCard()->isVisible());
}

TEST_F(VariantsPageTest, WithoutAttributesTheEmptyStateSuggestsSizeOrColour) {
    showPage();
    ASSERT_TRUE(page->emptyCard()->isVisible());
    const QString texts = visibleTexts(page->emptyCard());
    EXPECT_TRUE(texts.contains(QStringLiteral("No hay atributos")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Creá \"Talla\" o \"Color\" para empezar a armar variantes.")));
    // The hint about combinations is looked for on the whole page, not inside the empty card.
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral(
        "Al crear un producto podés elegir estos valores y hasta generar todas las combinaciones "
        "de una vez (ej. 3 tallas × 2 colores = 6 variantes, cada una con su código, precio y "
        "existencia).")));
}

TEST_F(VariantsPageTest, EachCardCountsItsValues) {
    // The three attributes cover the wordings of the count: none, the singular "1 valor" and the
    // plural "6 valores".
    addAttribute(QStringLiteral("Sabor"));
    addAttribute(QStringLiteral("Material"), {QStringLiteral("Algodón")});
    addAttribute(QStringLiteral("Talla"),
                 {QStringLiteral("XS"), QStringLiteral("S"), QStringLiteral("M"),
                  QStringLiteral("L"), QStringLiteral("XL"), QStringLiteral("XXL")});
    showPage();
    const QString sabor = visibleTexts(card(QStringLiteral("Sabor")));
    EXPECT_TRUE(sabor.contains(QStringLiteral("Sin valores todavía")));
    EXPECT_TRUE(sabor.contains(QStringLiteral("Agregá valores con el botón +")));
    EXPECT_TRUE(chips(QStringLiteral("Sabor")).isEmpty());
    EXPECT_TRUE(visibleTexts(card(QStringLiteral("Material"))).contains(QStringLiteral("1 valor")));
    const QString talla = visibleTexts(card(QStringLiteral("Talla")));
    EXPECT_TRUE(talla.contains(QStringLiteral("6 valores")));
    EXPECT_FALSE(talla.contains(QStringLiteral("Agregá valores con el botón +")));
    // The chips keep the order in which the values were added; sorted by letter, L would come
    // first.
    EXPECT_EQ(chips(QStringLiteral("Talla")),
              (QStringList{QStringLiteral("XS"), QStringLiteral("S"), QStringLiteral("M"),
                           QStringLiteral("L"), QStringLiteral("XL"), QStringLiteral("XXL")}));
}

TEST_F(VariantsPageTest, TheValueDialogHintsASizeOnlyForTallaAndEnterDoesNotSave) {
    const struct {
        QString attribute;
        QString hint;
    } cases[] = {{QStringLiteral("Talla"), QStringLiteral("Ej. XXL")},
                 {QStringLiteral("talla"), QStringLiteral("Ej. Morado")},
                 {QStringLiteral("Color"), QStringLiteral("Ej. Morado")}};
    // "Talla" and "talla" can both be added because names are compared exactly. That same
    // difference decides the hint: the lower-case one gets the general "Ej. Morado".
    for (const auto& c : cases)
        addAttribute(c.attribute);
    showPage();
    for (const auto& c : cases) {
        // If no dialog opened, the checks inside the callback would never run and the test could
        // pass without them; this flag catches that.
        bool opened = false;
        whenDialogOpens([&](AppModalOverlay* overlay) {
            opened = true;
            EXPECT_EQ(fieldHint(overlay), c.hint) << c.attribute.toStdString();
            const QString texts = dialogTexts(overlay);
            EXPECT_TRUE(texts.contains(QStringLiteral("Nuevo valor de ") + c.attribute));
            EXPECT_TRUE(texts.contains(QStringLiteral("Se podrá elegir al crear variantes.")));
            EXPECT_TRUE(texts.contains(QStringLiteral("Valor *")));
            auto* field = overlay->findChild<QLineEdit*>(QStringLiteral("listName"));
            // The field is filled before Enter is pressed, so a blank name cannot be the reason
            // why nothing is saved.
            QTest::keyClicks(field, QStringLiteral("Azul"));
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_TRUE(overlay->isVisible()) << "Enter does not save";
            overlay->reject();
        });
        clickAction(c.attribute, QStringLiteral("Agregar valor"));
        EXPECT_TRUE(opened);
        settle();
        // The typed "Azul" must not be stored, neither by Enter nor by cancelling the dialog.
        EXPECT_TRUE(storedValues(c.attribute).isEmpty());
    }
}

TEST_F(VariantsPageTest, ABlankNameOrACancelledDialogChangesNothing) {
    showPage();
    whenDialogOpens([](AppModalOverlay* overlay) {
        // Three spaces count as blank. The refusal stays inside the dialog, which must therefore
        // be cancelled by hand below.
        saveListName(overlay, QStringLiteral("   "));
        auto* field = overlay->findChild<QLineEdit*>(QStringLiteral("listName"));
        EXPECT_TRUE(overlay->isVisible()) << "a blank name is refused beside the field";
        EXPECT_EQ(AppInput::of(field)->errorText(), QStringLiteral("Escribí el nombre."));
        overlay->reject();
    });
    QTest::mouseClick(page->newAttributeButton(), Qt::LeftButton);
    // The second round cancels at once, without pressing the main button.
    whenDialogOpens([](AppModalOverlay* overlay) { overlay->reject(); });
    QTest::mouseClick(page->newAttributeButton(), Qt::LeftButton);
    settle();
    // Read from the repository as well as from the page, so a value stored but not shown would be
    // noticed.
    EXPECT_TRUE(VariantCatalogRepository().all().isEmpty());
    EXPECT_TRUE(page->emptyCard()->isVisible());
}

// One long story on a single attribute: it is created, given values, has a value renamed and is
// renamed itself. Each step relies on the state the one before left.
TEST_P(VariantsPageOnBoth, AttributesAndValuesAreCreatedAndRenamedFromTheirCards) {
    showPage();
    // The callback and the click both go inside the action, so that toastAfter has noted the
    // toasts already on screen before a new one can appear.
    EXPECT_EQ(toastAfter([&] {
                  whenDialogOpens([](AppModalOverlay* overlay) {
                      const QString texts = dialogTexts(overlay);
                      EXPECT_TRUE(texts.contains(QStringLiteral("Nuevo atributo")));
                      EXPECT_TRUE(
                          texts.contains(QStringLiteral("Ej. Talla, Color, Sabor, Presentación")));
                      EXPECT_EQ(fieldHint(overlay), QStringLiteral("Ej. Material"));
                      // The surrounding spaces are dropped, as the toast and the card name show.
                      saveListName(overlay, QStringLiteral("  Talla "));
                  });
                  QTest::mouseClick(page->newAttributeButton(), Qt::LeftButton);
              }),
              QStringLiteral("Atributo \"Talla\" creado"));
    EXPECT_EQ(cardNames(), QStringList{QStringLiteral("Talla")});
    EXPECT_FALSE(page->emptyCard()->isVisible());

    // S, M, L is chosen because sorting by letter would give L, M, S, so the check below can tell
    // the two orders apart.
    for (const QString& value : {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")}) {
        EXPECT_EQ(toastAfter([&] {
                      answerWith(value);
                      clickAction(QStringLiteral("Talla"), QStringLiteral("Agregar valor"));
                  }),
                  QStringLiteral("\"") + value + QStringLiteral("\" agregado a Talla"));
    }
    EXPECT_EQ(chips(QStringLiteral("Talla")),
              (QStringList{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")}))
        << "a new value goes last, whatever its letters";

    EXPECT_EQ(toastAfter([&] {
                  answerWith(QStringLiteral("M"));
                  clickAction(QStringLiteral("Talla"), QStringLiteral("Agregar valor"));
              }),
              QStringLiteral("\"M\" agregado a Talla"))
        << "a repeat is skipped and still told";
    // The repeated M adds no second chip and does not move the first one.
    EXPECT_EQ(chips(QStringLiteral("Talla")),
              (QStringList{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")}));

    EXPECT_EQ(toastAfter([&] {
                  whenDialogOpens([](AppModalOverlay* overlay) {
                      EXPECT_TRUE(dialogTexts(overlay).contains(QStringLiteral("Renombrar valor")));
                      EXPECT_TRUE(dialogTexts(overlay).contains(
                          QStringLiteral("Cambia solo en el catálogo.")));
                      // The dialog opens with the current name. saveListName empties the field
                      // first, so the result is "Mediana" and not "MMediana".
                      EXPECT_EQ(overlay->findChild<QLineEdit*>(QStringLiteral("listName"))->text(),
                                QStringLiteral("M"));
                      saveListName(overlay, QStringLiteral("Mediana"));
                  });
                  // With false the click lands beside the close mark, which opens the rename
                  // dialog instead of deleting.
                  clickChip(QStringLiteral("Talla"), QStringLiteral("M"), false);
              }),
              QStringLiteral("Valor actualizado"));
    // A renamed value keeps its place between S and L.
    EXPECT_EQ(chips(QStringLiteral("Talla")),
              (QStringList{QStringLiteral("S"), QStringLiteral("Mediana"), QStringLiteral("L")}));

    EXPECT_EQ(
        toastAfter([&] {
            whenDialogOpens([](AppModalOverlay* overlay) {
                EXPECT_TRUE(dialogTexts(overlay).contains(QStringLiteral("Renombrar atributo")));
                EXPECT_TRUE(dialogTexts(overlay).contains(
                    QStringLiteral("Se aplica a todos sus valores.")));
                EXPECT_EQ(overlay->findChild<QLineEdit*>(QStringLiteral("listName"))->text(),
                          QStringLiteral("Talla"));
                // The "ñ" is why saveListName sends its own key events instead of using QTest's
                // typing.
                saveListName(overlay, QStringLiteral("Tamaño"));
            });
            clickAction(QStringLiteral("Talla"), QStringLiteral("Renombrar"));
        }),
        QStringLiteral("Atributo actualizado"));
    EXPECT_EQ(cardNames(), QStringList{QStringLiteral("Tamaño")});
    // The values are found under the new name, so renaming the attribute kept them and their
    // order.
    EXPECT_EQ(storedValues(QStringLiteral("Tamaño")),
              (QStringList{QStringLiteral("S"), QStringLiteral("Mediana"), QStringLiteral("L")}));
}

// Tries a taken name in three ways: a new attribute, a renamed attribute and a renamed value. The
// dialog is submitted each time and the refusal comes as a toast.
TEST_P(VariantsPageOnBoth, ATakenNameIsRefusedWithWhatTookIt) {
    addAttribute(QStringLiteral("Talla"), {QStringLiteral("S"), QStringLiteral("M")});
    addAttribute(QStringLiteral("Color"), {QStringLiteral("Rojo")});
    showPage();
    EXPECT_EQ(toastAfter([&] {
                  answerWith(QStringLiteral("Talla"));
                  QTest::mouseClick(page->newAttributeButton(), Qt::LeftButton);
              }),
              QStringLiteral("Ya existe un atributo con ese nombre"));
    EXPECT_EQ(toastAfter([&] {
                  answerWith(QStringLiteral("Talla"));
                  clickAction(QStringLiteral("Color"), QStringLiteral("Renombrar"));
              }),
              QStringLiteral("Ya existe un atributo con ese nombre"));
    // Here the clash is between values of the same attribute: M cannot become S while Talla
    // already has an S.
    EXPECT_EQ(toastAfter([&] {
                  answerWith(QStringLiteral("S"));
                  clickChip(QStringLiteral("Talla"), QStringLiteral("M"), false);
              }),
              QStringLiteral("Ya existe \"S\" en Talla"));
    // Checked after all three refusals, so a change made by any of them would show here.
    EXPECT_EQ(cardNames(), (QStringList{QStringLiteral("Color"), QStringLiteral("Talla")}));
    EXPECT_EQ(storedValues(QStringLiteral("Talla")),
              (QStringList{QStringLiteral("S"), QStringLiteral("M")}));

    // Names compare exactly: another letter case is another attribute.
    EXPECT_EQ(toastAfter([&] {
                  answerWith(QStringLiteral("talla"));
                  QTest::mouseClick(page->newAttributeButton(), Qt::LeftButton);
              }),
              QStringLiteral("Atributo \"talla\" creado"));
    // Color, Talla and now talla.
    EXPECT_EQ(cardNames().size(), 3);
}

// A value counts as used when it is a whole part of a variant's name, the parts being separated by
// " · ".
TEST_P(VariantsPageOnBoth, AValueIsDeletedOnlyWhileNoVariantIsNamedWithIt) {
    addAttribute(QStringLiteral("Talla"), {QStringLiteral("M"), QStringLiteral("L")});
    showPage();
    // M stands last, first, alone and in the middle, the places a part can take in a name.
    for (const QString& variant : {QStringLiteral("Rojo · M"), QStringLiteral("M · Rojo"),
                                   QStringLiteral("M"), QStringLiteral("Rojo · M · Algodón")}) {
        // The variant of the round before is removed, so the message counts exactly one each time.
        company.db().execute(QStringLiteral("DELETE FROM product_variants"));
        addVariant(variant);
        // No dialog answer is registered: while the value is in use, the click is expected to
        // bring the refusal without a question.
        EXPECT_EQ(
            toastAfter([&] { clickChip(QStringLiteral("Talla"), QStringLiteral("M"), true); }),
            QStringLiteral("1 variante(s) de productos usan \"M\". Cambialas primero."))
            << variant.toStdString();
        EXPECT_EQ(storedValues(QStringLiteral("Talla")),
                  (QStringList{QStringLiteral("M"), QStringLiteral("L")}));
    }

    company.db().execute(QStringLiteral("DELETE FROM product_variants"));
    // "MM" contains the letter M but is a different part, so it must not block the deletion. A
    // plain substring search would refuse here.
    addVariant(QStringLiteral("Rojo · MM"));
    // Shows that the question was really asked, since the toast alone would also come from a
    // deletion without one.
    bool asked = false;
    EXPECT_EQ(
        toastAfter([&] {
            whenDialogOpens([&](AppModalOverlay* overlay) {
                asked = true;
                EXPECT_TRUE(dialogTexts(overlay).contains(QStringLiteral("¿Eliminar \"M\"?")));
                QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
            });
            clickChip(QStringLiteral("Talla"), QStringLiteral("M"), true);
        }),
        QStringLiteral("Valor eliminado"));
    EXPECT_TRUE(asked);
    EXPECT_EQ(chips(QStringLiteral("Talla")), QStringList{QStringLiteral("L")});
    // Deleting the value leaves the variants alone.
    EXPECT_EQ(variantNames(), QStringList{QStringLiteral("Rojo · MM")});
}

// Unlike a single value, a whole attribute can be deleted while variants are named with its
// values: "Rojo · M" and "XL" both use Talla.
TEST_P(VariantsPageOnBoth, AnAttributeGoesWithAllItsValuesAndVariantsKeepTheirNames) {
    addAttribute(QStringLiteral("Talla"),
                 {QStringLiteral("XS"), QStringLiteral("S"), QStringLiteral("M"),
                  QStringLiteral("L"), QStringLiteral("XL"), QStringLiteral("XXL")});
    addAttribute(QStringLiteral("Color"), {QStringLiteral("Rojo")});
    addVariant(QStringLiteral("Rojo · M"));
    addVariant(QStringLiteral("XL"));
    showPage();
    // The first question is dismissed and must change nothing; the second one is confirmed.
    whenDialogOpens([](AppModalOverlay* overlay) { overlay->reject(); });
    clickAction(QStringLiteral("Talla"), QStringLiteral("Eliminar"));
    settle();
    EXPECT_EQ(storedValues(QStringLiteral("Talla")).size(), 6) << "a closed question keeps it";
    EXPECT_EQ(toastAfter([&] {
                  whenDialogOpens([](AppModalOverlay* overlay) {
                      EXPECT_TRUE(dialogTexts(overlay).contains(
                          QStringLiteral("¿Eliminar \"Talla\" y sus 6 valor(es)?")));
                      QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(),
                                        Qt::LeftButton);
                  });
                  clickAction(QStringLiteral("Talla"), QStringLiteral("Eliminar"));
              }),
              QStringLiteral("Atributo eliminado"));
    EXPECT_EQ(cardNames(), QStringList{QStringLiteral("Color")});
    // The table is counted directly, because values left behind without their attribute would not
    // appear on any card. Of the seven stored, Talla's six go and Rojo remains.
    EXPECT_EQ(company.db()
                  .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM variant_values"))
                  .value(0)
                  .value(QStringLiteral("n"))
                  .toInt(),
              1);
    EXPECT_EQ(variantNames(), (QStringList{QStringLiteral("Rojo · M"), QStringLiteral("XL")}));
    // The tiles are expected to follow the deletion: one attribute and one value left.
    EXPECT_EQ(statCardFigures(page->tiles()),
              (QStringList{QStringLiteral("Atributos, Talla, Color, Sabor…: 1"),
                           QStringLiteral("Valores registrados, Opciones para elegir: 1")}));
}

TEST_P(VariantsPageOnBoth, AnAnnouncedModuleLabelReloads) {
    showPage();
    // Written straight to the catalogue after the page has loaded, so the page has to read again
    // to show it.
    addAttribute(QStringLiteral("Sabor"), {QStringLiteral("Fresa")});
    // Moves to another module first, so that the page's own label is a change of value.
    kActiveModule().set(QStringLiteral("Historial"));
    kActiveModule().set(VariantsPage::kModuleLabel);
    // Waits for the card itself, because settle() alone could return before the new read has
    // begun.
    EXPECT_TRUE(waitUntil([&] { return page->cardOf(QStringLiteral("Sabor")) != nullptr; }));
    settle();
    EXPECT_EQ(chips(QStringLiteral("Sabor")), QStringList{QStringLiteral("Fresa")});
    // The active module is shared by the whole process, so it is emptied again for the tests that
    // follow.
    kActiveModule().set(QString());
}

// The TEST_P cases above take their executors from this line; without it they would have no
// parameter to run with.
INSTANTIATE_ON_BOTH_EXECUTORS(VariantsPageOnBoth);

TEST_F(VariantsPageTest, AFailedLoadSaysWhyAndLeavesNoSpinner) {
    // Removing the table makes the page's read fail while the rest of the company stays usable.
    company.db().execute(QStringLiteral("DROP TABLE variant_values"));
    // Built by hand because showPage ends in settle(), which expects a load that ends normally.
    page = new VariantsPage;
    host = showHost(page, 1366, 768);
    ASSERT_TRUE(waitUntil([] {
        return newestToast().startsWith(QStringLiteral("No se pudo cargar: "));
    })) << newestToast().toStdString();
    // Waits for settled() alone, without the condition on loading() that settle() adds.
    ASSERT_TRUE(waitUntil([&] { return page->settled(); }));
    // The bar must exist before its visibility is asked, so this check stops the test if it does
    // not.
    ASSERT_NE(page->firstLoad()->busyBar(), nullptr);
    EXPECT_FALSE(page->firstLoad()->busyBar()->isVisible());
}

// A register whose principal PC stops answering.
class VariantsPageOnLan : public ::testing::Test {
protected:
    // The executor is chosen in a base class so that it is set before the harness creates its
    // TempCompany.
    VariantsPageOnLan() { TempCompany::useExecutor(TempCompany::Executor::lan); }
    // Bases are destroyed in reverse order, so the company is gone by the time the setting returns
    // to local for later tests.
    ~VariantsPageOnLan() override { TempCompany::useExecutor(TempCompany::Executor::local); }
};

// The order of the bases matters: VariantsPageOnLan must stand first, or the company would be
// created before the LAN executor is chosen.
class VariantsPageWithoutPrincipal : public VariantsPageOnLan, protected VariantsPageHarness {};

TEST_F(VariantsPageWithoutPrincipal, ACreateOrADeleteSaysItCouldNotSaveAndWhy) {
    // The attribute is stored and the page loaded while the server still answers; it is stopped
    // after that.
    addAttribute(QStringLiteral("Color"), {QStringLiteral("Rojo")});
    showPage();
    LanServer::instance().stop();
    const QString prefix = QStringLiteral("No se pudo guardar: ");
    const QString created = toastAfter([&] {
        answerWith(QStringLiteral("Talla"));
        QTest::mouseClick(page->newAttributeButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(created.startsWith(prefix)) << created.toStdString();
    // A message longer than the prefix means that some reason was added, without tying the test to
    // its wording.
    EXPECT_GT(created.size(), prefix.size()) << "the reason follows";
    // No dialog answer is registered, so the failure is expected straight from the click on the
    // close mark.
    const QString deleted =
        toastAfter([&] { clickChip(QStringLiteral("Color"), QStringLiteral("Rojo"), true); });
    EXPECT_TRUE(deleted.startsWith(prefix)) << deleted.toStdString();
    // The page keeps showing the value it had loaded, since the deletion did not go through.
    EXPECT_EQ(chips(QStringLiteral("Color")), QStringList{QStringLiteral("Rojo")});
}
