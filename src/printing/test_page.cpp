/*
 * Builds the samples that let a user check a printer and its settings. escPos writes the full page
 * of bytes in print order, switching alignment and mode between lines; plainText gives a short
 * version with the same title, ruler and accents sample; kitchenSample fills a made-up order for
 * the kitchen or the bar.
 */
#include "printing/test_page.h"

#include "data/settings/print_settings.h"
#include "printing/cp850.h"
#include "printing/esc_pos.h"
#include "printing/ticket_logo.h"

#include <algorithm>

namespace {

// Ceiling for the blank lines fed before the cut, so a huge setting cannot run out the paper.
constexpr int kMaxFeed = 10;

const QString kTitle = QStringLiteral("Prueba de impresión");
const QString kAccentsSample = QStringLiteral("Acentos: Inés Ibáñez Muñoz");

}  // namespace

QString TestPage::ruler(int width) {
    const int count = std::max(width, 0);
    // One repeat more than the whole tens covers the remainder, then the excess is trimmed: width
    // 32 makes 4 repeats, 40 digits, cut to 32, so the ruler ends in 2.
    return QStringLiteral("1234567890").repeated(count / 10 + 1).left(count);
}

QByteArray TestPage::escPos(const PrinterConfig& config) {
    const int width = config.width;
    const QString dashes(std::max(width, 0), QLatin1Char('-'));
    QByteArray bytes = EscPos::kInitialize + EscPos::kCodePage850;
    // Appends to the same buffer as the mode and alignment commands, so the order of the
    // statements below is the order on paper.
    const auto line = [&bytes](const QString& text) {
        bytes += encodeTicket(text, PrintSettings::accents) + EscPos::kLineFeed;
    };
    bytes += TicketLogo::escPosFor(TicketLogo::dotsFor(width));
    bytes += EscPos::kAlignCenter + EscPos::kModeDoubleWidthHeight;
    line(QStringLiteral("Tavrin"));
    bytes += EscPos::kModeNormal;
    line(kTitle);
    line(dashes);
    bytes += EscPos::kAlignLeft;
    line(QStringLiteral("Ancho   : %1 columnas").arg(width));
    // A network printer is named by address and port, any other type by its configured name.
    const QString output = config.type == QLatin1String("network")
                               ? config.ip + QLatin1Char(':') + QString::number(config.port)
                               : config.name;
    line(QStringLiteral("Salida  : ") + output);
    line(QStringLiteral("Acentos : ") +
         (PrintSettings::accents ? QStringLiteral("sí") : QStringLiteral("no")));
    line({});
    line(QStringLiteral("Tiene que entrar justa, sin partirse:"));
    // Exactly as many digits as the configured width: on paper with fewer columns the ruler spills
    // onto a second line, which shows that the width is set too high.
    line(ruler(width));
    line({});
    line(kAccentsSample + QStringLiteral(", facturación"));
    line(QStringLiteral("Si ves símbolos raros, apagálos en"));
    line(QStringLiteral("Configuración > Impresión."));
    line(dashes);
    bytes += EscPos::kAlignRight + EscPos::kModeDoubleHeight;
    line(QStringLiteral("TOTAL  L 1,234.56"));
    bytes += EscPos::kModeNormal + EscPos::kAlignCenter;
    line({});
    line(QStringLiteral("Si cortó el papel, está todo listo."));
    // The feed comes before the cut because the cutter sits past the print head, and the last
    // lines must clear it. A setting of 25 feeds 10 lines, a negative one none.
    bytes += EscPos::kLineFeed.repeated(std::clamp(PrintSettings::cutLines, 0, kMaxFeed));
    if (PrintSettings::cutPaper)
        bytes += EscPos::kPartialCut;
    return bytes;
}

QString TestPage::plainText(int width) {
    return kTitle + QStringLiteral("\nAncho: %1 columnas\n").arg(width) + ruler(width) +
           QLatin1Char('\n') + kAccentsSample;
}

KitchenOrderData TestPage::kitchenSample(bool bar, const QDateTime& now) {
    KitchenOrderData order;
    order.name = QStringLiteral("PRUEBA");
    order.time = now;
    order.cashier = QStringLiteral("Prueba");
    order.round = 2;
    order.station = bar ? QStringLiteral("BARRA") : QStringLiteral("COCINA");
    // The second item's note is the text quoted in the order's note below, so the two must change
    // together.
    order.items = {{QStringLiteral("Plato de prueba"), QString(), 2},
                   {QStringLiteral("Plato con nota"), QStringLiteral("ESTO VA EN ROJO"), 1}};
    // With red switched off the note says so, so that black text is not taken for a ribbon
    // problem.
    order.note = PrintSettings::kitchenRed
                     ? QStringLiteral("Si \"ESTO VA EN ROJO\" y \"(AGREGADO)\" salieron\n"
                                      "negros, la cinta no es de dos colores.")
                     : QStringLiteral("El rojo esta apagado en Configuracion.");
    return order;
}
