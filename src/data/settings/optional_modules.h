#pragma once

#include <QString>
#include <QStringList>

class AppExec;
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
    // Stores the enabled set and the catalogue's keys together and, once
    // stored, makes it the enabled set; a failure changes nothing.
    static void save(const QStringList& keys);
    static void applyKindDefaults(const BusinessKind& kind);
    // The kind and its proposed modules in one transaction.
    static void chooseKind(const BusinessKind& kind);
    // The rows `chooseKind` writes, in one transaction on `exec` (a worker's
    // own connection), leaving the kind and the enabled set in memory as
    // they are: the UI thread loads them once the work is over.
    static void storeKind(AppExec& exec, const BusinessKind& kind);

private:
    static void write(AppExec& exec, const QStringList& keys);
    // The two settings rows of the enabled set; the keys once each, in order.
    static QStringList store(AppExec& exec, const QStringList& keys);
};
