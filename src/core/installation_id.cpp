/*
 * Returns the stored id or, when the store holds none, draws one and stores it before returning
 * it. An id is three groups of four characters joined by hyphens.
 */
#include "core/installation_id.h"

#include "core/global_store.h"

#include <sodium.h>

#include <stdexcept>

namespace {

// No 0/O, 1/I/L or 5/S: the id is read aloud and typed by hand.
constexpr char kAlphabet[] = "ABCDEFGHJKMNPQRTUVWXYZ2346789";
constexpr int kGroups = 3;
constexpr int kGroupLength = 4;

QString drawId() {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
    QString id;
    for (int group = 0; group < kGroups; ++group) {
        if (group > 0)
            id += QLatin1Char('-');
        // The size of the array counts its closing null, so one is taken off to keep that
        // character out of the draw.
        for (int i = 0; i < kGroupLength; ++i)
            id += QLatin1Char(kAlphabet[randombytes_uniform(sizeof(kAlphabet) - 1)]);
    }
    return id;
}

}  // namespace

QString InstallationId::get() {
    const QString key = QLatin1String(kSettingKey);
    QString id = GlobalStore::get(key).trimmed();
    // A stored value of blanks alone is empty after trimming and is replaced too.
    if (id.isEmpty()) {
        id = drawId();
        GlobalStore::set(key, id);
    }
    return id;
}
