// The catalogue's forms: the product form and its variant dialog, the stock
// adjustment, the promotion editor, the new transfer and the one-name
// dialogs of units, categories, brands and variant attributes.

#include "ui/typed_fields/typed_field_case.h"

#include "auth/auth_service.h"
#include "core/app_paths.h"
#include "data/company/company_registry.h"
#include "db/app_exec.h"
#include "db/row.h"
#include "support/temp_company.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/brands/brands_page.h"
#include "ui/categories/categories_page.h"
#include "ui/products/product_form.h"
#include "ui/products/product_form_composition_section.h"
#include "ui/promotions/promotion_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/shared/text/app_label.h"
#include "ui/stock_history/product_search_dialog.h"
#include "ui/stock_history/stock_adjust_dialog.h"
#include "ui/stock_history/stock_history_page.h"
#include "ui/stock_history/stock_product_card.h"
#include "ui/transfers/new_transfer_line_row.h"
#include "ui/transfers/new_transfer_page.h"
#include "ui/units/units_page.h"
#include "ui/variants/variants_page.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The first administrator's PIN of a fresh company.
const QString kPin = QStringLiteral("5820");

// A fresh company with its administrator signed in, for one try.
struct Shop {
    // `company` is already built when this body runs. The application has to point at its database
    // before the sign-in, which looks the PIN up there, and the reset drops whoever an earlier try
    // left signed in.
    Shop() {
        AppPaths::useCompanyDb(company.dbPath());
        AuthService::instance().resetForTesting();
        EXPECT_TRUE(AuthService::instance().loginConPin(kPin));
    }
    // Runs before `company` is destroyed, so the windows close while their database still exists.
    // Dialog handlers that never ran are dropped first: they refer to locals of a try that is
    // over, and a later dialog would set them off.
    ~Shop() {
        forgetDialogWaits();
        closeAllWindows();
        AuthService::instance().resetForTesting();
    }
    // What `sql` counts now: the stored data a try may change.
    QString snapshot(const QString& sql) {
        // Flattens the rows into one string, so two states can be compared with ==. Values 0 and
        // 80 become "0|80", and a change in one column is enough to make the strings differ.
        QStringList values;
        for (const Row& row : company.db().rawQuery(sql))
            for (const QVariant& value : row.values())
                values << value.toString();
        return values.join(u'|');
    }
    TempCompany company;
};

// Every sentence the dialog shows under its fields, and the newest toast.
QStringList sentencesIn(QWidget* dialog) {
    // Blank error texts are left out, so an empty list means that neither the fields nor a toast
    // said anything.
    QStringList sentences;
    for (const AppInput* input : dialog->findChildren<AppInput*>()) {
        if (!input->errorText().isEmpty())
            sentences << input->errorText();
    }
    if (!newestToast().isEmpty())
        sentences << newestToast();
    return sentences;
}

// Whether the data `sql` reads is still `before`; a try the form took is
// given the time its save job needs.
bool storesNothing(Shop& shop, const QString& sql, const QString& before, bool taken) {
    // The result of the wait is ignored on purpose: running out of time just means nothing was
    // stored, which the comparison below reports. A refused try skips the wait and costs no time.
    if (taken)
        waitUntil([&] { return shop.snapshot(sql) != before; });
    return shop.snapshot(sql) == before;
}

// Closes the dialog when the try left it open.
void dismiss(AppDialog* dialog) {
    // A dialog that accepted the value has closed itself and needs no click; one left open would
    // keep its modal state and hold up the waits that follow.
    if (dialog->isVisible())
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
}

