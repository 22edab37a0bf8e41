/*
 * Checks which alerts AlertService builds, with their levels, texts and order, at a fixed moment.
 * SetUp() leaves a company on which the backup rules are silent, and each case then adds the rows
 * or settings that its rule looks at. The alerts are built twice from the same inputs, in a
 * database job and on the UI thread, and both lists must be equal. A table covers the rules one by
 * one with values on both sides of their limits, and a last test checks the order across modules.
 */
#include "alerts/alert_service.h"

#include "backup/backup_service.h"
#include "backup/backup_settings.h"
#include "core/date_time_text.h"
#include "data/catalogue/batch_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/company/company_registry.h"
#include "data/company/database_task.h"
#include "data/company/local_db.h"
#include "data/settings/business_repository.h"
#include "data/settings/optional_modules.h"
#include "db/app_exec.h"
#include "fiscal/fiscal_service.h"
#include "support/on_both_executors.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// A fixed moment, so that every age below is exact.
const QDateTime kNow(QDate(2026, 6, 15), QTime(10, 0));

// The module is not part of it because alertsFor() has already filtered by module.
struct Expected {
    AlertLevel level;
    QString title;
    QString detail;
};

// Every rule on the company's file and as a LAN register, built as the bell
// builds it: as a job on an executor of its own.
class AlertServiceTest : public OnBothExecutors {
public:
    // Sets a baseline without backup alerts: every optional module on, a backup one hour old, an
    // outside folder and an outside copy made at kNow. A case about backups undoes just one of
    // these. The table test also calls this by hand for each of its cases.
    void SetUp() override {
        OptionalModules::save(OptionalModules::todos());
        backupAged(kNow.addSecs(-3600));
        BackupService::instance().setExtraDir(QDir::tempPath());
        BackupSettings::setLastOffsite(kNow);
    }
    void TearDown() override { CompanyRegistry::unload(); }

    // The alerts built by a job, which must equal those built on the UI
    // thread's own executor.
    static QList<AppAlert> built() {
        // Read once and shared by both builds, so a difference between the two lists can come only
        // from where they were built.
        const AlertInputs inputs = AlertInputs::read();
        QObject context;
        std::optional<QList<AppAlert>> fromJob;
        QString error;
        runDatabaseJob<QList<AppAlert>>(
            &context,
            [inputs](AppDb& exec, TaskProgress&) { return AlertService(exec).build(inputs, kNow); },
            [&fromJob](QList<AppAlert> alerts) { fromJob = std::move(alerts); },
            [&error](const QString& sentence) { error = sentence; });
        // Waits for either outcome. Waiting for the result alone would turn a job that reports an
        // error into a timeout and hide its message.
        EXPECT_TRUE(waitUntil([&] { return fromJob || !error.isEmpty(); }));
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        const QList<AppAlert> onUiThread =
            AlertService(LocalDb::instance().database()).build(inputs, kNow);
        EXPECT_TRUE(fromJob == onUiThread) << "the job built other alerts than the UI thread";
        // A failed job gives an empty list, as the checks above do not stop the test and an empty
        // optional must not be dereferenced.
        return fromJob.value_or(QList<AppAlert>());
    }

    // The alerts that lead to one module, in the order built.
    static QList<AppAlert> alertsFor(const QString& module) {
        // Filtering by module lets a case look at its own rule even when its setup also sets off
        // alerts of another module.
        QList<AppAlert> found;
        for (const AppAlert& alert : built())
            if (alert.module == module)
                found << alert;
        return found;
    }

    // The counter gives each product a different code, P1, P2 and so on, so a case can add
    // several.
    void addProduct(const QString& name, double stock, double minStock) {
        Product product;
        product.code = QStringLiteral("P%1").arg(++products_);
        product.name = name;
        product.stock = stock;
        product.minStock = minStock;
        ProductRepository().create(product);
    }

    // Rewrites the company's range of this kind, which must already exist since the result is
    // dereferenced. The numbers left run from `next` to `end`, both counted, so a `next` above
    // `end` means a range that is used up. Without a valid deadline the limit date is stored
    // empty.
    static void useRange(const QString& kind, qint64 next, qint64 end, const QDate& deadline = {}) {
        FiscalRange range = *FiscalService::instance().of(kind);
        range.cai = QStringLiteral("ABC123-DEF456");
        range.rangeFrom = 1;
        range.rangeTo = end;
        range.nextNumber = next;
        range.limitDate = deadline.isValid() ? DateTimeText::day(deadline) : QString();
        FiscalService::instance().save(range);
    }

