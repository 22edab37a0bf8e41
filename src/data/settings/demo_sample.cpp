/*
 * Reads the `demo_seeded` setting, treating a missing value and an empty one alike.
 */
#include "data/settings/demo_sample.h"

#include "data/company/local_db.h"

std::optional<QString> DemoSample::storedKind() {
    const QString kind = LocalDb::instance().getMeta(QStringLiteral("demo_seeded"));
    if (kind.isEmpty())
        return std::nullopt;
    return kind;
}
