/*
 * Checks how SettingsStore turns a draft of typed text into stored settings and back, with the
 * suite run once per executor. Tests load a SettingsDraft, change fields, save it and read the
 * outcome from the business row, the fiscal ranges, the app_meta keys or the values kept in
 * memory. They pin down the cleaning of typed values, the protection of invoice numbers, a save
 * that takes effect whole or not at all, and the list of missing invoicing data.
 */
#include "ui/config/settings_store.h"
#include "data/catalogue/product_defaults.h"
#include "data/company/local_db.h"
#include "data/settings/business_repository.h"
#include "data/settings/pos_settings.h"
#include "db/app_exec.h"
#include "fiscal/fiscal_service.h"
#include "support/on_both_executors.h"

#include <QFile>

#include <sqlite3.h>

#include <functional>

namespace {

class SettingsStoreTest : public OnBothExecutors {
protected:
    // Members are built before this body runs, so company_ exists when the settings are loaded.
    // PosSettings is static state, and loading here replaces what an earlier test left in it.
    SettingsStoreTest() { PosSettings::load(); }

    // A key that was not written comes back as a null string, which the failing-write test relies
    // on.
    static QString meta(const QString& key) { return LocalDb::instance().getMeta(key); }

    // A trigger on the company's own file, so it bites whichever way the
    // company is reached.
    void refuse(const QString& key) {
        // Uses a connection of its own, closed again at the end; the trigger stays in the file.
        // ABORT makes the insert of that key fail with an error. The trigger has a fixed name, so
        // a second call for the same company would fail.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(company_.dbPath()).constData(), &db), SQLITE_OK);
        const QByteArray sql = QStringLiteral(
                                   "CREATE TRIGGER refuse_key BEFORE INSERT ON app_meta WHEN "
                                   "NEW.key = '%1' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                                   .arg(key)
                                   .toUtf8();
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    TempCompany company_;
};

INSTANTIATE_ON_BOTH_EXECUTORS(SettingsStoreTest);

// How a typed value is stored: one draft field changed per row.
TEST_P(SettingsStoreTest, TypedValuesAreStoredCleaned) {
    // A row names itself for the trace, changes the draft through type, and after the save reads
    // the stored value through stored to compare it with expected.
    struct Case {
        const char* label;
        std::function<void(SettingsDraft&)> type;
        std::function<QVariant()> stored;
        QVariant expected;
    };
    // Reads the repository at every call, so a row sees what its own save wrote and not a copy
    // taken earlier.
    const auto business = [] { return BusinessRepository().get(); };
    const auto range = [](const QString& kind) { return *FiscalService().of(kind); };
    // The rows share one company and run in order, so a fallback is told apart from a value left
    // alone: "abc" must give a tip of 10 although the row before stored 0, and an empty tolerance
    // gives 15 after 240. Out-of-range numbers are held at the limit: a tip of 150 becomes 100,
    // and a tolerance of 300 becomes 240. A comma is a decimal mark in "12,5" but separates
    // thousands in "1,000". An hour that cannot be read, such as 24:00, is stored as empty text.
    const Case cases[] = {
        {"tip 12,5", [](SettingsDraft& d) { d.tipRate = "12,5"; },
         [&] { return business().tipRate; }, 12.5},
        {"tip 150", [](SettingsDraft& d) { d.tipRate = "150"; }, [&] { return business().tipRate; },
         100.0},
        {"tip -3", [](SettingsDraft& d) { d.tipRate = "-3"; }, [&] { return business().tipRate; },
         0.0},
        {"tip abc", [](SettingsDraft& d) { d.tipRate = "abc"; }, [&] { return business().tipRate; },
         10.0},
        {"tolerance -5", [](SettingsDraft& d) { d.tolerance = "-5"; },
         [&] { return business().cajaToleranciaMinutos; }, qint64(0)},
        {"tolerance 300", [](SettingsDraft& d) { d.tolerance = "300"; },
         [&] { return business().cajaToleranciaMinutos; }, qint64(240)},
        {"tolerance empty", [](SettingsDraft& d) { d.tolerance = ""; },
         [&] { return business().cajaToleranciaMinutos; }, qint64(15)},
        {"warning empty", [](SettingsDraft& d) { d.warning = ""; },
         [&] { return business().cajaAvisoMinutosAntes; }, qint64(30)},
        {"opening 7:5", [](SettingsDraft& d) { d.opening = "7:5"; },
         [&] { return business().cajaHoraApertura; }, "07:05"},
        {"opening 18:00 hrs", [](SettingsDraft& d) { d.opening = "18:00 hrs"; },
         [&] { return business().cajaHoraApertura; }, "18:00"},
        {"opening 24:00", [](SettingsDraft& d) { d.opening = "24:00"; },
         [&] { return business().cajaHoraApertura; }, ""},
        {"closing 7.30", [](SettingsDraft& d) { d.closing = "7.30"; },
         [&] { return business().cajaHoraCierre; }, ""},
        {"invoice doc type empty", [](SettingsDraft& d) { d.invoice.docType = " "; },
         [&] { return range(FiscalRange::kInvoice).docType; }, "01"},
        {"credit doc type empty", [](SettingsDraft& d) { d.creditNote.docType = ""; },
         [&] { return range(FiscalRange::kCreditNote).docType; }, "03"},
        {"range start empty", [](SettingsDraft& d) { d.invoice.rangeFrom = ""; },
         [&] { return range(FiscalRange::kInvoice).rangeFrom; }, qint64(0)},
        {"name empty", [](SettingsDraft& d) { d.name = "  "; }, [&] { return business().name; },
         "Mi Negocio"},
        {"symbol empty", [](SettingsDraft& d) { d.currencySymbol = ""; },
         [&] { return business().currencySymbol; }, "L"},
        {"price names empty",
         [](SettingsDraft& d) { d.priceLabel2 = d.priceLabel3 = d.priceLabel4 = ""; },
         [&] {
             // The three names are joined so that one row covers them together.
             const Business b = business();
             return QString(b.priceLabel2 + "/" + b.priceLabel3 + "/" + b.priceLabel4);
         },
         "Mayorista/Distribuidor/Especial"},
        {"ISV 15,5", [](SettingsDraft& d) { d.taxRate = "15,5"; },
         [&] { return business().taxRate; }, 15.5},
        {"ISV empty", [](SettingsDraft& d) { d.taxRate = ""; }, [&] { return business().taxRate; },
         0.0},
        {"threshold 1,000", [](SettingsDraft& d) { d.lowStockThreshold = "1,000"; },
         [] { return meta("low_stock_threshold"); }, "1000.0"},
        {"loyalty unreadable",
         [](SettingsDraft& d) {
             // Both fields get unreadable text in one save; the expected "10.0/0" shows that the
             // first falls back to a decimal default and the second to a whole zero.
             d.earnPer = "x";
             d.minRedeem = "x";
         },
         [] { return QString(meta("loyalty_earn_per_l") + "/" + meta("loyalty_min_redeem")); },
         "10.0/0"},
        {"expiry days empty", [](SettingsDraft& d) { d.expiryDays = ""; },
         [] { return meta("expiry_days"); }, "30"},
        {"margin empty", [](SettingsDraft& d) { d.margin = ""; }, [] { return meta("pd_margin"); },
         "0.0"},
        {"lock never", [](SettingsDraft& d) { d.lockMinutes = "0"; },
         [] { return meta("session_lock_minutes"); }, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Loaded afresh for every row, so it starts from what the rows before it stored.
        SettingsDraft draft = SettingsStore::load();
        c.type(draft);
        SettingsStore::save(draft);
        EXPECT_EQ(c.stored(), c.expected);
    }
}

// A zero margin and a range start of zero come back as empty fields, while a minimum stock of zero
// comes back as "0". Code that formats these fields must keep the two treatments apart.
TEST_P(SettingsStoreTest, ZeroNumbersLoadAsEmptyFields) {
    SettingsDraft draft = SettingsStore::load();
    draft.margin = "0";
    draft.minStock = "0";
    SettingsStore::save(draft);
    const SettingsDraft loaded = SettingsStore::load();
    EXPECT_EQ(loaded.margin, "");
    EXPECT_EQ(loaded.minStock, "0");
    EXPECT_EQ(loaded.invoice.rangeFrom, "");
    draft.margin = "12.5";
    SettingsStore::save(draft);
    EXPECT_EQ(SettingsStore::load().margin, "12.5");
    // The margin in use by the running program has to follow the saved one, not just the text in
    // the draft.
    EXPECT_EQ(ProductDefaults::margin, 12.5);
}

// Numbers issued while the page was open are never handed out again; a
// number the user typed is written as typed.
TEST_P(SettingsStoreTest, NextNumberIsWrittenOnlyWhenEdited) {
    SettingsDraft setup = SettingsStore::load();
    setup.invoice.cai = "CAI-1";
    setup.invoice.rangeFrom = "1";
    setup.invoice.rangeTo = "1000";
    setup.invoice.nextNumber = "1";
    // Without this flag the typed next number would not be written, and the range would not be set
    // to start at 1.
    setup.invoice.nextEdited = true;
    setup.invoice.limitDate = "2099-12-31";
    SettingsStore::save(setup);

    // Loaded before any number is issued, so this draft still says 1. The two invoices take 1 and
    // 2, which moves the stored next number to 3; writing the draft's 1 back would hand out used
    // numbers again.
    SettingsDraft open = SettingsStore::load();
    FiscalService().nextInvoice();
    FiscalService().nextInvoice();
    open.rtn = "08011999123456";
    SettingsStore::save(open);
    EXPECT_EQ(FiscalService().of(FiscalRange::kInvoice)->nextNumber, 3);
    // The next number is held in the business row as well as in the fiscal range, and both must
    // agree after a save.
    EXPECT_EQ(BusinessRepository().get().caiNext, 3);
    EXPECT_EQ(BusinessRepository().get().rtn, "08011999123456");

    // The same old draft is saved again, now marked as edited, so 900 replaces the 3.
    open.invoice.nextNumber = "900";
    open.invoice.nextEdited = true;
    SettingsStore::save(open);
    EXPECT_EQ(FiscalService().of(FiscalRange::kInvoice)->nextNumber, 900);
    EXPECT_EQ(BusinessRepository().get().caiNext, 900);
}

// A write that fails half way leaves every row and key as it was.
TEST_P(SettingsStoreTest, AFailingWriteChangesNothing) {
    SettingsDraft draft = SettingsStore::load();
    const Business before = BusinessRepository().get();
    const FiscalRange rangeBefore = *FiscalService().of(FiscalRange::kInvoice);
    // The edits below touch the business row, the invoice range and several keys, while the
    // refused insert is a single key. One failure must therefore undo writes to different tables.
    refuse("pd_exempt");
    draft.name = "Ferretería Nueva";
    draft.invoice.cai = "OTRO";
    draft.lockMinutes = "60";
    draft.margin = "55";
    EXPECT_ANY_THROW(SettingsStore::save(draft));
    EXPECT_EQ(BusinessRepository().get(), before);
    EXPECT_EQ(FiscalService().of(FiscalRange::kInvoice)->cai, rangeBefore.cai);
    // Null rather than "60" or a default: the key did not exist before the save and must not exist
    // after it.
    EXPECT_TRUE(meta("session_lock_minutes").isNull());
    // The values in memory must not change when the write fails, or the program would run with
    // settings that the file does not hold.
    EXPECT_EQ(ProductDefaults::margin, ProductDefaults::kMargin);
}

TEST_P(SettingsStoreTest, GapsOnlyWithInvoicingOn) {
    // A default draft, not a loaded one, so the fields that gaps() reports are empty. With
    // invoicing off they are no gap; with it on, the list is compared in order as well as in
    // content.
    SettingsDraft draft;
    EXPECT_TRUE(SettingsStore::gaps(draft).isEmpty());
    draft.sarEnabled = true;
    EXPECT_EQ(SettingsStore::gaps(draft),
              QStringList({"el RTN del negocio", "el CAI", "el rango inicial", "el rango final",
                           "el correlativo siguiente", "la fecha límite de emisión"}));
}

}  // namespace
