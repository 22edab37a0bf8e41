/*
 * Checks that the active module can be announced again although its value has not changed, by
 * recording what the shared notifier signals.
 */
#include "core/module_notifiers.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

// Records every value a notifier signals, for as long as it lives.
template <typename T>
class Recorder : public QObject {
public:
    // The value is read inside the signal, so passing values are caught too. Using the recorder as
    // context ends the connection when it is destroyed.
    explicit Recorder(Notifier<T>& notifier) {
        connect(&notifier, &NotifierBase::changed, this,
                [this, &notifier] { values.append(notifier.value()); });
    }
    QList<T> values;
};

}  // namespace

TEST(ModuleNotifiers, RefreshAnnouncesTheSameModuleAgainThroughTheEmptyLabel) {
    kActiveModule().set(QStringLiteral("Clientes"));
    // Connected after the first set, so that one is not recorded.
    Recorder<QString> seen(kActiveModule());
    kActiveModule().set(QStringLiteral("Clientes"));
    EXPECT_TRUE(seen.values.isEmpty()) << "an equal value signals nothing";
    refreshActiveModule();
    EXPECT_EQ(seen.values, QList<QString>({QString(), QStringLiteral("Clientes")}));
    EXPECT_EQ(kActiveModule().value(), QStringLiteral("Clientes"));
}
