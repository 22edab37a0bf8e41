/*
 * Paints a page-sized document with QPainter and returns the texts it drew.
 * InvoicePainter::paint() builds a Sheet, which holds the margins, the cursor `y` and the recorded
 * texts, and hands it to DocumentPainter, which walks the layout's printed blocks. Outside the
 * table, a block is measured first, asks makeRoom() for its whole height, is painted at `y` and
 * then moves `y` down; the table can break between rows or inside one. Measuring and drawing must
 * use the same fonts and widths, or text would not match the space kept for it.
 */
#include "invoice/invoice_painter.h"

#include "core/money.h"
#include "invoice/invoice_palette.h"
#include "printing/ticket_logo.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double kPageWidth = InvoicePainter::kPageWidth;
// Space between two blocks, also reserved above the footer.
constexpr double kBlockGap = 6;

const QString& kFontFamily = InvoicePalette::fontFamily;

// Font sizes in points. Several are computed from `base` and `small`, so those two must stay
// declared first: members are initialised in declaration order. At scale 1 on letter paper, base
// 9.5 and small 8 give number 9, total 12.5, balance 9 and mark 7.
struct Sizes {
    double base;
    double small;
    double number;
    double total;
    double balance;
    double mark;
    // The business name and the title depend on the paper alone; the layout's text scale does not
    // touch them.
    double business;
    double title;

    Sizes(bool halfLetter, double scale)
        : base((halfLetter ? 8.5 : 9.5) * scale),
          small((halfLetter ? 7 : 8) * scale),
          number(small + 1),
          total(base + 3),
          balance(small + 1),
          mark(small - 1),
          business(halfLetter ? 14 : 18),
          title(halfLetter ? 11 : 14) {}
};

QFont fontOf(double size, bool bold = false, bool italic = false) {
    QFont font(kFontFamily);
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

class Sheet;

// One run of text in one font and colour, wrapped to a width; nothing is cut.
struct Paragraph {
    // The text after wrapping, one entry for each painted line; paragraph() leaves at least one,
    // even for empty text.
    QStringList lines;
    QFont font;
    QColor color;
    Qt::Alignment alignment;
    // Taken from the font's metrics on the sheet's device, so the heights measured are those
    // painted.
    double lineHeight;

    double height() const { return lines.size() * lineHeight; }

    // Paints `count` lines starting at line `first`, or the rest when `count` is negative. Line
    // `first` lands at `y` itself, which lets a table row carry on at the top of another page.
    // When `first` is past the end, nothing is painted, as happens to the short cells of a split
    // row.
    void draw(Sheet& sheet, double x, double y, double width, int first = 0, int count = -1) const;
};

// The page being painted, where the next thing goes and the texts painted.
class Sheet {
public:
    Sheet(QPainter& painter, const std::function<void()>& newPage, double margin, double pageHeight)
        : left(margin),
          top(margin),
          width(kPageWidth - 2 * margin),
          bottom(pageHeight - margin),
          y(margin),
          painter_(painter),
          newPage_(newPage) {}

    QPainter& painter() { return painter_; }
    QPaintDevice* device() { return painter_.device(); }
    QList<InvoicePainter::Text> texts() const { return texts_; }

    // Painting through here is what puts a text in the list that paint() returns, with its page
    // and box. It uses the painter's current font and pen, so the caller sets them first. Empty
    // texts are not recorded.
    void drawText(const QRectF& box, int flags, const QString& text) {
        painter_.drawText(box, flags, text);
        if (!text.isEmpty())
            texts_ << InvoicePainter::Text{page_, box, text};
    }

    // The callback has to make the painter ready for a fresh page; only then do the page index and
    // the cursor move on.
    void newPage() {
        newPage_();
        ++page_;
        y = top;
    }
    bool atTop() const { return y <= top; }
    double room() const { return bottom - y; }
    // Starts a new page when `height` no longer fits below the current point,
    // unless the page is still empty (then it is painted past the edge).
    void makeRoom(double height) {
        if (height > room() && !atTop())
            newPage();
    }

    // Wraps the text with QTextLayout and keeps each line as its own string, so drawing never
    // wraps again. Breaks fall between words, or inside a word too long for the width.
    Paragraph paragraph(const QString& text, const QFont& font, const QColor& color,
                        double wrapWidth, Qt::Alignment alignment = Qt::AlignLeft) {
        Paragraph paragraph{{}, font, color, alignment, QFontMetricsF(font, device()).height()};
        QString flowing = text;
        // QTextLayout breaks lines at the Unicode line separator, not at '\n', so line feeds typed
        // in an address or a note are converted first.
        flowing.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(flowing, font, device());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width is kept at 1 or more, since a narrow column less its padding could come
            // out at zero or below.
            line.setLineWidth(std::max(1.0, wrapWidth));
            QString piece = flowing.mid(line.textStart(), line.textLength());
            // Drops the blanks and the line separator left at the end of a wrapped line; they
            // would shift text that is centred or aligned right.
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            paragraph.lines << piece;
        }
        layout.endLayout();
        // An empty text still takes the height of one line, and callers can rely on there being a
        // line.
        if (paragraph.lines.isEmpty())
            paragraph.lines << QString();
        return paragraph;
    }

    double naturalWidth(const QString& text, const QFont& font) {
        return QFontMetricsF(font, device()).horizontalAdvance(text);
    }

    const double left;
    const double top;
    const double width;
    const double bottom;
    // Top of the next thing to paint. Blocks move it down by the height they used, and newPage()
    // returns it to the top margin.
    double y;

private:
    QPainter& painter_;
    // Held by reference, so the caller's function must outlive the sheet.
    const std::function<void()>& newPage_;
    // Counts from 0; the first page is already open when the sheet is made.
    int page_ = 0;
    QList<InvoicePainter::Text> texts_;
};

