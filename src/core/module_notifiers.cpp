/*
 * Holds the program's shared notifiers, each a function-local static built on its first call.
 * Since a notifier fires only when its value differs, the two announcing functions work by
 * changing the value.
 */
#include "core/module_notifiers.h"

Notifier<QString>& kActiveModule() {
    static Notifier<QString> notifier(QStringLiteral("Inicio"));
    return notifier;
}

void refreshActiveModule() {
    // A copy is needed, as value() returns a reference to the text that the next call overwrites.
    const QString current = kActiveModule().value();
    // No module has the empty label: only listeners that react to any change run.
    kActiveModule().set(QString());
    // Listeners that run on this second change read the real label again.
    kActiveModule().set(current);
}

Notifier<std::optional<qint64>>& kOpenHeldOrder() {
    static Notifier<std::optional<qint64>> notifier;
    return notifier;
}

Notifier<std::optional<qint64>>& kPendingTableId() {
    static Notifier<std::optional<qint64>> notifier;
    return notifier;
}

Notifier<std::optional<QString>>& kNewOrderName() {
    static Notifier<std::optional<QString>> notifier;
    return notifier;
}

Notifier<int>& kSettingsSaved() {
    static Notifier<int> notifier(0);
    return notifier;
}

void announceSettingsSaved() {
    // Counting up makes each save a different value, so each one fires.
    kSettingsSaved().set(kSettingsSaved().value() + 1);
}
