#include "ui/shared/dialogs/app_dialog_header.h"

#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/round_close_button.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

AppDialogHeader::AppDialogHeader(const QString& icon, const QString& title, const QString& subtitle,
                                 double titlePx, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    tile_ = new AppIconTile(icon, AppColorRole::accent, {44, 23, 13, 0.12}, this);
    row->addWidget(tile_, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    title_ = new AppLabel(title, {titlePx, 800}, this);
    title_->setKeepsEveryLine(true);
    titles->addStretch();
    titles->addWidget(title_);
    subtitle_ = new AppLabel(QString(), {12.5, 400, AppColorRole::muted}, this);
    subtitle_->setWordWrap(true);
    titles->addWidget(subtitle_);
    titles->addStretch();
    row->addLayout(titles, 1);
    cross_ = new RoundCloseButton(this);
    row->addWidget(cross_, 0, Qt::AlignTop);
    setSubtitle(subtitle);
}

void AppDialogHeader::setTitle(const QString& title) {
    title_->setText(title);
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
