#pragma once

#include <QString>

// `text` between straight double quotes, as messages name what they speak
// of: "Bebidas".
QString quoted(const QString& text);
