/*
 * Flows the guides down letter pages, producing marks to paint rather than painting them. y_ is
 * the top of the free room on the last page, and each placing step appends to that page and moves
 * y_ down. Running text goes from words() through wrap() to placeLine(), with flow() checking for
 * a page break before each line. Table rows and notes are wrapped and measured first, so that
 * keep() can move them whole. Marks are painted in the order they are appended, so backgrounds go
 * in before their text.
 */
#include "help/help_pdf_layout.h"

#include "help/guide_catalogue.h"
#include "help/help_pdf.h"
#include "invoice/invoice_palette.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {

const QColor kBlue{0x1F6FEB};
const QColor kDark{0x1B2A41};
const QColor kGrey{0x6B7280};
const QColor kNoteFill{0xF3F4F6};
const QColor kTableRule{0xE5E7EB};
const QColor kBlack{Qt::black};

// 612 - 48 - 48 = 516 points between the side margins.
constexpr double kWidth = HelpPdfLayout::kPageWidth - HelpPdfLayout::kLeft - HelpPdfLayout::kRight;
constexpr double kBodySize = 10;
constexpr double kSmallSize = 9.5;
constexpr double kRuleWidth = 0.5;
constexpr double kCellPadding = 5;
constexpr double kNotePadding = 8;
// Stays below kNotePadding, because the stripe is drawn inside the note's left padding and the
// text starts 8 points in.
constexpr double kStripe = 2.5;

QColor levelColor(NoteLevel level) {
    switch (level) {
        case NoteLevel::tip:
            return QColor(0x0E7490);
        case NoteLevel::caution:
            return QColor(0xB45309);
        case NoteLevel::danger:
            return QColor(0xB91C1C);
    }
    return kBlack;
}

// A new level needs a label here: note() calls last() on the label's words, which requires at
// least one.
QString levelLabel(NoteLevel level) {
    switch (level) {
        case NoteLevel::tip:
            return QStringLiteral("DATO:");
        case NoteLevel::caution:
            return QStringLiteral("OJO:");
        case NoteLevel::danger:
            return QStringLiteral("IMPORTANTE:");
    }
    return {};
}

}  // namespace

HelpPdfLayout::HelpPdfLayout(QPaintDevice* device) : device_(device) {}

QList<HelpPdfLayout::Page> HelpPdfLayout::layout(const QString& version, const QString& date) {
    // The placing methods write to pages_.last(), so one page must exist from the start. Resetting
    // the pages and y_ together also lets layout() run again from a clean state.
    pages_ = {Page()};
    y_ = kTop;
    titleBlock(version, date);
    contents();
    // The map is sorted by enum value, so the enum's order decides the order of topics here and in
    // contents().
    for (const auto& [category, inCategory] : guidesByCategory()) {
        topic(category);
        for (const Guide& one : inCategory)
            guide(one);
    }
    return pages_;
}

HelpPdfLayout::Mark HelpPdfLayout::footer(int page, int pages) const {
    const QFont small = font(8);
    const QString line =
        HelpPdf::txt(QStringLiteral("Tavrin - Manual - página %1 de %2").arg(page).arg(pages));
    const QFontMetricsF metrics(small, device_);
    const double x = contentRight() - metrics.horizontalAdvance(line);
    return {line, small, kGrey, QPointF(x, contentBottom() + 10 + metrics.ascent()), {}};
}

QFont HelpPdfLayout::font(double size, bool bold) const {
    QFont result(InvoicePalette::fontFamily);
    result.setPointSizeF(size);
    result.setBold(bold);
    result.setKerning(false);
    // Ligatures would read back as one character ("ﬁ") and leave a search for "fi" empty.
    result.setStyleStrategy(QFont::PreferNoShaping);
    return result;
}

double HelpPdfLayout::lineHeight(const QFont& font, double extra) const {
    return QFontMetricsF(font, device_).height() + extra;
}

