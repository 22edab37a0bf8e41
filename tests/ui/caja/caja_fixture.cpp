/*
 * Sets up the cash desk inside a real shell for the tests and gives them short ways to sign in,
 * sell and read the screen. SetUp replaces the page factory and points the invoice service at a
 * test folder and a launcher that only notes paths; TearDown puts these globals back. A test signs
 * in and prepares its data, then calls showCaja, which fills shell, window and page; the helpers
 * that read the page need that call first. Sales go through SaleRepository, while supplier
 * payments and prepared registers are written straight to the tables.
 */
#include "caja_fixture.h"

#include "auth/auth_service.h"
#include "core/date_time_text.h"
#include "core/factory_pin.h"
#include "core/module_notifiers.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_repository.h"
#include "data/settings/pos_settings.h"
#include "db/app_exec.h"
#include "invoice/invoice_service.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "ui/caja/caja_page.h"
#include "ui/caja/caja_stat_tile.h"
#include "ui/caja/caja_summary_card.h"
#include "ui/shared/text/app_fit_text.h"
#include "ui/shared/text/app_label.h"
#include "ui/shell/home_shell.h"
#include "ui/shell/module_pages.h"
#include "ui/shell/shell_sidebar.h"
#include "ui/shell/sidebar_item.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

void CajaTest::SetUp() {
    applyKitTheme(false);
    PosSettings::blindClose = false;
    ModulePages::overrideForTesting(QHash<QString, ModulePageFactory>{
        {CajaPage::kModuleLabel, [](const ShellContext&) { return new CajaPage; }}});
    // Starts on another module, so that choosing Caja in the sidebar is a real change.
    kActiveModule().set(QStringLiteral("Inicio"));
    InvoiceService::instance().useDocumentsRoot(documents.path());
    InvoiceService::instance().useLauncher([this](const QString& path) {
        opened << path;
        return launcherOpens;
    });
}

void CajaTest::TearDown() {
    // The window goes first, while the factory, the services and the session its pages may use are
    // still in place.
    delete window;
    window = nullptr;
    closeAllWindows();
    ModulePages::overrideForTesting(std::nullopt);
    InvoiceService::instance().useDocumentsRoot({});
    // The launcher set in SetUp captures this fixture, and the service outlives it, so the
    // callback has to be dropped.
    InvoiceService::instance().useLauncher({});
    PosSettings::blindClose = false;
    AuthService::instance().logout();
    applyKitTheme(false);
}

void CajaTest::signInAdmin() {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(AuthService::instance().loginConPin(QString::fromLatin1(FactoryPin::kDefault)));
}

void CajaTest::signInCashier(const QStringList& permissions) {
    addTestUser(QStringLiteral("Carla"), AppUser::kCajero, QString::fromLatin1(kCashierPin),
                permissions);
    ASSERT_TRUE(AuthService::instance().loginConPin(QString::fromLatin1(kCashierPin)));
}

CajaPage* CajaTest::showCaja(int width, int height) {
    shell = new HomeShell([] {});
    window = showInMainWindow(shell, width, height);
    QTest::qWait(20);
    for (SidebarItem* item : shell->sidebar()->items())
        if (item->objectName() == QStringLiteral("module:Caja"))
            QTest::mouseClick(item, Qt::LeftButton);
    page = qobject_cast<CajaPage*>(shell->pageOf(CajaPage::kModuleLabel));
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    // The page may therefore be null, and the state is only waited for when it isn't.
    EXPECT_TRUE(page) << "the shell holds the cash desk in the slot of Caja";
    if (page) {
        EXPECT_TRUE(waitUntil([this] { return !page->state().loading(); }));
    }
    settleLayouts();
    return page;
}

void CajaTest::revisit() {
    // Leaves the module and comes back, since setting the one that is already active would not be
    // a change. Tests use it to make the page pick up data written behind its back.
    kActiveModule().set(QStringLiteral("POS"));
    kActiveModule().set(CajaPage::kModuleLabel);
    settleLayouts();
}

