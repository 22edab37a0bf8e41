#include "ui/invoice_designer/invoice_preview.h"

#include "core/money.h"
#include "invoice/invoice_column.h"
#include "invoice/invoice_palette.h"
#include "printing/ticket_logo.h"

#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

using Piece = InvoicePreview::Piece;

QFont previewFont(double pixels, int weight = QFont::Normal, bool italic = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    return font;
}

double advance(const QString& text, const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

// Lays the sheet out from the top, one block after another.
class SheetBuilder {
public:
    SheetBuilder(const InvoiceLayout& layout, const InvoiceData& data, bool halfLetter,
                 double width, double height)
        : layout_(layout),
          data_(data),
          halfLetter_(halfLetter),
          base_((halfLetter ? 5.2 : 6) * layout.textScale),
          money_(Money::para(data.currencySymbol)),
          left_(layout.margin * 34),
          width_(width - 2 * layout.margin * 34),
          bottom_(height - layout.margin * 34),
          y_(layout.margin * 34) {}

    QList<Piece> build() {
        for (InvoiceBlock block : layout_.printed()) {
            if (block == InvoiceBlock::pie ||
                (block == InvoiceBlock::datosFiscales && !data_.isFiscal))
                continue;
            paintBlock(block);
            y_ += 6;
        }
        if (layout_.shows(InvoiceBlock::pie))
            footer();
        return pieces_;
    }

private:
    double lineHeight(const QFont& font) const { return font.pixelSize() * 1.25; }

    // A one-line text at (x, y) in a box `width` wide; returns its height.
    double text(double x, double y, double width, const QString& line, const QFont& font,
                const QColor& color, Qt::Alignment alignment = Qt::AlignLeft, bool elide = false) {
        Piece piece;
        piece.rect = QRectF(x, y, width, lineHeight(font));
        piece.text = line;
        piece.font = font;
        piece.color = color;
        piece.alignment = alignment;
        piece.elide = elide;
        pieces_ << piece;
        return piece.rect.height();
    }

    void fill(const QRectF& rect, const QColor& color) {
        Piece piece;
        piece.kind = Piece::Kind::fill;
        piece.rect = rect;
        piece.color = color;
        pieces_ << piece;
    }

    void box(const QRectF& rect, const QColor& background, double radius) {
        Piece piece;
        piece.kind = Piece::Kind::box;
        piece.rect = rect;
        piece.color = background;
        piece.border = InvoicePalette::rule;
        piece.radius = radius;
        pieces_ << piece;
    }

    void paintBlock(InvoiceBlock block) {
        switch (block) {
            case InvoiceBlock::encabezado:
                header();
                break;
            case InvoiceBlock::datosFiscales:
                fiscalBox();
                break;
            case InvoiceBlock::cliente:
                party();
                break;
            case InvoiceBlock::productos:
                table();
                break;
            case InvoiceBlock::totales:
                totals();
                break;
            case InvoiceBlock::pago:
                payment();
                break;
            case InvoiceBlock::pie:
                break;
        }
    }

    void header() {
        double x = left_;
        double height = 0;
        if (layout_.showLogo && TicketLogo::hasLogo()) {
            const QImage logo = QImage::fromData(TicketLogo::bytes);
            if (!logo.isNull() && logo.height() > 0) {
                const double logoHeight = layout_.logoHeight * (halfLetter_ ? 0.75 : 1) * base_ / 9;
                const double logoWidth = logoHeight * logo.width() / logo.height();
                Piece piece;
                piece.kind = Piece::Kind::logo;
                piece.rect = QRectF(x, y_, logoWidth, logoHeight);
                pieces_ << piece;
                x += logoWidth + 1.6 * base_;
                height = logoHeight;
            }
        }

        const QFont titleFont = previewFont(1.5 * base_, QFont::ExtraBold);
        const QFont numberFont = previewFont(base_, QFont::Bold);
        const QFont plain = previewFont(base_);
        const QString title = data_.titleText();
        const QString number = QStringLiteral("No. ") + data_.number;
        const QString date = data_.date.toString(QStringLiteral("dd/MM/yyyy  HH:mm"));
        const double inner = std::max({advance(title, titleFont), advance(number, numberFont),
                                       advance(date, plain)}) +
                             1;
        const double boxWidth = inner + 14;
        const double boxHeight = lineHeight(titleFont) + 2 * lineHeight(plain) + 10;
        const double boxLeft = left_ + width_ - boxWidth;
        box(QRectF(boxLeft, y_, boxWidth, boxHeight), InvoicePalette::titleFill, 5);
        double boxY = y_ + 5;
        boxY +=
            text(boxLeft + 7, boxY, inner, title, titleFont, layout_.accentColor(), Qt::AlignRight);
        boxY += text(boxLeft + 7, boxY, inner, number, numberFont, InvoicePalette::text,
                     Qt::AlignRight);
        text(boxLeft + 7, boxY, inner, date, plain, InvoicePalette::grey, Qt::AlignRight);

        const double columnWidth = std::max(1.0, boxLeft - x - 6);
        double columnY = y_;
        columnY += text(x, columnY, columnWidth, data_.businessName,
                        previewFont((halfLetter_ ? 1.9 : 2.1) * base_, QFont::ExtraBold),
                        InvoicePalette::text);
        const auto detail = [&](const QString& line) {
            if (!line.isEmpty())
                columnY += text(x, columnY, columnWidth, line, plain, InvoicePalette::grey);
        };
        detail(data_.businessRtn.isEmpty() ? QString()
                                           : QStringLiteral("RTN: ") + data_.businessRtn);
        detail(data_.businessAddress);
        detail(data_.businessPhone.isEmpty() ? QString()
                                             : QStringLiteral("Tel: ") + data_.businessPhone);
        y_ += std::max({height, boxHeight, columnY - y_});
    }

    void fiscalBox() {
        const QFont plain = previewFont(base_);
        QStringList lines;
        if (!data_.cai.isEmpty())
            lines << QStringLiteral("CAI: ") + data_.cai;
        if (data_.rangeFrom > 0)
            lines << QStringLiteral("Rango autorizado: %1 a %2")
                         .arg(data_.rangeFrom)
                         .arg(data_.rangeTo);
        if (!data_.limitDate.isEmpty())
            lines << QStringLiteral("Fecha límite de emisión: ") + data_.limitDate;
        const double height = lines.size() * lineHeight(plain) + 10;
        box(QRectF(left_, y_, width_, height), Qt::transparent, 4);
        double lineY = y_ + 5;
        for (const QString& line : lines)
            lineY += text(left_ + 5, lineY, width_ - 10, line, plain, InvoicePalette::text);
        y_ += height;
    }

    void party() {
        const QFont plain = previewFont(base_);
        const QString rtn =
            data_.partyRtn.isEmpty() ? QString() : QStringLiteral("RTN: ") + data_.partyRtn;
        const double rtnWidth = rtn.isEmpty() ? 0 : advance(rtn, plain) + 1;
        if (!rtn.isEmpty())
            text(left_ + width_ - rtnWidth, y_, rtnWidth, rtn, plain, InvoicePalette::grey,
                 Qt::AlignRight);
        y_ += text(left_, y_, width_ - rtnWidth - 6,
                   data_.partyLabel + QStringLiteral(": ") + data_.partyName,
                   previewFont(base_, QFont::Bold), InvoicePalette::text);
    }

    void table() {
        int flex = 0;
        for (InvoiceColumn column : layout_.columns)
            flex += static_cast<int>(std::lround(invoiceColumnSpec(column).width * 10));
        const auto row = [&](const QStringList& cells, const QFont& font, const QColor& color,
                             const QColor& background) {
            const double height = lineHeight(font) + 5;
            if (background.isValid())
                fill(QRectF(left_, y_, width_, height), background);
            double x = left_;
            for (int i = 0; i < layout_.columns.size(); ++i) {
                const InvoiceColumnSpec& spec = invoiceColumnSpec(layout_.columns.at(i));
                const double cellWidth = width_ * std::lround(spec.width * 10) / flex;
                text(x + 3, y_ + 2.5, cellWidth - 6, cells.at(i), font, color, spec.alignment,
                     true);
                x += cellWidth;
            }
            y_ += height;
        };
        QStringList headers;
        for (InvoiceColumn column : layout_.columns)
            headers << invoiceColumnSpec(column).header;
        row(headers, previewFont(base_, QFont::Bold), Qt::white,
            layout_.tintedTableHeader ? layout_.accentColor() : InvoicePalette::text);
        for (int index = 0; index < data_.lines.size(); ++index) {
            QStringList cells;
            for (InvoiceColumn column : layout_.columns)
                cells << invoiceCellText(column, data_.lines.at(index), money_);
            row(cells, previewFont(base_), InvoicePalette::text,
                layout_.zebraRows && index % 2 == 1 ? InvoicePalette::zebra : QColor());
            fill(QRectF(left_, y_ - 0.5, width_, 0.5), InvoicePalette::rule);
        }
    }

    void totals() {
        const QFont plain = previewFont(base_);
        const auto line = [&](const QString& label, const QString& value, const QFont& font) {
            const double valueLeft = left_ + width_ - 70;
            const double labelWidth = advance(label, font) + 1;
            text(valueLeft, y_ + 1, 70, value, font, InvoicePalette::text, Qt::AlignRight);
            y_ += text(valueLeft - 10 - labelWidth, y_ + 1, labelWidth, label, font,
                       InvoicePalette::text) +
                  2;
        };
        line(QStringLiteral("Gravado"), money_.format(data_.taxable), plain);
        if (data_.exempt > 0)
            line(QStringLiteral("Exento"), money_.format(data_.exempt), plain);
        if (data_.discount > 0)
            line(QStringLiteral("Descuento"), QStringLiteral("- ") + money_.format(data_.discount),
                 plain);
        line(QStringLiteral("ISV"), money_.format(data_.tax), plain);
        fill(QRectF(left_ + width_ - 150, y_ + 2.5, 150, 1), InvoicePalette::rule);
        y_ += 6;
        line(QStringLiteral("TOTAL"), money_.format(data_.total),
             previewFont(1.25 * base_, QFont::ExtraBold));
    }

    void payment() {
        QStringList parts;
        for (const InvoicePayment& payment : data_.payments)
            parts << payment.method + QStringLiteral(" ") + money_.format(payment.amount);
        y_ += text(left_, y_, width_,
                   QStringLiteral("Pago:  ") + parts.join(QStringLiteral("   ·   ")),
                   previewFont(base_), InvoicePalette::grey);
        if (data_.balance > Money::kPaidTolerance)
            y_ += text(left_, y_, width_,
                       QStringLiteral("Saldo pendiente: ") + money_.format(data_.balance),
                       previewFont(base_, QFont::ExtraBold), InvoicePalette::balance);
    }

    void footer() {
        const QFont plain = previewFont(base_);
        // Built from the top of the footer, then moved down to the sheet's bottom.
        const qsizetype first = pieces_.size();
        if (layout_.signatureLine) {
            y_ += 14;
            fill(QRectF(left_ + (width_ - 120) / 2, y_, 120, 0.8), InvoicePalette::grey);
            y_ += 0.8 + 2;
            y_ += text(left_, y_, width_, QStringLiteral("Firma del cliente"), plain,
                       InvoicePalette::grey, Qt::AlignHCenter);
            y_ += 6;
        }
        if (!layout_.footerNote.isEmpty())
            y_ += text(left_, y_, width_, layout_.footerNote, plain, InvoicePalette::grey,
                       Qt::AlignHCenter);
        if (!data_.sarLegend.isEmpty()) {
            fill(QRectF(left_, y_ + 3.5, width_, 1), InvoicePalette::rule);
            y_ += 8;
            y_ += text(left_, y_, width_, data_.sarLegend, previewFont(base_, QFont::Normal, true),
                       InvoicePalette::grey, Qt::AlignHCenter);
        }
        y_ += text(left_, y_, width_, QStringLiteral("¡Gracias por su compra!"), plain,
                   InvoicePalette::grey, Qt::AlignHCenter);
        const double shift = std::max(0.0, bottom_ - y_);
        for (qsizetype i = first; i < pieces_.size(); ++i)
            pieces_[i].rect.translate(0, shift);
        y_ += shift;
    }

    const InvoiceLayout& layout_;
    const InvoiceData& data_;
    const bool halfLetter_;
    const double base_;
    const CurrencyFormat& money_;
    const double left_;
    const double width_;
    const double bottom_;
    double y_;
    QList<Piece> pieces_;
};

}  // namespace

