/*
 * Builds the list of samples once, on first use, and looks samples up by key; pointers into it
 * stay valid because the list is static and const.
 */
#include "data/demo/demo_rubro.h"

#include "data/demo/demo_catalogues.h"

const QList<DemoRubro>& DemoRubro::all() {
    static const QList<DemoRubro> samples = DemoCatalogues::samples();
    return samples;
}

const DemoRubro* DemoRubro::byKey(const QString& key) {
    for (const DemoRubro& rubro : all())
        if (rubro.key == key)
            return &rubro;
    return nullptr;
}