    static void setSar(bool on) {
        Business business = BusinessRepository().get();
        business.sarEnabled = on;
        BusinessRepository().update(business);
    }

    // Writes the sale straight into its table, which lets a case choose any past date and any
    // amount paid. With an empty name no customer is created, the sale keeps a null customer_id
    // and `customerDays` is ignored.
    void addCreditSale(const QString& customer, int customerDays, const QDateTime& date,
                       double total, double paid) {
        std::optional<qint64> customerId;
        if (!customer.isEmpty())
            customerId = company.db().insert(QStringLiteral("customers"),
                                             {{QStringLiteral("name"), customer},
                                              {QStringLiteral("credit_days"), customerDays}});
        // The references of sales, purchases, audits and transfers share one counter, so no two of
        // them end in the same number.
        company.db().insert(
            QStringLiteral("sales"),
            {{QStringLiteral("reference"), QStringLiteral("V-%1").arg(++sales_)},
             {QStringLiteral("date"), DateTimeText::isoLocal(date)},
             {QStringLiteral("customer_id"), customerId ? QVariant(*customerId) : QVariant()},
             {QStringLiteral("subtotal"), total},
             {QStringLiteral("total"), total},
             {QStringLiteral("paid"), paid},
             {QStringLiteral("status"), QStringLiteral("credit")}});
    }

    // An empty `dueDate` stands for a purchase without a date of its own, which the rule then
    // measures by the general term.
    void addCreditPurchase(const QDateTime& date, const QString& dueDate, double total,
                           double paid) {
        company.db().insert(QStringLiteral("purchases"),
                            {{QStringLiteral("reference"), QStringLiteral("C-%1").arg(++sales_)},
                             {QStringLiteral("date"), DateTimeText::isoLocal(date)},
                             {QStringLiteral("supplier"), QStringLiteral("Distribuidora")},
                             {QStringLiteral("total"), total},
                             {QStringLiteral("paid"), paid},
                             {QStringLiteral("status"), QStringLiteral("credit")},
                             {QStringLiteral("due_date"), dueDate}});
    }

    void addAudit(const QString& status) {
        company.db().insert(QStringLiteral("audits"),
                            {{QStringLiteral("reference"), QStringLiteral("AUD-%1").arg(++sales_)},
                             {QStringLiteral("started_at"), DateTimeText::isoLocal(kNow)},
                             {QStringLiteral("status"), status}});
    }

    // The direction is fixed to outgoing; the cases vary only the age, the value and the status.
    void addTransfer(const QDateTime& date, double value, const QString& status) {
        company.db().insert(QStringLiteral("transfers"),
                            {{QStringLiteral("reference"), QStringLiteral("T-%1").arg(++sales_)},
                             {QStringLiteral("date"), DateTimeText::isoLocal(date)},
                             {QStringLiteral("direction"), QStringLiteral("out")},
                             {QStringLiteral("value"), value},
                             {QStringLiteral("status"), status}});
    }

