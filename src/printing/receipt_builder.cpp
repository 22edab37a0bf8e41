/*
 * Renders a sale as a ticket, either as plain text or as ESC/POS bytes. Both outputs walk the
 * blocks the layout lists, in its order, and put a separator only between blocks that produced
 * something. blockLines makes the text of a block and is shared by both; blockBytes encodes those
 * lines, but builds the logo and the codes as real graphics where the text shows a placeholder.
 * The balance is worked out once per rendering and handed down, so the payment and credit blocks
 * agree on whether money is owed.
 */
#include "printing/receipt_builder.h"

#include "core/amount_in_words.h"
#include "core/money.h"
#include "core/text_format.h"
#include "printing/cp850.h"
#include "printing/esc_pos.h"
#include "printing/ticket_logo.h"
#include "printing/ticket_text.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// From this many characters per line, a product's name, quantity and amount share one row;
// narrower paper splits them.
constexpr int kWideFrom = 48;

const QString kIndent = QStringLiteral("  ");

}  // namespace

ReceiptBuilder::ReceiptBuilder(ReceiptData data, int width, ReceiptOptions options,
                               TicketLayout layout, bool drawerKick)
    : data_(std::move(data)),
      width_(width),
      options_(std::move(options)),
      layout_(std::move(layout)),
      drawerKick_(drawerKick) {}

// The options and the layout are passed by value, so they are taken as they stand now. The logo is
// different: TicketLogo is consulted at rendering time.
ReceiptBuilder ReceiptBuilder::withCurrentSettings(ReceiptData data, int width, bool drawerKick) {
    return ReceiptBuilder(std::move(data), width, ReceiptOptions::current(), TicketLayout::current,
                          drawerKick);
}

// Owed is negative when more was paid than the total. It counts as due only above the tolerance,
// so rounding leftovers do not turn a paid sale into a credit one.
ReceiptBuilder::Balance ReceiptBuilder::balance() const {
    const double owed = data_.total - data_.paid;
    return {owed, owed > Money::kPaidTolerance};
}

QByteArray ReceiptBuilder::encode(const QString& text) const {
    return encodeTicket(text, options_.accents);
}

QStringList ReceiptBuilder::centred(const QString& text) const {
    // Wrapped before centring, so a text too long for the paper becomes several lines, each
    // centred on its own.
    QStringList lines = wrap(text);
    for (QString& line : lines)
        line = TicketText::center(line, width_);
    return lines;
}

QString ReceiptBuilder::pair(const QString& left, const QString& right) const {
    return TicketText::pair(left, right, width_);
}

QStringList ReceiptBuilder::wrap(const QString& text) const {
    return TicketText::wrap(text, width_);
}

QString ReceiptBuilder::money(double amount) const {
    return TicketText::money(amount, data_.currencySymbol);
}

// Takes the columns as an argument because a double-size total has only half the paper's width to
// fill.
QString ReceiptBuilder::totalLine(int columns) const {
    return TicketText::pair(QStringLiteral("TOTAL"), money(data_.total), columns);
}

// An empty list means the block has nothing to print; toPlainText then leaves it out along with
// its separator.
QStringList ReceiptBuilder::blockLines(TicketBlock block, const TicketLayout& layout,
                                        const Balance& balance) const {
    QStringList lines;
    switch (block) {
        case TicketBlock::logo:
            // Only the text twin shows this line; the bytes get the picture itself from
            // blockBytes.
            if (TicketLogo::enabled && TicketLogo::hasLogo())
                lines << centred(QStringLiteral("[ logo ]"));
            break;
        case TicketBlock::negocio:
            businessLines(lines);
            break;
        case TicketBlock::notaSuperior:
            if (!options_.noteTop.isEmpty())
                lines << centred(options_.noteTop);
            break;
        case TicketBlock::documento:
            documentLines(lines);
            break;
        case TicketBlock::fechaYCliente:
            dateAndCustomerLines(lines);
            break;
        case TicketBlock::productos:
            productLines(lines);
            break;
        case TicketBlock::totales:
            totalLines(lines, layout);
            break;
        case TicketBlock::pago:
            paymentLines(lines, balance);
            break;
        case TicketBlock::nota:
            if (!data_.note.isEmpty())
                lines << wrap(QStringLiteral("Nota: ") + data_.note);
            break;
        case TicketBlock::credito:
            creditLines(lines, balance);
            break;
        case TicketBlock::codigos:
            codeLines(lines);
            break;
        case TicketBlock::pie:
            footerLines(lines);
            break;
    }
    return lines;
}

