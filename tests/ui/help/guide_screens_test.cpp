/*
 * Checks that the names quoted in the help guides appear on the screens those guides describe. For
 * each guide the test takes its screens from screensOfGuides(), collects their texts through
 * textsOf() and looks for the quoted names in the union. A screen is built by name, and anything
 * deeper is reached by pressing its buttons. Texts are read once per screen and kept in the
 * fixture. The screens share one company, so what one reading creates, such as an open register or
 * an audit, is there for those read later.
 */
#include "auth/auth_service.h"
#include "data/accountant_package.h"
#include "data/company/database_task.h"
#include "core/date_time_text.h"
#include "data/cash/register_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/finance/payroll_repository.h"
#include "data/sales/repair_repository.h"
#include "data/sales/sale_repository.h"
#include "data/company/company_registry.h"
#include "data/settings/business_kind.h"
#include "data/stock/audit_repository.h"
#include "data/settings/optional_modules.h"
#include "help/guide_catalogue.h"
#include "support/fixed_clock.h"
#include "support/temp_company.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/audits/audit_view.h"
#include "ui/audits/count_dialog.h"
#include "ui/auth/login_screen.h"
#include "ui/auth/recover_pin_dialog.h"
#include "ui/companies/company_manager_dialog.h"
#include "ui/companies/connect_dialog.h"
#include "ui/expenses/expense_dialog.h"
#include "ui/lan/connection_lost_overlay.h"
#include "ui/lan/remote_access_card.h"
#include "ui/pos/rtn_dialog.h"
#include "ui/products/product_form.h"
#include "ui/quotes/quote_actions.h"
#include "ui/repairs/repair_detail_page.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/text/app_fit_text.h"
#include "ui/shared/lists/app_data_list_view.h"
#include "ui/shared/text/app_label.h"
#include "ui/shell/module_pages.h"
#include "ui/ventas/sale_detail_dialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <exception>
#include <functional>

namespace {

// A guide names what the user sees between straight double quotes: a button,
// a field, a section, a message or a file the program writes. Examples and
// the customer's own words go between « and » and are not checked.
QStringList quotedNames(const QString& text) {
    // The capture leaves the quotes out. They pair up from the left, so one left open would shift
    // the pairs after it; the test counts them for that reason.
    QStringList names;
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    for (auto match = quoted.globalMatch(text); match.hasNext();)
        names << match.next().captured(1);
    return names;
}

// Every text of the guide's body, each on its own.
QStringList bodyTexts(const Guide& guide) {
    // The texts are kept apart rather than joined, so a quote left open in one cannot pair with a
    // quote in the next.
    QStringList texts;
    for (const Block& block : guide.blocks) {
        texts << block.text << block.items;
        for (const auto& [field, value] : block.fields)
            texts << field << value;
    }
    // Drops the parts that a block leaves empty.
    texts.removeAll(QString());
    return texts;
}

// Reduces rich text to what the user reads. simplified() then trims the ends and turns line breaks
// and runs of blanks into one blank, so a label broken over two lines still matches a name written
// on one.
QString plain(QString text) {
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    return text.simplified();
}

// A label as a guide quotes it: without the mark of a required field, an
// ellipsis or what follows a middle dot ("Guardar y pagar · L 120.00").
QString asQuoted(QString text) {
    // The part after the dot goes first, so that an ellipsis or star standing before it is at the
    // end when the tails are tried.
    text = plain(text);
    const qsizetype dot = text.indexOf(QStringLiteral(" ·"));
    if (dot > 0)
        text = text.left(dot);
    // A tail is taken off at most once, in this order: "Foto… *" loses the star and then the
    // ellipsis.
    for (const QString& tail : {QStringLiteral(" *"), QStringLiteral("…"), QStringLiteral("...")})
        if (text.endsWith(tail))
            text.chop(tail.size());
    return text.trimmed();
}

// What a user reads in `root` and the widgets under it, shown or not: labels,
// button texts and tips, hints of fields, choices of lists, tabs, titles,
// column headings and the texts of actions.
void collectTexts(const QWidget* root, QSet<QString>& into) {
    const auto add = [&into](const QString& text) {
        // Both forms go in, since a guide may quote a label whole or without its tail. The set
        // absorbs the duplicates.
        for (const QString& each : {plain(text), asQuoted(text)})
            if (!each.isEmpty())
                into.insert(each);
    };
    // findChildren() does not return the widget it is called on, so the root is added by hand.
    QList<const QWidget*> widgets{root};
    for (const QWidget* child : root->findChildren<QWidget*>())
        widgets << child;
    for (const QWidget* widget : widgets) {
        add(widget->toolTip());
        add(widget->windowTitle());
        add(widget->accessibleName());
        // An AppLabel is read through fullText(), and the else keeps text() for the other labels.
        if (const auto* kit = qobject_cast<const AppLabel*>(widget))
            add(kit->fullText());
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            add(label->text());
        if (const auto* fit = qobject_cast<const AppFitText*>(widget))
            add(fit->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            add(button->text());
        if (const auto* field = qobject_cast<const QLineEdit*>(widget))
            add(field->placeholderText());
        if (const auto* box = qobject_cast<const QComboBox*>(widget))
            for (int i = 0; i < box->count(); ++i)
                add(box->itemText(i));
        if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            add(group->title());
        if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i));
        // The headings come from the model, so a view that has none yet is passed over.
        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget); view && view->model())
            for (int column = 0; column < view->model()->columnCount(); ++column)
                add(view->model()->headerData(column, Qt::Horizontal).toString());
        // The tips are asked for row by row, so an empty list adds nothing. This is why seed()
        // puts rows in the company.
        if (const auto* list = qobject_cast<const AppDataListView*>(widget))
            for (int row = 0; row < list->model()->rowCount(); ++row)
                for (const QString& tip : list->actionTips(row))
                    add(tip);
        for (const QAction* action : widget->actions())
            add(action->text());
    }
}

