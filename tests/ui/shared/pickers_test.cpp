/*
 * Works the pickers through their real dialogs: the list picker and the field that opens it, the
 * picker of several products and the picker of one product with its quantity. A dialog's run()
 * returns only once it has closed, so each test first hands its steps to whenDialogOpens and then
 * calls run(), checking the result afterwards. The products come from one small catalogue, given
 * as a list or asked through a lookup function. The reading of typed numbers and the two product
 * lookups are also tested without a dialog.
 */
#include "db/app_exec.h"
#include "kit_fixture.h"
#include "support/temp_company.h"
#include "support/ui_helpers.h"

#include "core/typed_number.h"
#include "core/user_error.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/lista_picker.h"
#include "ui/shared/dialogs/multi_item_picker.h"
#include "ui/shared/dialogs/product_picker_dialog.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/campo_lista.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Deliberately not in alphabetical order, so a test can tell the given order from a sorted one.
const QStringList kCategories{QStringLiteral("Bebidas"), QStringLiteral("Abarrotes"),
                              QStringLiteral("Carnes")};

// The four products stand in order of name, and tests rely on both their positions and their
// numbers. The price comes before the cost: Arroz is 62 and 50. Some have no brand or quick code,
// so a search has to cope with empty fields.
QList<PickerProduct> catalogue() {
    return {
        {1, QStringLiteral("BEB-1"), QStringLiteral("Agua pura"), QStringLiteral("unidad"), 15, 10,
         20, QStringLiteral("Aquafina"), QStringLiteral("AG")},
        {2, QStringLiteral("ABA-1"), QStringLiteral("Arroz 5 lb"), QStringLiteral("bolsa"), 62, 50,
         8, QString(), QString()},
        {3, QStringLiteral("ABA-2"), QStringLiteral("Azúcar 5 lb"), QStringLiteral("bolsa"), 55, 44,
         2.5, QStringLiteral("Cañeros"), QString()},
        {4, QStringLiteral("LIM-1"), QStringLiteral("Cloro 1 L"), QStringLiteral("botella"), 30, 21,
         0, QString(), QStringLiteral("CL")},
    };
}

// A hidden list counts as empty, even if it still holds items, because this is about what the user
// sees. It therefore makes sense only while the dialog is open.
QStringList listed(const ListaPicker* picker) {
    QStringList entries;
    for (int i = 0; i < picker->list()->count(); ++i)
        entries << picker->list()->item(i)->text();
    return picker->list()->isVisible() ? entries : QStringList();
}

class Pickers : public KitTest {
protected:
    void SetUp() override {
        // The theme comes first, so the host is created under it.
        KitTest::SetUp();
        host_ = showHost(nullptr, 1366, 768);
    }

    // Types with real keys; QTest has keys for ASCII only, so other text is
    // inserted as an input method would.
    void type(QLineEdit* field, const QString& text) {
        // Clearing first makes this replace the text rather than add to it. With an empty text the
        // check below holds trivially and no key is sent, so type(field, QString()) simply empties
        // the field.
        field->clear();
        if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 128; }))
            QTest::keyClicks(field, text);
        else
            field->insert(text);
    }

    // The window the dialogs open over.
    QWidget* host_ = nullptr;
};

TEST(TypedNumber, CommasBlanksAndJunk) {
    struct Case {
        QString typed;
        double value;
    };
    // Commas are dropped wherever they stand and blanks at the ends are ignored. Text that is no
    // number reads as 0, the same as a typed zero; callers that must tell them apart need
    // parseTypedNumber.
    for (const Case& c :
         {Case{QStringLiteral("1,000"), 1000}, Case{QStringLiteral(" 2.5 "), 2.5},
          Case{QStringLiteral("abc"), 0}, Case{QString(), 0}, Case{QStringLiteral("-3"), -3},
          Case{QStringLiteral("1,234,567.89"), 1234567.89}})
        EXPECT_DOUBLE_EQ(readTypedNumber(c.typed), c.value) << c.typed.toStdString();
}

