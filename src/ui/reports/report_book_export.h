#pragma once

#include <QDateTime>
#include <QString>

class AppExec;

// The accountant's file of a whole book: the business record and every
// document of the period, as `ReportExport::book` writes them. Runs on a
// worker: a year's book over the LAN is tens of megabytes.
class ReportBookExport {
public:
    // The file's base name: "libro_de_ventas" or "libro_de_compras".
    static QString baseName(bool sales);
    static QString text(AppExec& db, bool sales, const QDateTime& from, const QDateTime& to);
};