// The product form for a new item: a name, a code and a price are typed,
// then `typed` goes into `field` on `tab` and "Guardar" is pressed.
FieldAttempt productFormAttempt(const QString& field, int tab, const QString& typed) {
    // Declared first and so destroyed last, after the locals that the dialog handler refers to.
    Shop shop;
    const QString counted = QStringLiteral("SELECT COUNT(*) FROM products");
    // Compared with a count taken beforehand instead of zero, so products already in a fresh
    // company don't matter.
    const QString before = shop.snapshot(counted);
    QWidget* page = showHost(new QWidget, 1366, 768);
    FieldAttempt seen;
    bool shown = false;
    // An ASSERT in here leaves only the handler, not the attempt; the wait after open() then
    // decides how the try ends.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* form = qobject_cast<ProductForm*>(overlay);
        ASSERT_TRUE(form);
        shown = true;
        const auto fill = [&](const char* name, const QString& text) {
            retypeField(form->findChild<QLineEdit*>(QLatin1String(name)), text);
        };
        // The three values are valid, so a refusal can come only from `field`. When `field` is one
        // of these three, `typed` replaces the value set here.
        fill("ProductName", QStringLiteral("Cafe molido"));
        fill("ProductCode", QStringLiteral("7401000000017"));
        fill("ProductPrice", QStringLiteral("25"));
        // The tab is brought forward before typing, since keys should go to a field that is on
        // screen.
        form->selectTab(tab);
        QLineEdit* typedInto = form->findChild<QLineEdit*>(field);
        ASSERT_TRUE(typedInto);
        retypeField(typedInto, typed);
        QTest::mouseClick(form->actionButton(), Qt::LeftButton);
        // A save runs on after the click, so the form is read only once it has finished, whether
        // it was accepted or refused.
        ASSERT_TRUE(waitUntil([form] { return !form->state().saving; }));
        seen.sentences = sentencesIn(form);
        // A form that saved has closed, which makes this false even though the field still holds
        // the text.
        seen.keptTyped = form->isVisible() && typedInto->text() == typed;
        dismiss(form);
    });
    ProductForm::open(page, std::nullopt, {});
    // Both halves are needed: without `shown` the wait could end before the form had opened, and
    // without the modal check it could end while the form was still up.
    EXPECT_TRUE(waitUntil([&] { return shown && !QApplication::activeModalWidget(); }));
    seen.storedNothing = shop.snapshot(counted) == before;
    return seen;
}

// Wraps productFormAttempt() as a table entry. `field` and `tab` are captured by value because the
// entry is run long after this call has returned; `where` ends up in a label such as "Producto
// nuevo, costo".
TypedFieldCase productFormField(const QString& where, const QString& field, int tab,
                                const std::optional<TypedRule>& rule, const QString& valid) {
    return {QStringLiteral("Producto nuevo, ") + where, rule,
            [field, tab](const QString& typed) { return productFormAttempt(field, tab, typed); },
            valid};
}

// A variant added from the "Inventario" tab of a stored product: its
// "Existencia inicial" gets `typed`; a variant the dialog takes is then saved
// with the product.
FieldAttempt variantStockAttempt(const QString& typed) {
    Shop shop;
    const qint64 id = shop.company.addProduct(QStringLiteral("CAM-1"), QStringLiteral("Camisa"),
                                              150, 4);
    // Watches the variants and not the products, because the product itself is saved again even
    // when its variant was refused.
    const QString variants = QStringLiteral("SELECT name, stock FROM product_variants");
    const QString before = shop.snapshot(variants);
    QWidget* page = showHost(new QWidget, 1366, 768);
    // The form is opened on this hand-filled copy, so its id, price and stock have to agree with
    // the row added above.
    Product product;
    product.id = id;
    product.code = QStringLiteral("CAM-1");
    product.name = QStringLiteral("Camisa");
    product.price = 150;
    product.stock = 4;
    FieldAttempt seen;
    bool shown = false;
    bool variantDone = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* form = qobject_cast<ProductForm*>(overlay);
        ASSERT_TRUE(form);
        shown = true;
        form->selectTab(ProductForm::stock);
        auto* section = form->findChild<ProductFormCompositionSection*>();
        ASSERT_TRUE(section && section->addButton());
        // The inner handler is set before the add button is clicked, and takes `form` because the
        // variant dialog opens over it.
        whenDialogOpens(
            [&](AppModalOverlay* inner) {
                auto* dialog = qobject_cast<AppDialog*>(inner);
                ASSERT_TRUE(dialog);
                retypeField(dialog->findChild<QLineEdit*>(QStringLiteral("VariantName")),
                       QStringLiteral("Talla M"));
                QLineEdit* stock = dialog->findChild<QLineEdit*>(QStringLiteral("VariantStock"));
                ASSERT_TRUE(stock);
                retypeField(stock, typed);
                QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
                // Read straight after the click, as the variant dialog decides without a save job;
                // nothing reaches the database until the product is saved.
                seen.sentences = sentencesIn(dialog);
                seen.keptTyped = dialog->isVisible() && stock->text() == typed;
                dismiss(dialog);
                // Set last, so the wait outside can't end while the variant dialog is still being
                // read.
                variantDone = true;
            },
            form);
        // The button reads the attributes first, then opens the dialog.
        QTest::mouseClick(section->addButton(), Qt::LeftButton);
        // The form must be the active modal again before its own button is clicked, since a modal
        // dialog above it would block the click.
        ASSERT_TRUE(waitUntil([&] {
            return variantDone && QApplication::activeModalWidget() == form;
        }));
        // Pressed in both cases: a variant that was taken is stored with the product, as in "Talla
        // M" with 5, while a refused one leaves the variants as they were.
        QTest::mouseClick(form->actionButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([form] { return !form->state().saving; }));
        dismiss(form);
    });
    ProductForm::open(page, product, {});
    EXPECT_TRUE(waitUntil([&] { return shown && !QApplication::activeModalWidget(); }));
    seen.storedNothing = shop.snapshot(variants) == before;
    return seen;
}

