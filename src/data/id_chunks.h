#pragma once

#include <QList>
#include <QVariantList>

// Ids split into lists short enough for one statement's `IN (...)` even when
// a statement binds its list three times, under the 999 variables of the
// oldest SQLite builds.
class IdChunks {
public:
    static constexpr qsizetype kSize = 300;

    // Each chunk in order; none for no ids.
    static QList<QVariantList> of(const QList<qint64>& ids);
};
