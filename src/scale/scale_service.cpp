/*
 * Maps the scale setup to four text entries in the company's settings and back. Reading starts
 * from the struct's defaults and replaces those with a usable stored value; writing puts the four
 * entries in one transaction, the caller's or its own.
 */
#include "scale/scale_service.h"

#include "data/company/local_db.h"
#include "db/app_meta.h"

namespace {
const QString kEnabled = QStringLiteral("scale_enabled");
const QString kPrefix = QStringLiteral("scale_prefix");
const QString kMode = QStringLiteral("scale_mode");
const QString kDivisor = QStringLiteral("scale_divisor");
}  // namespace

ScaleService& ScaleService::instance() {
    static ScaleService service;
    return service;
}

ScaleConfig ScaleService::getConfig() const {
    LocalDb& db = LocalDb::instance();
    ScaleConfig config;
    config.enabled = db.getMeta(kEnabled) == QStringLiteral("1");
    // Tested for null, not for empty, so an empty text that is not null still replaces the
    // default.
    if (const QString prefix = db.getMeta(kPrefix); !prefix.isNull())
        config.prefix = prefix;
    if (const QString mode = db.getMeta(kMode); !mode.isNull())
        config.mode = mode;
    bool whole = false;
    // Missing or non-numeric text leaves 1000. Zero or a negative number is accepted, and the
    // decoder then divides by 1.
    const int divisor = db.getMeta(kDivisor).toInt(&whole);
    if (whole)
        config.divisor = divisor;
    return config;
}

void ScaleService::saveConfig(const ScaleConfig& config) const {
    LocalDb::instance().database().transaction(
        [this, &config](AppExec& exec) { saveConfig(exec, config); });
}

void ScaleService::saveConfig(AppExec& exec, const ScaleConfig& config) const {
    AppMeta::set(exec, kEnabled, config.enabled ? QStringLiteral("1") : QStringLiteral("0"));
    AppMeta::set(exec, kPrefix, config.prefix);
    AppMeta::set(exec, kMode, config.mode);
    AppMeta::set(exec, kDivisor, QString::number(config.divisor));
}
