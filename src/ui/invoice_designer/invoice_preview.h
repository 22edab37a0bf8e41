#pragma once

#include "invoice/invoice_data.h"
#include "invoice/invoice_layout.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QWidget>

// The on-screen sheet of a document: letter or half-letter proportions, laid
// out block by block like the PDF, but simplified and at screen sizes.
class InvoicePreview : public QWidget {
public:
    // One thing painted on the sheet, in sheet coordinates.
    struct Piece {
        enum class Kind { text, box, fill, logo };
        Kind kind = Kind::text;
        QRectF rect;
        QString text;
        QFont font;
        QColor color;
        Qt::Alignment alignment = Qt::AlignLeft;
        // Text cut with "…" when it does not fit its rectangle.
        bool elide = false;
        // A box's border and corner radius.
        QColor border;
        double radius = 0;
    };

    InvoicePreview(InvoiceLayout layout, InvoiceData data, bool halfLetter,
                   QWidget* parent = nullptr);

    void setContent(const InvoiceLayout& layout, const InvoiceData& data, bool halfLetter);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // The sheet's inner margin: the layout's margin × 34.
    double innerMargin() const { return layout_.margin * 34; }
    // What a sheet of `width` shows, top to bottom.
    QList<Piece> pieces(double width) const;
    QStringList texts(double width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    InvoiceLayout layout_;
    InvoiceData data_;
    bool halfLetter_;
};