InvoicePreview::InvoicePreview(InvoiceLayout layout, InvoiceData data, bool halfLetter,
                               QWidget* parent)
    : QWidget(parent), layout_(std::move(layout)), data_(std::move(data)), halfLetter_(halfLetter) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 41));
    shadow->setOffset(0, 6);
    shadow->setBlurRadius(18);
    setGraphicsEffect(shadow);
}

void InvoicePreview::setContent(const InvoiceLayout& layout, const InvoiceData& data,
                                bool halfLetter) {
    const bool resized = halfLetter != halfLetter_;
    layout_ = layout;
    data_ = data;
    halfLetter_ = halfLetter;
    if (resized)
        updateGeometry();
    update();
}

int InvoicePreview::heightForWidth(int width) const {
    return static_cast<int>(std::lround(width * (halfLetter_ ? 396.0 : 792.0) / 612.0));
}

QSize InvoicePreview::sizeHint() const {
    return {612, heightForWidth(612)};
}

QList<InvoicePreview::Piece> InvoicePreview::pieces(double width) const {
    return SheetBuilder(layout_, data_, halfLetter_, width, heightForWidth(std::lround(width)))
        .build();
}

QStringList InvoicePreview::texts(double width) const {
    QStringList texts;
    for (const Piece& piece : pieces(width)) {
        if (piece.kind == Piece::Kind::text)
            texts << piece.text;
    }
    return texts;
}

void InvoicePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF sheet(0, 0, width(), heightForWidth(width()));
    QPainterPath outline;
    outline.addRoundedRect(sheet, 4, 4);
    painter.fillPath(outline, Qt::white);
    painter.setClipPath(outline);
    const QImage logo = QImage::fromData(TicketLogo::bytes);
    for (const Piece& piece : pieces(width())) {
        switch (piece.kind) {
            case Piece::Kind::fill:
                painter.fillRect(piece.rect, piece.color);
                break;
            case Piece::Kind::logo:
                painter.drawImage(piece.rect, logo);
                break;
            case Piece::Kind::box:
                painter.setPen(QPen(piece.border, 1));
                painter.setBrush(piece.color);
                painter.drawRoundedRect(piece.rect.adjusted(0.5, 0.5, -0.5, -0.5), piece.radius,
                                        piece.radius);
                break;
            case Piece::Kind::text: {
                painter.setFont(piece.font);
                painter.setPen(piece.color);
                const QString shown =
                    piece.elide ? QFontMetricsF(piece.font)
                                      .elidedText(piece.text, Qt::ElideRight, piece.rect.width())
                                : piece.text;
                painter.drawText(piece.rect, piece.alignment | Qt::AlignVCenter | Qt::TextDontClip,
                                 shown);
                break;
            }
        }
    }
}
