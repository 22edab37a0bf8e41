/*
 * Renders a page-sized document into PDF bytes held in memory: a writer with zero margins feeds a
 * buffer, InvoicePainter draws on it, and its callback starts each further page.
 */
#include "invoice/invoice_pdf_writer.h"

#include "core/user_error.h"
#include "invoice/invoice_painter.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

QByteArray InvoicePdfWriter::render(const InvoiceData& data, const InvoiceLayout& layout,
                                    bool halfLetter) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block destroys painter and writer before the bytes are returned; the painter,
        // declared later, goes first, even when the throw below leaves early.
        QPdfWriter writer(&buffer);
        // At 72 dots an inch one painter unit is one point, the unit InvoicePainter lays out in.
        writer.setResolution(InvoicePainter::kDotsPerInch);
        writer.setPageSize(QPageSize(InvoicePainter::pageSize(halfLetter), QPageSize::Point,
                                     QString(), QPageSize::ExactMatch));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        writer.setTitle(data.documentTitle());
        writer.setCreator(data.businessName);
        QPainter painter;
        if (!painter.begin(&writer))
            throw UserError(QStringLiteral("No se pudo crear el PDF."));
        painter.setRenderHint(QPainter::Antialiasing);
        InvoicePainter(data, layout, halfLetter).paint(painter, [&writer] { writer.newPage(); });
        painter.end();
    }
    return bytes;
}
