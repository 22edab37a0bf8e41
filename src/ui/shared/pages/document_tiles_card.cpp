/*
 * Shows a short list of documents as tappable tiles under a title that may carry a pill. Every
 * showing, whether of tiles, of none or of a failure, goes through startOver, which empties the
 * card and draws the title again, so nothing is updated in place. References, statuses and tiles
 * are kept in three lists that share one index, and statusOf and tileOf find a document by its
 * place in the first.
 */
#include "ui/shared/pages/document_tiles_card.h"

#include "core/money.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/layout/app_card_column.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/pages/plain_document.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/text/app_tap_hint.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

DocumentTilesCard::DocumentTilesCard(const Setup& setup, QWidget* parent)
    : AppBox(parent), setup_(setup) {
    setObjectName(setup_.name);
    QVBoxLayout* layout = appCardColumn(this);
    titleRow_ = new QHBoxLayout;
    titleRow_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(titleRow_);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(8);
    layout->addLayout(rows_);
    // Draws the title and the empty state at once, so the card is complete before any documents
    // arrive.
    showTiles({}, {});
}

// The three lists are emptied along with the layouts; otherwise tileOf could hand out a tile that
// is no longer on the card.
void DocumentTilesCard::startOver(const QString& pill) {
    clearLayout(titleRow_);
    clearLayout(rows_);
    references_.clear();
    statuses_.clear();
    tiles_.clear();
    pill_ = pill;
    QList<QWidget*> trailing;
    // An empty pill text means no pill at all, rather than a blank one.
    if (!pill_.isEmpty())
        trailing << new AppPill(pill_, AppColorRole::warning, setup_.heading.pillIcon);
    titleRow_->addWidget(new AppCardTitle(setup_.heading.icon, setup_.heading.title,
                                          AppColorRole::accent, trailing));
}

void DocumentTilesCard::showTiles(const QString& pill, const QList<Tile>& tiles) {
    startOver(pill);
    if (tiles.isEmpty()) {
        rows_->addWidget(
            new AppEmptyState(setup_.empty.icon, setup_.empty.title, setup_.empty.hint));
        // Returns before the tap hint, as there is nothing to tap.
        return;
    }
    for (const Tile& each : tiles) {
        // The three appends must stay together: skipping one for some tile would shift the index
        // and pair later references with the wrong status.
        references_ << each.reference;
        statuses_ << each.status;
        tiles_ << tile(each);
        rows_->addWidget(tiles_.last());
    }
    rows_->addWidget(appTapHint(setup_.tapHint));
}

void DocumentTilesCard::showFailure(const QString& sentence) {
    // Drops the pill and the earlier tiles too, so after a failure statusOf answers empty and
    // tileOf null for every reference.
    startOver({});
    rows_->addWidget(
        new AppEmptyState(QStringLiteral("error_outline"), setup_.failureTitle, sentence));
}

QString DocumentTilesCard::statusOf(const QString& reference) const {
    // indexOf gives the first match, so if two tiles share a reference the upper one answers.
    const qsizetype index = references_.indexOf(reference);
    return index < 0 ? QString() : statuses_.at(index);
}

QWidget* DocumentTilesCard::tileOf(const QString& reference) const {
    const qsizetype index = references_.indexOf(reference);
    // The tile returned stands only until the next showing; ask again afterwards instead of
    // keeping the pointer.
    return index < 0 ? nullptr : tiles_.at(index);
}

QWidget* DocumentTilesCard::tile(const Tile& tile) const {
    auto* body = new AppBox(nullptr, {.radius = 12});
    auto* row = rowLayout(body, setup_.markGap, QMargins(12, 10, 12, 10));
    // The layout takes the mark into this tile, so each Tile needs a mark widget of its own.
    row->addWidget(tile.mark);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(2);
    // The reference is read whole: the date and party under it give way.
    middle->addWidget(new AppLabel(tile.reference, {14, 700}));
    auto* under = new AppLabel(
        tile.date.toString(PlainDocument::kDateFormat) + QStringLiteral("  ·  ") + tile.party,
        {12.5, 400, AppColorRole::muted});
    under->setMaxLines(1);
    middle->addWidget(under);
    // The stretch of 1 gives the spare width to the middle, keeping the total and the pill against
    // the right edge.
    row->addLayout(middle, 1);
    // The pill stands under the total, so a phone keeps room for the reference.
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    auto* total = new AppLabel(Money::format(tile.total), {14, 700});
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->addWidget(total, 0, Qt::AlignRight);
    right->addWidget(new AppPill(tile.status, tile.ink), 0, Qt::AlignRight);
    row->addLayout(right);
    // The whole body is wrapped, so a tap anywhere on the tile counts; this wrapper, not the box
    // inside, is what tileOf returns.
    return new AppTappable(tile.onTap, body);
}