// Lets what a page reads from the company arrive.
void settleLoads(const QWidget* page) {
    // Waits until no task line under the page is busy. The lines are looked up again at each try,
    // so one that appears during the wait counts too. Layouts are settled once more at the end,
    // because arriving data can add or resize widgets.
    settleLayouts();
    waitUntil([page] {
        for (const DatabaseTaskLine* line : page->findChildren<DatabaseTaskLine*>())
            if (line->busy())
                return false;
        return true;
    });
    settleLayouts();
}

// Finds a button by its text or its tip in the form a guide would quote, so "Agregar…" answers to
// Agregar and a button with an icon alone answers to its tip. The first match wins, hidden buttons
// included; null means there is none.
QAbstractButton* buttonReading(const QWidget* within, const QString& text) {
    for (QAbstractButton* button : within->findChildren<QAbstractButton*>())
        if (asQuoted(button->text()) == text || asQuoted(button->toolTip()) == text)
            return button;
    return nullptr;
}

// How long a press may take to open its dialog (it may read the company first).
constexpr int kDialogPatienceMs = 3000;

// Which screens each guide describes: a module's page by its name in the
// menu ("Config"), a dialog reached by pressing buttons from it ("Auditoría >
// Nueva auditoría"), or one of the screens outside the modules (`kOutside`).
const QHash<QString, QStringList>& screensOfGuides() {
    // The key is the guide's id, and a new guide needs an entry or the test stops at it. In "Ficha
    // de un producto > Inventario > Agregar" the first part is a name builderOf() knows, and the
    // others are buttons pressed in turn. An empty list, as for el-primer-dia, means that the
    // guide may quote no names at all.
    static const QHash<QString, QStringList> screens = {
        {"el-primer-dia", {}},
        {"empezar-de-cero", {"Datos", "Datos > Borrar los datos y empezar de cero", "POS"}},
        {"balanza-lector-y-impresora", {"Config"}},
        {"rubro-y-modulos", {"Config"}},
        {"varias-empresas", {"Ingreso", "Empresas"}},
        {"cobrar-en-el-pos", {"Caja", "POS"}},
        {"propina-o-servicio", {"Config"}},
        {"apartados", {"Config", "Apartados"}},
        {"comprar-por-caja",
         {"Productos", "Ficha de un producto > Inventario > Agregar"}},
        {"series-e-imei",
         {"Config", "Productos", "Ficha de un producto > Inventario", "Productos > Buscar IMEI"}},
        {"historial-de-un-producto", {"Historial"}},
        {"auditoria-de-inventario",
         {"Auditoría", "Auditoría > Nueva auditoría", "Auditoría abierta", "Conteo de un producto"}},
        {"que-comprar", {"Qué comprar"}},
        {"costo-real", {"Compras"}},
        {"cierre-de-caja", {"Caja abierta", "Config"}},
        {"cuentas-por-cobrar", {"Por cobrar", "POS", "Config", "Usuarios > Nuevo usuario"}},
        {"configurar-el-sar", {"Config"}},
        {"se-acaba-el-rango", {"Config"}},
        {"anular-una-factura", {"Ventas", "Venta"}},
        {"factura-con-rtn", {"POS", "POS > Sin valor fiscal", "Factura con RTN"}},
        {"impresora-termica", {"Config"}},
        {"no-imprime", {"Config"}},
        {"comanda-de-cocina", {"Config", "Mesas"}},
        {"varias-cajas-en-la-tienda", {"Config", "Ingreso", "Empresas", "Conectar"}},
        {"caja-de-otra-sucursal",
         {"Config", "Ingreso", "Empresas", "Conectar", "Caja remota",
          "Caja remota > Autorizar una caja remota"}},
        {"se-perdio-la-principal", {"Sin contacto"}},
        {"paquete-del-contador", {"Informes", "Archivos del contador"}},
        {"declaracion-isv", {"Informes"}},
        {"libros-de-ventas-y-compras", {"Informes", "Archivos del contador"}},
        {"respaldos", {"Datos"}},
        {"usuarios-y-permisos", {"Usuarios"}},
        {"olvide-el-pin", {"Ingreso", "Recuperar el PIN"}},
        {"bitacora", {"Bitácora"}},
        {"al-cerrar-la-ventana", {"Config"}},
        {"reparaciones",
         {"Config", "Reparaciones", "Reparaciones > Recibir equipo", "Reparación recibido",
          "Reparación recibido > Anotar el diagnóstico",
          "Reparación recibido > Entregar y facturar", "Reparación en reparación",
          "Reparación listo para entregar"}},
        {"cotizaciones",
         {"Config", "Cotizaciones", "Cotizaciones > Agregar productos",
          "Acciones de una cotización"}},
        {"gastos", {"Gastos", "Gastos > Nuevo gasto", "Gasto con la caja abierta"}},
        {"planilla", {"Config", "Planilla", "Planilla > Nuevo empleado", "Planilla > Nueva planilla"}},
        {"comisiones", {"Config", "Comisiones", "Usuarios > Nuevo usuario"}},
    };
    return screens;
}

