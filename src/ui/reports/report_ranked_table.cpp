/*
 * Adds a heading and one built row per share to a card's body, numbered from 1 in the order given.
 * Nothing is sorted here, so the caller ranks the entries beforehand.
 */
#include "ui/reports/report_ranked_table.h"

#include "ui/reports/report_columns.h"
#include "ui/shared/text/app_label.h"

#include <QVBoxLayout>

void ReportRankedTable::addTo(QVBoxLayout* body, const Look& look, const QList<double>& shares,
                              const std::function<Entry(qsizetype)>& entryAt) {
    const ReportColumns columns({{QStringLiteral("#"), 0, 34},
                                 {look.nameHeading, look.nameStretch},
                                 {QStringLiteral("Participación"), 4},
                                 {look.countHeading, 2, 0, true},
                                 {look.amountHeading, 3, 0, true}});
    columns.addHeadingTo(body);
    // The shares set the number of rows, so entryAt must answer for each of their indexes. It is
    // called once per row, as its name widget goes into that row. Without shares the heading
    // stands alone.
    for (qsizetype i = 0; i < shares.size(); ++i) {
        const Entry entry = entryAt(i);
        body->addWidget(columns.row({
            new AppLabel(QString::number(i + 1), {13, 700, AppColorRole::muted}),
            entry.name,
            ReportColumns::shareCell(look.shareInk, shares[i]),
            new AppLabel(QString::number(entry.count), {13, 400, AppColorRole::muted}),
            new AppLabel(entry.amount, {13, 700, look.amountInk}),
        }));
    }
}