    // Leaves one backup in the backups folder, made at `made`.
    static void backupAged(const QDateTime& made) {
        // Earlier copies are removed first, or a newer one left in the folder would hide the age
        // that the case asks for.
        QDir folder(BackupService::instance().defaultDir());
        for (const QString& name : folder.entryList({QStringLiteral("*.db")}, QDir::Files))
            folder.remove(name);
        QFile file(folder.filePath(QStringLiteral("respaldo.db")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("copia");
        // The bytes must reach the file before its time is set. Left in the buffer, they would be
        // written on closing and move the modification time to the present.
        file.flush();
        ASSERT_TRUE(file.setFileTime(made, QFileDevice::FileModificationTime));
    }

    static void noBackups() {
        QDir folder(BackupService::instance().defaultDir());
        for (const QString& name : folder.entryList({QStringLiteral("*.db")}, QDir::Files))
            folder.remove(name);
    }

    TempCompany company;
    int products_ = 0;
    int sales_ = 0;
};
INSTANTIATE_ON_BOTH_EXECUTORS(AlertServiceTest);

// One row of the table: `setup` changes the baseline and `expected` lists the alerts of `module`
// in order. An empty list is a check too, namely that the module gives no alert.
struct RuleCase {
    const char* label;
    QString module;
    std::function<void()> setup;
    QList<Expected> expected;
};

}  // namespace

TEST_P(AlertServiceTest, EachRuleGivesItsAlertsWithTheirTexts) {
    const QDate today = kNow.date();
    const QString invoice = FiscalRange::kInvoice;
    const QList<RuleCase> cases{
        {"nothing low", "Productos", [this] { addProduct("Arroz", 50, 5); }, {}},
        {"one sold out is named",
         "Productos",
         [this] { addProduct("Café molido", 0, 5); },
         {{AlertLevel::critical, "1 producto sin existencia", "Se agotó: Café molido"}}},
        {"two sold out use the general sentence, at zero and below the minimum counts once",
         "Productos",
         [this] {
             // Café at 0 and Azúcar at -2 are both sold out. They are also below their minimum of
             // 5 but are not counted again there, so the low stock alert tells of Frijoles alone.
             addProduct("Café", 0, 5);
             addProduct("Azúcar", -2, 5);
             addProduct("Frijoles", 3, 5);
         },
         {{AlertLevel::critical, "2 productos sin existencia",
           "Ya no podés venderlos hasta reponerlos."},
          {AlertLevel::warning, "1 producto con stock bajo",
           "Están por debajo del mínimo que definiste."}}},
        {"batches expired and about to expire",
         "Vencimientos",
         [today] {
             BatchRepository batches;
             // The four dates sit on the limits. Yesterday is expired, today still counts as about
             // to expire, 30 days ahead is the last day warned about, and 31 days gives nothing.
             // That makes one expired batch and two about to expire.
             batches.create("L1", DateTimeText::day(today.addDays(-1)), "Leche", {}, 0);
             batches.create("L2", DateTimeText::day(today), "Yogur", {}, 4);
             batches.create("L3", DateTimeText::day(today.addDays(30)), "Queso", {}, 4);
             batches.create("L4", DateTimeText::day(today.addDays(31)), "Crema", {}, 4);
         },
         {{AlertLevel::critical, "1 lote vencido", "Retiralos de la venta cuanto antes."},
          {AlertLevel::warning, "2 lotes por vencer", "Dales salida antes de que se venzan."}}},
        {"range used up",
         "Config",
         [this, invoice] {
             setSar(true);
             // The next number would be 101 and the range ends at 100, so none is left.
             useRange(invoice, 101, 100);
         },
         {{AlertLevel::critical, "Se agotó el rango de factura",
           "No podés emitir más. Solicitá un CAI nuevo al SAR."}}},
        {"fifty numbers left",
         "Config",
         [this, invoice] {
             setSar(true);
             // From 51 to 100, both included, there are 50 numbers, the largest amount that still
             // warns.
             useRange(invoice, 51, 100);
         },
         {{AlertLevel::warning, "Te quedan 50 de factura",
           "Tramitá el siguiente rango antes de quedarte sin números."}}},
        {"fifty-one numbers left say nothing",
         "Config",
         [this, invoice] {
             setSar(true);
             // One number more than the case above: 50 to 100 leaves 51, and the rule stays
             // silent.
             useRange(invoice, 50, 100);
         },
         {}},
        {"deadline today",
         "Config",
         [this, invoice, today] {
             setSar(true);
             // A thousand numbers are left, so only the deadline can give an alert. The day of the
             // deadline itself is a warning and not yet an expiry.
             useRange(invoice, 1, 1000, today);
         },
         {{AlertLevel::warning, "Hoy vence el CAI de factura",
           "Fecha límite de emisión: 2026-06-15."}}},
        {"deadline tomorrow and in thirty days",
         "Config",
         [this, invoice, today] {
             setSar(true);
             // The two kinds of range are judged separately and each gives its own alert. Thirty
             // days is the furthest deadline that warns; a later case shows that 31 is silent.
             useRange(invoice, 1, 1000, today.addDays(1));
             useRange(FiscalRange::kCreditNote, 1, 1000, today.addDays(30));
         },
         {{AlertLevel::warning, "El CAI de factura vence en 1 día",
           "Fecha límite de emisión: 2026-06-16."},
          {AlertLevel::warning, "El CAI de nota de crédito vence en 30 días",
           "Fecha límite de emisión: 2026-07-15."}}},
        {"deadline yesterday, and a range both used up and expired gives two",
         "Config",
         [this, invoice, today] {
             setSar(true);
             // The two faults do not hide each other: no number is left, and the deadline was 14
             // June. The used-up alert comes first.
             useRange(invoice, 101, 100, today.addDays(-1));
         },
         {{AlertLevel::critical, "Se agotó el rango de factura",
           "No podés emitir más. Solicitá un CAI nuevo al SAR."},
          {AlertLevel::critical, "Venció el CAI de factura",
           "La fecha límite de emisión ya pasó (2026-06-14)."}}},
        {"deadline in thirty-one days says nothing",
         "Config",
         [this, invoice, today] {
             setSar(true);
             useRange(invoice, 1, 1000, today.addDays(31));
         },
         {}},
        {"SAR invoicing off says nothing about ranges",
         "Config",
         [this, invoice, today] {
             setSar(false);
             // The same range gives two critical alerts in the earlier case, so the silence here
             // comes from the switch alone.
             useRange(invoice, 101, 100, today.addDays(-1));
         },
         {}},
        {"overdue receivables with the worst customer, the later one on equal days",
         "Por cobrar",
         [this] {
             // Without days of their own, customers get a term of 30 days, so a sale 40 days old
             // is 10 days overdue. Ana owes 600 and Juan 250.50, which makes the 850.50 expected.
             // Both are equally late, and Juan is named because his sale was added later. The
             // other three rows must not count: a term of 60 days, a balance of half a cent, and a
             // sale that falls due today.
             addCreditSale("Ana López", 0, kNow.addDays(-40), 1000, 400);
             addCreditSale("Juan Pérez", 0, kNow.addDays(-40), 250.5, 0);
             addCreditSale("María Díaz", 60, kNow.addDays(-40), 300, 0);  // own term
             addCreditSale("", 0, kNow.addDays(-35), 500, 499.995);       // paid off
             addCreditSale("", 0, kNow.addDays(-30), 80, 0);              // due today
         },
         {{AlertLevel::critical, "2 facturas vencidas sin cobrar",
           "L 850.50 atrasado. El peor: Juan Pérez, 10 días."}}},
        {"one overdue receivable without a customer",
         "Por cobrar",
         [this] { addCreditSale("", 0, kNow.addDays(-32), 100, 0); },
         {{AlertLevel::critical, "1 factura vencida sin cobrar",
           "L 100.00 atrasado. El peor: Consumidor Final, 2 días."}}},
        {"overdue payables by their own due date or the term",
         "Por pagar",
         [this, today] {
             // The first owes 1,500 and is late by its own date although it is only 5 days old.
             // The second has no date and is past the general term with 1,000, which gives the
             // 2,500 expected. The third is just as old, but its own date is still ahead, so it
             // does not count.
             addCreditPurchase(kNow.addDays(-5), DateTimeText::day(today.addDays(-2)), 2000, 500);
             addCreditPurchase(kNow.addDays(-45), "", 1000, 0);
             addCreditPurchase(kNow.addDays(-45), DateTimeText::day(today.addDays(3)), 700, 0);
         },
         {{AlertLevel::warning, "2 compras vencidas sin pagar",
           "L 2,500.00 que ya debías haber pagado. Los proveedores cobran recargos."}}},
        {"one open stock count",
         "Auditoría",
         [this] {
             // Only the open audit counts. With a single one the title is a sentence without a
             // number, unlike the next case.
             addAudit("open");
             addAudit("done");
         },
         {{AlertLevel::info, "Hay una auditoría sin finalizar",
           "Mientras no se finalicen, las diferencias no se aplican al inventario."}}},
        {"two open stock counts",
         "Auditoría",
         [this] {
             addAudit("open");
             addAudit("open");
         },
         {{AlertLevel::info, "2 auditorías sin finalizar",
           "Mientras no se finalicen, las diferencias no se aplican al inventario."}}},
        {"transfers three days in transit are on their way",
         "Traslados",
         [this] {
             // Three days and one minute still count as three whole days, so this transfer is not
             // stale. The sum is 1,200 plus 300; the one already received is left out in spite of
             // its nine days.
             addTransfer(kNow.addDays(-3).addSecs(-60), 1200, "sent");
             addTransfer(kNow.addDays(-1), 300, "sent");
             addTransfer(kNow.addDays(-9), 999, "received");
         },
         {{AlertLevel::info, "2 traslado(s) en camino",
           "L 1,500.00 que no está en ninguna de las dos tiendas."}}},
        {"a transfer four days in transit is stale",
         "Traslados",
         [this] {
             // Exactly four days is enough to be stale. The case expects a single alert, so the
             // transfer sent yesterday gets no notice of its own while a stale one exists.
             addTransfer(kNow.addDays(-4), 1200, "sent");
             addTransfer(kNow.addDays(-1), 300, "sent");
         },
         {{AlertLevel::warning, "1 traslado(s) llevan días sin confirmarse",
           "El más viejo salió hace 4 días. Mercadería que sale y nadie confirma no está en el "
           "camino: está perdida."}}},
        {"transfers with the module off say nothing",
         "Traslados",
         [this] {
             // Nine days in transit would be stale with the module on, so the empty result proves
             // that the switch is respected.
             addTransfer(kNow.addDays(-9), 1200, "sent");
             QStringList modules = OptionalModules::todos();
             modules.removeAll("Traslados");
             OptionalModules::save(modules);
         },
         {}},
        {"no backup at all",
         "Datos",
         [this] { noBackups(); },
         {{AlertLevel::critical, "No tenés ningún respaldo",
           "Si este disco falla hoy, se pierde todo. Tarda dos segundos."}}},
        {"newest backup two days and twenty-three hours old",
         "Datos",
         [this] { backupAged(kNow.addSecs(-(2 * 24 + 23) * 3600)); },
         {}},
        {"newest backup three days old",
         "Datos",
         [this] { backupAged(kNow.addDays(-3)); },
         {{AlertLevel::warning, "Tu último respaldo es de hace 3 días",
           "Todo lo que vendiste desde entonces no está respaldado."}}},
        {"no outside folder",
         "Datos",
         [] { BackupService::instance().setExtraDir({}); },
         {{AlertLevel::warning, "Tus respaldos nunca salen de esta computadora",
           "Están en el mismo disco que el sistema: si ese disco falla, se pierden los dos. "
           "Poné una USB o una carpeta de Drive en Datos."}}},
        {"outside copy never made",
         "Datos",
         [] { BackupSettings::setLastOffsite({}); },
         {{AlertLevel::warning, "La copia de afuera nunca se ha hecho",
           "La carpeta no estaba disponible al respaldar. Si es una USB, conectala."}}},
        {"outside copy eight days old",
         "Datos",
         [] { BackupSettings::setLastOffsite(kNow.addDays(-8)); },
         {{AlertLevel::warning, "La copia de afuera es de hace 8 días",
           "La carpeta no estaba disponible al respaldar. Si es una USB, conectala."}}},
        {"a register of a principal PC skips the backups",
         "Datos",
         [this] {
             // The folder is emptied so that the silence must come from the remote kind of the
             // company. On a company that is not remote, the same folder gives the critical alert
             // about having no backup.
             noBackups();
             Company remote;
             remote.id = QStringLiteral("caja");
             remote.name = QStringLiteral("Tienda");
             remote.kind = CompanyKind::remote;
             remote.host = QStringLiteral("192.168.1.10");
             CompanyRegistry::setCurrent(remote);
         },
         {}},
    };
    for (const RuleCase& entry : cases) {
        // Adds the label of the case to each failure message, since the checks below are shared by
        // the whole table.
        SCOPED_TRACE(entry.label);
        // Each case gets a new company with the baseline set again. Otherwise rows and settings
        // left by one case would change the counts and sums of the next. The order matters: the
        // old company is unloaded first, and the baseline is written only once the new one exists.
        TearDown();
        TempCompany fresh;
        SetUp();
        entry.setup();
        const QList<AppAlert> alerts = alertsFor(entry.module);
        // The sizes must agree before the loop reads `expected` by the same index. A mismatch ends
        // the whole test here, so the cases after it do not run.
        ASSERT_EQ(alerts.size(), entry.expected.size());
        for (int i = 0; i < alerts.size(); ++i) {
            EXPECT_EQ(alerts[i].level, entry.expected[i].level) << i;
            EXPECT_EQ(alerts[i].title, entry.expected[i].title);
            EXPECT_EQ(alerts[i].detail, entry.expected[i].detail);
        }
    }
}

TEST_P(AlertServiceTest, CriticalComeFirstThenWarningsThenInfo) {
    // Set up starting with the least serious, so that the order expected below cannot come from
    // the order in which things were added.
    addAudit("open");
    BackupService::instance().setExtraDir({});
    addProduct("Café", 0, 5);
    addProduct("Azúcar", 2, 5);
    QList<QString> titles;
    QList<AlertLevel> levels;
    // Takes the alerts of every module without a filter, so any alert that the baseline gave by
    // itself would show up as an extra title.
    for (const AppAlert& alert : built()) {
        titles << alert.title;
        levels << alert.level;
    }
    // The two warnings also have a fixed order between them: the stock one comes before the backup
    // one.
    EXPECT_EQ(titles, QList<QString>({"1 producto sin existencia", "1 producto con stock bajo",
                                      "Tus respaldos nunca salen de esta computadora",
                                      "Hay una auditoría sin finalizar"}));
    // Relies on the values of AlertLevel rising from critical to info, so that ascending order
    // means the most serious first.
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end()));
}
