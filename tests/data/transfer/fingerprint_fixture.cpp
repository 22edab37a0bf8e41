/*
 * Dumps the tables a transfer touches into one text, so two states of a company can be compared as
 * strings.
 */
#include "fingerprint_fixture.h"

#include "db/app_exec.h"

#include <QStringList>

QString fingerprint(AppExec& exec) {
    static const QStringList kTables{QStringLiteral("transfers"), QStringLiteral("transfer_items"),
                                     QStringLiteral("products"), QStringLiteral("stock_moves"),
                                     QStringLiteral("activity_log")};
    QStringList lines;
    for (const QString& table : kTables) {
        lines << QStringLiteral("[") + table + QStringLiteral("]");
        for (const Row& row : exec.rawQuery(QStringLiteral("SELECT * FROM ") + table +
                                            QStringLiteral(" ORDER BY id"))) {
            QStringList values;
            // A null becomes the word NULL, which keeps it apart from an empty text; otherwise a
            // change between the two would go unnoticed.
            for (const QVariant& value : row.values())
                values << Row::textOf(value, QStringLiteral("NULL"));
            lines << values.join(u'|');
        }
    }
    return lines.join(u'\n');
}
