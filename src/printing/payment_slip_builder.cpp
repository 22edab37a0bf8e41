/*
 * Lays out a payment slip as fixed-width text and derives the printer bytes from that same text.
 * toPlainText goes from heading to signature, leaving out optional rows whose data is empty or
 * settled, while SlipText fits the rows to the width. toEscPos calls it, hands the text to
 * SlipText::lines for the bytes, then adds the feed and the cut from the print settings.
 */
#include "printing/payment_slip_builder.h"

#include "data/settings/print_settings.h"
#include "printing/esc_pos.h"

#include <algorithm>

namespace {

// Amounts up to this count as zero: a balance of 0.004 prints QUEDA PAGADA, one of 0.01 prints
// SALDO PENDIENTE.
constexpr double kSettled = 0.009;
constexpr int kMaxFeed = 10;

}  // namespace

// slip_ reads the currency symbol from data_, not from the moved-out parameter, so data_ must stay
// declared first in the class.
PaymentSlipBuilder::PaymentSlipBuilder(PaymentSlipData data, int width)
    : data_(std::move(data)), slip_(width, data_.currencySymbol) {}

QString PaymentSlipBuilder::toPlainText() const {
    QStringList lines = slip_.businessHeading(data_.businessName, data_.businessRtn,
                                              data_.businessAddress, data_.businessPhone);
    lines << slip_.rule() << slip_.center(QStringLiteral("RECIBO DE ABONO"))
          << slip_.center(QStringLiteral("NO ES FACTURA")) << slip_.rule();
    lines << QStringLiteral("Fecha:   ") + SlipText::dateTime(data_.date)
          << QStringLiteral("Cliente: ") + data_.customerName
          << QStringLiteral("Factura: ") + data_.invoiceReference;
    if (!data_.receivedBy.isEmpty())
        lines << QStringLiteral("Recibió: ") + data_.receivedBy;
    lines << slip_.rule() << slip_.pair(QStringLiteral("RECIBIMOS"), slip_.money(data_.amount))
          << QStringLiteral("Forma de pago: ") + data_.method;
    if (!data_.bank.isEmpty() || !data_.chequeNumber.isEmpty()) {
        const QString cheque =
            QStringLiteral("Cheque ") + data_.chequeNumber + QStringLiteral(" · ") + data_.bank;
        lines << cheque.trimmed();
    }
    lines << slip_.rule()
          << slip_.pair(QStringLiteral("Total de la factura"), slip_.money(data_.invoiceTotal));
    if (data_.charges > kSettled)
        lines << slip_.pair(QStringLiteral("Recargos por mora"), slip_.money(data_.charges));
    lines << slip_.pair(QStringLiteral("Abonado antes"), slip_.money(data_.paidBefore))
          << slip_.pair(QStringLiteral("Este abono"), slip_.money(data_.amount)) << slip_.rule();
    if (data_.balanceAfter > kSettled)
        lines << slip_.pair(QStringLiteral("SALDO PENDIENTE"), slip_.money(data_.balanceAfter));
    else
        lines << slip_.pair(QStringLiteral("QUEDA PAGADA"), QString());
    lines << slip_.rule();
    if (!data_.note.isEmpty())
        lines << slip_.wrap(data_.note) << slip_.rule();
    lines << QString() << slip_.center(QStringLiteral("____________________"))
          << slip_.center(QStringLiteral("Firma de quien recibe")) << QString();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray PaymentSlipBuilder::toEscPos() const {
    // RECIBIMOS is also the label of the amount row in toPlainText.
    QByteArray bytes = SlipText::lines(toPlainText(), QStringLiteral("RECIBIMOS"));
    // Bounded to 0–10 lines: a setting of -2 feeds none and 25 feeds 10.
    bytes += EscPos::kLineFeed.repeated(std::clamp(PrintSettings::cutLines, 0, kMaxFeed));
    if (PrintSettings::cutPaper)
        bytes += EscPos::kPartialCut;
    return bytes;
}
