#pragma once

#include "invoice/invoice_data.h"
#include "invoice/invoice_layout.h"
#include "invoice/invoice_painter.h"

#include <QImage>
#include <QList>
#include <QStringList>
#include <QWidget>

// The on-screen sheet of a document: the first page of its PDF, painted by the
// same InvoicePainter and scaled to the widget's width.
class InvoicePreview : public QWidget {
public:
    InvoicePreview(InvoiceLayout layout, InvoiceData data, bool halfLetter,
                   QWidget* parent = nullptr);

    void setContent(const InvoiceLayout& layout, const InvoiceData& data, bool halfLetter);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // The page's inner margin in points: the layout's margin × 72.
    double innerMargin() const { return layout_.margin * InvoicePainter::kDotsPerInch; }
    // The lines of text the sheet shows, top to bottom, in points.
    QList<InvoicePainter::Text> paintedTexts() const;
    QStringList texts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The first page painted on a white image `width` pixels wide, and what
    // it shows.
    QList<InvoicePainter::Text> paintSheet(QImage& image) const;

    InvoiceLayout layout_;
    InvoiceData data_;
    bool halfLetter_;
};
