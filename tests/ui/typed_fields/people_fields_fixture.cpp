// The forms of customers, suppliers and quotes: their required names and the
// quantity and price of a quote's lines.

#include "ui/typed_fields/typed_field_case.h"

#include "auth/auth_service.h"
#include "core/factory_pin.h"
#include "data/company/database_task.h"
#include "db/app_exec.h"
#include "support/temp_company.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/customers/customer_form.h"
#include "ui/customers/customers_page.h"
#include "ui/quotes/quote_editor.h"
#include "ui/quotes/quotes_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/multi_item_picker.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/suppliers/supplier_form.h"
#include "ui/suppliers/suppliers_page.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// COUNT(*) gives one row even for an empty table, so first() has something to return. The table
// name is joined into the SQL as it stands, since a name can't be bound as a value.
qint64 countOf(TempCompany& company, const QString& table) {
    return company.db().rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table)
        .first()
        .value(QStringLiteral("n"))
        .toLongLong();
}

// A fresh company with an administrator signed in and `page` shown in a
// window; everything goes when the try ends.
class Shown {
public:
    // The page has been built by the caller but is shown only after the sign-in, so it appears
    // with a user in place. A TempCompany must exist before this runs.
    explicit Shown(QWidget* page) {
        EXPECT_TRUE(
            AuthService::instance().loginConPin(QString::fromLatin1(FactoryPin::kDefault)));
        host_ = showHost(page, 1366, 768);
    }
    // Callers declare the TempCompany before this object, so the window is deleted while the
    // database is still there. Handlers left waiting are dropped too, since they refer to locals
    // of the try.
    ~Shown() {
        delete host_;
        closeAllWindows();
        forgetDialogWaits();
        AuthService::instance().logout();
    }
    // A copy would delete the same host a second time.
    Shown(const Shown&) = delete;
    Shown& operator=(const Shown&) = delete;

private:
    QWidget* host_;
};

// Types `typed` as the name of the form the page's "Nuevo …" button opens,
// asks to save, and reads what the form and the page said.
template <typename Page, typename Form>
FieldAttempt nameOfNew(const QString& typed, const QString& table) {
    // The order of these declarations matters: company, page, then Shown, which signs in and is
    // destroyed before the company.
    TempCompany company;
    auto* page = new Page;
    const Shown shown(page);
    waitUntil([page] { return !page->loading() && page->settled(); });
    const qint64 before = countOf(company, table);
    FieldAttempt seen;
    // The click below opens the form and this handler drives it; an ASSERT that fails here ends
    // only the handler.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* form = qobject_cast<Form*>(overlay);
        ASSERT_NE(form, nullptr);
        QTest::keyClicks(form->nameField(), typed);
        QTest::mouseClick(form->actionButton(), Qt::LeftButton);
        // Added even when there is no error, so `sentences` may hold blank entries, as it may for
        // the toast below.
        seen.sentences << form->nameInput()->errorText();
        // True only for a refused name: a form that saved is no longer visible.
        seen.keptTyped = form->isVisible() && form->nameField()->text() == typed;
        if (form->isVisible())
            form->reject();
    });
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    // An accepted name is still being saved when the form closes, so the count waits for the page
    // to settle.
    waitUntil([page] { return page->settled(); });
    seen.sentences << newestToast();
    seen.storedNothing = countOf(company, table) == before;
    return seen;
}

// Registers a customer from the quotes page instead of the customers page, so the count watched is
// that of customers and not of quotes.
FieldAttempt quoteNewCustomerName(const QString& typed) {
    TempCompany company;
    auto* page = new QuotesPage;
    const Shown shown(page);
    waitUntil([page] { return !page->loading(); });
    const qint64 before = countOf(company, QStringLiteral("customers"));
    FieldAttempt seen;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<AppDialog*>(overlay);
        auto* name = overlay->findChild<QLineEdit*>(QStringLiteral("customerName"));
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, typed);
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        // The error belongs to the AppInput around the line edit, which has to be its direct
        // parent for this cast to succeed.
        seen.sentences << qobject_cast<AppInput*>(name->parentWidget())->errorText();
        seen.keptTyped = dialog->isVisible() && name->text() == typed;
        // A refused form stays open and has to be closed here so that the try can go on.
        if (dialog->isVisible())
            dialog->reject();
    });
    QTest::mouseClick(rowActionWithTip(page, QStringLiteral("Registrar cliente nuevo")),
                      Qt::LeftButton);
    seen.sentences << newestToast();
    seen.storedNothing = countOf(company, QStringLiteral("customers")) == before;
    return seen;
}

