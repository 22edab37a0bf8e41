/*
 * Small building blocks shared by the settings cards: a switch row, tinted and grey notes, and a
 * label-and-value row. In the switch row, a user's flip goes through the switch's toggled signal,
 * which repaints the icon and then calls the owner; setChecked shows a value without calling it.
 * The label-and-value row rearranges itself when phoneChanged is called.
 */
#include "ui/config/settings_controls.h"

#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_note.h"
#include "ui/shared/text/app_label.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace {

constexpr AppIconTile::Look kSmallTile{34, 18, 9, 0.12};

}  // namespace

SettingsSwitchTile::SettingsSwitchTile(const QString& icon, const QString& title,
                                       const QString& subtitle, bool value,
                                       std::function<void(bool)> onChanged, bool warning,
                                       QWidget* parent)
    : QWidget(parent),
      tile_(new AppIconTile(icon, AppColorRole::muted, kSmallTile)),
      subtitle_(new AppLabel(subtitle, {12, 400, AppColorRole::muted})),
      switch_(new AppSwitch),
      warning_(warning) {
    auto* titleLabel = wrappedLabel(title, {14, 700});
    subtitle_->setWordWrap(true);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(titleLabel);
    texts->addWidget(subtitle_);
    auto* line = rowLayout(this, 12, QMargins(0, 4, 0, 4));
    line->addWidget(tile_, 0, Qt::AlignVCenter);
    line->addLayout(texts, 1);
    line->addWidget(switch_, 0, Qt::AlignVCenter);
    // The starting value is set before the connection, so building a row does not call onChanged.
    // The icon therefore has to be coloured by hand.
    switch_->setChecked(value);
    paintIcon(value);
    // onChanged is called unchecked, so it must not be empty.
    connect(switch_, &QAbstractButton::toggled, this, [this, onChanged](bool on) {
        paintIcon(on);
        onChanged(on);
    });
}

// Shows a value that is already stored, for example after a load. With its signals blocked the
// switch does not reach the handler above, so the owner is not called back and the repaint and the
// icon colour are done here.
void SettingsSwitchTile::setChecked(bool checked) {
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(checked);
    switch_->update();
    paintIcon(checked);
}

bool SettingsSwitchTile::isChecked() const {
    return switch_->isChecked();
}

void SettingsSwitchTile::setSubtitle(const QString& subtitle) {
    subtitle_->setText(subtitle);
}

// Takes clicks on the rest of the row; the switch handles its own, so one click does not flip it
// twice. Releasing outside the row cancels. toggle() fires toggled, so the owner is told just as
// when the switch itself is clicked.
void SettingsSwitchTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        switch_->toggle();
}

void SettingsSwitchTile::paintIcon(bool on) {
    if (!on)
        tile_->setInk(AppColorRole::muted);
    else
        tile_->setInk(warning_ ? AppColorRole::warning : AppColorRole::accent);
}

AppNoticeBox* settingsInfoBox(const QString& icon, const QString& text, AppInk ink) {
    return new AppNoticeBox(icon, {}, text, ink);
}

QWidget* settingsHintLine(const QString& icon, const QString& text) {
    return appIconNote(icon, text);
}

QWidget* settingsHint(const QString& text) {
    return wrappedLabel(text, {12, 400, AppColorRole::muted});
}

SettingsAboutRow::SettingsAboutRow(const QString& label, const QString& value, bool mono,
                                   QWidget* parent)
    : AppResponsiveWidget(parent),
      line_(new QBoxLayout(QBoxLayout::LeftToRight, this)),
      label_(new AppLabel(label, {12.5, 400, AppColorRole::muted})) {
    line_->setContentsMargins(0, 0, 0, 0);
    line_->setSpacing(8);
    label_->setWordWrap(true);
    line_->addWidget(label_, 0, Qt::AlignTop);
    auto* shown = new AppLabel(value.isEmpty() ? QStringLiteral("—") : value, {13, 700});
    if (mono)
        shown->setFont(appMonospace(13, true));
    shown->setWordWrap(true);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line_->addWidget(shown, 1);
    // Sets the wide arrangement at once, so the row has its label column before any change of
    // window size.
    phoneChanged(false);
}

// Equal minimum and maximum widths pin the label at 170, so the values of stacked rows start at
// the same place. On a phone both limits must be lifted, or the label would stay 170 wide above
// its value.
void SettingsAboutRow::phoneChanged(bool phone) {
    constexpr int kLabelColumn = 170;
    line_->setDirection(phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    line_->setSpacing(phone ? 2 : 8);
    label_->setMinimumWidth(phone ? 0 : kLabelColumn);
    label_->setMaximumWidth(phone ? QWIDGETSIZE_MAX : kLabelColumn);
}

QWidget* settingsAboutRow(const QString& label, const QString& value, bool mono) {
    return new SettingsAboutRow(label, value, mono);
}
