/*
 * Shows a total and picks the save button's words. show() prepares a long and a short text, and
 * fitButtonText() chooses between them; a resize repeats that choice, so it follows the card's
 * width without another call to show().
 */
#include "ui/shared/layout/app_total_card.h"

#include "core/money.h"

#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

AppTotalCard::AppTotalCard(const QString& caption, const QString& saveIcon,
                           std::function<void()> onSave, QWidget* parent)
    : AppBox(parent),
      total_(new AppLabel(QString(), {26, 800})),
      save_(new AppPrimaryButton(saveIcon, QString(), std::move(onSave))) {
    auto* layout = columnLayout(this, 12, QMargins(20, 18, 20, 20));
    auto* row = new QHBoxLayout;
    // A total in the millions keeps its row on a phone: the caption wraps.
    auto* label = everyLineLabel(caption, {14, 600, AppColorRole::muted});
    row->addWidget(label, 1);
    row->addWidget(total_);
    layout->addLayout(row);
    layout->addWidget(save_);
}

void AppTotalCard::show(double total, const QString& saveCaption, bool empty, bool saving) {
    total_->setText(Money::format(total));
    fullText_ = empty ? QStringLiteral("Agregá productos para guardar")
                      : saveCaption + QStringLiteral("  ·  ") + Money::format(total);
    // The message for an empty document has no shorter form, so both texts are the same.
    shortText_ = empty ? fullText_ : saveCaption;
    fitButtonText();
    save_->setEnabled(!empty && !saving);
    save_->setBusy(saving);
}

void AppTotalCard::resizeEvent(QResizeEvent* event) {
    AppBox::resizeEvent(event);
    fitButtonText();
}

void AppTotalCard::fitButtonText() {
    const QMargins margins = layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    // The long text goes onto the button first because the button's own hint then tells whether it
    // fits. With side margins of 20, a card 300 wide leaves 260: a hint of 280 falls back to the
    // short text.
    save_->setText(fullText_);
    if (room > 0 && save_->sizeHint().width() > room)
        save_->setText(shortText_);
}
