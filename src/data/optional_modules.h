#pragma once

#include <QString>
#include <QStringList>

struct BusinessKind;

// The twelve parts of the program a company switches on or off.
class OptionalModules {
public:
    struct Info {
        QString key;
        QString title;
        QString detail;
    };

    // The catalogue in its order.
    static const QList<Info>& catalogue();
    static QStringList todos();
    static QStringList enabled();
    static bool isOn(const QString& key);

    // Reads `enabled_modules`; modules that a newer version added start on,
    // once. Run after BusinessKind::load. Database errors rise.
    static void load();
    static void save(const QStringList& keys);
    static void applyKindDefaults(const BusinessKind& kind);
};
