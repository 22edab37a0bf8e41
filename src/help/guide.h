#pragma once

#include "help/block.h"
#include "help/guide_category.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

// One how-to guide of the help centre.
struct Guide {
    QString id;
    QString title;
    QString summary;
    GuideCategory category = GuideCategory::start;
    // The key of the picture beside the title ("bandera", "caja", ...).
    QString icon;
    // Extra phrases a cashier would type, in lower case, mostly without accents.
    QStringList phrases;
    QList<Block> blocks;

    // Whether the guide answers `search`: a blank search always does; else
    // the title, the summary, a phrase or a block's search text holds it,
    // ignoring case but not accents ("dia" does not find "día").
    bool matches(const QString& search) const;
    // id, titulo, resumen, categoria (its heading), icono, buscar, contenido.
    nlohmann::ordered_json toJson() const;
};
