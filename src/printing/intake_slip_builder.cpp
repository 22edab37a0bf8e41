#include "printing/intake_slip_builder.h"

#include "printing/esc_pos.h"
#include "printing/slip_text.h"
#include "printing/ticket_text.h"

#include <algorithm>

IntakeSlipBuilder::IntakeSlipBuilder(IntakeSlipData data, int width)
    : data_(std::move(data)), width_(width) {}

QString IntakeSlipBuilder::_fecha(const QDateTime& moment) {
    return TicketText::dateTime(moment);
}

QString IntakeSlipBuilder::_soloDia(const QString& text) {
    QDate day = QDate::fromString(text, Qt::ISODate);
    if (!day.isValid())
        day = QDateTime::fromString(text, Qt::ISODate).date();
    return day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : text;
}

QString IntakeSlipBuilder::_center(const QString& text) const {
    return TicketText::center(text, width_);
}

QString IntakeSlipBuilder::_lr(const QString& left, const QString& right) const {
    return TicketText::slipPair(left, right, width_);
}

QString IntakeSlipBuilder::_money(double amount) const {
    return TicketText::money(amount, data_.currencySymbol);
}

QStringList IntakeSlipBuilder::_wrap(const QString& text) const {
    return SlipText::wrap(text, width_);
}

QString IntakeSlipBuilder::regla() const {
    return QString(std::max(width_, 0), QLatin1Char('-'));
}

void IntakeSlipBuilder::bloque(QStringList& lines, const QString& title,
                               const QString& text) const {
    if (text.trimmed().isEmpty())
        return;
    lines << regla() << title << _wrap(text);
}

QString IntakeSlipBuilder::toPlainText() const {
    QStringList lines;
    lines << _center(data_.businessName);
    if (!data_.businessRtn.isEmpty())
        lines << _center(QStringLiteral("RTN: ") + data_.businessRtn);
    if (!data_.businessAddress.isEmpty()) {
        for (const QString& line : _wrap(data_.businessAddress))
            lines << _center(line.trimmed());
    }
    if (!data_.businessPhone.isEmpty())
        lines << _center(QStringLiteral("Tel: ") + data_.businessPhone);
    lines << regla() << _center(QStringLiteral("COMPROBANTE DE RECEPCION"))
          << _center(QStringLiteral("*** NO ES FACTURA ***"))
          << _center(QStringLiteral("No. ") + data_.reference) << regla();
    lines << QStringLiteral("Fecha: ") + _fecha(data_.receivedAt);
    if (!data_.customerName.isEmpty())
        lines << QStringLiteral("Cliente: ") + data_.customerName;
    if (!data_.customerPhone.isEmpty())
        lines << QStringLiteral("Tel: ") + data_.customerPhone;
    lines << regla() << data_.deviceWord.toUpper() + QStringLiteral(": ") + data_.device;
    if (!data_.serial.isEmpty())
        lines << data_.serialLabel + QStringLiteral(": ") + data_.serial;
    if (!data_.extraValue.isEmpty() && !data_.extraLabel.isEmpty())
        lines << data_.extraLabel + QStringLiteral(": ") + data_.extraValue;
    bloque(lines, QStringLiteral("FALLA QUE REPORTA"), data_.reportedFault);
    bloque(lines, QStringLiteral("ESTADO EN QUE SE RECIBE"), data_.receivedState);
    bloque(lines, QStringLiteral("LO QUE DEJA CON EL EQUIPO"), data_.accessories);
    lines << regla();
    if (!data_.promisedAt.isEmpty())
        lines << _lr(QStringLiteral("Se entrega el"), _soloDia(data_.promisedAt));
    if (data_.estimate > 0)
        lines << _lr(QStringLiteral("Presupuesto"), _money(data_.estimate));
    if (data_.advance > 0) {
        lines << _lr(QStringLiteral("Adelanto recibido"), _money(data_.advance));
        if (data_.estimate > data_.advance)
            lines << _lr(QStringLiteral("Queda pendiente"), _money(data_.estimate - data_.advance));
    }
    if (!data_.receivedBy.isEmpty())
        lines << regla() << QStringLiteral("Recibe: ") + data_.receivedBy;
    lines << regla() << QString() << _center(QStringLiteral("_______________________"))
          << _center(QStringLiteral("Firma del cliente")) << QString();
    lines << _wrap(QStringLiteral(
        "Firmando acepta que el equipo se recibe en el estado descrito arriba."));
    lines << QString();
    lines << _wrap(QStringLiteral("Conserve este comprobante: se pide para retirar el equipo."));
    lines << QString();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray IntakeSlipBuilder::toEscPos() const {
    return SlipText::lines(toPlainText()) + EscPos::kLineFeed.repeated(3) + EscPos::kPartialCut;
}
