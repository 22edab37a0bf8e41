/*
 * Builds a card of tile and texts, then adapts it as its size changes. A resize leads to adapt(),
 * which works out two flags, phone window and stacked layout, and touches the children only when
 * one of them changes. Stacking depends on the card's width and its widest word; a phone window
 * alone shrinks the tile and label and allows more lines.
 */
#include "ui/shared/layout/app_stat_card.h"

#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_delta.h"
#include "ui/shared/text/app_fit_text.h"
#include "ui/shared/text/app_label.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {
AppIconTile::Look tileLook(bool phone) {
    return phone ? AppIconTile::Look{38, 20, 12, 0.13} : AppIconTile::Look{46, 24, 13, 0.13};
}
constexpr int kPadding = 16;
constexpr int kSpacing = 14;

// The widest word of `text` at its size beside the tile.
int widestWord(const AppLabel* label, double px, int weight) {
    // The caption may be absent and then asks for no room.
    if (!label)
        return 0;
    // Measures at the size passed in, not the label's present one: otherwise shrinking the label
    // on stacking could make the words fit again and flip the card back.
    QFont font = label->font();
    // Rounds to the nearest whole pixel, so 12.5 becomes 13.
    font.setPixelSize(static_cast<int>(px + 0.5));
    font.setWeight(static_cast<QFont::Weight>(weight));
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& word : label->fullText().split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}
}  // namespace

AppStatCard::AppStatCard(const QString& icon, const QString& label, const QString& value,
                         const QString& caption, AppInk ink, AppDelta* delta, QWidget* parent)
    : AppBox(parent), row_(new QHBoxLayout(this)) {
    row_->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row_->setSpacing(kSpacing);
    tile_ = new AppIconTile(icon, ink, tileLook(false), this);
    row_->addWidget(tile_, 0, Qt::AlignTop | Qt::AlignLeft);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    label_ = new AppLabel(label, {13, 600, AppColorRole::muted}, this);
    label_->setMaxLines(2);
    column->addWidget(label_);
    column->addWidget(new AppFitText(value, {24, 800}, this));
    // With a delta no caption label is created, so caption_ stays null even for a caption that was
    // given.
    if (delta) {
        delta->setParent(this);
        column->addWidget(delta);
    } else if (!caption.isEmpty()) {
        caption_ = new AppLabel(caption, {12, 400, AppColorRole::muted}, this);
        caption_->setMaxLines(2);
        column->addWidget(caption_);
    }
    column->addStretch();
    row_->addLayout(column, 1);
}

void AppStatCard::resizeEvent(QResizeEvent* event) {
    AppBox::resizeEvent(event);
    adapt();
}

void AppStatCard::adapt() {
    const bool phone = ScreenSizeContext::isPhone(ScreenSizeContext::windowWidthOf(this));
    // A word never breaks: one wider than the room beside the tile puts the
    // tile above the texts.
    const int besideTile = width() - 2 * kPadding - tileLook(phone).tile - kSpacing;
    // With a tile of 46, a card 200 wide leaves 200 - 32 - 46 - 14 = 108 for a word; a word of 120
    // stacks it although it is above the width limit.
    const bool stacked =
        width() < kStackedBelow ||
        std::max(widestWord(label_, 13, 600), widestWord(caption_, 12, 600)) > besideTile;
    // Both flags start false, which matches the look set in the constructor, so a roomy card on a
    // wide window needs no work at its first resize.
    if (phone == phone_ && stacked == stacked_)
        return;
    phone_ = phone;
    stacked_ = stacked;
    const bool small = phone || stacked;
    tile_->setLook(tileLook(small));
    row_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // A stacked card gives padding up to its texts: at 140 wide they get 124 instead of 108.
    const int padding = stacked ? 8 : kPadding;
    row_->setContentsMargins(padding, padding, padding, padding);
    row_->setSpacing(stacked ? 8 : kSpacing);
    const double labelPx = stacked ? 11 : (small ? 12.5 : 13.0);
    label_->setTextStyle({labelPx, 600, AppColorRole::muted});
    label_->setMaxLines(small ? 4 : 2);
    if (caption_)
        caption_->setMaxLines(small ? 4 : 2);
}
