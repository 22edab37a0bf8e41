#pragma once

#include <QString>
#include <QStringList>

// Serial numbers typed for units that enter the stock, one per unit: how the
// typed text is cut into numbers and how their count reads.
class SerialEntry {
public:
    struct Count {
        QString text;
        bool complete = false;
        bool operator==(const Count& other) const = default;
    };

    // Cut at every run of line breaks, commas and semicolons, trimmed, the
    // empty ones dropped.
    static QStringList split(const QString& text);
    // "Galaxy A15 · 3 unidades".
    static QString subtitle(const QString& name, int units);
    // For `count` numbers typed: "Listo: 3 de 3" or "Van 2 de 3. Tiene que
    // haber uno por cada unidad que entra.".
    static Count status(int count, int units);
};
