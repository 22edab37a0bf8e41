/*
 * Slices the ids from front to back, the last slice taking what remains: 700 ids give 300, 300 and
 * 100.
 */
#include "data/id_chunks.h"

QList<QVariantList> IdChunks::of(const QList<qint64>& ids) {
    QList<QVariantList> chunks;
    for (qsizetype start = 0; start < ids.size(); start += kSize) {
        QVariantList chunk;
        for (const qint64 id : ids.mid(start, kSize))
            chunk.append(id);
        chunks.append(chunk);
    }
    return chunks;
}