TEST(TypedNumber, ParsingTellsUnreadableTextFromZero) {
    struct Case {
        QString typed;
        std::optional<double> value;
    };
    // A comma is never a decimal sign: "12,50" is 1250. Empty, blank and wordy text gives no
    // value, and so does "inf", although it can be read as a floating point number. A negative
    // number is accepted here; refusing it is left to the caller.
    for (const Case& c :
         {Case{QStringLiteral("1,500.50"), 1500.5}, Case{QStringLiteral("12,50"), 1250},
          Case{QStringLiteral("0"), 0.0}, Case{QString(), std::nullopt},
          Case{QStringLiteral("   "), std::nullopt}, Case{QStringLiteral("mil"), std::nullopt},
          Case{QStringLiteral("inf"), std::nullopt}, Case{QStringLiteral("-5"), -5.0}})
        EXPECT_EQ(parseTypedNumber(c.typed), c.value) << c.typed.toStdString();
}

TEST_F(Pickers, ListaPickerOrdersStartsBeforeContainsAndOffersCreation) {
    // The picker exists before the steps are set, so they can refer to it directly instead of
    // casting the dialog they are given.
    ListaPicker picker(host_, kCategories, false, QStringLiteral("categoría"), QString());
    whenDialogOpens([&](AppModalOverlay*) {
        EXPECT_EQ(listed(&picker), kCategories);
        // Abarrotes starts with the letter and moves to the front. The other two merely contain it
        // and keep the order they were given in.
        type(picker.search(), QStringLiteral("a"));
        EXPECT_EQ(listed(&picker),
                  (QStringList{QStringLiteral("Abarrotes"), QStringLiteral("Bebidas"),
                               QStringLiteral("Carnes")}));
        // Differs from the entry in case only, which is enough to count as the same.
        type(picker.search(), QStringLiteral("bebidas"));
        EXPECT_FALSE(picker.createBox()->isVisible()) << "an existing entry is not offered again";
        // Without its blanks this is "Bebida": part of an existing entry but not equal to one, so
        // it may be created.
        type(picker.search(), QStringLiteral("  Bebida "));
        EXPECT_TRUE(picker.createBox()->isVisible());
        QTest::keyClick(picker.search(), Qt::Key_Return);
        EXPECT_TRUE(picker.isVisible()) << "Enter does nothing";
        QTest::mouseClick(picker.createBox(), Qt::LeftButton);
    });
    // The new entry comes back trimmed, as if it had been chosen from the list.
    EXPECT_EQ(picker.run(), std::optional<QVariant>(QStringLiteral("Bebida")));
}

TEST_F(Pickers, ListaPickerWithoutEntriesExplainsAndCreatesTheFirst) {
    ListaPicker picker(host_, {}, true, QStringLiteral("marca"), QString());
    whenDialogOpens([&](AppModalOverlay*) {
        EXPECT_TRUE(picker.emptyMessage()->isVisible());
        EXPECT_FALSE(picker.createBox()->isVisible());
        EXPECT_EQ(picker.removeButton(), nullptr) << "nothing to remove without a value";
        // Typing does not hide the message, since there are still no entries; it only adds the
        // offer to create one.
        type(picker.search(), QStringLiteral("Diana"));
        EXPECT_TRUE(picker.emptyMessage()->isVisible());
        EXPECT_TRUE(picker.createBox()->isVisible());
        // Leaving without a choice gives no value at all, which differs from choosing to remove
        // the value.
        picker.reject();
    });
    EXPECT_EQ(picker.run(), std::nullopt);
}

