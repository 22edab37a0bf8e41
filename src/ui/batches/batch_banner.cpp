/*
 * Shows a warning built from BatchFigures and moves its button to suit the width. setFigures
 * decides visibility, colour and texts, and stores red_, which the button later hands to the show_
 * callback. Resizing only affects where the button sits.
 */
#include "ui/batches/batch_banner.h"

#include "ui/batches/batch_figures.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/layout/app_box_decoration.h"
#include "ui/shared/layout/tinted_box.h"
#include "ui/shared/text/app_label.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kButtonBesideFrom = 640;

AppBoxDecoration tinted(AppInk ink) {
    return tintedFrame(ink, 0.08, 1.0, appCard().radius);
}

}  // namespace

BatchBanner::BatchBanner(std::function<void(bool expired)> show, QWidget* parent)
    : AppBox(parent), show_(std::move(show)) {
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(18, 16, 18, 16);
    grid_->setHorizontalSpacing(14);
    grid_->setVerticalSpacing(10);
    tile_ = new AppIconTile(QStringLiteral("warning"), AppColorRole::danger, {});
    grid_->addWidget(tile_, 0, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    title_ = wrappedLabel(QString(), {16, 700});
    line_ = wrappedLabel(QString(), {13.5, 400, AppColorRole::muted});
    texts->addWidget(title_);
    texts->addWidget(line_);
    grid_->addLayout(texts, 0, 1);
    grid_->setColumnStretch(1, 1);
    button_ = appOutlinedButton(
        QString(), [this] { show_(red_); }, QStringLiteral("filter_list"));
    placeButton();
    // Stays hidden until setFigures brings something to warn about.
    hide();
}

void BatchBanner::resizeEvent(QResizeEvent* event) {
    AppBox::resizeEvent(event);
    placeButton();
}

void BatchBanner::placeButton() {
    const bool under = width() < kButtonBesideFrom;
    // Skips resizes that stay on the same side of the limit: 639 puts the button under the texts,
    // 640 beside them. The indexOf test lets the first call through, when the button is in no cell
    // yet and buttonUnder_ may already match.
    if (under == buttonUnder_ && grid_->indexOf(button_) >= 0)
        return;
    buttonUnder_ = under;
    grid_->removeWidget(button_);
    if (under)
        grid_->addWidget(button_, 1, 1, Qt::AlignLeft);
    else
        grid_->addWidget(button_, 0, 2, Qt::AlignVCenter);
}

void BatchBanner::setFigures(const BatchFigures& figures) {
    setVisible(figures.warns());
    // With nothing to warn about, the old texts and red_ remain, out of sight.
    if (!figures.warns())
        return;
    red_ = figures.expired > 0;
    const AppInk ink = red_ ? AppInk(AppColorRole::danger) : AppInk(AppColorRole::warning);
    setDecoration(tinted(ink));
    tile_->setInk(ink);
    title_->setText(figures.warningTitle());
    line_->setText(figures.warningLine());
    button_->setText(red_ ? QStringLiteral("Ver vencidos") : QStringLiteral("Ver por vencer"));
}
