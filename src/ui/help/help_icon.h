#pragma once

#include <QString>

// The Material icon shown beside a guide for its icon key; the general help
// symbol for a key it does not know.
QString helpIconName(const QString& key);