void ReceiptBuilder::businessLines(QStringList& lines) const {
    // A header from the options replaces the business name, and this line prints even when the
    // other business details are turned off.
    lines << centred(options_.header.isEmpty() ? data_.businessName : options_.header);
    if (!options_.showBusiness)
        return;
    if (!data_.businessRtn.isEmpty())
        lines << centred(QStringLiteral("RTN: ") + data_.businessRtn);
    if (!data_.businessAddress.isEmpty())
        lines << centred(data_.businessAddress);
    if (!data_.businessPhone.isEmpty())
        lines << centred(QStringLiteral("Tel: ") + data_.businessPhone);
}

void ReceiptBuilder::documentLines(QStringList& lines) const {
    const QStringList number = wrap(QStringLiteral("No. ") + data_.number);
    // A plain sale ticket ends here, so the CAI, range and limit date below appear only on
    // invoices, and only with showSar on.
    if (!data_.isInvoice) {
        lines << centred(QStringLiteral("TICKET DE VENTA")) << number;
        return;
    }
    lines << centred(QStringLiteral("FACTURA")) << number;
    if (!options_.showSar)
        return;
    if (!data_.cai.isEmpty())
        lines << wrap(QStringLiteral("CAI: ") + data_.cai);
    // An upper end of 0 means there is no range to print.
    if (data_.rangeTo > 0)
        lines << wrap(QStringLiteral("Rango: %1 - %2").arg(data_.rangeFrom).arg(data_.rangeTo));
    if (!data_.limitDate.isEmpty())
        lines << wrap(QStringLiteral("Fecha limite: ") + data_.limitDate);
}

void ReceiptBuilder::dateAndCustomerLines(QStringList& lines) const {
    lines << QStringLiteral("Fecha: ") + (options_.showTime ? TicketText::dateTime(data_.date)
                                                                  : TicketText::date(data_.date));
    if (options_.showCustomer)
        lines << wrap(QStringLiteral("Cliente: ") + data_.customerName);
    if (options_.showCustomerRtn && !data_.customerRtn.isEmpty())
        lines << wrap(QStringLiteral("RTN Cliente: ") + data_.customerRtn);
    if (options_.showCashier && !data_.cashier.isEmpty())
        lines << wrap(QStringLiteral("Cajero: ") + data_.cashier);
}

void ReceiptBuilder::productLines(QStringList& lines) const {
    const bool wide = width_ >= kWideFrom;
    for (const ReceiptLine& line : data_.lines) {
        const QString detail =
            documentQuantity(line.qty) + QStringLiteral(" x ") + money(line.unitPrice);
        // A discounted line shows its full price and then the discount as a row of its own: 2 at
        // 50 with 10 off prints 100 and below it -10. Without a positive discount the amount is
        // gross less the discount, which for a discount of 0 is gross itself.
        const double gross = line.qty * line.unitPrice;
        const bool discounted = line.discount > 0;
        if (wide) {
            const QString amount = money(discounted ? gross : gross - line.discount);
            // The 3 covers the two-space indent before the detail and at least one space before
            // the amount. On 48 columns, a detail of 11 and an amount of 8 leave 26 for the name.
            const int room = width_ - TicketText::length(detail) - TicketText::length(amount) - 3;
            QString name = line.name;
            // With room for 26, a name of 30 keeps 25 characters plus the ellipsis. When 3 columns
            // or fewer remain, the name is left whole rather than cut to almost nothing.
            if (TicketText::length(name) > room && room > 3)
                name = TicketText::left(name, room - 1) + QStringLiteral("…");
            lines << pair(name + kIndent + detail, amount);
        } else {
            lines << line.name;
        }
        if (options_.showProductCode && !line.code.isEmpty())
            lines << kIndent + line.code;
        if (!line.serial.isEmpty())
            lines << QStringLiteral("  Serie: ") + line.serial;
        // On narrow paper the amount comes after the code and serial rows, under the name that was
        // printed alone.
        if (!wide)
            lines << pair(kIndent + detail, money(discounted ? gross : gross - line.discount));
        if (discounted) {
            const QString label =
                line.promotion.isEmpty() ? QStringLiteral("Descuento") : line.promotion;
            lines << pair(kIndent + label, QLatin1Char('-') + money(line.discount));
        }
    }
}

