/*
 * Fixes the order of the help topics and gives each its Spanish heading, which the manual prints
 * in its contents and above the topic.
 */
#include "help/guide_category.h"

const QList<GuideCategory>& guideCategories() {
    // Built on the first call and kept, so the returned reference stays valid. The order is
    // written by hand and has to match the enum's.
    static const QList<GuideCategory> all = {
        GuideCategory::start, GuideCategory::sell,       GuideCategory::fiscal,
        GuideCategory::stock, GuideCategory::money,      GuideCategory::print,
        GuideCategory::tills, GuideCategory::accountant, GuideCategory::care};
    return all;
}

QString categoryHeading(GuideCategory category) {
    switch (category) {
        case GuideCategory::start:
            return QStringLiteral("Para empezar");
        case GuideCategory::sell:
            return QStringLiteral("Vender");
        case GuideCategory::fiscal:
            return QStringLiteral("Facturación SAR");
        case GuideCategory::stock:
            return QStringLiteral("Inventario");
        case GuideCategory::money:
            return QStringLiteral("El dinero");
        case GuideCategory::print:
            return QStringLiteral("Impresión");
        case GuideCategory::tills:
            return QStringLiteral("Varias cajas");
        case GuideCategory::accountant:
            return QStringLiteral("Para el contador");
        case GuideCategory::care:
            return QStringLiteral("Respaldos y seguridad");
    }
    // Reached only by a value outside the enum; without a default case the compiler can warn about
    // a topic that has no heading.
    return {};
}
