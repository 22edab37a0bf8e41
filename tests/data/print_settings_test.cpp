/*
 * Checks print settings that are split between two stores: company keys in the open company's
 * metadata and device keys in GlobalStore, which is shared by the companies on one machine. Tests
 * seed raw texts, call load() and look at the static members, or set the members, call save() and
 * read both stores back. Loading also carries device values from a company to the machine when the
 * machine has none. A save that fails must leave the company's keys as they were.
 */
#include "data/settings/print_settings.h"
#include "core/global_store.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

// Keys that save() writes to the company's metadata. companyValues() and the save test walk this
// list, so a new company key is covered only once it is added here.
const QStringList kCompanyKeys = {
    "pr_paper",     "pr_copies",    "pr_cut_lines",   "pr_preprinted",   "pr_payment_slip",
    "pr_business",  "pr_sar",       "pr_customer",    "pr_customer_rtn", "pr_cashier",
    "pr_prod_code", "pr_discounts", "pr_tax",         "pr_exempt",       "pr_words",
    "pr_time",      "pr_method",    "pr_balance",     "pr_barcode",      "pr_qr",
    "pr_header",    "pr_note_top",  "pr_note_bottom", "pr_note_credit",  "pr_printer_receipt"};

// Keys that belong to the PC and its printers. A company's metadata serves only as a source for
// those the machine does not have yet.
const QStringList kMachineKeys = {"pr_cut_paper",       "pr_open_drawer",   "pr_accents",
                                  "pr_printer_kitchen", "pr_printer_bar",   "pr_kitchen_width",
                                  "pr_kitchen_red",     "pr_printer_report"};

void setMeta(const QString& key, const QString& value) {
    LocalDb::instance().setMeta(key, value);
}

QMap<QString, QString> companyValues() {
    QMap<QString, QString> values;
    for (const QString& key : kCompanyKeys)
        values.insert(key, LocalDb::instance().getMeta(key));
    return values;
}

}  // namespace

TEST(PrintSettings, NewCompanyOnANewPcUsesTheDefaults) {
    TempCompany company;
    // Set away from the defaults, so load() has to restore them rather than leave leftovers from
    // another test.
    PrintSettings::copies = 4;
    PrintSettings::openDrawer = true;
    PrintSettings::noteBottom.clear();
    PrintSettings::load();
    EXPECT_EQ(PrintSettings::copies, 1);
    EXPECT_EQ(PrintSettings::cutLines, 3);
    EXPECT_TRUE(PrintSettings::cutPaper);
    EXPECT_FALSE(PrintSettings::openDrawer);
    EXPECT_TRUE(PrintSettings::accents);
    EXPECT_EQ(PrintSettings::noteBottom, "¡Gracias por su compra!");
    EXPECT_EQ(PrintSettings::noteCredit,
              "Pagaré a la vista de esta factura el monto indicado.\n\n" + QString(23, '_') +
                  "\nFirma del cliente");
    EXPECT_EQ(PrintSettings::paper, "half");
    EXPECT_TRUE(PrintSettings::paymentSlip);
    EXPECT_FALSE(PrintSettings::showWords);
    EXPECT_FALSE(PrintSettings::hasBar());
}

TEST(PrintSettings, StoredTextsNumbersAndFlags) {
    // Missing, empty and non-numeric texts give the second argument. A number is returned without
    // clamping, so -2 stays -2.
    EXPECT_EQ(PrintSettings::readInt(QString("abc"), 1), 1);
    EXPECT_EQ(PrintSettings::readInt(QString("7"), 1), 7);
    EXPECT_EQ(PrintSettings::readInt(QString(""), 3), 3);
    EXPECT_EQ(PrintSettings::readInt(std::nullopt, 3), 3);
    EXPECT_EQ(PrintSettings::readInt(QString("-2"), 3), -2);

    TempCompany company;
    setMeta("pr_copies", "7");
    // Only 1 is on, so true and an empty text both switch off flags.
    setMeta("pr_tax", "true");
    setMeta("pr_exempt", "");
    setMeta("pr_words", "1");
    // An empty note is a stored choice and replaces the default text, which returns only when the
    // key is missing.
    setMeta("pr_note_bottom", "");
    setMeta("pr_note_credit", "");
    PrintSettings::load();
    EXPECT_EQ(PrintSettings::copies, 7);
    EXPECT_FALSE(PrintSettings::showTax);
    EXPECT_FALSE(PrintSettings::showExempt);
    EXPECT_TRUE(PrintSettings::showWords);
    EXPECT_TRUE(PrintSettings::showCustomer) << "a flag not stored keeps its default";
    EXPECT_EQ(PrintSettings::noteBottom, "");
    EXPECT_EQ(PrintSettings::noteCredit, "");
}

