/*
 * Paints a label-and-value report onto a single half-letter page and returns it as PDF bytes. The
 * render function sets up the writer and hands it to a painter class that works down the page:
 * header, rule, then rows and dividers, each moving a shared vertical position. The foot is placed
 * from the bottom edge instead, independent of how far the rows reached.
 */
#include "invoice/report_pdf_writer.h"

#include "core/user_error.h"
#include "invoice/invoice_palette.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// Page measures in points; with the 36-point margins the usable width is 612 - 72 = 540.
constexpr double kWidth = 612;
constexpr double kHeight = 396;
constexpr double kMargin = 36;
constexpr double kHeaderGap = 4;
constexpr double kHeaderRuleBand = 16;
constexpr double kRowRuleBand = 10;
constexpr double kRowPadding = 2;

// Holds the vertical position y_, the top of the next free space, which starts at the top margin.
// It is never reset, so one object paints one report.
class ReportPainter {
public:
    // The device is kept beside the painter so that fonts are measured at the PDF's resolution;
    // metrics without it would follow the screen's, and widths and heights would not match the
    // painted text.
    ReportPainter(QPainter& painter, QPaintDevice& device) : painter_(painter), device_(device) {}

    void paint(const ReportContent& content) {
        paintHeader(content);
        y_ += kHeaderGap;
        rule(kHeaderRuleBand);
        for (const ReportRow& row : content.rows) {
            if (row.isDivider())
                rule(kRowRuleBand);
            else
                line(row);
        }
        paintFoot(content.note);
    }

private:
    QFont font(double size, bool bold = false) const {
        QFont f(InvoicePalette::fontFamily);
        f.setPointSizeF(size);
        f.setBold(bold);
        return f;
    }
    double lineHeight(const QFont& f) const { return QFontMetricsF(f, &device_).height(); }

    // Draws one line of text at `top` and gives its height.
    double text(const QString& text, const QFont& f, const QColor& color, double top,
                Qt::Alignment alignment, double left = kMargin,
                double width = kWidth - 2 * kMargin) {
        // The position y_ is left alone here: callers add the returned height themselves, which
        // lets two texts share a line.
        const double height = lineHeight(f);
        painter_.setFont(f);
        painter_.setPen(color);
        painter_.drawText(QRectF(left, top, width, height), alignment | Qt::AlignVCenter, text);
        return height;
    }

    // Sets two columns from the same top: business name and RTN on the left, title, date and
    // subtitle on the right. The right one is measured first, since the name gets what remains.
    void paintHeader(const ReportContent& content) {
        const double width = kWidth - 2 * kMargin;
        const QFont titleFont = font(12, true);
        const QFont smallFont = font(8);
        QStringList right = {content.date.toString(QStringLiteral("dd/MM/yyyy  HH:mm"))};
        if (!content.subtitle.isEmpty())
            right << content.subtitle;
        double rightWidth = QFontMetricsF(titleFont, &device_).horizontalAdvance(content.title);
        for (const QString& piece : right)
            rightWidth =
                std::max(rightWidth, QFontMetricsF(smallFont, &device_).horizontalAdvance(piece));
        // One point of slack is added to the widest text, and the column may take at most half the
        // width, 270 points.
        rightWidth = std::min(rightWidth + 1, width / 2);

        double left = y_;
        const QFont nameFont = font(14, true);
        // With a right column of 120 points the name has 540 - 120 - 12 = 408 before it is cut
        // with an ellipsis; the 12 keep the columns apart.
        const QString name =
            QFontMetricsF(nameFont, &device_)
                .elidedText(content.businessName, Qt::ElideRight, width - rightWidth - 12);
        left += text(name, nameFont, InvoicePalette::text, left, Qt::AlignLeft);
        if (!content.rtn.isEmpty())
            left += text(QStringLiteral("RTN: ") + content.rtn, smallFont, InvoicePalette::grey,
                         left, Qt::AlignLeft);

        const double column = kMargin + width - rightWidth;
        double top = y_;
        top += text(content.title, titleFont, QColor(0x2563EB), top, Qt::AlignRight, column,
                    rightWidth);
        for (const QString& piece : right)
            top += text(piece, smallFont, InvoicePalette::grey, top, Qt::AlignRight, column,
                        rightWidth);
        // The taller column decides where the body starts, so neither is overpainted.
        y_ = std::max(left, top);
    }

    void rule(double band) {
        // The line runs through the middle of its band: from y_ 100 a band of 16 draws it at 108
        // and leaves y_ at 116.
        const double middle = y_ + band / 2;
        painter_.setPen(QPen(InvoicePalette::rule, 1));
        painter_.drawLine(QPointF(kMargin, middle), QPointF(kWidth - kMargin, middle));
        y_ += band;
    }

    void line(const ReportRow& row) {
        const QFont f = row.strong ? font(11, true) : font(9.5);
        const QColor black(Qt::black);
        y_ += kRowPadding;
        const double width = kWidth - 2 * kMargin;
        // The value is measured first, up to half the width; the label gets the rest less an
        // 8-point gap.
        const double valueWidth =
            std::min(width / 2, QFontMetricsF(f, &device_).horizontalAdvance(row.value) + 1);
        text(row.label, f, black, y_, Qt::AlignLeft, kMargin, width - valueWidth - 8);
        // Only the value's height moves y_, as the label beside it uses the same font.
        // Right-aligned over the full width, the value ends at the right margin.
        y_ += text(row.value, f, black, y_, Qt::AlignRight);
        y_ += kRowPadding;
    }

    // The note and the product mark sit at the bottom of the page.
    void paintFoot(const QString& note) {
        const QFont noteFont = font(8);
        const QFont markFont = font(7);
        // Works upwards: the mark rests on the bottom margin and a note goes one line above it.
        double bottom = kHeight - kMargin - lineHeight(markFont);
        text(InvoicePalette::mark, markFont, InvoicePalette::grey, bottom, Qt::AlignLeft);
        if (!note.isEmpty()) {
            bottom -= lineHeight(noteFont);
            text(note, noteFont, InvoicePalette::grey, bottom, Qt::AlignLeft);
        }
    }

    QPainter& painter_;
    QPaintDevice& device_;
    double y_ = kMargin;
};

}  // namespace

QByteArray ReportPdfWriter::render(const ReportContent& content) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageSize(
            QPageSize(QSizeF(kWidth, kHeight), QPageSize::Point, QString(), QPageSize::ExactMatch));
        // The size is already wider than tall, so the page lies down while staying portrait;
        // landscape would swap the sides.
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        writer.setTitle(content.title);
        writer.setCreator(content.businessName);
        QPainter painter;
        if (!painter.begin(&writer))
            throw UserError(QStringLiteral("No se pudo crear el PDF."));
        painter.setRenderHint(QPainter::Antialiasing);
        ReportPainter(painter, writer).paint(content);
        painter.end();
    }
    return bytes;
}