// "Ajustar existencia" on the stock history of a product with 10 on hand.
FieldAttempt stockAdjustAttempt(const QString& typed) {
    Shop shop;
    shop.company.addProduct(QStringLiteral("ARR-1"), QStringLiteral("Arroz"), 20, 10);
    // The stock figure itself is compared, so a count equal to the 10 on hand would look like
    // nothing stored. The valid sample is 8 for that reason.
    const QString stock = QStringLiteral("SELECT stock FROM products");
    const QString before = shop.snapshot(stock);
    auto* page = new StockHistoryPage;
    showHost(page, 1366, 768);
    // Used after each step that makes the page read again: its opening, the choice of a product
    // and the adjustment.
    const auto settled = [page] { return !page->loading() && page->settled(); };
    EXPECT_TRUE(waitUntil(settled));
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* search = qobject_cast<ProductSearchDialog*>(overlay);
        ASSERT_TRUE(search);
        QTest::keyClicks(search->search(), QStringLiteral("Arroz"));
        // The matches arrive some time after the typing, and first() needs at least one row.
        ASSERT_TRUE(waitUntil([search] { return !search->matchRows().isEmpty(); }));
        QTest::mouseClick(search->matchRows().first(), Qt::LeftButton);
    });
    // The product has to be chosen first, because the adjust button used below sits on that
    // product's card.
    page->pickProduct();
    EXPECT_TRUE(waitUntil(settled));
    FieldAttempt seen;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<StockAdjustDialog*>(overlay);
        ASSERT_TRUE(dialog);
        retypeField(dialog->countedField(), typed);
        // A reason is given so that a refusal can be due only to the count.
        retypeField(dialog->reasonField(), QStringLiteral("Conteo del sabado"));
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        seen.sentences = sentencesIn(dialog);
        seen.keptTyped = dialog->isVisible() && dialog->countedField()->text() == typed;
        dismiss(dialog);
    });
    QTest::mouseClick(page->productCard()->adjustButton(), Qt::LeftButton);
    // The adjustment may still be at work after its dialog has closed, so the stock is compared
    // only when the page has settled.
    EXPECT_TRUE(waitUntil(settled));
    seen.storedNothing = shop.snapshot(stock) == before;
    return seen;
}

// The promotion editor: a percent on everything, `typed` as its discount.
// A promotion the editor takes is confirmed on the preview that follows.
FieldAttempt promotionAttempt(const QString& nameTyped, const QString& valueTyped,
                              bool typedIsName) {
    // Both values come from the caller and one of them is a known good one; `typedIsName` tells
    // which field is under test, and so which one is checked for still holding its text.
    Shop shop;
    shop.company.addProduct(QStringLiteral("ARR-1"), QStringLiteral("Arroz"), 20, 10);
    const QString promotions = QStringLiteral("SELECT COUNT(*) FROM promotions");
    const QString before = shop.snapshot(promotions);
    QWidget* page = showHost(new QWidget, 1366, 768);
    FieldAttempt seen;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<PromotionDialog*>(overlay);
        ASSERT_TRUE(dialog);
        // The editor is busy when it opens, and typing waits until that is over.
        ASSERT_TRUE(waitUntil([dialog] { return !dialog->working(); }));
        retypeField(dialog->nameField(), nameTyped);
        retypeField(dialog->valueField(), valueTyped);
        // Prepared before the click because the preview appears only if the editor takes the
        // values, and then has to be confirmed for the promotion to be stored.
        whenDialogOpens(
            [](AppModalOverlay* preview) {
                QTest::mouseClick(static_cast<AppDialog*>(preview)->actionButton(),
                                  Qt::LeftButton);
            },
            dialog);
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        waitUntil([dialog] { return !dialog->isVisible() || !dialog->working(); });
        // A closed editor took the promotion, so there are no sentences to read and `seen` keeps
        // its initial values.
        if (!dialog->isVisible())
            return;
        // The editor refused, so the preview never came; its handler is dropped here or it would
        // answer the next dialog.
        forgetDialogWaits();
        seen.sentences = sentencesIn(dialog);
        QLineEdit* field = typedIsName ? dialog->nameField() : dialog->valueField();
        seen.keptTyped = field->text() == (typedIsName ? nameTyped : valueTyped);
        dismiss(dialog);
    });
    // The count below is taken without a wait of its own, so the editor must be done by the time
    // this call returns.
    showPromotionDialog(page);
    seen.storedNothing = shop.snapshot(promotions) == before;
    return seen;
}

