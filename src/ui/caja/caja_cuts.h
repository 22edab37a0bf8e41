#pragma once

#include "data/models/cash_register.h"
#include "data/models/register_summary.h"
#include "invoice/report_row.h"

#include <QDateTime>
#include <QList>
#include <QString>

// One cash cut ready for the report writer.
struct CajaCut {
    QDateTime date;
    QString note;
    QString fileName;  // without extension
    QList<ReportRow> rows;
    QString subtitle;
    QString title;
};

// The X cut of the open register and the Z cut of a closed one. In blind mode
// neither prints the expected cash nor the difference.
class CajaCuts {
public:
    // `now` dates the document and makes its file name unique.
    static CajaCut xCut(const CashRegister& current, const RegisterSummary& summary, bool blind,
                        const QDateTime& now);
    // A second Z cut of the same register gets the same file name.
    static CajaCut zCut(const CashRegister& closed, bool blind);

    // "dd/MM/yyyy HH:mm", the form of the cuts' dates and the page's header.
    static QString dateTimeText(const QDateTime& moment);
};
