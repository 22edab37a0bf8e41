#include "printing/receipt_builder.h"

#include "core/amount_in_words.h"
#include "core/money.h"
#include "core/text_format.h"
#include "data/print_settings.h"
#include "printing/cp850.h"
#include "printing/esc_pos.h"
#include "printing/ticket_logo.h"
#include "printing/ticket_text.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int kWideFrom = 48;

const QString kIndent = QStringLiteral("  ");

}  // namespace

ReceiptBuilder::ReceiptBuilder(ReceiptData data, int width, bool drawerKick)
    : data_(std::move(data)), width_(width), drawerKick_(drawerKick) {}

ReceiptBuilder::Balance ReceiptBuilder::balance() const {
    const double owed = data_.total - data_.paid;
    return {owed, owed > Money::kPaidTolerance};
}

QByteArray ReceiptBuilder::_enc(const QString& text) const {
    return encodeTicket(text, PrintSettings::accents);
}

QString ReceiptBuilder::_center(const QString& text) const {
    return TicketText::center(text, width_);
}

QString ReceiptBuilder::_lr(const QString& left, const QString& right) const {
    return TicketText::pair(left, right, width_);
}

QStringList ReceiptBuilder::_wrap(const QString& text) const {
    return TicketText::wrap(text, width_);
}

void ReceiptBuilder::appendCentredWrap(QStringList& lines, const QString& text) const {
    for (const QString& line : _wrap(text))
        lines << _center(line);
}

QString ReceiptBuilder::money(double amount) const {
    return TicketText::money(amount, data_.currencySymbol);
}

QString ReceiptBuilder::totalLine(int ancho) const {
    return TicketText::pair(QStringLiteral("TOTAL"), money(data_.total), ancho);
}

QStringList ReceiptBuilder::_blockLines(TicketBlock block, const TicketLayout& layout,
                                        const Balance& balance) const {
    QStringList lines;
    switch (block) {
        case TicketBlock::logo:
            if (TicketLogo::enabled && TicketLogo::hasLogo())
                lines << _center(QStringLiteral("[ logo ]"));
            break;
        case TicketBlock::negocio:
            businessLines(lines);
            break;
        case TicketBlock::notaSuperior:
            if (!PrintSettings::noteTop.isEmpty())
                appendCentredWrap(lines, PrintSettings::noteTop);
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
                lines << _wrap(QStringLiteral("Nota: ") + data_.note);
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
    lines << _center(PrintSettings::header.isEmpty() ? data_.businessName : PrintSettings::header);
    if (!PrintSettings::showBusiness)
        return;
    if (!data_.businessRtn.isEmpty())
        lines << _center(QStringLiteral("RTN: ") + data_.businessRtn);
    if (!data_.businessAddress.isEmpty())
        appendCentredWrap(lines, data_.businessAddress);
    if (!data_.businessPhone.isEmpty())
        lines << _center(QStringLiteral("Tel: ") + data_.businessPhone);
}

void ReceiptBuilder::documentLines(QStringList& lines) const {
    const QString number = QStringLiteral("No. ") + data_.number;
    if (!data_.isInvoice) {
        lines << _center(QStringLiteral("TICKET DE VENTA")) << number;
        return;
    }
    lines << _center(QStringLiteral("FACTURA")) << number;
    if (!PrintSettings::showSar)
        return;
    if (!data_.cai.isEmpty())
        lines << QStringLiteral("CAI: ") + data_.cai;
    if (data_.rangeTo > 0)
        lines << QStringLiteral("Rango: %1 - %2").arg(data_.rangeFrom).arg(data_.rangeTo);
    if (!data_.limitDate.isEmpty())
        lines << QStringLiteral("Fecha limite: ") + data_.limitDate;
}

void ReceiptBuilder::dateAndCustomerLines(QStringList& lines) const {
    lines << QStringLiteral("Fecha: ") + (PrintSettings::showTime ? TicketText::dateTime(data_.date)
                                                                  : TicketText::date(data_.date));
    if (PrintSettings::showCustomer)
        lines << QStringLiteral("Cliente: ") + data_.customerName;
    if (PrintSettings::showCustomerRtn && !data_.customerRtn.isEmpty())
        lines << QStringLiteral("RTN Cliente: ") + data_.customerRtn;
    if (PrintSettings::showCashier && !data_.cashier.isEmpty())
        lines << QStringLiteral("Cajero: ") + data_.cashier;
}

void ReceiptBuilder::productLines(QStringList& lines) const {
    const bool wide = width_ >= kWideFrom;
    for (const ReceiptLine& line : data_.lines) {
        const QString detail =
            formatQuantity(line.qty) + QStringLiteral(" x ") + money(line.unitPrice);
        const double gross = line.qty * line.unitPrice;
        const bool discounted = line.discount > 0;
        if (wide) {
            const QString amount = money(discounted ? gross : gross - line.discount);
            const int room = width_ - TicketText::length(detail) - TicketText::length(amount) - 3;
            QString name = line.name;
            if (TicketText::length(name) > room && room > 3)
                name = TicketText::left(name, room - 1) + QStringLiteral("…");
            lines << _lr(name + kIndent + detail, amount);
        } else {
            lines << line.name;
        }
        if (PrintSettings::showProductCode && !line.code.isEmpty())
            lines << kIndent + line.code;
        if (!line.serial.isEmpty())
            lines << QStringLiteral("  Serie: ") + line.serial;
        if (!wide)
            lines << _lr(kIndent + detail, money(discounted ? gross : gross - line.discount));
        if (discounted) {
            const QString label =
                line.promotion.isEmpty() ? QStringLiteral("Descuento") : line.promotion;
            lines << _lr(kIndent + label, QLatin1Char('-') + money(line.discount));
        }
    }
}

void ReceiptBuilder::totalLines(QStringList& lines, const TicketLayout& layout) const {
    if (PrintSettings::showExempt && data_.exempt > 0)
        lines << _lr(QStringLiteral("Importe exento"), money(data_.exempt));
    if (PrintSettings::showTax && data_.tax > 0) {
        lines << _lr(QStringLiteral("Importe gravado"), money(data_.taxable));
        lines << _lr(QStringLiteral("ISV %1%").arg(QString::number(data_.taxRate, 'f', 0)),
                     money(data_.tax));
    }
    if (PrintSettings::showDiscounts && data_.discount > 0)
        lines << _lr(QStringLiteral("Descuento"), money(data_.discount));
    if (data_.tip > 0)
        lines << _lr(QStringLiteral("Servicio"), money(data_.tip));
    lines << totalLine(layout.bigTotal ? width_ / 2 : width_);
    if (data_.savings > 0)
        lines << _lr(QStringLiteral("Ahorró en promociones"), money(data_.savings));
    if (PrintSettings::showWords)
        lines << _wrap(amountInWords(data_.total));
}

void ReceiptBuilder::paymentLines(QStringList& lines, const Balance& balance) const {
    if (PrintSettings::showMethod) {
        for (const SalePayment& payment : data_.payments)
            lines << _lr(payment.method, money(payment.amount));
        if (data_.payments.isEmpty())
            lines << _lr(QStringLiteral("Pagado"), money(data_.paid));
    }
    const double change = data_.change > 0 ? data_.change : data_.paid - data_.total;
    if (change > Money::kPaidTolerance)
        lines << _lr(QStringLiteral("Cambio"), money(change));
    if (PrintSettings::showBalance && balance.due)
        lines << _lr(QStringLiteral("SALDO PENDIENTE"), money(balance.owed));
}

void ReceiptBuilder::creditLines(QStringList& lines, const Balance& balance) const {
    if (!balance.due || PrintSettings::noteCredit.isEmpty())
        return;
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& piece : PrintSettings::noteCredit.split(kLineBreak)) {
        if (piece.trimmed().isEmpty())
            lines << QString();
        else
            lines << _wrap(piece);
    }
}