class GuideScreensTest : public ::testing::Test {
protected:
    // Modules and business kind are saved before any page is built, so the pages find them already
    // set.
    void SetUp() override {
        applyKitTheme(false);
        OptionalModules::save(OptionalModules::todos());
        BusinessKind::save(BusinessKind::byKey(QStringLiteral("general")));
        // The service outlives a test, so the session is reset before signing in and again in
        // TearDown().
        AuthService::instance().resetForTesting();
        // A failed sign-in leaves SetUp() here. GoogleTest then skips the test body but still runs
        // TearDown().
        ASSERT_TRUE(AuthService::instance().loginConPin(QStringLiteral("5820")).has_value());
        // The sign-in screen and the companies' dialog list the registered businesses.
        CompanyRegistry::unload();
        CompanyRegistry::load();
        seed();
    }

    void TearDown() override {
        // Windows go first, while company_ still exists: members are destroyed after TearDown(),
        // and an open page may still be using the company.
        closeAllWindows();
        forgetDialogWaits();
        CompanyRegistry::unload();
        AuthService::instance().resetForTesting();
    }

    // The texts of a screen, read once.
    const QSet<QString>& textsOf(const QString& screen) {
        // The returned reference points into read_, and a later insertion may move its entries, so
        // use it before asking for another screen.
        if (!read_.contains(screen)) {
            try {
                read_.insert(screen, readScreen(screen));
            } catch (const std::exception& error) {
                ADD_FAILURE() << screen.toStdString() << " could not be read: " << error.what();
                // An empty set is kept for a screen that failed, so the failure is reported once
                // and not again for other guides that list the same screen.
                read_.insert(screen, {});
            }
        }
        return read_[screen];
    }

private:
    using Build = std::function<QWidget*(QWidget* host)>;

