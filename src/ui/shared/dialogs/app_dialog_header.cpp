/*
 * Lays out a dialog's head as a row of icon tile, title column and close cross, and keeps the
 * title as large as its longest word allows. A new title and a resize both end in fitTitle(),
 * which tries falling pixel sizes and restyles the label only when the size shown changes.
 */
#include "ui/shared/dialogs/app_dialog_header.h"

#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/round_close_button.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

AppDialogHeader::AppDialogHeader(const QString& icon, const QString& title, const QString& subtitle,
                                 double titlePx, QWidget* parent)
    : QWidget(parent), titlePx_(titlePx), shownTitlePx_(titlePx) {
    auto* row = rowLayout(this, 12);
    tile_ = new AppIconTile(icon, AppColorRole::accent, {44, 23, 13, 0.12}, this);
    row->addWidget(tile_, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    title_ = everyLineLabel(title, {titlePx, 800}, this);
    titles->addStretch();
    titles->addWidget(title_);
    subtitle_ = wrappedLabel(QString(), {12.5, 400, AppColorRole::muted}, this);
    titles->addWidget(subtitle_);
    titles->addStretch();
    row->addLayout(titles, 1);
    cross_ = new RoundCloseButton(this);
    row->addWidget(cross_, 0, Qt::AlignTop);
    // Goes through the setter so that an empty subtitle is hidden from the start and takes no
    // space in the column.
    setSubtitle(subtitle);
}

void AppDialogHeader::setTitle(const QString& title) {
    title_->setText(title);
    fitTitle();
}

void AppDialogHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitTitle();
}

void AppDialogHeader::fitTitle() {
    constexpr int kSmallestPx = 14;
    const int spacing = layout()->spacing();
    const int room = width() - tile_->width() - cross_->width() - 2 * spacing;
    // Before the first real layout the width can be too small to measure against; the size then
    // stays as it was.
    if (room <= 0)
        return;
    const QStringList words = title_->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    title_->ensurePolished();
    QFont font = title_->font();
    int px = static_cast<int>(titlePx_);
    // With a titlePx_ of 20 and a longest word that fits at 18, the loop tries 20, 19 and 18. If
    // nothing above 14 fits, it ends at 14 without measuring that size.
    for (; px > kSmallestPx; --px) {
        font.setPixelSize(px);
        const QFontMetrics metrics(font);
        const bool fits = std::all_of(words.cbegin(), words.cend(), [&](const QString& word) {
            return metrics.horizontalAdvance(word) <= room;
        });
        if (fits)
            break;
    }
    // Sizes are tried in whole pixels, so a fractional 18.5 that needed no shrinking is shown as
    // 18.5, not as 18.
    const double shown = px == static_cast<int>(titlePx_) ? titlePx_ : px;
    if (shown == shownTitlePx_)
        return;
    shownTitlePx_ = shown;
    title_->setTextStyle({shown, 800});
}

void AppDialogHeader::setIcon(const QString& icon) {
    tile_->setIcon(icon);
}

void AppDialogHeader::setSubtitle(const QString& subtitle) {
    subtitle_->setText(subtitle);
    subtitle_->setVisible(!subtitle.isEmpty());
}

void AppDialogHeader::setInk(AppInk ink) {
    tile_->setInk(ink);
}