void ReceiptBuilder::totalLines(QStringList& lines, const TicketLayout& layout) const {
    if (options_.showExempt && data_.exempt > 0)
        lines << pair(QStringLiteral("Importe exento"), money(data_.exempt));
    // The tax rows need a positive rate and at least one positive figure, so a fully exempt sale
    // shows neither of them.
    if (options_.showTax && data_.taxRate > 0 && (data_.taxable > 0 || data_.tax > 0)) {
        lines << pair(QStringLiteral("Importe gravado"), money(data_.taxable));
        lines << pair(QStringLiteral("ISV %1%").arg(QString::number(data_.taxRate, 'f', 0)),
                     money(data_.tax));
    }
    if (options_.showDiscounts && data_.discount > 0)
        lines << pair(QStringLiteral("Descuento"), money(data_.discount));
    if (data_.tip > 0)
        lines << pair(QStringLiteral("Servicio"), money(data_.tip));
    // Laid out on half the columns when the total prints double size: 48 columns become 24.
    // blockBytes builds the line again with the same width, so the text twin matches it.
    lines << totalLine(layout.bigTotal ? width_ / 2 : width_);
    if (data_.savings > 0)
        lines << pair(QStringLiteral("Ahorró en promociones"), money(data_.savings));
    if (options_.showWords)
        lines << wrap(amountInWords(data_.total));
}

void ReceiptBuilder::paymentLines(QStringList& lines, const Balance& balance) const {
    if (options_.showMethod) {
        for (const SalePayment& payment : data_.payments)
            lines << pair(payment.method, money(payment.amount));
        // A sale without a payment breakdown still shows what was paid, as a single row.
        if (data_.payments.isEmpty())
            lines << pair(QStringLiteral("Pagado"), money(data_.paid));
    }
    // A recorded change wins; otherwise it is derived, so 100 paid on a total of 80 gives 20. On a
    // sale with money owed the difference is negative and no row prints.
    const double change = data_.change > 0 ? data_.change : data_.paid - data_.total;
    if (change > Money::kPaidTolerance)
        lines << pair(QStringLiteral("Cambio"), money(change));
    if (options_.showBalance && balance.due)
        lines << pair(QStringLiteral("SALDO PENDIENTE"), money(balance.owed));
}

void ReceiptBuilder::creditLines(QStringList& lines, const Balance& balance) const {
    // The credit note belongs to sales with a balance due; a paid sale leaves this block empty.
    if (!balance.due || options_.noteCredit.isEmpty())
        return;
    // The two-character break is tried first, so a Windows line ending counts as one break and not
    // as two.
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& piece : options_.noteCredit.split(kLineBreak)) {
        // Blank pieces are kept as empty lines, which preserves the spacing between the note's
        // paragraphs.
        if (piece.trimmed().isEmpty())
            lines << QString();
        else
            lines << wrap(piece);
    }
}

void ReceiptBuilder::codeLines(QStringList& lines) const {
    // Placeholders for the text twin; blockBytes takes the printed codes from codesEscPos instead.
    if (options_.barcode)
        lines << centred(QStringLiteral("[ código de barras ]")) << centred(data_.number);
    if (options_.qr)
        lines << centred(QStringLiteral("[ QR ]"));
}

void ReceiptBuilder::footerLines(QStringList& lines) const {
    if (data_.isInvoice && options_.showSar && !data_.sarLegend.isEmpty())
        lines << centred(data_.sarLegend);
    if (!options_.noteBottom.isEmpty())
        lines << centred(options_.noteBottom);
}