TEST_F(Pickers, CampoListaChoosesAndRemoves) {
    QStringList changes;
    auto* field =
        new CampoLista(QStringLiteral("Marca"), QStringLiteral("marca"), QStringLiteral("Bebidas"),
                       kCategories, true, [&changes](const QString& value) { changes << value; });
    QWidget* host = showHost(field, 500, 200);
    // Steps are set again before every open(), as each opening does something else: choose,
    // remove, cancel.
    whenDialogOpens([](AppModalOverlay* dialog) {
        // The cast holds because the field opens no other kind of dialog here.
        auto* picker = static_cast<ListaPicker*>(dialog);
        // Index 2 is Carnes, as the list keeps the given order while nothing is searched.
        QTest::mouseClick(picker->list()->viewport(), Qt::LeftButton, {},
                          picker->list()->visualItemRect(picker->list()->item(2)).center());
    });
    field->open();
    // Can be checked at once: open() returns after the dialog has closed.
    EXPECT_EQ(field->shownText(), QStringLiteral("Carnes"));
    whenDialogOpens([](AppModalOverlay* dialog) {
        QTest::mouseClick(static_cast<ListaPicker*>(dialog)->removeButton(), Qt::LeftButton);
    });
    field->open();
    // Removing the value shows a text built from the field's noun, while the callback gets an
    // empty string.
    EXPECT_EQ(field->shownText(), QStringLiteral("Sin marca"));
    whenDialogOpens([](AppModalOverlay* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    field->open();
    // Two entries for three openings: Escape changes nothing, so nothing is reported.
    EXPECT_EQ(changes, (QStringList{QStringLiteral("Carnes"), QString()}));
    host->close();
}

MultiItemPicker::Texts purchaseTexts() {
    return {QStringLiteral("Agregar productos a la compra"), QString(),
            QStringLiteral("Costo compra"), QStringLiteral("Costo actual")};
}

void tapRow(MultiItemPicker& picker, const QString& code) {
    // A fixed point near the top left of the row, not its centre. The row must be showing, so
    // search for it first if it is filtered out.
    QTest::mouseClick(picker.rowFor(code), Qt::LeftButton, {}, QPoint(120, 12));
    // Lets the events that follow the tap be handled before the caller looks at the row again.
    QTest::qWait(5);
}

void pressMainOf(MultiItemPicker& picker) {
    QTest::mouseClick(picker.actionButton(), Qt::LeftButton);
}

// Finds the field by its object name, "qty" or "price". The row must be on show, since a row that
// is filtered out cannot be looked into.
QLineEdit* rowField(MultiItemPicker& picker, const QString& code, const char* name) {
    return picker.rowFor(code)->findChild<QLineEdit*>(QString::fromLatin1(name));
}

TEST_F(Pickers, MultiPickerReturnsSelectedProductsInCatalogueOrder) {
    // LIM-1 counts as already added. The function at the end gives the price a row starts with,
    // here the cost.
    MultiItemPicker picker(host_, catalogue(), {QStringLiteral("LIM-1")}, purchaseTexts(),
                           [](const PickerProduct& p) { return p.cost; });
    whenDialogOpens([&](AppModalOverlay*) {
        EXPECT_FALSE(picker.shownCodes().contains(QStringLiteral("LIM-1")));
        // Only Cloro would match, and it is the one left out, so nothing is listed and the button
        // stays disabled.
        type(picker.search(), QStringLiteral("clo"));
        EXPECT_TRUE(picker.shownCodes().isEmpty()) << "codes already added never show";
        EXPECT_FALSE(picker.actionButton()->isEnabled());

        type(picker.search(), QString());
        // Tapped in the opposite order to the catalogue, so the order of the result shows which of
        // the two counts.
        tapRow(picker, QStringLiteral("ABA-2"));
        tapRow(picker, QStringLiteral("BEB-1"));
        EXPECT_EQ(rowField(picker, QStringLiteral("ABA-2"), "price")->text(),
                  QStringLiteral("44.00"));
        type(rowField(picker, QStringLiteral("BEB-1"), "qty"), QStringLiteral("1,000"));
        // 1,000 at 10 plus one at 44 make 10,044: the comma is read as a thousands mark and a row
        // starts with a quantity of 1.
        EXPECT_EQ(picker.actionButton()->text(),
                  QStringLiteral("Agregar 2 productos  ·  L 10,044.00"));
        // Two half units at 12.25 are 6.13 each: 12.26, as the document adds them.
        for (const QString& code : {QStringLiteral("ABA-2"), QStringLiteral("BEB-1")}) {
            type(rowField(picker, code, "qty"), QStringLiteral("0.5"));
            type(rowField(picker, code, "price"), QStringLiteral("12.25"));
        }
        EXPECT_EQ(picker.actionButton()->text(), QStringLiteral("Agregar 2 productos  ·  L 12.26"));
        // Gives Agua its final values, the ones the result must carry. ABA-2 keeps the half unit
        // at 12.25.
        type(rowField(picker, QStringLiteral("BEB-1"), "qty"), QStringLiteral("1,000"));
        type(rowField(picker, QStringLiteral("BEB-1"), "price"), QStringLiteral("10"));
        type(picker.search(), QStringLiteral("arroz"));  // hides both selected rows
        pressMainOf(picker);
    });
    ASSERT_TRUE(picker.run());
    const QList<PickedRow> rows = picker.result();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].code, QStringLiteral("BEB-1"));
    EXPECT_DOUBLE_EQ(rows[0].qty, 1000);
    EXPECT_DOUBLE_EQ(rows[0].price, 10);
    EXPECT_EQ(rows[1].code, QStringLiteral("ABA-2"));
    // The id of the product travels with the row, next to its code.
    EXPECT_EQ(rows[1].productId, 3);
}

