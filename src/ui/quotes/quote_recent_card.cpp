/*
 * Shows saved quotes as tiles on the shared tiles card. setQuotes() counts the open ones, builds a
 * tile for each of the first kShown and hands both to the base; a tap gives the tile's quote to
 * onTap_.
 */
#include "ui/quotes/quote_recent_card.h"

#include "ui/quotes/quote_status.h"
#include "ui/shared/buttons/app_icon_tile.h"

#include <algorithm>

QuoteRecentCard::QuoteRecentCard(const QString& title, std::function<void(const Quote&)> onTap,
                                 QWidget* parent)
    : DocumentTilesCard(
          {.name = QStringLiteral("recentQuotes"),
           .heading = {QStringLiteral("history"), title + QStringLiteral(" recientes"),
                       QStringLiteral("hourglass_empty")},
           .empty = {QStringLiteral("request_quote"), QStringLiteral("Sin cotizaciones todavía"),
                     QStringLiteral("Las que guardés aparecen acá.")},
           .tapHint = QStringLiteral("Tocá una cotización para verla en PDF, enviarla por "
                                     "WhatsApp o convertirla en venta."),
           .markGap = 10},
          parent),
      onTap_(std::move(onTap)) {}

void QuoteRecentCard::setQuotes(const QList<Quote>& quotes, const QDateTime& now) {
    // Counted over the whole list and not just the tiles: of 40 quotes with 30 unconverted, the
    // pill says "30 sin cerrar" above 25 tiles. Expired quotes count as open too.
    const auto open = std::count_if(quotes.cbegin(), quotes.cend(),
                                    [](const Quote& quote) { return !quote.isConverted(); });
    QList<Tile> tiles;
    // The first kShown are taken in the order received, so the caller must pass the newest first.
    // mid() copes with a shorter list.
    for (const Quote& quote : quotes.mid(0, kShown))
        tiles << tile(quote, now);
    showTiles(open > 0 ? QString::number(open) + QStringLiteral(" sin cerrar") : QString(), tiles);
}

DocumentTilesCard::Tile QuoteRecentCard::tile(const Quote& quote, const QDateTime& now) const {
    const QuoteStatus::Kind status = QuoteStatus::of(quote, now);
    const AppInk ink = QuoteStatus::ink(status);
    // The tap keeps a copy of the quote, so it does not depend on the list passed to setQuotes().
    return {.reference = quote.reference,
            .date = quote.date,
            .party = quote.customerName,
            .total = quote.total,
            .status = QuoteStatus::text(status),
            .ink = ink,
            .mark = new AppIconTile(QuoteStatus::icon(status), ink, {36, 20, 10, 0.12}),
            .onTap = [this, quote] { onTap_(quote); }};
}
