/*
 * Sets an icon beside a column of texts, with one ink for the frame, the icon and the title. The
 * text label and the text column are kept as members so that the text can be replaced and buttons
 * appended later; the title is fixed at construction.
 */
#include "ui/shared/layout/app_notice_box.h"

#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr double kTint = 0.12;
}

AppNoticeBox::AppNoticeBox(const QString& icon, const QString& title, const QString& text,
                           AppInk ink, QWidget* parent)
    : AppBox(parent, {ink, ink, 12, kTint, 0.35}) {
    auto* row = rowLayout(this, 10, QMargins(12, 10, 12, 10));
    row->addWidget(new AppIconLabel(icon, ink, 20, this), 0, Qt::AlignTop);
    texts_ = new QVBoxLayout;
    texts_->setSpacing(3);
    // An empty title adds no label, so it leaves no gap above the text.
    if (!title.isEmpty()) {
        auto* heading = wrappedLabel(title, {13.5, 800, ink}, this);
        texts_->addWidget(heading);
    }
    text_ = wrappedLabel(text, {12.5, 500}, this);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts_->addWidget(text_);
    row->addLayout(texts_, 1);
}

void AppNoticeBox::addButton(QPushButton* button) {
    texts_->addWidget(button, 0, Qt::AlignLeft);
}

void AppNoticeBox::setText(const QString& text) {
    text_->setText(text);
}