void Paragraph::draw(Sheet& sheet, double x, double y, double width, int first, int count) const {
    sheet.painter().setFont(font);
    sheet.painter().setPen(color);
    const int end = count < 0 ? lines.size() : std::min<int>(lines.size(), first + count);
    for (int i = first; i < end; ++i) {
        const QRectF box(x, y + (i - first) * lineHeight, width, lineHeight);
        sheet.drawText(box, alignment | Qt::AlignVCenter | Qt::TextDontClip, lines.at(i));
    }
}

// A vertical run of paragraphs and spaces.
class Stack {
public:
    // The stack keeps its own copy of the paragraph.
    void add(const Paragraph& paragraph) { items_.push_back({paragraph, 0}); }
    void space(double height) { items_.push_back({std::nullopt, height}); }
    bool empty() const { return items_.empty(); }

    // Adds up exactly what draw() will advance, so a block can reserve its space before painting
    // anything.
    double height() const {
        double total = 0;
        for (const Item& item : items_)
            total += item.paragraph ? item.paragraph->height() : item.space;
        return total;
    }

    void draw(Sheet& sheet, double x, double y, double width) const {
        for (const Item& item : items_) {
            if (!item.paragraph) {
                y += item.space;
                continue;
            }
            item.paragraph->draw(sheet, x, y, width);
            y += item.paragraph->height();
        }
    }

private:
    // Holds either a paragraph or a blank space; `space` counts only when there is no paragraph.
    struct Item {
        std::optional<Paragraph> paragraph;
        double space;
    };
    std::vector<Item> items_;
};

// Paints the blocks of one document on a sheet. It keeps references to the sheet, the data and the
// layout, so all three must outlive it.
class DocumentPainter {
public:
    DocumentPainter(Sheet& sheet, const InvoiceData& data, const InvoiceLayout& layout,
                    bool halfLetter)
        : sheet_(sheet),
          data_(data),
          layout_(layout),
          halfLetter_(halfLetter),
          sizes_(halfLetter, layout.textScale),
          money_(Money::para(data.currencySymbol)) {}