// Each word carries its own font and widths, so one line can mix fonts, as a note's label and body
// do. Runs of spaces collapse, and empty text gives no words, so flow() then places nothing and
// leaves y_ alone.
QList<HelpPdfLayout::Word> HelpPdfLayout::words(const QString& text, const QFont& font,
                                                const QColor& color) const {
    const QFontMetricsF metrics(font, device_);
    const double space = metrics.horizontalAdvance(QLatin1Char(' '));
    QList<Word> result;
    for (const QString& piece : HelpPdf::txt(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        result.append({piece, font, color, space, metrics.horizontalAdvance(piece)});
    return result;
}

QList<HelpPdfLayout::Line> HelpPdfLayout::wrap(const QList<Word>& words, double width) const {
    QList<Line> lines;
    Line line;
    double used = 0;
    for (const Word& word : words) {
        // `used` leaves out the space after the last word. With a width of 100 and spaces of 3,
        // words of 60 and 35 use 98 and fit; a further word of 10 would need 111 and starts the
        // next line.
        const double needed = line.isEmpty() ? word.width : used + line.last().space + word.width;
        // The empty-line test gives a word wider than `width` a line of its own instead of adding
        // an empty line before it.
        if (!line.isEmpty() && needed > width) {
            lines.append(line);
            line = {};
            used = word.width;
        } else {
            used = needed;
        }
        line.append(word);
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

void HelpPdfLayout::placeLine(const Line& line, double x, double baseline, double width,
                              bool justify) {
    double natural = 0;
    for (int i = 0; i < line.size(); ++i)
        natural += line[i].width + (i + 1 < line.size() ? line[i].space : 0);
    // Shares the leftover room among the gaps: ten words taking 498 of 516 points get 18 / 9 = 2
    // more points per gap. A single word has no gap, and the size test avoids dividing by zero.
    const double stretch =
        justify && line.size() > 1 ? (width - natural) / static_cast<double>(line.size() - 1) : 0;
    for (const Word& word : line) {
        pages_.last().append({word.text, word.font, word.color, QPointF(x, baseline), {}});
        x += word.width + word.space + stretch;
    }
}

void HelpPdfLayout::flow(const QList<Word>& words, double x, double width, double extra,
                         bool justify) {
    const QList<Line> lines = wrap(words, width);
    for (int i = 0; i < lines.size(); ++i) {
        const QFont& first = lines[i].first().font;
        const double height = lineHeight(first, extra);
        // Must come before y_ is read for the baseline, since a page break sets y_ back to the
        // top. Checking line by line lets a long paragraph continue on the next page.
        keep(height);
        // The last line keeps its natural spacing; stretching a few words across the page would
        // leave wide holes.
        placeLine(lines[i], x, y_ + QFontMetricsF(first, device_).ascent(), width,
                  justify && i + 1 < lines.size());
        y_ += height;
    }
}

void HelpPdfLayout::text(const QString& content, const QFont& font, const QColor& color, double x) {
    // The width shrinks as `x` moves right, so indented text still ends at the right margin: at x
    // = 60 it gets 504 points.
    flow(words(content, font, color), x, kLeft + kWidth - x, 0, false);
}

void HelpPdfLayout::space(double points) {
    y_ += points;
}

void HelpPdfLayout::keep(double height) {
    // Content may end exactly at 750. With y_ at 740, a height of 10 stays and 14 breaks. The
    // second test stops something taller than a page from leaving an empty page before it.
    if (y_ + height > contentBottom() && y_ > kTop)
        newPage();
}

void HelpPdfLayout::newPage() {
    pages_.append(Page());
    y_ = kTop;
}

void HelpPdfLayout::titleBlock(const QString& version, const QString& date) {
    text(QStringLiteral("Tavrin"), font(32, true), kBlue, kLeft);
    space(4);
    text(QStringLiteral("Manual de uso"), font(18, true), kDark, kLeft);
    space(10);
    text(QStringLiteral("Punto de venta para Honduras. Funciona sin internet: toda la "
                        "información vive en tu computadora."),
         font(10.5), kGrey, kLeft);
    space(6);
    // The middle dot reaches the page as "-", because words() passes the text through
    // HelpPdf::txt().
    text(QStringLiteral("Versión ") + version + QStringLiteral(" · generado el ") + date, font(9),
         kGrey, kLeft);
    space(22);
}

void HelpPdfLayout::contents() {
    text(QStringLiteral("Contenido"), font(13, true), kDark, kLeft);
    space(8);
    const QFont heading = font(10.5, true);
    const QFont entry = font(9.5);
    for (const auto& [category, inCategory] : guidesByCategory()) {
        // Keeps a topic's heading on the same page as its first entry; the 3 is the gap placed
        // between them below.
        keep(lineHeight(heading) + 3 + lineHeight(entry));
        text(categoryHeading(category), heading, kBlue, kLeft);
        space(3);
        for (const Guide& guide : inCategory) {
            text(QStringLiteral("- ") + guide.title, entry, kDark, kLeft + 12);
            space(2);
        }
        space(7);
    }
    space(14);
}

void HelpPdfLayout::topic(GuideCategory category) {
    QFont heading = font(12, true);
    heading.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    // Added before keep(), so when the page breaks the gap stays behind and the heading starts at
    // the very top.
    space(14);
    // The heading, its rule and the first guide's title travel together.
    keep(lineHeight(heading) + 4 + 1.4 + 10 + 6 + lineHeight(font(13, true)) + 2 +
         lineHeight(font(kSmallSize)));
    text(categoryHeading(category).toUpper(), heading, kBlue, kLeft);
    space(4);
    // An empty text with a filled rectangle: paint() sees the fill and never uses the text or
    // font.
    pages_.last().append({{}, {}, kBlue, {}, QRectF(kLeft, y_, kWidth, 1.4)});
    space(1.4 + 10);
}

void HelpPdfLayout::guide(const Guide& guide) {
    const QFont title = font(13, true);
    const QFont summary = font(kSmallSize);
    space(6);
    // Reserves the title, one summary line and one body line, so a title isn't left alone at the
    // foot of a page. topic() reserves with the same 6 and 2 point gaps, so change them in both
    // places.
    keep(lineHeight(title) + 2 + lineHeight(summary) + 8 + lineHeight(font(kBodySize)));
    text(guide.title, title, kDark, kLeft);
    space(2);
    text(guide.summary, summary, kGrey, kLeft);
    space(8);
    for (const Block& one : guide.blocks) {
        block(one);
        space(7);
    }
    space(10);
}

void HelpPdfLayout::block(const Block& block) {
    switch (block.kind) {
        case BlockKind::heading: {
            const QFont heading = font(10.5, true);
            space(4);
            // The 7 is the gap guide() adds after every block, so the heading stays with one line
            // of the body that follows.
            keep(lineHeight(heading) + 7 + lineHeight(font(kBodySize), 2.2));
            text(block.text, heading, kDark, kLeft);
            break;
        }
        case BlockKind::paragraph:
            flow(words(block.text, font(kBodySize), kBlack), kLeft, kWidth, 2.2, true);
            break;
        case BlockKind::steps:
            list(block.items, true);
            break;
        case BlockKind::points:
            list(block.items, false);
            break;
        case BlockKind::fields:
            fieldList(block.fields);
            break;
        case BlockKind::note:
            note(block);
            break;
    }
}

void HelpPdfLayout::list(const QStringList& items, bool numbered) {
    const QFont body = font(kBodySize);
    const QFont number = font(kBodySize, true);
    const double column = numbered ? 18 : 12;
    const double x = kLeft + 6;
    for (int i = 0; i < items.size(); ++i) {
        // Breaks the page before the marker is placed. flow() checks the same height for the
        // item's first line, so it can't then move the text to a new page and leave the marker
        // behind.
        keep(lineHeight(body, 2));
        const double baseline = y_ + QFontMetricsF(body, device_).ascent();
        if (numbered)
            pages_.last().append(
                {QString::number(i + 1) + QLatin1Char('.'), number, kBlue, {x, baseline}, {}});
        else
            pages_.last().append({QStringLiteral("-"), body, kGrey, {x, baseline}, {}});
        // The wrapped lines hang beside the marker. For a numbered list the text starts at 54 + 18
        // = 72 and has 492 points, ending at the right margin.
        flow(words(items[i], body, kBlack), x + column, kLeft + kWidth - x - column, 2, false);
        space(numbered ? 4 : 3);
    }
}

void HelpPdfLayout::fieldList(const QList<QPair<QString, QString>>& fields) {
    const QFont name = font(kSmallSize, true);
    const QFont value = font(kSmallSize);
    // Splits the width 2 to 3.4: about 191 points for the name and 325 for the explanation, each
    // less 10 of padding.
    const double first = kWidth * 2 / 5.4;
    const double second = kWidth - first;
    const double inner = 2 * kCellPadding;
    const auto height = [this](const QList<Line>& lines, const QFont& font) {
        return static_cast<double>(lines.size()) * lineHeight(font);
    };
    for (const auto& [field, explanation] : fields) {
        const QList<Line> nameLines = wrap(words(field, name, kBlack), first - inner);
        const QList<Line> valueLines = wrap(words(explanation, value, kBlack), second - inner);
        // The taller cell sets the row: one name line beside three value lines gives three line
        // heights plus 10.
        const double rowHeight =
            std::max(height(nameLines, name), height(valueLines, value)) + inner;
        keep(rowHeight);
        const double top = y_;
        // Taken after keep(), which may append a page; a reference taken earlier could point to
        // the previous page or be left dangling.
        Page& page = pages_.last();
        // Each row draws its full frame, so a table split between pages is closed on both.
        for (const QRectF& rule : {QRectF(kLeft, top, kWidth, kRuleWidth),
                                   QRectF(kLeft, top + rowHeight - kRuleWidth, kWidth, kRuleWidth),
                                   QRectF(kLeft, top, kRuleWidth, rowHeight),
                                   QRectF(kLeft + first, top, kRuleWidth, rowHeight),
                                   QRectF(kLeft + kWidth - kRuleWidth, top, kRuleWidth, rowHeight)})
            page.append({{}, {}, kTableRule, {}, rule});
        // Places lines directly rather than through flow(), because both cells start from the same
        // top and neither may move y_ or break the page.
        const auto cell = [&](const QList<Line>& lines, const QFont& font, double x, double w) {
            double lineTop = top + kCellPadding;
            for (const Line& line : lines) {
                placeLine(line, x, lineTop + QFontMetricsF(font, device_).ascent(), w, false);
                lineTop += lineHeight(font);
            }
        };
        cell(nameLines, name, kLeft + kCellPadding, first - inner);
        cell(valueLines, value, kLeft + first + kCellPadding, second - inner);
        y_ = top + rowHeight;
    }
}

void HelpPdfLayout::note(const Block& block) {
    const QFont label = font(kSmallSize, true);
    const QFont body = font(kSmallSize);
    const QColor color = levelColor(block.level);
    QList<Word> content = words(levelLabel(block.level), label, color);
    // Widens only the gap between the label and the first word of the body; wrap() counts the
    // wider gap too.
    content.last().space *= 2;
    content += words(block.text, body, kBlack);
    const double width = kWidth - 2 * kNotePadding;
    const QList<Line> lines = wrap(content, width);
    const double lineStep = lineHeight(body, 2);
    // Each step includes 2 points below its line, and the last line doesn't need them: three lines
    // at a step of 14 give 42 - 2 + 16 = 56.
    const double boxHeight = static_cast<double>(lines.size()) * lineStep - 2 + 2 * kNotePadding;
    keep(boxHeight);
    const double top = y_;
    // The box goes in first, then the stripe, then the text; otherwise the fill would cover them.
    pages_.last().append({{}, {}, kNoteFill, {}, QRectF(kLeft, top, kWidth, boxHeight)});
    pages_.last().append({{}, {}, color, {}, QRectF(kLeft, top, kStripe, boxHeight)});
    double lineTop = top + kNotePadding;
    for (const Line& line : lines) {
        placeLine(line, kLeft + kNotePadding, lineTop + QFontMetricsF(body, device_).ascent(),
                  width, false);
        lineTop += lineStep;
    }
    y_ = top + boxHeight;
}
