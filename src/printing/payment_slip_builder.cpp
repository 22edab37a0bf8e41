#include "printing/payment_slip_builder.h"

#include "data/print_settings.h"
#include "printing/esc_pos.h"
#include "printing/slip_text.h"
#include "printing/ticket_text.h"

#include <algorithm>

namespace {

constexpr double kSettled = 0.009;
constexpr int kMaxFeed = 10;

}  // namespace

PaymentSlipBuilder::PaymentSlipBuilder(PaymentSlipData data, int width)
    : data_(std::move(data)), width_(width) {}

QString PaymentSlipBuilder::_fecha(const QDateTime& moment) {
    return TicketText::dateTime(moment);
}

QString PaymentSlipBuilder::_center(const QString& text) const {
    return TicketText::center(text, width_);
}

QString PaymentSlipBuilder::_lr(const QString& left, const QString& right) const {
    return TicketText::slipPair(left, right, width_);
}

QString PaymentSlipBuilder::_money(double amount) const {
    return TicketText::money(amount, data_.currencySymbol);
}

QStringList PaymentSlipBuilder::_wrap(const QString& text) const {
    return SlipText::wrap(text, width_);
}

QString PaymentSlipBuilder::rule() const {
    return QString(std::max(width_, 0), QLatin1Char('-'));
}

QString PaymentSlipBuilder::toPlainText() const {
    QStringList lines;
    lines << _center(data_.businessName);
    if (!data_.businessRtn.isEmpty())
        lines << _center(QStringLiteral("RTN: ") + data_.businessRtn);
    if (!data_.businessAddress.isEmpty()) {
        for (const QString& line : _wrap(data_.businessAddress))
            lines << _center(line);
    }
    if (!data_.businessPhone.isEmpty())
        lines << _center(QStringLiteral("Tel: ") + data_.businessPhone);
    lines << rule() << _center(QStringLiteral("RECIBO DE ABONO"))
          << _center(QStringLiteral("NO ES FACTURA")) << rule();
    lines << QStringLiteral("Fecha:   ") + _fecha(data_.date)
          << QStringLiteral("Cliente: ") + data_.customerName
          << QStringLiteral("Factura: ") + data_.invoiceReference;
    if (!data_.receivedBy.isEmpty())
        lines << QStringLiteral("Recibió: ") + data_.receivedBy;
    lines << rule() << _lr(QStringLiteral("RECIBIMOS"), _money(data_.amount))
          << QStringLiteral("Forma de pago: ") + data_.method;
    if (!data_.bank.isEmpty() || !data_.chequeNumber.isEmpty()) {
        const QString cheque =
            QStringLiteral("Cheque ") + data_.chequeNumber + QStringLiteral(" · ") + data_.bank;
        lines << cheque.trimmed();
    }
    lines << rule() << _lr(QStringLiteral("Total de la factura"), _money(data_.invoiceTotal))
          << _lr(QStringLiteral("Abonado antes"), _money(data_.paidBefore))
          << _lr(QStringLiteral("Este abono"), _money(data_.amount)) << rule();
    if (data_.balanceAfter > kSettled)
        lines << _lr(QStringLiteral("SALDO PENDIENTE"), _money(data_.balanceAfter));
    else
        lines << _lr(QStringLiteral("QUEDA PAGADA"), QString());
    lines << rule();
    if (!data_.note.isEmpty())
        lines << _wrap(data_.note) << rule();
    lines << QString() << _center(QStringLiteral("____________________"))
          << _center(QStringLiteral("Firma de quien recibe")) << QString();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray PaymentSlipBuilder::toEscPos() const {
    QByteArray bytes = SlipText::lines(toPlainText(), QStringLiteral("RECIBIMOS"));
    bytes += EscPos::kLineFeed.repeated(std::clamp(PrintSettings::cutLines, 0, kMaxFeed));
    if (PrintSettings::cutPaper)
        bytes += EscPos::kPartialCut;
    return bytes;
}
