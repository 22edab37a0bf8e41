#pragma once

#include "invoice/invoice_data.h"
#include "invoice/invoice_layout.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

// Lays out and paints a page-sized document in points (a letter page is
// 612 × 792) on a painter whose device has 72 dots an inch: the PDF writer's
// pages and the designer's preview both paint through it. Where the content is
// longer than the paper, the items table goes on over further pages with its
// header row repeated, and the footer closes the last page.
class InvoicePainter {
public:
    // One line of text as painted: its page (0 the first) and box in points.
    struct Text {
        int page = 0;
        QRectF rect;
        QString text;
    };

    static constexpr double kPageWidth = 612;
    static constexpr double kLetterHeight = 792;
    static constexpr double kHalfLetterHeight = 396;
    static constexpr int kDotsPerInch = 72;

    static QSizeF pageSize(bool halfLetter);

    InvoicePainter(const InvoiceData& data, const InvoiceLayout& layout, bool halfLetter);

    // Paints every page, calling `newPage` before each page after the first,
    // and returns the texts painted, in painting order.
    QList<Text> paint(QPainter& painter, const std::function<void()>& newPage) const;

private:
    const InvoiceData& data_;
    const InvoiceLayout& layout_;
    bool halfLetter_;
};
