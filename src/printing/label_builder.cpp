/*
 * Builds a product label as printer bytes and as a text version for the screen. Both share the
 * price format, but only the printed one leaves out a price of 0 or less.
 */
#include "printing/label_builder.h"

#include "data/settings/print_settings.h"
#include "printing/cp850.h"
#include "printing/esc_pos.h"
#include "printing/ticket_text.h"

LabelBuilder::LabelBuilder(LabelData data) : data_(std::move(data)) {}

QString LabelBuilder::priceText() const {
    return TicketText::money(data_.price, data_.currencySymbol);
}

QByteArray LabelBuilder::toEscPos() const {
    const bool accents = PrintSettings::accents;
    QByteArray bytes = EscPos::kInitialize + EscPos::kCodePage850 + EscPos::kAlignCenter +
                       EscPos::kBoldOn + encodeTicket(data_.name, accents) + EscPos::kLineFeed +
                       EscPos::kBoldOff;
    if (data_.price > 0)
        bytes += encodeTicket(priceText(), accents) + EscPos::kLineFeed;
    // These settings act on the next barcode, so they go before it.
    bytes += EscPos::kBarcodeTextBelow + EscPos::kBarcodeTextFontA + EscPos::kBarcodeHeight80 +
             EscPos::kBarcodeModule2;
    // Bars carry plain ASCII whatever the accents setting.
    bytes += EscPos::code128(encodeCp850(foldAscii(data_.barcode)));
    bytes += EscPos::kLineFeed.repeated(3) + EscPos::kPartialCut;
    return bytes;
}

QString LabelBuilder::toPlainText() const {
    return data_.name + QLatin1Char('\n') + priceText() + QStringLiteral("\n[ ") +
           data_.barcode + QStringLiteral(" ]");
}