// Picks a product for the quote, types `typed` into the field `fieldName`
// of its row ("qty" or "price"), asks to add it and, when the line was
// added, saves the quote.
FieldAttempt quoteLine(const QString& fieldName, const QString& typed) {
    TempCompany company;
    company.addProduct(QStringLiteral("ARR-1"), QStringLiteral("Arroz"), 20, 50);
    auto* page = new QuotesPage;
    const Shown shown(page);
    waitUntil([page] { return !page->loading(); });
    FieldAttempt seen;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* picker = static_cast<MultiItemPicker*>(overlay);
        // The products are loaded after the picker opens; until then there is no row to click.
        waitUntil([picker] { return !picker->shownCodes().isEmpty(); });
        QTest::mouseClick(picker->rowFor(QStringLiteral("ARR-1")), Qt::LeftButton, {},
                          QPoint(120, 12));
        QTest::qWait(5);  // the rows are drawn again with the fields of the chosen one
        // The row is looked up again because the one clicked was replaced when the rows were
        // redrawn.
        auto* field =
            picker->rowFor(QStringLiteral("ARR-1"))->findChild<QLineEdit*>(fieldName);
        ASSERT_NE(field, nullptr);
        // The chosen row starts with a value in the field; without clearing it `typed` would be
        // added to that value.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, typed);
        // The picker words its answer on the action button, so the text is read before the click
        // that may close it.
        seen.sentences << picker->actionButton()->text();
        QTest::mouseClick(picker->actionButton(), Qt::LeftButton);
        seen.keptTyped = picker->isVisible() && field->text() == typed;
        if (picker->isVisible())
            picker->reject();
    });
    QTest::mouseClick(buttonWithText(page, QStringLiteral("Agregar productos")), Qt::LeftButton);
    // A refused line leaves the quote empty and there is nothing to save. An accepted one, such as
    // a quantity of 2.5, is saved so that it shows up in the count below.
    if (!page->editor()->items().isEmpty()) {
        QTest::mouseClick(page->editor()->saveButton(), Qt::LeftButton);
        // An idle editor alone could mean that the save hasn't begun, so the new quote must be in
        // the list as well.
        waitUntil([page] { return !page->editor()->jobs().busy() && !page->quotes().isEmpty(); });
    }
    seen.sentences << newestToast();
    // Compared with zero because this try starts from a company without quotes.
    seen.storedNothing = countOf(company, QStringLiteral("quotes")) == 0;
    return seen;
}

}  // namespace

// Both entries run quoteLine() and differ in the field they type into; the other field of the row
// keeps the value the picker gave it.
std::vector<TypedFieldCase> peopleFields(TypedKind kind) {
    switch (kind) {
        case TypedKind::amount:
            return {{QStringLiteral("Cotizaciones · Agregar productos · Precio cotizado"),
                     TypedRule::amount(),
                     [](const QString& typed) { return quoteLine(QStringLiteral("price"), typed); },
                     QStringLiteral("18.50")}};
        case TypedKind::quantity:
            return {{QStringLiteral("Cotizaciones · Agregar productos · Cantidad"),
                     TypedRule::quantity(),
                     [](const QString& typed) { return quoteLine(QStringLiteral("qty"), typed); },
                     QStringLiteral("2.5")}};
        // These forms have no field of either kind; naming the two cases keeps the switch complete
        // without a default.
        case TypedKind::stock:
        case TypedKind::percentage:
            return {};
    }
    return {};
}

// The same kind of required name reached in three ways: the customer and supplier pages share
// nameOfNew(), which takes the page, the form and the table to count, while the quotes page needs
// its own attempt because its form opens from a row action.
std::vector<TypedFieldCase> peopleNames() {
    return {
        {QStringLiteral("Clientes · Nuevo cliente · Nombre"), std::nullopt,
         [](const QString& typed) {
             return nameOfNew<CustomersPage, CustomerForm>(typed, QStringLiteral("customers"));
         },
         QStringLiteral("Ferreteria El Clavo")},
        {QStringLiteral("Proveedores · Nuevo proveedor · Nombre"), std::nullopt,
         [](const QString& typed) {
             return nameOfNew<SuppliersPage, SupplierForm>(typed, QStringLiteral("suppliers"));
         },
         QStringLiteral("Distribuidora Sol")},
        {QStringLiteral("Cotizaciones · Registrar cliente nuevo · Nombre"), std::nullopt,
         quoteNewCustomerName, QStringLiteral("Pedro Paz")},
    };
}
