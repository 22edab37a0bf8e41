/*
 * Holds the defaults for new products in static members and mirrors them in the open company's
 * stored settings. Loading overwrites all four members; saving writes the switches as they stand
 * in memory, so a switch is changed there first.
 */
#include "data/catalogue/product_defaults.h"

#include "core/text_format.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "db/app_meta.h"

namespace {

const QString kMarginKey = QStringLiteral("pd_margin");
const QString kMinStockKey = QStringLiteral("pd_min_stock");
const QString kAutoBarcodeKey = QStringLiteral("pd_auto_barcode");
const QString kExemptKey = QStringLiteral("pd_exempt");
const QString kOn = QStringLiteral("1");
const QString kOff = QStringLiteral("0");

}  // namespace

void ProductDefaults::load() {
    LocalDb& db = LocalDb::instance();
    margin = finiteNumberOr(db.getMeta(kMarginKey), kMargin);
    minStock = finiteNumberOr(db.getMeta(kMinStockKey), kMinStock);
    // The two tests differ so that a missing value gives each switch its own default.
    autoBarcode = db.getMeta(kAutoBarcodeKey) != kOff;
    exempt = db.getMeta(kExemptKey) == kOn;
}

void ProductDefaults::save() {
    // All four or none.
    LocalDb::instance().database().transaction(
        [](AppExec& exec) { save(exec, margin, minStock); });
}

void ProductDefaults::save(AppExec& exec, double newMargin, double newMinStock) {
    AppMeta::set(exec, kMarginKey, decimalText(newMargin));
    AppMeta::set(exec, kMinStockKey, decimalText(newMinStock));
    AppMeta::set(exec, kAutoBarcodeKey, autoBarcode ? kOn : kOff);
    AppMeta::set(exec, kExemptKey, exempt ? kOn : kOff);
    // If the transaction rolls back, memory keeps the old numbers. The values are captured by copy
    // because the call has returned by then.
    exec.afterCommit([newMargin, newMinStock] {
        margin = newMargin;
        minStock = newMinStock;
    });
}
