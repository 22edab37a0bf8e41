#pragma once

#include "help/guide.h"

#include <QList>
#include <QString>

#include <map>

// The help centre's guides: constant, built into the program, in catalogue order.
const QList<Guide>& guides();
// The guides under each topic, topics in display order, guides in catalogue
// order; a topic without guides is left out.
std::map<GuideCategory, QList<Guide>> guidesByCategory();
// The guides that answer `search`, in catalogue order.
QList<Guide> searchGuides(const QString& search);
