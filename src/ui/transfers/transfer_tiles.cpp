/*
 * Sums up a list of transfers as three cards. setTransfers() has figuresOf() count and add up the
 * rows in one pass, keeps the result in figures_ and builds a card from each figure; the grid asks
 * the constructor's function how many cards fit in a row.
 */
#include "ui/transfers/transfer_tiles.h"

#include "core/money.h"
#include "ui/shared/layout/app_stat_card.h"

TransferTiles::TransferTiles(QWidget* parent)
    : AppCardGrid(
          [](int width, int) {
              // Both limits are exclusive: 901 gives three columns, 900 gives two and 560 gives
              // one.
              return width > kThreeInARowAbove ? 3 : width > kTwoInARowAbove ? 2 : 1;
          },
          kGap, parent) {}

QList<TransferFigure> TransferTiles::figuresOf(const QList<TransferRow>& transfers) {
    int travelling = 0, sent = 0, received = 0;
    double travellingValue = 0, sentValue = 0, receivedValue = 0;
    // The tests are independent, so the figures overlap. An outgoing transfer on the road counts
    // as travelling and as sent, an incoming one on the road only as travelling.
    for (const TransferRow& transfer : transfers) {
        if (transfer.isInTransit()) {
            ++travelling;
            travellingValue += transfer.value;
        }
        // Cancelled transfers brought their goods back, so they do not count as sent.
        if (transfer.isOut() && !transfer.isCancelled()) {
            ++sent;
            sentValue += transfer.value;
        }
        if (!transfer.isOut() && transfer.isReceived()) {
            ++received;
            receivedValue += transfer.value;
        }
    }
    const QString by = QStringLiteral("Por ");
    return {
        {QStringLiteral("local_shipping"), QStringLiteral("En camino"), travelling,
         travelling > 0
             ? Money::format(travellingValue) + QStringLiteral(" fuera de las dos tiendas")
             : QStringLiteral("Nada viajando"),
         travelling > 0 ? AppColorRole::warning : AppColorRole::muted},
        {QStringLiteral("north_east"), QStringLiteral("Enviados"), sent,
         sent > 0 ? by + Money::format(sentValue) : QStringLiteral("Nada ha salido"),
         AppColorRole::danger},
        {QStringLiteral("south_west"), QStringLiteral("Recibidos"), received,
         received > 0 ? by + Money::format(receivedValue) : QStringLiteral("Nada ha entrado"),
         AppColorRole::teal},
    };
}

void TransferTiles::setTransfers(const QList<TransferRow>& transfers) {
    figures_ = figuresOf(transfers);
    QList<QWidget*> cards;
    for (const TransferFigure& figure : std::as_const(figures_))
        cards << new AppStatCard(figure.icon, figure.label, QString::number(figure.count),
                                 figure.caption, figure.ink);
    // New cards are made for each call rather than updating the old ones.
    setCards(cards);
}
