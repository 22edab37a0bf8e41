/*
 * Holds the fixed table of card sizes and stores the chosen one by its id alone, so a stored
 * choice picks up the sizes from this table each time it is loaded.
 */
#include "ui/pos/pos_density.h"

#include "core/global_store.h"

const QList<PosDensity>& PosDensity::presets() {
    static const QList<PosDensity> all{
        {QStringLiteral("comoda"), QStringLiteral("Tarjetas grandes"), 265, 320, 8, 10, 15, 19, 40,
         36, 13, 11, 16},
        {QStringLiteral("normal"), QStringLiteral("Tarjetas medianas"), 215, 276, 5, 9.5, 14, 18,
         38, 34, 12, 10, 16},
        {QStringLiteral("compacta"), QStringLiteral("Tarjetas chicas"), 168, 236, 3, 9, 12.5, 15,
         30, 28, 8, 8, 10},
    };
    return all;
}

const PosDensity& PosDensity::byId(const QString& id) {
    for (const PosDensity& preset : presets()) {
        if (preset.id == id) return preset;
    }
    // Position 1 is "normal", so reordering the table would change the fallback.
    return presets().at(1);
}

const PosDensity& PosDensity::load() {
    return byId(GlobalStore::get(kSettingKey));
}

void PosDensity::save(const PosDensity& density) {
    GlobalStore::set(kSettingKey, density.id);
}
