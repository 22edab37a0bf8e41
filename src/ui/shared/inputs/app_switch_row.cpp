/*
 * Draws a switch on top of a checkable button and places it beside a title and an optional
 * subtitle. The button holds the state; its toggled signal goes straight to onChanged, while
 * AppSwitchRow::setChecked changes the state without reporting it.
 */
#include "ui/shared/inputs/app_switch_row.h"

#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

AppSwitch::AppSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AppSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& colors = AppTheme::colors();
    QColor track = isChecked() ? colors.accent : colors.line;
    if (!isEnabled())
        track = AppTheme::tint(track, 0.45);
    // The same size as sizeHint. The knob is 18 wide and keeps 2 pixels from the edge at both
    // ends: it covers 2 to 20 when off and 20 to 38 when on.
    const QRectF area(0, 0, 40, 22);
    painter.setPen(Qt::NoPen);
    painter.setBrush(track);
    painter.drawRoundedRect(area, 11, 11);
    painter.setBrush(Qt::white);
    const double knobX = isChecked() ? 20 : 2;
    painter.drawEllipse(QRectF(knobX, 2, 18, 18));
}

AppSwitchRow::AppSwitchRow(const QString& title, const QString& subtitle, bool value,
                           std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent), switch_(new AppSwitch(this)) {
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = wrappedLabel(title, {14, 700});
    texts->addWidget(titleLabel);
    if (!subtitle.isEmpty()) {
        auto* subtitleLabel = wrappedLabel(subtitle, {12, 400, AppColorRole::muted});
        texts->addWidget(subtitleLabel);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->addLayout(texts, 1);
    row->addWidget(switch_, 0, Qt::AlignVCenter);
    // Set before the connection is made, so the starting value is not reported as a change.
    switch_->setChecked(value);
    switch_->setEnabled(static_cast<bool>(onChanged));
    if (onChanged)
        connect(switch_, &QAbstractButton::toggled, this, std::move(onChanged));
}

void AppSwitchRow::setChecked(bool checked) {
    // With its signals blocked the switch emits no toggled, so onChanged does not run. Calling
    // setChecked on toggle() directly does report.
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(checked);
    switch_->update();
}