// A new transfer to a branch named by hand, of a product with 80 on hand:
// `typed` goes into its line, then "Mandar traslado" (the shipment file is
// not saved anywhere).
FieldAttempt transferLineAttempt(const QString& typed) {
    Shop shop;
    shop.company.addProduct(QStringLiteral("ARR-1"), QStringLiteral("Arroz"), 20, 80);
    // Both effects of a dispatch in one row: sending 5 should turn 0 transfers and a stock of 80
    // into 1 and 75. The stock part names no product, which suits a shop with a single one.
    const QString shipped = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM transfers), (SELECT stock FROM products)");
    const QString before = shop.snapshot(shipped);
    // The shipment names the company it leaves from.
    CompanyRegistry::unload();
    // Loaded again after the unload, so the registry takes in the company this try has just made.
    CompanyRegistry::load();
    // An empty path stands for a chooser that was cancelled.
    FileChooser::answerForTesting([](const QString&) { return QString(); });
    // With no other companies handed in, the destination is the branch name typed below.
    auto* page = new NewTransferPage(QList<Company>{});
    showHost(page, 1366, 768);
    EXPECT_TRUE(waitUntil([page] { return !page->loading() && page->settled(); }));
    FieldAttempt seen;
    NewTransferLineRow* row = page->rowOf(QStringLiteral("ARR-1"));
    if (!row) {
        ADD_FAILURE() << "no line for ARR-1";
        FileChooser::answerForTesting({});
        return seen;
    }
    retypeField(page->branchField(), QStringLiteral("Sucursal Norte"));
    retypeField(row->quantityField(), typed);
    // The confirmation comes only for a line the page accepts. It is answered during the click, so
    // whatever is still waiting afterwards belongs to a refused line and is forgotten.
    whenDialogOpens([](AppModalOverlay* question) {
        QTest::mouseClick(static_cast<AppDialog*>(question)->actionButton(), Qt::LeftButton);
    });
    QTest::mouseClick(page->sendButton(), Qt::LeftButton);
    forgetDialogWaits();
    // A line shows its refusal on the row and not through an AppInput error, so sentencesIn()
    // isn't used here.
    if (row->refusal())
        seen.sentences << *row->refusal();
    if (!newestToast().isEmpty())
        seen.sentences << newestToast();
    seen.keptTyped = row->quantityField()->text() == typed;
    // A row without a refusal counts as taken and gets the time its save needs; a refused one is
    // compared at once.
    seen.storedNothing = storesNothing(shop, shipped, before, !row->refusal());
    FileChooser::answerForTesting({});
    // Leaves no trace of this try's company for the next one.
    CompanyRegistry::unload();
    return seen;
}

// The one-name dialog a list page opens with its add button.
template <typename Page>
FieldAttempt listNameAttempt(const QString& table, const QString& fieldName,
                             const std::function<QPushButton*(Page*)>& opener,
                             const QString& typed) {
    // Works for page types that have loading() and settled(). The button comes through `opener`
    // because the pages don't agree on its name, and `table` is joined into the SQL, so it must be
    // a plain table name.
    Shop shop;
    const QString rows = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    const QString before = shop.snapshot(rows);
    auto* page = new Page;
    showHost(page, 1366, 768);
    const auto settled = [page] { return !page->loading() && page->settled(); };
    EXPECT_TRUE(waitUntil(settled));
    FieldAttempt seen;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<AppDialog*>(overlay);
        ASSERT_TRUE(dialog);
        QLineEdit* field = dialog->findChild<QLineEdit*>(fieldName);
        ASSERT_TRUE(field);
        retypeField(field, typed);
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        seen.sentences = sentencesIn(dialog);
        // Read before dismiss(), which would hide the dialog and turn this false for a refused
        // name too.
        seen.keptTyped = dialog->isVisible() && field->text() == typed;
        dismiss(dialog);
    });
    QTest::mouseClick(opener(page), Qt::LeftButton);
    EXPECT_TRUE(waitUntil(settled));
    // A dialog that closed or changed the text is treated as having taken the name, so the row
    // count gets time to move.
    seen.storedNothing = storesNothing(shop, rows, before, !seen.keptTyped);
    return seen;
}