Sale CajaTest::sell(double amount, const QString& method) {
    SaleItem item;
    item.code = QStringLiteral("X");
    item.name = QStringLiteral("Artículo");
    item.qty = 1;
    item.price = amount;
    SaleOptions options;
    options.paymentMethod = method;
    return SaleRepository().create(std::nullopt, {item}, options);
}

void CajaTest::paySupplier(double amount, const QString& method) {
    company.db().insert(QStringLiteral("purchase_payments"),
                        {{QStringLiteral("purchase_id"), qint64(1)},
                         {QStringLiteral("date"), DateTimeText::isoLocalNow()},
                         {QStringLiteral("method"), method},
                         {QStringLiteral("amount"), amount}});
}

// Skips the page and the repository so that a test can choose any opening time and hours. The
// opening cash is fixed at 500, and the id of the new row is returned.
qint64 CajaTest::insertOpenRegister(const QDateTime& openedAt, const QString& apertura,
                                    const QString& cierre) {
    return company.db().insert(QStringLiteral("cash_registers"),
                               {{QStringLiteral("user_name"), QStringLiteral("Ana")},
                                {QStringLiteral("opened_at"), DateTimeText::isoLocal(openedAt)},
                                {QStringLiteral("opening_cash"), 500.0},
                                {QStringLiteral("status"), QStringLiteral("open")},
                                {QStringLiteral("hora_esperada_apertura"), apertura},
                                {QStringLiteral("hora_esperada_cierre"), cierre}});
}

void CajaTest::setSchedule(const QString& apertura, const QString& cierre, int tolerancia,
                           int aviso) {
    // Reads the whole record and changes four fields, so the other business settings are written
    // back as they were.
    Business business = BusinessRepository().get();
    business.cajaHoraApertura = apertura;
    business.cajaHoraCierre = cierre;
    business.cajaToleranciaMinutos = tolerancia;
    business.cajaAvisoMinutosAntes = aviso;
    BusinessRepository().update(business);
}

void CajaTest::typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // Key clicks know only ASCII; other letters arrive as a typed insertion.
    bool ascii = true;
    // A single letter outside ASCII sends the whole text through insert. The field was emptied
    // above, so both ways end with exactly this text.
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(field, text);
    else
        field->insert(text);
}

QStringList CajaTest::textsOnPage() const {
    // Widgets a reload put in place show once the event loop has run.
    settleLayouts();
    QStringList texts;
    for (const AppLabel* label : page->findChildren<AppLabel*>())
        if (label->isVisibleTo(page))
            texts << label->text();
    for (const AppFitText* fit : page->findChildren<AppFitText*>())
        if (fit->isVisibleTo(page))
            texts << fit->text();
    for (const QLineEdit* field : page->findChildren<QLineEdit*>())
        if (field->isVisibleTo(page))
            texts << field->text();
    return texts;
}

// Only the current card: one replaced by a reload may linger until deleted.
const CajaStatTile* CajaTest::tile(const QString& label) const {
    QWidget* card = page->summaryCard();
    return card ? card->findChild<CajaStatTile*>(QStringLiteral("tile:") + label) : nullptr;
}

QString CajaTest::tileValue(const QString& label) const {
    const CajaStatTile* tile = this->tile(label);
    // A text no tile would show, so a missing tile fails the comparison with a clear message
    // instead of a crash.
    return tile ? tile->value() : QStringLiteral("<no tile>");
}

QString CajaTest::tileSubLabel(const QString& label) const {
    const CajaStatTile* tile = this->tile(label);
    if (!tile)
        return QStringLiteral("<no tile>");
    const QList<AppLabel*> labels = tile->findChildren<AppLabel*>();
    // Relies on the order of the labels in the tile: the second is the small text, such as "(1)",
    // and a tile with only one gives an empty string.
    return labels.size() > 1 ? labels.at(1)->text() : QString();
}