void ReceiptBuilder::codeLines(QStringList& lines) const {
    if (PrintSettings::barcode)
        lines << _center(QStringLiteral("[ código de barras ]")) << _center(data_.number);
    if (PrintSettings::qr)
        lines << _center(QStringLiteral("[ QR ]"));
}

void ReceiptBuilder::footerLines(QStringList& lines) const {
    if (data_.isInvoice && PrintSettings::showSar && !data_.sarLegend.isEmpty())
        appendCentredWrap(lines, data_.sarLegend);
    if (!PrintSettings::noteBottom.isEmpty())
        appendCentredWrap(lines, PrintSettings::noteBottom);
}

QByteArray ReceiptBuilder::_codigosEscPos() const {
    const QString code = data_.number.trimmed();
    if (code.isEmpty())
        return {};
    // Code data is plain ASCII whatever the accents setting.
    const QByteArray codeData = encodeCp850(foldAscii(code));
    QByteArray bytes;
    const QByteArray bars = EscPos::code128(codeData);
    if (PrintSettings::barcode && !bars.isEmpty()) {
        bytes += EscPos::kAlignCenter + EscPos::kBarcodeHeight80 + EscPos::kBarcodeModule2 +
                 EscPos::kBarcodeTextBelow + bars + EscPos::kLineFeed + EscPos::kAlignLeft;
    }
    const QByteArray qrData = EscPos::qrStore(codeData);
    if (PrintSettings::qr && !qrData.isEmpty()) {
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
        return _codigosEscPos();
    QByteArray bytes;
    for (const QString& line : _blockLines(block, layout, balance)) {
        if (block == TicketBlock::totales && layout.bigTotal &&
            line.trimmed().startsWith(QLatin1String("TOTAL"))) {
            bytes += EscPos::kSizeDouble + _enc(totalLine(width_ / 2)) + EscPos::kLineFeed +
                     EscPos::kSizeNormal;
        } else {
            bytes += _enc(line);
            bytes += EscPos::kLineFeed;
        }
    }
    return bytes;
}

QByteArray ReceiptBuilder::toEscPos() const {
    const TicketLayout& layout = TicketLayout::current;
    const Balance owed = balance();
    const QByteArray separator =
        _enc(layout.separator.repeated(std::max(width_, 0))) + EscPos::kLineFeed;
    QByteArray bytes = EscPos::kInitialize + EscPos::kCodePage850;
    if (drawerKick_ && PrintSettings::openDrawer)
        bytes += EscPos::kDrawerKick;
    bool first = true;
    for (TicketBlock block : layout.printed()) {
        const QByteArray content = blockBytes(block, layout, owed);
        if (content.isEmpty())
            continue;
        if (!first)
            bytes += EscPos::kLineFeed.repeated(layout.blockSpacing) + separator;
        bytes += content;
        first = false;
    }
    bytes += EscPos::kLineFeed.repeated(1 + std::max(PrintSettings::cutLines, 0));
    if (PrintSettings::cutPaper)
        bytes += EscPos::kPartialCut;
    return bytes;
}

QString ReceiptBuilder::toPlainText(const std::optional<TicketLayout>& chosen) const {
    const TicketLayout& layout = chosen ? *chosen : TicketLayout::current;
    const Balance owed = balance();
    const QString separator = layout.separator.repeated(std::max(width_, 0));
    QString text;
    bool first = true;
    for (TicketBlock block : layout.printed()) {
        const QStringList lines = _blockLines(block, layout, owed);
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
