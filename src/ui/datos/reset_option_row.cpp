/*
 * Acts as a check box drawn as a framed row, where the whole surface takes the tap. The ticked
 * state lives in one flag, and applyLook() derives the icon, the colours, the detail text and the
 * frame from it, so it must run after each change of that flag.
 */
#include "ui/datos/reset_option_row.h"

#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

// The icon and the detail start empty; the closing applyLook() fills them from the initial state.
ResetOptionRow::ResetOptionRow(const QString& title, std::function<QString(bool)> description,
                               bool ticked, bool danger, QWidget* parent)
    : AppBox(parent),
      description_(std::move(description)),
      ticked_(ticked),
      danger_(danger),
      check_(new AppIconLabel(QString(), AppColorRole::muted, 22)),
      title_(new AppLabel(title, {14, 700})),
      detail_(new AppLabel(QString(), {12.5, 400, AppColorRole::muted})) {
    setCursor(Qt::PointingHandCursor);
    auto* row = rowLayout(this, 10, QMargins(12, 10, 12, 10));
    row->addWidget(check_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_->setWordWrap(true);
    detail_->setWordWrap(true);
    texts->addWidget(title_);
    texts->addWidget(detail_);
    row->addLayout(texts, 1);
    applyLook();
}

void ResetOptionRow::mouseReleaseEvent(QMouseEvent* event) {
    AppBox::mouseReleaseEvent(event);
    // A press that slides off the row before being released changes nothing, so the user can still
    // back out of a tap.
    if (!isEnabled() || !rect().contains(event->position().toPoint()))
        return;
    ticked_ = !ticked_;
    // The look is brought up to date before the signal, so listeners find the row already in its
    // new state.
    applyLook();
    Q_EMIT toggled(ticked_);
}

void ResetOptionRow::applyLook() {
    const AppColorRole ink = danger_ ? AppColorRole::danger : AppColorRole::accent;
    check_->setName(ticked_ ? QStringLiteral("check_box")
                            : QStringLiteral("check_box_outline_blank"));
    check_->setInk(ticked_ ? ink : AppColorRole::muted);
    detail_->setText(description_(ticked_));
    if (ticked_)
        setDecoration({ink, AppInk(ink), 12, 0.08, 0.6});
    else
        setDecoration({AppColorRole::surface, AppInk(AppColorRole::line), 12});
}
