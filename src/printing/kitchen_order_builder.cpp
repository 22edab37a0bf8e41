/*
 * Writes the order as plain text and then encodes it line by line, choosing the print style of
 * each line by its content. The text is therefore also the input of the styling: changing the
 * dashes, the ">>" or the "(AGREGADO)" here means changing the two tests that look for them.
 */
#include "printing/kitchen_order_builder.h"

#include "core/text_format.h"
#include "data/settings/print_settings.h"
#include "printing/cp850.h"
#include "printing/esc_pos.h"
#include "printing/ticket_text.h"

#include <algorithm>

KitchenOrderBuilder::KitchenOrderBuilder(KitchenOrderData data, int width)
    : data_(std::move(data)), width_(width) {}

QString KitchenOrderBuilder::toPlainText() const {
    // A negative width gives an empty divider.
    const QString divider = QString(std::max(width_, 0), QLatin1Char('-'));
    QStringList lines;
    lines << TicketText::center(QStringLiteral("*** %1 ***").arg(data_.station.toUpper()), width_);
    lines << TicketText::center(
        data_.name.isEmpty() ? QStringLiteral("PEDIDO") : data_.name.toUpper(), width_);
    if (data_.round > 1)
        lines << TicketText::center(QStringLiteral("RONDA %1  (AGREGADO)").arg(data_.round),
                                    width_);
    else if (data_.round == 1)
        lines << TicketText::center(QStringLiteral("RONDA 1"), width_);
    lines << divider;
    lines << QStringLiteral("Hora: ") + data_.time.toLocalTime().toString(QStringLiteral("HH:mm"));
    if (!data_.cashier.isEmpty())
        lines << QStringLiteral("Atiende: ") + data_.cashier;
    lines << divider;
    for (const KitchenOrderItem& item : data_.items) {
        lines << formatQuantity(item.qty) + QStringLiteral(" x ") + item.name;
        if (!item.note.isEmpty())
            lines << QStringLiteral("   >> ") + item.note;
    }
    lines << divider;
    if (!data_.note.isEmpty())
        lines << data_.note;
    lines << QString();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool KitchenOrderBuilder::isDivider(const QString& line) {
    // The empty check matters because all_of is true for an empty range; blank lines would
    // otherwise count as dividers.
    return !line.isEmpty() &&
           std::all_of(line.begin(), line.end(), [](QChar c) { return c == QLatin1Char('-'); });
}

bool KitchenOrderBuilder::goesInRed(const QString& line) {
    // Trimming skips the indent of the item notes. A second round's "RONDA 2  (AGREGADO)" matches
    // by its suffix, while "RONDA 1" stays black.
    return line.trimmed().startsWith(QLatin1String(">>")) ||
           line.contains(QLatin1String("(AGREGADO)"));
}

QByteArray KitchenOrderBuilder::toEscPos() const {
    const bool red = PrintSettings::kitchenRed;
    QByteArray bytes = EscPos::kInitialize + EscPos::kCodePage850 + EscPos::kModeDoubleHeight;
    // Splitting first keeps each line feed outside the encoder and lets a note of several lines be
    // styled line by line. The final newline yields one more empty line, which prints as a blank.
    for (const QString& line : toPlainText().split(QLatin1Char('\n'))) {
        const QByteArray text = encodeTicket(line, PrintSettings::accents) + EscPos::kLineFeed;
        if (isDivider(line))
            bytes += EscPos::kModeNormal + text + EscPos::kModeDoubleHeight;
        else if (red && goesInRed(line))
            bytes += EscPos::kRedOn + text + EscPos::kRedOff;
        else
            bytes += text;
    }
    bytes += EscPos::kModeNormal;
    if (red)
        bytes += EscPos::kRedOff;
    bytes += EscPos::kLineFeed.repeated(3) + EscPos::kPartialCut;
    return bytes;
}
