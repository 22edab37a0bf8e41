/*
 * Trims the stored setting and accepts it only as ASCII digits.
 */
#include "core/factory_pin.h"

#include "core/global_store.h"

#include <algorithm>

QString FactoryPin::current() {
    const QString setting = GlobalStore::get(QLatin1String(kSettingKey)).trimmed();
    // `all_of` holds for an empty range, so emptiness needs its own test.
    const bool usable =
        !setting.isEmpty() && std::all_of(setting.cbegin(), setting.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
    return usable ? setting : QString::fromLatin1(kDefault);
}