    // A customer who owes a sale, repairs at three points of the work and an
    // employee, so that the lists show their rows and their actions.
    void seed() {
        const qint64 customer = company_.db().insert(
            QStringLiteral("customers"),
            {{QStringLiteral("name"), QStringLiteral("Ana Reyes")},
             {QStringLiteral("phone"), QStringLiteral("99991234")}});
        // With 100 paid out of 500, the customer still owes 400.
        company_.db().insert(
            QStringLiteral("sales"),
            {{QStringLiteral("reference"), QStringLiteral("V-1")},
             {QStringLiteral("date"), DateTimeText::isoLocal(clock_.now().addDays(-2))},
             {QStringLiteral("total"), 500.0},
             {QStringLiteral("paid"), 100.0},
             {QStringLiteral("status"), QStringLiteral("credit")},
             {QStringLiteral("customer_id"), customer}});
        const RepairRepository repairs;
        // receive() creates the repair in its first state, so just the other two need setStatus().
        // The ids are kept by status for builderOf(), which opens a repair's page by its state.
        for (const QString& status : {Repair::kReceived, Repair::kRepairing, Repair::kReady}) {
            Repair repair;
            repair.customerId = customer;
            repair.customerName = QStringLiteral("Ana Reyes");
            repair.customerPhone = QStringLiteral("99991234");
            repair.device = QStringLiteral("Celular");
            repair.reportedFault = QStringLiteral("No carga");
            const qint64 id = *repairs.receive(repair, QStringLiteral("Admin"), 0).id;
            if (status != Repair::kReceived)
                repairs.setStatus(id, status, QStringLiteral("Admin"));
            repairIds_.insert(status, id);
        }
        Employee employee;
        employee.name = QStringLiteral("Luis Díaz");
        employee.salary = 12000;
        PayrollRepository().createEmployee(employee);
        // builderOf() looks this product up by the code P-1, so the two have to agree.
        company_.addProduct(QStringLiteral("P-1"), QStringLiteral("Cemento gris"), 250, 10);
    }

    // Reads one screen in a host window of its own. A builder either returns a widget, which is
    // read in the lower branch, or shows a dialog itself and returns null, in which case the texts
    // come from the function handed to whenDialogOpens().
    QSet<QString> readScreen(const QString& screen) {
        QSet<QString> texts;
        const QStringList path = screen.split(QStringLiteral(" > "));
        // These names belong to files and not to a widget, so no window is needed.
        if (path.first() == QLatin1String("Archivos del contador")) {
            readPackageFiles(texts);
            return texts;
        }
        QWidget* host = showHost(nullptr, 1366, 768);
        const Build build = builderOf(path.first());
        if (!build) {
            ADD_FAILURE() << "no screen " << path.first().toStdString();
            delete host;
            return texts;
        }
        // A screen that is itself a dialog opened by a call is read while it runs.
        bool ranDialog = false;
        // Registered before build(), because a dialog run inside that call may hold it until it is
        // closed. Further presses are made while the dialog is open, and reject() comes last to
        // let it go.
        whenDialogOpens([&](AppModalOverlay* dialog) {
            settleLoads(dialog);
            collectTexts(dialog, texts);
            if (path.size() > 1)
                pressThrough(dialog, path.mid(1), screen, texts);
            ranDialog = true;
            dialog->reject();
        });
        QWidget* root = build(host);
        if (!root) {
            // Covers a dialog that opens after build() has returned.
            if (!waitUntil([&ranDialog] { return ranDialog; }))
                ADD_FAILURE() << screen.toStdString() << " opened no dialog";
        } else {
            // The root is an ordinary widget or dialog that is read directly, so the waiting
            // function is dropped. Left in place, it could take the dialog that a later press
            // opens.
            forgetDialogWaits();
            // A QDialog is a window of its own and stays out of the host's layout.
            if (!qobject_cast<QDialog*>(root))
                host->layout()->addWidget(root);
            settleLoads(root);
            collectTexts(root, texts);
            if (path.size() > 1)
                pressThrough(root, path.mid(1), screen, texts);
            // A dialog was not added to the layout, so it is deleted here, ahead of the host that
            // may be its parent; a QObject leaves its parent when it is deleted. Other roots go
            // with the host.
            if (qobject_cast<QDialog*>(root))
                delete root;
        }
        delete host;
        closeAllWindows();
        return texts;
    }