    void paint() {
        bool first = true;
        for (InvoiceBlock block : layout_.printed()) {
            // The footer is held back to the end wherever the layout places it, and the fiscal
            // block is left out of documents that are not fiscal. Skipping happens before the gap
            // is added, so a skipped block leaves no gap behind.
            if (block == InvoiceBlock::pie ||
                (block == InvoiceBlock::datosFiscales && !data_.isFiscal))
                continue;
            if (!first)
                sheet_.y += kBlockGap;
            first = false;
            paintBlock(block);
        }
        if (layout_.shows(InvoiceBlock::pie))
            footer();
    }

private:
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
            // Painted by paint() after the loop, so there is nothing to do here.
            case InvoiceBlock::pie:
                break;
        }
    }

    Paragraph text(const QString& line, const QFont& font, const QColor& color, double width,
                   Qt::Alignment alignment = Qt::AlignLeft) {
        return sheet_.paragraph(line, font, color, width, alignment);
    }

    QString moneyText(double amount) const { return money_.format(amount); }

    // Lays out three things side by side with their tops level: the logo on the left, the business
    // details in the middle and the title box on the right. All are measured before makeRoom(),
    // because the tallest sets the height of the block.
    void header() {
        QPainter& painter = sheet_.painter();
        const QImage logo = layout_.showLogo && TicketLogo::hasLogo()
                                ? QImage::fromData(TicketLogo::bytes)
                                : QImage();
        double logoWidth = 0;
        double logoHeight = 0;
        // Bytes that do not decode give a null image; the logo then takes no width and the
        // business details start at the left margin. The width follows the image's proportions:
        // 200 by 100 pixels at a height of 46 is 92 wide. Half-letter paper takes three quarters
        // of the height.
        if (!logo.isNull() && logo.height() > 0) {
            logoHeight = layout_.logoHeight * (halfLetter_ ? 0.75 : 1);
            logoWidth = logoHeight * logo.width() / logo.height();
        }

        const QFont titleFont = fontOf(sizes_.title, true);
        const QFont numberFont = fontOf(sizes_.number, true);
        const QFont smallFont = fontOf(sizes_.small);
        const QString title = data_.titleText();
        const QString number = QStringLiteral("No. ") + data_.number;
        const QString date = data_.date.toString(QStringLiteral("dd/MM/yyyy  HH:mm"));
        // The box is as wide as its longest line. Rounding up and adding 1 keeps that line from
        // wrapping over a fraction, and the cap holds the whole box, with its 20 of side padding,
        // to half the sheet's width; longer texts wrap.
        double boxInner = std::max(
            {sheet_.naturalWidth(title, titleFont), sheet_.naturalWidth(number, numberFont),
             sheet_.naturalWidth(date, smallFont), sheet_.naturalWidth(data_.subtitle, smallFont)});
        boxInner = std::min(std::ceil(boxInner) + 1, sheet_.width / 2 - 20);
        Stack box;
        box.add(text(title, titleFont, layout_.accentColor(), boxInner, Qt::AlignRight));
        box.space(2);
        box.add(text(number, numberFont, InvoicePalette::text, boxInner, Qt::AlignRight));
        box.add(text(date, smallFont, InvoicePalette::grey, boxInner, Qt::AlignRight));
        if (!data_.subtitle.isEmpty())
            box.add(
                text(data_.subtitle, smallFont, InvoicePalette::grey, boxInner, Qt::AlignRight));
        const double boxWidth = boxInner + 20;
        const double boxHeight = box.height() + 16;

        const double logoSpace = logoWidth > 0 ? logoWidth + 12 : 0;
        // What is left after the logo, the box and a gap of 12, never less than 1.
        const double businessWidth = std::max(1.0, sheet_.width - logoSpace - boxWidth - 12);
        Stack business;
        business.add(text(data_.businessName, fontOf(sizes_.business, true), InvoicePalette::text,
                          businessWidth));
        const auto detail = [&](const QString& line) {
            business.add(text(line, smallFont, InvoicePalette::grey, businessWidth));
        };
        if (!data_.businessRtn.isEmpty())
            detail(QStringLiteral("RTN: ") + data_.businessRtn);
        if (!data_.businessAddress.isEmpty())
            detail(data_.businessAddress);
        if (!data_.businessPhone.isEmpty())
            detail(QStringLiteral("Tel: ") + data_.businessPhone);

        const double height = std::max({logoHeight, business.height(), boxHeight});
        sheet_.makeRoom(height);
        const double y = sheet_.y;
        if (logoWidth > 0)
            painter.drawImage(QRectF(sheet_.left, y, logoWidth, logoHeight), logo);
        business.draw(sheet_, sheet_.left + logoSpace, y, businessWidth);
        const QRectF boxRect(sheet_.left + sheet_.width - boxWidth, y, boxWidth, boxHeight);
        painter.setPen(QPen(InvoicePalette::rule, 1));
        painter.setBrush(InvoicePalette::titleFill);
        // Inset by half the pen's width so that the border falls inside the box.
        painter.drawRoundedRect(boxRect.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        // fiscalBox() draws its rounded frame without setting a brush, so leaving this one on
        // would fill that frame too.
        painter.setBrush(Qt::NoBrush);
        box.draw(sheet_, boxRect.left() + 10, y + 8, boxInner);
        sheet_.y += height;
    }

    // Frames whichever authorisation details are present; with none it paints nothing and leaves
    // `y` alone. The range needs both of its ends above zero. The frame adds 6 of padding on every
    // side, and another 6 is kept free below it.
    void fiscalBox() {
        const double inner = sheet_.width - 12;
        const QFont font = fontOf(sizes_.small);
        Stack lines;
        if (!data_.cai.isEmpty())
            lines.add(text(QStringLiteral("CAI: ") + data_.cai, font, InvoicePalette::text, inner));
        if (data_.rangeFrom > 0 && data_.rangeTo > 0)
            lines.add(text(
                QStringLiteral("Rango autorizado: %1 a %2").arg(data_.rangeFrom).arg(data_.rangeTo),
                font, InvoicePalette::text, inner));
        if (!data_.limitDate.isEmpty())
            lines.add(text(QStringLiteral("Fecha límite de emisión: ") + data_.limitDate, font,
                           InvoicePalette::text, inner));
        if (lines.empty())
            return;
        const double boxHeight = lines.height() + 12;
        sheet_.makeRoom(boxHeight + 6);
        QPainter& painter = sheet_.painter();
        painter.setPen(QPen(InvoicePalette::rule, 1));
        painter.drawRoundedRect(
            QRectF(sheet_.left, sheet_.y, sheet_.width, boxHeight).adjusted(0.5, 0.5, -0.5, -0.5),
            6, 6);
        lines.draw(sheet_, sheet_.left + 6, sheet_.y + 6, inner);
        sheet_.y += boxHeight + 6;
    }

    void party() {
        const QFont rtnFont = fontOf(sizes_.small);
        const QString rtn =
            data_.partyRtn.isEmpty() ? QString() : QStringLiteral("RTN: ") + data_.partyRtn;
        // The tax number takes its natural width up to half the sheet, and the name wraps in the
        // rest less a gap of 8. Without a number the name has the full width.
        const double rtnWidth =
            rtn.isEmpty()
                ? 0
                : std::min(std::ceil(sheet_.naturalWidth(rtn, rtnFont)) + 1, sheet_.width / 2);
        const double nameWidth = sheet_.width - (rtnWidth > 0 ? rtnWidth + 8 : 0);
        const Paragraph name = text(data_.partyLabel + QStringLiteral(": ") + data_.partyName,
                                    fontOf(sizes_.base, true), InvoicePalette::text, nameWidth);
        const Paragraph rtnText =
            text(rtn, rtnFont, InvoicePalette::grey, rtnWidth, Qt::AlignRight);
        // An empty paragraph still measures one line, so its height is left out when there is no
        // tax number. The shorter of the two texts is centred against the taller.
        const double height = std::max(name.height(), rtn.isEmpty() ? 0 : rtnText.height());
        sheet_.makeRoom(height);
        name.draw(sheet_, sheet_.left, sheet_.y + (height - name.height()) / 2, nameWidth);
        if (!rtn.isEmpty())
            rtnText.draw(sheet_, sheet_.left + sheet_.width - rtnWidth,
                         sheet_.y + (height - rtnText.height()) / 2, rtnWidth);
        sheet_.y += height;
    }

    // The x and width of each column, shared out by the flex factors.
    QList<QPair<double, double>> columnSpans() const {
        double flex = 0;
        for (InvoiceColumn column : layout_.columns)
            flex += invoiceColumnSpec(column).width;
        QList<QPair<double, double>> spans;
        double x = sheet_.left;
        for (InvoiceColumn column : layout_.columns) {
            // The standard columns have factors 5, 1.2, 2 and 2, in all 10.2, so a table 510 wide
            // gives them 250, 60, 100 and 100.
            const double width = sheet_.width * invoiceColumnSpec(column).width / flex;
            spans << qMakePair(x, width);
            x += width;
        }
        return spans;
    }

    // Wraps one text for each column; `texts` must follow the order of the layout's columns. The 8
    // taken off the width is the padding of 4 on each side that drawCells() leaves.
    QList<Paragraph> rowCells(const QStringList& texts, const QFont& font, const QColor& color) {
        QList<Paragraph> cells;
        const auto spans = columnSpans();
        for (int i = 0; i < layout_.columns.size(); ++i) {
            const auto alignment = invoiceColumnSpec(layout_.columns.at(i)).alignment;
            cells << text(texts.at(i), font, color, spans.at(i).second - 8, alignment);
        }
        return cells;
    }

    static int mostLines(const QList<Paragraph>& cells) {
        int most = 1;
        for (const Paragraph& cell : cells)
            most = std::max<int>(most, cell.lines.size());
        return most;
    }

    // Paints the headings at the cursor and moves below them. table() calls it again after each
    // page break, and needs its height to match `headerHeight` there, so the two formulas must
    // change together. The fill comes before the text, which it would otherwise cover.
    void headerRow(const QList<Paragraph>& cells) {
        const double height = cells.first().lineHeight * mostLines(cells) + 6;
        const QColor fill =
            layout_.tintedTableHeader ? layout_.accentColor() : InvoicePalette::text;
        sheet_.painter().fillRect(QRectF(sheet_.left, sheet_.y, sheet_.width, height), fill);
        drawCells(cells, 0, mostLines(cells));
        sheet_.y += height;
    }

    // Paints the same range of lines in every cell, 3 below the cursor. It does not move `y`; the
    // caller does that.
    void drawCells(const QList<Paragraph>& cells, int firstLine, int lineCount) {
        const auto spans = columnSpans();
        for (int i = 0; i < cells.size(); ++i)
            cells.at(i).draw(sheet_, spans.at(i).first + 4, sheet_.y + 3, spans.at(i).second - 8,
                             firstLine, lineCount);
    }

    // Paints the items and breaks pages between rows where it can. The layout must have at least
    // one column, since the heights are read from the first cell.
    void table() {
        QStringList headers;
        for (InvoiceColumn column : layout_.columns)
            headers << invoiceColumnSpec(column).header;
        const QList<Paragraph> header = rowCells(headers, fontOf(sizes_.base, true), Qt::white);
        const double headerHeight = header.first().lineHeight * mostLines(header) + 6;
        // The same font as the row cells, so this equals their own line height and can be used to
        // count how many lines fit.
        const double lineHeight = QFontMetricsF(fontOf(sizes_.base), sheet_.device()).height();

        // The header row never stands alone at the foot of a page.
        sheet_.makeRoom(headerHeight + lineHeight + 6);
        headerRow(header);
        // Right under a header row something is always painted, so a page too
        // small for one line still moves on instead of starting page after page.
        bool underHeader = true;
        // The height left for rows on a fresh page, once the header row is repeated.
        const double pageRoom = sheet_.bottom - sheet_.top - headerHeight;
        for (int index = 0; index < data_.lines.size(); ++index) {
            QStringList texts;
            for (InvoiceColumn column : layout_.columns)
                texts << invoiceCellText(column, data_.lines.at(index), money_);
            const QList<Paragraph> cells =
                rowCells(texts, fontOf(sizes_.base), InvoicePalette::text);
            const int total = mostLines(cells);
            // Goes by the item's index, not its place on the page, so the banding carries on
            // across pages and both parts of a split row match.
            const bool zebra = layout_.zebraRows && index % 2 == 1;
            // A row that fits on one page moves whole to the next.
            const bool keepWhole = total * lineHeight + 6 <= pageRoom;
            for (int done = 0; done < total;) {
                // The 6 is the row's padding. With lines of 12, a page room of 60 and 42 left, 3
                // lines fit. A row of 5 lines needs 66, more than a page offers, so it is split: 3
                // lines here and 2 under the next header.
                const int fits = static_cast<int>(std::floor((sheet_.room() - 6) / lineHeight));
                // Applies only before the row's first line is painted; a row already begun just
                // continues.
                const bool splitsNeedlessly = done == 0 && fits < total && keepWhole;
                if (!underHeader && (fits < 1 || splitsNeedlessly)) {
                    sheet_.newPage();
                    headerRow(header);
                    underHeader = true;
                    // Nothing has been painted yet, so the loop measures again with the new page's
                    // room.
                    continue;
                }
                // At least one line is painted even when none fits, which happens only right under
                // a header row. Without that lower bound `done` would not advance and the loop
                // would not end.
                const int count = std::clamp(fits, 1, total - done);
                rowPiece(cells, done, count, lineHeight, zebra);
                underHeader = false;
                done += count;
            }
        }
    }

    // Paints part of a row as a complete strip, with its own padding and rule, so a split row is
    // closed on both pages. The zebra fill goes first to stay behind the text.
    void rowPiece(const QList<Paragraph>& cells, int firstLine, int count, double lineHeight,
                  bool zebra) {
        const double height = count * lineHeight + 6;
        QPainter& painter = sheet_.painter();
        const QRectF row(sheet_.left, sheet_.y, sheet_.width, height);
        if (zebra)
            painter.fillRect(row, InvoicePalette::zebra);
        drawCells(cells, firstLine, count);
        painter.fillRect(QRectF(row.left(), row.bottom() - 1, row.width(), 1),
                         InvoicePalette::rule);
        sheet_.y += height;
    }

    // Paints the amounts in a column four sevenths of the sheet wide against the right margin: 320
    // of 560. Lines whose amounts are zero are left out, while the total is always there.
    void totals() {
        const double width = sheet_.width * 4 / 7;
        const double x = sheet_.left + sheet_.width - width;
        const QFont font = fontOf(sizes_.base);
        struct Line {
            QString label;
            QString value;
            bool strong;
        };
        QList<Line> lines;
        if (data_.exempt > 0)
            lines << Line{QStringLiteral("Importe exento"), moneyText(data_.exempt), false};
        // Both tax lines appear together, and only with a rate above zero and some taxable or tax
        // amount. The rate prints without decimals, so 15 reads "ISV (15%)".
        if (data_.taxRate > 0 && (data_.taxable > 0 || data_.tax > 0)) {
            lines << Line{QStringLiteral("Importe gravado"), moneyText(data_.taxable), false};
            lines << Line{QStringLiteral("ISV (%1%)").arg(QString::number(data_.taxRate, 'f', 0)),
                          moneyText(data_.tax), false};
        }
        if (data_.discount > 0)
            lines << Line{QStringLiteral("Descuento"),
                          QStringLiteral("- ") + moneyText(data_.discount), false};
        if (data_.tip > 0)
            lines << Line{QStringLiteral("Servicio"), moneyText(data_.tip), false};
        lines << Line{QStringLiteral("TOTAL"), moneyText(data_.total), true};

        const double ordinaryHeight = QFontMetricsF(font, sheet_.device()).height() + 3;
        const QFont totalFont = fontOf(sizes_.total, true);
        const double totalHeight = QFontMetricsF(totalFont, sheet_.device()).height() + 3;
        // Reserves everything at once so the total is not parted from its amounts. One line is the
        // total; the 8 is the space with the rule above it.
        sheet_.makeRoom((lines.size() - 1) * ordinaryHeight + 8 + totalHeight);
        QPainter& painter = sheet_.painter();
        for (const Line& line : lines) {
            if (line.strong) {
                painter.fillRect(QRectF(x, sheet_.y + 3.5, width, 1), InvoicePalette::rule);
                sheet_.y += 8;
            }
            const QFont& lineFont = line.strong ? totalFont : font;
            const double height = line.strong ? totalHeight : ordinaryHeight;
            painter.setFont(lineFont);
            painter.setPen(InvoicePalette::text);
            // Label and value share one box and are aligned to opposite edges. The 3 added to each
            // line's height is split into 1.5 above and below.
            const QRectF box(x, sheet_.y + 1.5, width, height - 3);
            sheet_.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, line.label);
            sheet_.drawText(box, Qt::AlignRight | Qt::AlignVCenter, line.value);
            sheet_.y += height;
        }
    }

    // Gathers the payments on one wrapped line, then the balance due and the note, each only when
    // there is something to show.
    void payment() {
        const QFont small = fontOf(sizes_.small);
        Stack lines;
        if (!data_.payments.isEmpty()) {
            QStringList parts;
            for (const InvoicePayment& payment : data_.payments)
                parts << payment.method + QStringLiteral(": ") + moneyText(payment.amount);
            lines.add(text(QStringLiteral("Pago:  ") + parts.join(QStringLiteral("   ·   ")), small,
                           InvoicePalette::grey, sheet_.width));
        }
        // A remainder within the tolerance counts as paid, so rounding does not print a balance.
        if (data_.balance > Money::kPaidTolerance)
            lines.add(text(QStringLiteral("Saldo pendiente: ") + moneyText(data_.balance),
                           fontOf(sizes_.balance, true), InvoicePalette::balance, sheet_.width));
        if (!data_.note.isEmpty())
            lines.add(text(QStringLiteral("Nota: ") + data_.note, small, InvoicePalette::grey,
                           sheet_.width));
        sheet_.makeRoom(lines.height());
        lines.draw(sheet_, sheet_.left, sheet_.y, sheet_.width);
        sheet_.y += lines.height();
    }

    void footer() {
        const QFont small = fontOf(sizes_.small);
        const double width = sheet_.width;
        const auto centred = [&](const QString& line, const QFont& font) {
            return text(line, font, InvoicePalette::grey, width, Qt::AlignHCenter);
        };
        // Rules and the signature line are drawn at offsets within the footer.
        struct Mark {
            double offset;
            double width;
            double thickness;
            QColor color;
        };
        QList<Mark> marks;
        Stack footer;
        if (layout_.signatureLine) {
            footer.space(18);
            marks << Mark{footer.height(), 190, 0.8, InvoicePalette::grey};
            footer.space(0.8 + 3);
            footer.add(centred(QStringLiteral("Firma del cliente"), small));
            footer.space(8);
        }
        if (!layout_.footerNote.isEmpty()) {
            footer.add(centred(layout_.footerNote, small));
            footer.space(4);
        }
        if (!data_.sarLegend.isEmpty()) {
            // Centres a rule 1 thick in the space of 16 added next: 7.5 above it and 7.5 below.
            marks << Mark{footer.height() + 7.5, width, 1, InvoicePalette::rule};
            footer.space(16);
            footer.add(centred(data_.sarLegend, fontOf(sizes_.small, false, true)));
            footer.space(4);
        }
        QString thanks = QStringLiteral("¡Gracias por su compra!");
        if (!data_.cashier.isEmpty())
            thanks += QStringLiteral("  ·  Atendió: ") + data_.cashier;
        footer.add(centred(thanks, small));
        footer.add(centred(InvoicePalette::mark, fontOf(sizes_.mark)));

        const double height = footer.height();
        sheet_.makeRoom(height + kBlockGap);
        // Sets the footer against the bottom margin: with the bottom at 740 and a height of 60 it
        // starts at 680. The cursor wins only when the footer is too tall even for an empty page,
        // and it then runs past the margin.
        const double top = std::max(sheet_.y, sheet_.bottom - height);
        QPainter& painter = sheet_.painter();
        for (const Mark& mark : marks)
            painter.fillRect(QRectF(sheet_.left + (width - mark.width) / 2, top + mark.offset,
                                    mark.width, mark.thickness),
                             mark.color);
        // Starts at the same `top` as the marks, so their offsets line up with the spaces left in
        // the stack.
        footer.draw(sheet_, sheet_.left, top, width);
        sheet_.y = top + height;
    }

    Sheet& sheet_;
    const InvoiceData& data_;
    const InvoiceLayout& layout_;
    const bool halfLetter_;
    const Sizes sizes_;
    const CurrencyFormat& money_;
};

}  // namespace

QSizeF InvoicePainter::pageSize(bool halfLetter) {
    return {kPageWidth, halfLetter ? kHalfLetterHeight : kLetterHeight};
}

InvoicePainter::InvoicePainter(const InvoiceData& data, const InvoiceLayout& layout,
                               bool halfLetter)
    : data_(data), layout_(layout), halfLetter_(halfLetter) {}

// Paints the whole document, calling `newPage` only for pages after the first, so the painter must
// already be on an open page. The margin is converted from inches to the page's dots. The result
// lists the texts in painting order.
QList<InvoicePainter::Text> InvoicePainter::paint(QPainter& painter,
                                                  const std::function<void()>& newPage) const {
    Sheet sheet(painter, newPage, layout_.margin * kDotsPerInch, pageSize(halfLetter_).height());
    DocumentPainter(sheet, data_, layout_, halfLetter_).paint();
    return sheet.texts();
}
