/*
 * Lays out the repair intake slip as lines of text, then turns that same text into printer bytes,
 * so screen and paper agree. Optional fields drop their whole line when empty, while the headings,
 * the signature space and the two closing notices are always printed. Layout and money format come
 * from the slip text helper, which is set up with the width and the currency symbol.
 */
#include "printing/intake_slip_builder.h"

#include "printing/esc_pos.h"

// The symbol is read from data_, not from the moved-from argument; this works because data_ is
// declared before slip_ and so is initialized first.
IntakeSlipBuilder::IntakeSlipBuilder(IntakeSlipData data, int width)
    : data_(std::move(data)), slip_(width, data_.currencySymbol) {}

QString IntakeSlipBuilder::dayText(const QString& text) {
    // Tried as a date, then as a date-time whose hour is dropped. Text that neither accepts, such
    // as "el viernes", comes back as it was, so a free-form promise still prints.
    QDate day = QDate::fromString(text, Qt::ISODate);
    if (!day.isValid())
        day = QDateTime::fromString(text, Qt::ISODate).date();
    return day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : text;
}

void IntakeSlipBuilder::addSection(QStringList& lines, const QString& title,
                                   const QString& text) const {
    // Checked on the trimmed text, so a field of blanks leaves no rule or title behind.
    if (text.trimmed().isEmpty())
        return;
    lines << slip_.rule() << title << slip_.wrap(text);
}

QString IntakeSlipBuilder::toPlainText() const {
    QStringList lines = slip_.businessHeading(data_.businessName, data_.businessRtn,
                                              data_.businessAddress, data_.businessPhone);
    lines << slip_.rule() << slip_.center(QStringLiteral("COMPROBANTE DE RECEPCION"))
          << slip_.center(QStringLiteral("*** NO ES FACTURA ***"))
          << slip_.center(QStringLiteral("No. ") + data_.reference) << slip_.rule();
    lines << QStringLiteral("Fecha: ") + SlipText::dateTime(data_.receivedAt);
    if (!data_.customerName.isEmpty())
        lines << QStringLiteral("Cliente: ") + data_.customerName;
    if (!data_.customerPhone.isEmpty())
        lines << QStringLiteral("Tel: ") + data_.customerPhone;
    lines << slip_.rule() << data_.deviceWord.toUpper() + QStringLiteral(": ") + data_.device;
    if (!data_.serial.isEmpty())
        lines << data_.serialLabel + QStringLiteral(": ") + data_.serial;
    // Both parts are needed: a value without its label, or a label without a value, prints
    // nothing.
    if (!data_.extraValue.isEmpty() && !data_.extraLabel.isEmpty())
        lines << data_.extraLabel + QStringLiteral(": ") + data_.extraValue;
    addSection(lines, QStringLiteral("FALLA QUE REPORTA"), data_.reportedFault);
    addSection(lines, QStringLiteral("ESTADO EN QUE SE RECIBE"), data_.receivedState);
    addSection(lines, QStringLiteral("LO QUE DEJA CON EL EQUIPO"), data_.accessories);
    lines << slip_.rule();
    if (!data_.promisedAt.isEmpty())
        lines << slip_.pair(QStringLiteral("Se entrega el"), dayText(data_.promisedAt));
    if (data_.estimate > 0)
        lines << slip_.pair(QStringLiteral("Presupuesto"), slip_.money(data_.estimate));
    if (data_.advance > 0) {
        lines << slip_.pair(QStringLiteral("Adelanto recibido"), slip_.money(data_.advance));
        // An estimate of 500 with an advance of 200 leaves 300 pending. An advance that covers the
        // estimate, or one taken with no estimate, prints no pending line.
        if (data_.estimate > data_.advance)
            lines << slip_.pair(QStringLiteral("Queda pendiente"),
                                slip_.money(data_.estimate - data_.advance));
    }
    if (!data_.receivedBy.isEmpty())
        lines << slip_.rule() << QStringLiteral("Recibe: ") + data_.receivedBy;
    lines << slip_.rule() << QString() << slip_.center(QStringLiteral("_______________________"))
          << slip_.center(QStringLiteral("Firma del cliente")) << QString();
    lines << slip_.wrap(
        QStringLiteral("Firmando acepta que el equipo se recibe en el estado descrito arriba."));
    lines << QString();
    lines << slip_.wrap(
        QStringLiteral("Conserve este comprobante: se pide para retirar el equipo."));
    lines << QString();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray IntakeSlipBuilder::toEscPos() const {
    // The feeds move the last lines past the cutter before the cut.
    return SlipText::lines(toPlainText()) + EscPos::kLineFeed.repeated(3) + EscPos::kPartialCut;
}