    // A module's page by its name in the menu, else a screen outside the modules.
    Build builderOf(const QString& name) {
        // Modules are tried first, so a module's name wins over the table below. The shell's
        // callback is an empty function, as there is no shell here to answer it.
        if (const ModulePageFactory factory = ModulePages::factoryFor(name))
            return [factory](QWidget*) { return factory(ShellContext{[](const QString&) {}}); };
        // The table holds functions and not widgets, so building it changes nothing. That matters
        // because some of them write to the company: one opens a register, another creates an
        // audit.
        const QHash<QString, Build> outside = {
            {"Ingreso", [](QWidget*) { return new LoginScreen([] {}); }},
            {"Recuperar el PIN", [](QWidget* host) { return new RecoverPinDialog(host); }},
            {"Empresas", [](QWidget* host) { return new CompanyManagerDialog(host); }},
            {"Conectar", [](QWidget* host) { return new ConnectDialog(host); }},
            {"Sin contacto", [](QWidget* host) { return new ConnectionLostOverlay(host); }},
            {"Caja remota", [](QWidget*) { return new RemoteAccessCard; }},
            {"Caja abierta",
             [](QWidget*) {
                 // Left open: the screens read after this one see a register at work.
                 RegisterRepository().open(AuthService::instance().currentUserId(),
                                           AuthService::instance().currentUserName(), 500);
                 return ModulePages::factoryFor(QStringLiteral("Caja"))(
                     ShellContext{[](const QString&) {}});
             }},
            {"Ficha de un producto",
             [](QWidget* host) -> QWidget* {
                 ProductForm::open(host, ProductRepository().findByCode(QStringLiteral("P-1")),
                                   {});
                 // Null tells readScreen() to take the texts from the dialog that open() shows.
                 return nullptr;
             }},
            {"Auditoría abierta",
             [](QWidget*) {
                 // The audit created here stays in the company, and "Conteo de un producto" takes
                 // it from there.
                 auto* view = new AuditView({});
                 view->open(AuditRepository().create({}, QStringLiteral("Conteo"),
                                                     QStringLiteral("Admin")),
                            true);
                 return view;
             }},
            {"Conteo de un producto",
             [](QWidget* host) {
                 // first() needs an audit with at least one item. The audit comes from reading
                 // "Auditoría abierta", so that screen has to stand before this one in the guide's
                 // list.
                 const InventoryAudit audit = AuditRepository().all().first();
                 return new CountDialog(host, AuditRepository().itemsOf(*audit.id).first());
             }},
            {"Factura con RTN", [](QWidget* host) { return new RtnDialog(host, {}, {}); }},
            {"Gasto con la caja abierta",
             [](QWidget*) { return new ExpenseDialog(std::nullopt, {}, true); }},
            {"Venta",
             [](QWidget* host) {
                 // seed() recorded a sale, so there is a first one to take.
                 const DetailedSale sale = SaleRepository().recentDetailed(1).first();
                 return new SaleDetailDialog(host, sale, {});
             }},
            {"Acciones de una cotización",
             [](QWidget* host) -> QWidget* {
                 // The quote is filled in memory and not stored; open() receives it directly.
                 Quote quote;
                 quote.reference = QStringLiteral("COT-1");
                 quote.customerName = QStringLiteral("Ana Reyes");
                 auto* actions = new QuoteActions(host, [] {});
                 actions->open(quote);
                 return nullptr;
             }},
        };
        if (outside.contains(name))
            return outside.value(name);
        // The name follows the status label in lower case, so a changed label needs the same
        // change in screensOfGuides(). The id is copied into the function, which runs after this
        // one has returned.
        for (const QString& status : repairIds_.keys())
            if (name == QStringLiteral("Reparación ") + Repair::label(status).toLower())
                return [id = repairIds_.value(status)](QWidget*) {
                    return new RepairDetailPage(id, [] {});
                };
        // An empty function, which readScreen() reports as an unknown screen.
        return {};
    }