// Turns listNameAttempt() into a table entry. The strings and the opener are copied into the
// lambda, as it outlives this call; names have no typed rule, hence the nullopt.
template <typename Page>
TypedFieldCase listName(const QString& where, const QString& table, const QString& fieldName,
                        std::function<QPushButton*(Page*)> opener) {
    return {where, std::nullopt,
            [table, fieldName, opener](const QString& typed) {
                return listNameAttempt<Page>(table, fieldName, opener, typed);
            },
            QStringLiteral("Ferreteria fina")};
}

}  // namespace

// Gives the fields of one kind, each with its rule, the attempt that types into it and a value it
// should accept. The switch has no default, so a compiler that checks enums can point out a kind
// that was left out.
std::vector<TypedFieldCase> catalogueFields(TypedKind kind) {
    switch (kind) {
        // The sale price carries the plain rule, while cost and wholesale price are marked
        // optional. Each entry names the tab its field is on, because productFormAttempt() has to
        // select it before typing.
        case TypedKind::amount:
            return {
                productFormField(QStringLiteral("precio de venta"), QStringLiteral("ProductPrice"),
                                 ProductForm::general, TypedRule::amount(),
                                 QStringLiteral("25.50")),
                productFormField(QStringLiteral("costo"), QStringLiteral("ProductCost"),
                                 ProductForm::general, TypedRule::amount().optional(),
                                 QStringLiteral("12")),
                productFormField(QStringLiteral("precio mayorista"),
                                 QStringLiteral("ProductPrice2"), ProductForm::prices,
                                 TypedRule::amount().optional(), QStringLiteral("22")),
            };
        // The initial and the counted stock use the plain rule and only the minimum is optional.
        // The variant and adjustment attempts take just the typed text, so they are listed
        // directly without a wrapper.
        case TypedKind::stock:
            return {
                productFormField(QStringLiteral("existencia inicial"),
                                 QStringLiteral("InitialStock"), ProductForm::stock,
                                 TypedRule::stock(), QStringLiteral("12")),
                productFormField(QStringLiteral("stock mínimo"), QStringLiteral("MinStock"),
                                 ProductForm::stock, TypedRule::stock().optional(),
                                 QStringLiteral("3")),
                {QStringLiteral("Variante nueva, existencia inicial"), TypedRule::stock(),
                 variantStockAttempt, QStringLiteral("5")},
                {QStringLiteral("Ajustar existencia, existencia real"), TypedRule::stock(),
                 stockAdjustAttempt, QStringLiteral("8")},
            };
        // Takes the rule from the row class itself, so the test follows the field if that rule
        // changes.
        case TypedKind::quantity:
            return {
                {QStringLiteral("Nuevo traslado, cantidad de una línea"),
                 NewTransferLineRow::kRule, transferLineAttempt, QStringLiteral("5")},
            };
        // The name is fixed and valid here, so the outcome depends on the discount alone.
        case TypedKind::percentage:
            return {
                {QStringLiteral("Promoción, descuento en porcentaje"), TypedRule::percentage(),
                 [](const QString& typed) {
                     return promotionAttempt(QStringLiteral("Martes de arroz"), typed, false);
                 },
                 QStringLiteral("15")},
            };
    }
    // Reached only by a value outside the cases above.
    return {};
}

// The required names, which have no rule of their own. The promotion entry is the mirror of the
// one for percentages: the discount stays at 15 and the name varies. The object name of the field
// must match the dialog, "unitName" for units and "listName" for the other three lists.
std::vector<TypedFieldCase> catalogueNames() {
    return {
        productFormField(QStringLiteral("nombre"), QStringLiteral("ProductName"),
                         ProductForm::general, std::nullopt, QStringLiteral("Cafe molido")),
        {QStringLiteral("Promoción, nombre"), std::nullopt,
         [](const QString& typed) { return promotionAttempt(typed, QStringLiteral("15"), true); },
         QStringLiteral("Martes de arroz")},
        listName<UnitsPage>(QStringLiteral("Unidad nueva, nombre"), QStringLiteral("units"),
                            QStringLiteral("unitName"),
                            [](UnitsPage* page) { return page->addButton(); }),
        listName<CategoriesPage>(QStringLiteral("Categoría nueva, nombre"),
                                 QStringLiteral("categories"), QStringLiteral("listName"),
                                 [](CategoriesPage* page) { return page->addButton(); }),
        listName<BrandsPage>(QStringLiteral("Marca nueva, nombre"), QStringLiteral("brands"),
                             QStringLiteral("listName"),
                             [](BrandsPage* page) { return page->addButton(); }),
        listName<VariantsPage>(QStringLiteral("Atributo de variante nuevo, nombre"),
                               QStringLiteral("variant_attributes"), QStringLiteral("listName"),
                               [](VariantsPage* page) { return page->newAttributeButton(); }),
    };
}