TEST_F(Pickers, MultiPickerOverALookupAsksOnEverySearchAndKeepsWhatWasSelected) {
    QStringList asked;
    const ProductLookup lookup = [&asked](const QString& query) {
        // Notes the text of each query, then answers from the list as usual.
        asked << query;
        return productLookupFromList(catalogue())(query);
    };
    MultiItemPicker picker(host_, lookup, {QStringLiteral("LIM-1")}, purchaseTexts(),
                           [](const PickerProduct& p) { return p.cost; });
    whenDialogOpens([&](AppModalOverlay*) {
        EXPECT_FALSE(picker.shownCodes().contains(QStringLiteral("LIM-1")));
        tapRow(picker, QStringLiteral("ABA-2"));
        // This search drops ABA-2 from the rows on show, so its selection has to be kept apart
        // from the latest answer.
        type(picker.search(), QStringLiteral("agua"));
        EXPECT_EQ(picker.shownCodes(), QStringList{QStringLiteral("BEB-1")});
        tapRow(picker, QStringLiteral("BEB-1"));
        // The product selected before stays in the result while out of sight.
        EXPECT_EQ(picker.actionButton()->text(), QStringLiteral("Agregar 2 productos  ·  L 54.00"));
        pressMainOf(picker);
    });
    ASSERT_TRUE(picker.run());
    // Looks for the query among the others instead of comparing the whole list: the text is typed
    // key by key, so shorter queries may have been asked before it.
    EXPECT_TRUE(asked.contains(QStringLiteral("agua")));
    const QList<PickedRow> rows = picker.result();
    ASSERT_EQ(rows.size(), 2);
    // Here the rows come in the order they were tapped, ABA-2 first, though BEB-1 stands before it
    // in the catalogue.
    EXPECT_EQ(rows[0].code, QStringLiteral("ABA-2"));
    EXPECT_EQ(rows[1].code, QStringLiteral("BEB-1"));
}

TEST_F(Pickers, MultiPickerSaysSoWhenTheCatalogueFailsAfterATap) {
    // Set from inside the dialog: the queries made while it opens must succeed, or there would be
    // no row to tap.
    bool failing = false;
    const ProductLookup lookup = [&failing](const QString& query) {
        if (failing)
            throw UserError(QStringLiteral("Se perdió la conexión con la caja principal."));
        return productLookupFromList(catalogue())(query);
    };
    MultiItemPicker picker(host_, lookup, {}, purchaseTexts(),
                           [](const PickerProduct& p) { return p.cost; });
    // Both are recorded while the dialog is open and checked after it has closed.
    QString said;
    bool stillOpen = false;
    whenDialogOpens([&](AppModalOverlay*) {
        failing = true;
        tapRow(picker, QStringLiteral("ABA-2"));
        // The result is not checked here: if no toast comes, `said` stays empty and the comparison
        // at the end fails.
        waitUntil([] { return !newestToast().isEmpty(); });
        said = newestToast();
        stillOpen = picker.isVisible();
        // The failure leaves the dialog open, so it has to be closed by hand for run() to return.
        picker.closeButton()->click();
    });
    EXPECT_FALSE(picker.run());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(said, QStringLiteral("Se perdió la conexión con la caja principal."));
}

