/*
 * Builds invoice and report PDFs in memory, stores them in the invoice folder and opens stored
 * files. Saving an invoice runs through build, then saveBytes, which cleans the name, makes sure
 * the folder exists and writes the file; a failure there surfaces as UserError. The folder root
 * and the launcher are shared state of the single instance, read again on each call.
 */
#include "invoice/invoice_service.h"

#include "core/atomic_file.h"
#include "core/user_error.h"
#include "invoice/invoice_pdf_writer.h"
#include "invoice/report_pdf_writer.h"
#include "platform/file_manager.h"

#include <QDir>
#include <QStandardPaths>

InvoiceService& InvoiceService::instance() {
    static InvoiceService service;
    return service;
}

QByteArray InvoiceService::build(const InvoiceData& data, bool halfLetter,
                                 const std::optional<InvoiceLayout>& layout) const {
    return InvoicePdfWriter::render(data, layout.value_or(InvoiceLayout::current), halfLetter);
}

QByteArray InvoiceService::buildReport(const QString& businessName, const QDateTime& date,
                                       const QString& note, const QList<ReportRow>& rows,
                                       const QString& rtn, const QString& subtitle,
                                       const QString& title) const {
    // The values fill ReportContent by position, so their order must follow its fields; two
    // swapped strings would still compile.
    return ReportPdfWriter::render({businessName, date, note, rows, rtn, subtitle, title});
}

QString InvoiceService::save(const InvoiceData& data, bool halfLetter) const {
    return saveBytes(build(data, halfLetter), QStringLiteral("Factura_") + data.number);
}

QString InvoiceService::saveBytes(const QByteArray& pdf, const QString& name) const {
    // The extension is added after cleaning, because cleanName would turn its dot into an
    // underscore.
    const QString path = QDir(invoiceDir()).filePath(cleanName(name) + QStringLiteral(".pdf"));
    QString reason;
    if (!AtomicFile::write(path, pdf, &reason))
        throw UserError(QStringLiteral("No se pudo guardar el PDF en %1: %2").arg(path, reason));
    return path;
}

bool InvoiceService::open(const QString& path) const {
    // An empty std::function counts as false, so the desktop's handler is used until a launcher is
    // set.
    return launcher_ ? launcher_(path) : FileManager::open(path);
}

QString InvoiceService::invoiceDir() const {
    QString root = documentsRoot_;
    // The root falls back in order: the one set by useDocumentsRoot, the user's documents folder,
    // then the application's data folder.
    if (root.isEmpty())
        root = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (root.isEmpty())
        root = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString folder = QDir(root).filePath(QStringLiteral("Tavrin/Facturas"));
    if (!QDir().mkpath(folder))
        throw UserError(QStringLiteral("No se pudo crear la carpeta de facturas %1.").arg(folder));
    return folder;
}

QString InvoiceService::cleanName(const QString& name) {
    QString clean = name;
    for (QChar& c : clean) {
        // Explicit ASCII ranges are compared because QChar's own letter test also accepts accented
        // letters. "Corte 5/é" becomes "Corte_5__".
        const char16_t code = c.unicode();
        const bool allowed = (code >= u'a' && code <= u'z') || (code >= u'A' && code <= u'Z') ||
                             (code >= u'0' && code <= u'9') || code == u'_' || code == u'-';
        if (!allowed)
            c = QLatin1Char('_');
    }
    return clean;
}
