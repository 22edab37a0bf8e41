#include "ui/transfers/transfer_tiles.h"

#include "core/money.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/clear_layout.h"

#include <QGridLayout>
#include <QResizeEvent>

TransferTiles::TransferTiles(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(kGap);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QList<TransferFigure> TransferTiles::figuresOf(const QList<TransferRow>& transfers) {
    int travelling = 0, sent = 0, received = 0;
    double travellingValue = 0, sentValue = 0, receivedValue = 0;
    for (const TransferRow& transfer : transfers) {
        if (transfer.isInTransit()) {
            ++travelling;
            travellingValue += transfer.value;
        }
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
    clearLayout(grid_);
    cards_.clear();
    for (const TransferFigure& figure : std::as_const(figures_)) {
        auto* card = new AppStatCard(figure.icon, figure.label, QString::number(figure.count),
                                     figure.caption, figure.ink);
        // Each card takes its share of the row; its texts shorten within it.
        card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
        cards_ << card;
    }
    perRow_ = 0;
    arrange();
}

void TransferTiles::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void TransferTiles::arrange() {
    if (cards_.isEmpty())
        return;
    const int wanted = width() > kThreeInARowAbove ? 3 : width() > kTwoInARowAbove ? 2 : 1;
    if (wanted == perRow_)
        return;
    perRow_ = wanted;
    for (QWidget* card : std::as_const(cards_))
        grid_->removeWidget(card);
    for (int column = 0; column < grid_->columnCount(); ++column)
        grid_->setColumnStretch(column, 0);
    for (int i = 0; i < cards_.size(); ++i)
        grid_->addWidget(cards_.at(i), i / perRow_, i % perRow_);
    for (int column = 0; column < perRow_; ++column)
        grid_->setColumnStretch(column, 1);
}