TEST_F(Pickers, MultiPickerRefusesAQuantityItCannotReadAndBadgesPriceChanges) {
    MultiItemPicker picker(host_, catalogue(), {}, purchaseTexts(),
                           [](const PickerProduct& p) { return p.cost; });
    whenDialogOpens([&](AppModalOverlay*) {
        tapRow(picker, QStringLiteral("ABA-1"));
        QLineEdit* price = rowField(picker, QStringLiteral("ABA-1"), "price");
        // The text of the row's first pill, or nothing when the row has none. Looked up anew each
        // time, as the pill comes and goes with the price.
        const auto badge = [&picker] {
            const auto pills = picker.rowFor(QStringLiteral("ABA-1"))->findChildren<AppPill*>();
            return pills.isEmpty() ? QString() : pills.first()->text();
        };
        // The reference is the cost, 50. A difference of 0.005 is too small to count; 55 and 45
        // are each 5 away, a tenth of 50.
        type(price, QStringLiteral("50.005"));
        EXPECT_EQ(badge(), QString()) << "within 0.009 of the reference";
        type(price, QStringLiteral("55"));
        EXPECT_EQ(badge(), QStringLiteral("+10%"));
        type(price, QStringLiteral("45"));
        EXPECT_EQ(badge(), QStringLiteral("-10%"));
        // A word cannot be read as a number, and confirming must neither drop the row nor take it
        // as zero.
        type(rowField(picker, QStringLiteral("ABA-1"), "qty"), QStringLiteral("cero"));
        pressMainOf(picker);
        EXPECT_TRUE(picker.isVisible()) << "nothing is dropped without a word";
        // The reason appears on the button itself, in place of the count and total.
        EXPECT_EQ(picker.actionButton()->text(),
                  QStringLiteral("Escribí la cantidad sólo con números, como 2 o 1.5."));
        // A readable zero gets another sentence, and gets it while typing, without a new press.
        type(rowField(picker, QStringLiteral("ABA-1"), "qty"), QStringLiteral("0"));
        EXPECT_EQ(picker.actionButton()->text(),
                  QStringLiteral("La cantidad tiene que ser mayor que cero."));
        picker.closeButton()->click();
    });
    EXPECT_FALSE(picker.run());
    // Closing gives up the selection: the row was still selected, yet nothing comes back.
    EXPECT_TRUE(picker.result().isEmpty());
}

TEST_F(Pickers, ProductPickerSearchesByAnyCommaTerm) {
    const ProductLookup lookup = productLookupFromList(catalogue());
    const auto codes = [&lookup](const QString& query) {
        QStringList found;
        for (const PickerProduct& product : lookup(query))
            found << product.code;
        return found;
    };
    // The terms are joined by "or": the first finds the brand of Azúcar, the second finds Cloro.
    // The answer keeps the catalogue's order.
    EXPECT_EQ(codes(QStringLiteral("cañeros, cl")),
              (QStringList{QStringLiteral("ABA-2"), QStringLiteral("LIM-1")}));
    // Blank terms are dropped, and with none left the search matches everything, as an empty one
    // does.
    EXPECT_EQ(codes(QStringLiteral(" , ,")).size(), 4);
    EXPECT_EQ(codes(QStringLiteral("AG")), (QStringList{QStringLiteral("BEB-1")}));
    // The second argument caps the number of products, even for an empty search.
    EXPECT_EQ(productLookupFromList(catalogue(), 2)(QString()).size(), 2);
}

TEST_F(Pickers, TheRepositoryLookupAsksTheCatalogueWithAccentsAndCaseIgnored) {
    TempCompany company;
    // Writes the same products into the database, so this lookup can be compared with the one over
    // the list.
    for (const PickerProduct& p : catalogue())
        company.db().insert(QStringLiteral("products"),
                            {{QStringLiteral("code"), p.code},
                             {QStringLiteral("name"), p.name},
                             {QStringLiteral("brand"), p.brand},
                             {QStringLiteral("quick_code"), p.quickCode},
                             {QStringLiteral("price"), p.price}});
    const ProductLookup lookup = productLookupFromRepository(3);
    // Two of the terms find Azúcar, one by name and one by brand, both without accents. It must
    // still come back once, so two products are expected and not three.
    const QList<PickerProduct> found = lookup(QStringLiteral("AZUCAR, caneros, ag"));
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found.at(0).code, QStringLiteral("BEB-1"));
    EXPECT_EQ(found.at(1).name, QStringLiteral("Azúcar 5 lb"));
    EXPECT_DOUBLE_EQ(found.at(1).price, 55);
    EXPECT_EQ(lookup(QString()).size(), 3) << "at most the limit";
}