QByteArray ReceiptBuilder::codesEscPos() const {
    // Without a number there is nothing to encode, and the empty result makes toEscPos skip the
    // block.
    const QString code = data_.number.trimmed();
    if (code.isEmpty())
        return {};
    // Code data is plain ASCII whatever the accents setting.
    const QByteArray codeData = encodeCp850(foldAscii(code));
    QByteArray bytes;
    const QByteArray bars = EscPos::code128(codeData);
    // An empty result from the encoder drops just this code, leaving no stray alignment or size
    // commands; the QR below follows the same rule.
    if (options_.barcode && !bars.isEmpty()) {
        // Alignment goes back to left afterwards because the text blocks are centred with spaces
        // and would shift if the printer centred them too.
        bytes += EscPos::kAlignCenter + EscPos::kBarcodeHeight80 + EscPos::kBarcodeModule2 +
                 EscPos::kBarcodeTextBelow + bars + EscPos::kLineFeed + EscPos::kAlignLeft;
    }
    const QByteArray qrData = EscPos::qrStore(codeData);
    if (options_.qr && !qrData.isEmpty()) {
        bytes += EscPos::kAlignCenter + EscPos::kQrModel2 + EscPos::kQrModuleSize6 +
                 EscPos::kQrCorrectionM + qrData + EscPos::kQrPrint + EscPos::kLineFeed +
                 EscPos::kAlignLeft;
    }
    return bytes;
}

QByteArray ReceiptBuilder::blockBytes(TicketBlock block, const TicketLayout& layout,
                                      const Balance& balance) const {
    if (block == TicketBlock::logo)
        return TicketLogo::escPosFor(TicketLogo::dotsFor(width_));
    if (block == TicketBlock::codigos)
        return codesEscPos();
    QByteArray bytes;
    for (const QString& line : blockLines(block, layout, balance)) {
        // The total is recognised by its first word, so the label in totalLine and this test must
        // change together. Normal size returns right after the line, which keeps the rows below it
        // at full width.
        if (block == TicketBlock::totales && layout.bigTotal &&
            line.trimmed().startsWith(QLatin1String("TOTAL"))) {
            bytes += EscPos::kSizeDouble + encode(totalLine(width_ / 2)) + EscPos::kLineFeed +
                     EscPos::kSizeNormal;
        } else {
            bytes += encode(line);
            bytes += EscPos::kLineFeed;
        }
    }
    return bytes;
}

// Initialising and choosing the code page come first, since the text that follows is encoded for
// that page. The drawer opens only if both the caller and the options ask for it.
QByteArray ReceiptBuilder::toEscPos() const {
    const TicketLayout& layout = layout_;
    const Balance owed = balance();
    const QByteArray separator =
        encode(layout.separator.repeated(std::max(width_, 0))) + EscPos::kLineFeed;
    QByteArray bytes = EscPos::kInitialize + EscPos::kCodePage850;
    if (drawerKick_ && options_.openDrawer)
        bytes += EscPos::kDrawerKick;
    bool first = true;
    for (TicketBlock block : layout.printed()) {
        const QByteArray content = blockBytes(block, layout, owed);
        // Skipping before the separator is written means that of three blocks with an empty middle
        // one, only one separator prints.
        if (content.isEmpty())
            continue;
        if (!first)
            bytes += EscPos::kLineFeed.repeated(layout.blockSpacing) + separator;
        bytes += content;
        first = false;
    }
    // At least one line is fed whatever the setting: 4 gives 5 feeds, and 0 or a negative number
    // gives 1.
    bytes += EscPos::kLineFeed.repeated(1 + std::max(options_.cutLines, 0));
    if (options_.cutPaper)
        bytes += EscPos::kPartialCut;
    return bytes;
}

// Mirrors the block walk of toEscPos without printer commands, so a change to the order or spacing
// in one belongs in the other.
QString ReceiptBuilder::toPlainText() const {
    const TicketLayout& layout = layout_;
    const Balance owed = balance();
    const QString separator = layout.separator.repeated(std::max(width_, 0));
    QString text;
    bool first = true;
    for (TicketBlock block : layout.printed()) {
        const QStringList lines = blockLines(block, layout, owed);
        if (lines.isEmpty())
            continue;
        if (!first)
            text += QString(layout.blockSpacing, QLatin1Char('\n')) + separator + QLatin1Char('\n');
        for (const QString& line : lines)
            text += line + QLatin1Char('\n');
        first = false;
    }
    return text + QLatin1Char('\n');
}
