#pragma once

#include "invoice/invoice_data.h"
#include "invoice/invoice_layout.h"
#include "invoice/report_row.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Turns page-sized documents into PDF files in the invoice folder and opens
// them with the desktop's handler.
class InvoiceService {
public:
    using Launcher = std::function<bool(const QString& path)>;

    static InvoiceService& instance();

    // The PDF of `data` on letter or half-letter paper, laid out by `layout`
    // or, without one, by the layout current at the call.
    QByteArray build(const InvoiceData& data, bool halfLetter,
                     const std::optional<InvoiceLayout>& layout = std::nullopt) const;
    // A one-page label-and-value report (the cash cuts) on half letter lying
    // down. The RTN line, the subtitle and the note are left out when empty.
    QByteArray buildReport(const QString& businessName, const QDateTime& date, const QString& note,
                           const QList<ReportRow>& rows, const QString& rtn,
                           const QString& subtitle, const QString& title) const;
    // Builds with the current layout and writes "Factura_<number>.pdf" into
    // the invoice folder, replacing a file of that name; returns its path.
    QString save(const InvoiceData& data, bool halfLetter = false) const;
    // Writes a ready PDF as "<name>.pdf" into the invoice folder.
    QString saveBytes(const QByteArray& pdf, const QString& name) const;
    // Opens the file with the desktop's handler; false when that did not start.
    bool open(const QString& path) const;
    // The invoice folder, created when missing. Throws UserError when it
    // cannot be created.
    QString invoiceDir() const;

    // A file name that stays inside the folder: every character other than an
    // ASCII letter, a digit, "_" or "-" becomes "_".
    static QString cleanName(const QString& name);

    // The folder that holds "Tavrin/Facturas"; empty = the user's documents
    // folder (tests point it into a temporary folder).
    void useDocumentsRoot(const QString& root) { documentsRoot_ = root; }
    // Who opens written files (tests stand in here); empty = the desktop.
    void useLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

private:
    QString documentsRoot_;
    Launcher launcher_;
};
