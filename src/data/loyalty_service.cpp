/*
 * Keeps the loyalty settings as texts under four metadata keys and converts them to and from a
 * LoyaltyConfig. Reading uses the executor it is given or, without one, the local database; saving
 * goes to the local database. A number that does not parse falls back to the default of
 * LoyaltyConfig.
 */
#include "data/loyalty_service.h"

#include "core/text_format.h"
#include "data/db/app_meta.h"
#include "data/local_db.h"

#include <QLocale>

namespace {

const QString kEnabled = QStringLiteral("loyalty_enabled");
const QString kEarnPer = QStringLiteral("loyalty_earn_per_l");
const QString kPointValue = QStringLiteral("loyalty_point_value");
const QString kMinRedeem = QStringLiteral("loyalty_min_redeem");

double decimalOr(const QString& text, double fallback) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : fallback;
}

// Takes whole numbers only: "10.5" gives the fallback, not 10.
int wholeOr(const QString& text, int fallback) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

}  // namespace

LoyaltyService& LoyaltyService::instance() {
    static LoyaltyService service;
    return service;
}

LoyaltyConfig LoyaltyService::get(AppExec* exec) const {
    AppExec& db = exec ? *exec : LocalDb::instance().database();
    const LoyaltyConfig defaults;
    LoyaltyConfig config;
    // Any text other than "1" reads as off; unlike the numbers, the flag does not consult the
    // defaults.
    config.enabled = AppMeta::get(db, kEnabled) == QStringLiteral("1");
    config.earnPer = decimalOr(AppMeta::get(db, kEarnPer), defaults.earnPer);
    config.pointValue = decimalOr(AppMeta::get(db, kPointValue), defaults.pointValue);
    config.minRedeem = wholeOr(AppMeta::get(db, kMinRedeem), defaults.minRedeem);
    return config;
}

void LoyaltyService::save(const LoyaltyConfig& config) const {
    LocalDb& db = LocalDb::instance();
    db.setMeta(kEnabled, config.enabled ? QStringLiteral("1") : QStringLiteral("0"));
    db.setMeta(kEarnPer, decimalText(config.earnPer));
    db.setMeta(kPointValue, decimalText(config.pointValue));
    db.setMeta(kMinRedeem, QString::number(config.minRedeem));
}