    // Presses each button of `presses` in turn, the first on `root`: when a
    // press opens a dialog the next press goes to that dialog, otherwise (a
    // tab) to the same screen, which is read again.
    static void pressThrough(QWidget* root, const QStringList& presses, const QString& screen,
                             QSet<QString>& texts) {
        // Handles the first press and hands the rest to itself: with Inventario and Agregar, it
        // presses Inventario here and then looks for Agregar on whatever that press led to.
        QAbstractButton* button = buttonReading(root, presses.first());
        if (!button) {
            ADD_FAILURE() << screen.toStdString() << ": no button " << presses.first().toStdString();
            return;
        }
        bool opened = false;
        // Registered before the click. The function refers to local variables, so
        // forgetDialogWaits() has to run before this method returns, or a dialog opened later
        // could call it with variables that are gone.
        whenDialogOpens([&](AppModalOverlay* dialog) {
            settleLoads(dialog);
            collectTexts(dialog, texts);
            if (presses.size() > 1)
                pressThrough(dialog, presses.mid(1), screen, texts);
            opened = true;
            // Rejected last, once the deeper presses are done, so the dialog closes without its
            // action being pressed here.
            dialog->reject();
        });
        button->click();
        // A press that opens no dialog, such as a tab, spends this wait in full, three seconds.
        // qWait() keeps events running meanwhile, so a read that comes before the dialog can
        // finish.
        QDeadlineTimer patience(kDialogPatienceMs);
        while (!opened && !patience.hasExpired())
            QTest::qWait(20);
        forgetDialogWaits();
        if (opened)
            return;
        // No dialog came, so the press changed the same screen; its new texts join those already
        // read.
        settleLoads(root);
        collectTexts(root, texts);
        if (presses.size() > 1)
            pressThrough(root, presses.mid(1), screen, texts);
    }

    // The names of the files of the accountant's package.
    void readPackageFiles(QSet<QString>& texts) const {
        // The whole of December 2026, the month of the fixed clock.
        const QDateTime from(QDate(2026, 12, 1), QTime(0, 0));
        const QDateTime to(QDate(2026, 12, 31), QTime(23, 59, 59));
        for (const PackageFile& file : AccountantPackage().build(from, to, clock_.now().date())) {
            texts.insert(file.name);
            // A guide may also name a file by the part before its first underscore. A name without
            // one gives itself again, which the set ignores.
            texts.insert(file.name.section(u'_', 0, 0));
        }
        texts.insert(AccountantPackage::zipName(from.date(), to.date()));
    }

    // Texts by screen path, filled by textsOf() and kept for the length of the test.
    QHash<QString, QSet<QString>> read_;
    QHash<QString, qint64> repairIds_;
    // Declared before company_, so the time is already fixed when the company is created and stays
    // fixed until it is gone.
    FixedClock clock_{QDateTime(QDate(2026, 12, 28), QTime(10, 0))};
    TempCompany company_;
};

}  // namespace

TEST_F(GuideScreensTest, EveryNameAGuideQuotesIsOnTheScreensItDescribes) {
    for (const Guide& guide : guides()) {
        SCOPED_TRACE(guide.id.toStdString());
        const auto screens = screensOfGuides().find(guide.id);
        // Has to be an ASSERT: the loop below reads through this iterator, which must not be the
        // end.
        ASSERT_NE(screens, screensOfGuides().end()) << "the test does not know its screens";
        // A name may be on any of the guide's screens, so their texts are joined before the
        // comparison.
        QSet<QString> shown;
        for (const QString& screen : screens.value())
            shown.unite(textsOf(screen));
        for (const QString& text : bodyTexts(guide)) {
            // An odd count means that the pairs below may be the wrong ones, so this message
            // explains the strange names that can follow it.
            EXPECT_EQ(text.count(u'"') % 2, 0) << "a quote left open in: " << text.toStdString();
            for (const QString& name : quotedNames(text))
                EXPECT_TRUE(shown.contains(name))
                    << guide.id.toStdString() << " names \"" << name.toStdString()
                    << "\", which none of its screens shows";
        }
    }
}