TEST_F(Pickers, ProductPickerConfirmsOnlyAPositiveQuantity) {
    // The last argument asks for the price field, which the function before it fills at first.
    ProductPickerDialog picker(
        host_, productLookupFromList(catalogue()), QStringLiteral("Precio"),
        [](const PickerProduct& p) { return p.price; }, true);
    whenDialogOpens([&](AppModalOverlay*) {
        EXPECT_FALSE(picker.actionButton()->isEnabled());
        type(picker.search(), QStringLiteral("arroz, azúcar"));
        ASSERT_EQ(picker.matchRows().size(), 2);
        // Tapping a match moves on to the quantity step, with the product's price already filled
        // in.
        QTest::mouseClick(picker.matchRows().at(0), Qt::LeftButton);
        EXPECT_TRUE(picker.inQuantityStep());
        EXPECT_EQ(picker.unitPrice()->text(), QStringLiteral("62"));
        type(picker.quantity(), QStringLiteral("3"));
        QTest::mouseClick(picker.chooseAnother(), Qt::LeftButton);  // "Elegir otro"
        EXPECT_FALSE(picker.inQuantityStep());
        // Going back restores the search as it was, so the second match can be taken without
        // typing again.
        EXPECT_EQ(picker.search()->text(), QStringLiteral("arroz, azúcar"));
        QTest::mouseClick(picker.matchRows().at(1), Qt::LeftButton);
        EXPECT_EQ(picker.quantity()->text(), QStringLiteral("3")) << "the quantity is kept";
        // Each row has just one wrong field. "1e308" can be read as a number but is far above the
        // limit, so it is refused for its size and not as unreadable text.
        const struct {
            const char* quantity;
            const char* price;
            const char* sentence;
        } refused[] = {
            {"0", "62", "La cantidad tiene que ser mayor que cero."},
            {"abc", "62", "Escribí la cantidad sólo con números, como 2 o 1.5."},
            {"15000", "62",
             "La cantidad pasa de 10,000: revisala con el cliente y cargá esa línea a mano."},
            {"2", "abc", "Escribí el monto sólo con números, como 150.50."},
            {"2", "1e308", "El monto no puede pasar de L 99,999,999.99."},
        };
        for (const auto& r : refused) {
            SCOPED_TRACE(std::string(r.quantity) + " at " + r.price);
            // Both fields are written again in every round, so a wrong value from the round before
            // cannot cause the refusal.
            type(picker.quantity(), QString::fromLatin1(r.quantity));
            type(picker.unitPrice(), QString::fromLatin1(r.price));
            QTest::keyClick(picker.quantity(), Qt::Key_Return);
            EXPECT_TRUE(picker.isVisible());
            // Joined so that one comparison covers both fields: the expected sentence must appear
            // once and the other field must have no error.
            const QString shown = AppInput::of(picker.quantity())->errorText() +
                                  AppInput::of(picker.unitPrice())->errorText();
            // The sentences hold accented letters and are read as UTF-8; the typed values are
            // plain ASCII.
            EXPECT_EQ(shown, QString::fromUtf8(r.sentence));
            EXPECT_EQ(picker.quantity()->text(), QString::fromLatin1(r.quantity)) << "kept";
        }
        type(picker.quantity(), QStringLiteral("2"));
        // Replaces the filled-in 55. The comma is accepted in a price too.
        type(picker.unitPrice(), QStringLiteral("1,050.5"));
        QTest::keyClick(picker.quantity(), Qt::Key_Return);
    });
    ASSERT_TRUE(picker.run());
    // Holds a value because run() has just reported a confirmed choice.
    const PickedItem item = *picker.picked();
    EXPECT_EQ(item.product.code, QStringLiteral("ABA-2"));
    EXPECT_DOUBLE_EQ(item.qty, 2);
    EXPECT_DOUBLE_EQ(item.price, 1050.5);
}

TEST_F(Pickers, ProductPickerWithoutPriceFieldUsesThePriceFunction) {
    // pick() builds the dialog itself, so the steps can reach it only through the pointer they are
    // given.
    whenDialogOpens([](AppModalOverlay* dialog) {
        auto* picker = static_cast<ProductPickerDialog*>(dialog);
        // With nothing searched all four products are listed, and index 3 is LIM-1.
        QTest::mouseClick(picker->matchRows().at(3), Qt::LeftButton);
        EXPECT_FALSE(picker->unitPrice()->isVisibleTo(picker));
        // Confirms with the quantity untouched, which is why one unit is expected.
        QTest::mouseClick(picker->actionButton(), Qt::LeftButton);
    });
    const std::optional<PickedItem> item = ProductPickerDialog::pick(
        host_, productLookupFromList(catalogue()), QStringLiteral("Precio"),
        [](const PickerProduct& p) { return p.price * 2; }, false);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->product.code, QStringLiteral("LIM-1"));
    EXPECT_DOUBLE_EQ(item->qty, 1);
    // Twice the catalogue price of 30: with no field to type in, the function's answer is the
    // final price.
    EXPECT_DOUBLE_EQ(item->price, 60);
}

}  // namespace