TEST(PrintSettings, DeviceKeysReachTheMachineFromTheFirstCompanyThatHasThem) {
    TempCompany company;
    setMeta("pr_open_drawer", "1");
    setMeta("pr_printer_bar", "");
    setMeta("pr_printer_kitchen", "Cocina");
    PrintSettings::load();
    EXPECT_EQ(GlobalStore::get("pr_open_drawer"), "1");
    EXPECT_EQ(GlobalStore::get("pr_printer_kitchen"), "Cocina");
    EXPECT_TRUE(GlobalStore::get("pr_printer_bar").isNull()) << "an empty value is not copied";
    EXPECT_TRUE(PrintSettings::openDrawer);

    // The company changes while GlobalStore stays. Its stored 1 therefore wins over this company's
    // 0, and only pr_printer_bar, still absent from the machine, is taken from here.
    LocalDb::instance().switchTo(company.data().filePath("segunda.db"), false);
    setMeta("pr_open_drawer", "0");
    setMeta("pr_printer_bar", "Barra");
    PrintSettings::load();
    EXPECT_EQ(GlobalStore::get("pr_open_drawer"), "1");
    EXPECT_TRUE(PrintSettings::openDrawer);
    EXPECT_EQ(PrintSettings::printerBar, "Barra") << "copied from the second company";
    EXPECT_TRUE(PrintSettings::hasBar());
}

TEST(PrintSettings, SaveWritesEveryKeyToItsStore) {
    TempCompany company;
    // Load first, so the members not set below hold this company's values when save() writes them
    // all.
    PrintSettings::load();
    PrintSettings::copies = 2;
    PrintSettings::qr = true;
    PrintSettings::header = "Mi Tienda";
    PrintSettings::kitchenWidth = 40;
    PrintSettings::openDrawer = true;
    PrintSettings::save();

    // Unload and load again, so the checks see what was stored rather than the copy save() left in
    // memory.
    GlobalStore::unload();
    GlobalStore::load();
    // isNull() tells a missing key from one stored empty; comparing with an empty text would not,
    // since Qt treats null and empty strings as equal.
    for (const QString& key : kMachineKeys)
        EXPECT_FALSE(GlobalStore::get(key).isNull()) << key.toStdString();
    EXPECT_EQ(GlobalStore::get("pr_kitchen_width"), "40");
    EXPECT_EQ(GlobalStore::get("pr_open_drawer"), "1");
    for (const QString& key : kCompanyKeys)
        EXPECT_FALSE(LocalDb::instance().getMeta(key).isNull()) << key.toStdString();
    EXPECT_EQ(LocalDb::instance().getMeta("pr_copies"), "2");
    EXPECT_EQ(LocalDb::instance().getMeta("pr_qr"), "1");

    PrintSettings::copies = 5;
    PrintSettings::load();
    EXPECT_EQ(PrintSettings::copies, 2);
    EXPECT_EQ(PrintSettings::header, "Mi Tienda");
    EXPECT_TRUE(PrintSettings::openDrawer);
    // Static state outlives the test, so the drawer flag goes back to its default.
    PrintSettings::openDrawer = false;
}

TEST(PrintSettings, AFailedSaveLeavesEveryCompanyKeyAsItWas) {
    TempCompany company;
    setMeta("pr_copies", "3");
    PrintSettings::load();
    const QMap<QString, QString> before = companyValues();
    // The trigger refuses a single key, so any company key written earlier in the same save shows
    // up as changed unless the whole save is rolled back.
    company.db().execute(
        "CREATE TRIGGER refuse_qr BEFORE INSERT ON app_meta WHEN NEW.key = 'pr_qr' "
        "BEGIN SELECT RAISE(ABORT, 'pr_qr bloqueado'); END");

    PrintSettings::copies = 4;
    PrintSettings::header = "Otro";
    EXPECT_ANY_THROW(PrintSettings::save());
    EXPECT_EQ(companyValues(), before);
    // A device key is still absent from the machine, so a failed company part also keeps save()
    // from writing it.
    EXPECT_TRUE(GlobalStore::get("pr_cut_paper").isNull());
    // Drop the unsaved 4 and Otro from the static members, which later tests would otherwise see.
    PrintSettings::load();
}
