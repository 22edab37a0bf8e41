/*
 * Tells the waiter what a round sent to the kitchen and the bar and how the printing went. show()
 * puts the body into a dialog that can only be closed and runs it. The constructor builds up to
 * one block per station; in each, estadoImpresion() words the outcome, and below it comes either
 * the ticket's text or, when there is none, the lines themselves.
 */
#include "ui/tables/round_dialog.h"

#include "core/text_format.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 440;

// Cuts blanks and line breaks at the end only; those at the start belong to the ticket's layout. "
// A  \n\n" becomes "  A".
QString withoutTrailingBlanks(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

}  // namespace

void RoundDialog::show(QWidget* context, const KitchenRound& round) {
    AppDialog dialog(context, QStringLiteral("soup_kitchen"),
                     QStringLiteral("Comanda · ") + round.tableName, subtitle(round),
                     new RoundDialog(round), kWidth);
    dialog.setShowAction(false);
    dialog.setCloseLabel(QStringLiteral("Listo"));
    dialog.run();
}

// Counts entries of round.lines across both stations, not units: one entry for three coffees adds
// 1.
QString RoundDialog::subtitle(const KitchenRound& round) {
    const qsizetype count = round.lines.size();
    return QStringLiteral("Ronda ") + QString::number(round.number) + QStringLiteral("  ·  ") +
           QString::number(count) + u' ' + plural(QStringLiteral("línea"), double(count));
}

// The order of the cases decides: printed wins over an error, and an error over a preview. A
// result with both an error and a preview therefore reads as a failed print, while the block still
// shows the preview below. The texts for a ticket that did not print all say that the order is
// already taken, so that the waiter does not send it again.
QString RoundDialog::estadoImpresion(const PrintResult& result, const QString& station) {
    if (result.printed)
        return QStringLiteral("Salió en la impresora de ") + station + u'.';
    if (result.error)
        return QStringLiteral("No se pudo imprimir: ") + *result.error +
               QStringLiteral(
                   ". El pedido YA quedó tomado — no la vuelvas a mandar, pasá esto a "
                   "mano.");
    if (result.preview)
        return QStringLiteral("Sin impresora de ") + station +
               QStringLiteral(": así es como saldría. El pedido ya quedó tomado.");
    return QStringLiteral("No hay impresora de ") + station +
           QStringLiteral(". El pedido ya quedó tomado; esto es lo que hay que mandar.");
}

RoundDialog::RoundDialog(const KitchenRound& round, QWidget* parent) : QWidget(parent) {
    auto* layout = columnLayout(this, 14);
    const QList<PendingLine> kitchen = round.kitchenLines();
    const QList<PendingLine> bar = round.barLines();
    // A station gets a block only if it has lines and a print result. The kitchen's heading
    // appears only when there are bar lines to tell it apart from; with 3 kitchen lines and no bar
    // lines the block has no heading and no divider follows.
    if (!kitchen.isEmpty() && round.kitchen) {
        layout->addWidget(
            bloqueEstacion(QStringLiteral("cocina"), kitchen, *round.kitchen, !bar.isEmpty()));
        if (!bar.isEmpty())
            layout->addWidget(new AppDivider);
    }
    // The bar is titled even when it stands alone.
    if (!bar.isEmpty() && round.bar)
        layout->addWidget(bloqueEstacion(QStringLiteral("barra"), bar, *round.bar, true));
}

QWidget* RoundDialog::bloqueEstacion(const QString& station, const QList<PendingLine>& lines,
                                     const PrintResult& result, bool withHeader) {
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("station:") + station);
    auto* layout = columnLayout(block, 10);
    if (withHeader)
        layout->addWidget(new AppLabel(station.toUpper(), {12, 800, AppColorRole::muted}));
    // Whatever did not print gets the warning look, including a plain preview without a printer.
    auto* status = new AppNoticeBox(
        result.printed ? QStringLiteral("print") : QStringLiteral("warning_amber"), {},
        estadoImpresion(result, station),
        result.printed ? AppInk(AppColorRole::teal) : AppInk(AppColorRole::warning));
    status->setObjectName(QStringLiteral("status"));
    layout->addWidget(status);
    // The preview takes the place of the list of lines. The test is on the preview, not on
    // result.printed, so a printed ticket without a preview lists its lines as well.
    if (result.preview) {
        auto* paper = new AppBox;
        auto* paperLayout = new QVBoxLayout(paper);
        paperLayout->setContentsMargins(14, 12, 14, 12);
        auto* text = new QLabel(withoutTrailingBlanks(*result.preview));
        text->setObjectName(QStringLiteral("preview"));
        // A fixed-width font keeps the ticket's columns aligned.
        text->setFont(appMonospace(12));
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        paperLayout->addWidget(text);
        layout->addWidget(paper);
        return block;
    }
    for (const PendingLine& line : lines)
        layout->addWidget(lineaComanda(line));
    return block;
}

QWidget* RoundDialog::lineaComanda(const PendingLine& line) {
    auto* row = new QWidget;
    auto* layout = columnLayout(row, 2);
    auto* main = new AppLabel(line.line(), {15, 700});
    main->setObjectName(QStringLiteral("line"));
    // These lines may have to be passed on by hand, so a long one wraps rather than losing its
    // end.
    main->setWordWrap(true);
    main->setKeepsEveryLine(true);
    layout->addWidget(main);
    if (!line.note.isEmpty()) {
        auto* note = everyLineLabel(line.note, {13, 600, AppColorRole::warning});
        layout->addWidget(note);
    }
    return row;
}
