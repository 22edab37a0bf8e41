#pragma once

#include "invoice/report_row.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// What a one-page report prints: the business in its header, a title, the
// rows and a note at the foot.
struct ReportContent {
    QString businessName;
    QDateTime date;
    QString note;
    QList<ReportRow> rows;
    QString rtn;
    QString subtitle;
    QString title;
};

// Paints a report on half-letter paper lying on its long side (612 x 396
// points), always one page; sizes and colours are fixed, not the invoice
// layout's.
class ReportPdfWriter {
public:
    static QByteArray render(const ReportContent& content);
};
