#pragma once

#include <QList>
#include <QString>

// The topics the help guides are listed under, in display order.
enum class GuideCategory { start, sell, fiscal, stock, money, print, tills, accountant, care };

// Every topic, in display order.
const QList<GuideCategory>& guideCategories();
// The topic's heading: "Para empezar", "Vender", "Facturación SAR", ...
QString categoryHeading(GuideCategory category);
