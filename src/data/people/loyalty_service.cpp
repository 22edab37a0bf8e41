/*
 * Stores the four loyalty settings as text under separate keys and reads them back as one
 * configuration. Each call works on the executor given, or on the open company's database when
 * there is none. Reading checks each figure by itself, so one bad value falls back to its default
 * without disturbing the rest.
 */
#include "data/people/loyalty_service.h"

#include "core/text_format.h"
#include "data/company/local_db.h"
#include "db/app_meta.h"

#include <cmath>

namespace {

const QString kEnabled = QStringLiteral("loyalty_enabled");
const QString kEarnPer = QStringLiteral("loyalty_earn_per_l");
const QString kPointValue = QStringLiteral("loyalty_point_value");
const QString kMinRedeem = QStringLiteral("loyalty_min_redeem");

// Sane ranges of the stored figures; a value outside them (a damaged or
// hand-edited setting) reads as the default, as a missing one does.
constexpr double kMinEarnPer = 0.01;  // at most a point per cent
constexpr double kMaxAmount = 1e9;

// Money per point: 0 earns nothing; otherwise at least a cent.
double earnRateOr(const QString& text, double fallback) {
    const double value = finiteNumberOr(text, fallback);
    // 0 and 25 are kept; 0.005 is neither 0 nor at least 0.01, so it gives the fallback.
    return value == 0 || (value >= kMinEarnPer && value <= kMaxAmount) ? value : fallback;
}

double pointValueOr(const QString& text, double fallback) {
    const double value = finiteNumberOr(text, fallback);
    // Unlike the earn rate, a small positive value such as 0.005 is accepted here.
    return value >= 0 && value <= kMaxAmount ? value : fallback;
}

int wholeOr(const QString& text, int fallback) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // `toInt` returns 0 for "10.5", for words and for numbers too large for an int, so `ok` is
    // what tells a failure from a real 0.
    return ok && value >= 0 ? value : fallback;
}

}  // namespace

LoyaltyService& LoyaltyService::instance() {
    static LoyaltyService service;
    return service;
}

LoyaltyConfig LoyaltyService::get(AppExec* exec) const {
    AppExec& db = exec ? *exec : LocalDb::instance().database();
    // A fresh configuration supplies the fallbacks, so the defaults are defined in one place,
    // LoyaltyConfig.
    const LoyaltyConfig defaults;
    LoyaltyConfig config;
    // Only the exact text "1" turns the programme on; any other stored text reads as off.
    config.enabled = AppMeta::get(db, kEnabled) == QStringLiteral("1");
    config.earnPer = earnRateOr(AppMeta::get(db, kEarnPer), defaults.earnPer);
    config.pointValue = pointValueOr(AppMeta::get(db, kPointValue), defaults.pointValue);
    config.minRedeem = wholeOr(AppMeta::get(db, kMinRedeem), defaults.minRedeem);
    return config;
}

void LoyaltyService::save(const LoyaltyConfig& config, AppExec* exec) const {
    AppExec& db = exec ? *exec : LocalDb::instance().database();
    // No transaction is opened here: for the four writes to stand or fall together, pass an
    // executor already inside one.
    AppMeta::set(db, kEnabled, config.enabled ? QStringLiteral("1") : QStringLiteral("0"));
    AppMeta::set(db, kEarnPer, decimalText(config.earnPer));
    AppMeta::set(db, kPointValue, decimalText(config.pointValue));
    AppMeta::set(db, kMinRedeem, QString::number(config.minRedeem));
}
