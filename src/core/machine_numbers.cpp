/*
 * Turns stored text into an int within the key's range, the text overload parsing and the numeric
 * one applying the bounds.
 */
#include "core/machine_numbers.h"

#include "core/global_store.h"

#include <algorithm>

int MachineNumbers::read(const Key& key) {
    return fit(key, GlobalStore::get(QLatin1String(key.name)));
}

int MachineNumbers::fit(const Key& key, const QString& stored) {
    bool whole = false;
    // Parsing in 64 bits lets 3000000000 reach the range check instead of failing as text.
    const qint64 value = stored.trimmed().toLongLong(&whole);
    return whole ? fit(key, value) : key.fallback;
}

int MachineNumbers::fit(const Key& key, qint64 value) {
    if (value >= key.min && value <= key.max)
        return static_cast<int>(value);
    // A printer width of 100 becomes 64, while a printer port of 70000 becomes 9100.
    if (!key.clampOutside)
        return key.fallback;
    return static_cast<int>(std::clamp<qint64>(value, key.min, key.max));
}
