/*
 * Builds one button per option and marks those whose value equals the current one. A click goes
 * from the button through guarded to onChanged and changes no state here; the marking moves when
 * setCurrent is called. options_ and segments_ run in parallel, so an index means the same option
 * in both. Each button draws itself from its SelectionFill, which holds the selected state and the
 * progress of the fade.
 */
#include "ui/shared/inputs/app_segmented.h"

#include "ui/shared/inputs/selection_fill.h"

#include "ui/shared/actions/guarded.h"
#include "ui/shared/layout/app_box_decoration.h"
#include "ui/shared/layout/box_layouts.h"

#include <QHBoxLayout>
#include <QPainter>

AppSegmented::AppSegmented(QList<AppSegment> options, const QVariant& current,
                           std::function<void(const QVariant&)> onChanged, QWidget* parent)
    : AppResponsiveWidget(parent), options_(std::move(options)) {
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* row = rowLayout(this, 2, 4);
    for (const AppSegment& option : std::as_const(options_)) {
        auto* segment = new AppSegmentButton(option.label, this);
        const QVariant value = option.value;
        connect(segment, &QAbstractButton::clicked, this, [this, onChanged, value] {
            if (onChanged)
                guarded(this, [&] { onChanged(value); });
        });
        row->addWidget(segment);
        segments_ << segment;
    }
    setCurrent(current);
}

// A value that no option has leaves every segment unselected; options with equal values are
// selected together.
void AppSegmented::setCurrent(const QVariant& current) {
    current_ = current;
    for (qsizetype i = 0; i < segments_.size(); ++i)
        static_cast<AppSegmentButton*>(segments_[i])->setSelected(options_[i].value == current);
}

void AppSegmented::phoneChanged(bool phone) {
    for (QAbstractButton* segment : std::as_const(segments_))
        static_cast<AppSegmentButton*>(segment)->setCompact(phone);
}

void AppSegmented::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    AppBoxDecoration{AppColorRole::surface, AppInk(AppColorRole::line), 12}.paint(painter, rect());
}

AppSegmentButton::AppSegmentButton(const QString& label, QWidget* parent)
    : QAbstractButton(parent), fill_(new SelectionFill(this, 150)) {
    setText(label);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void AppSegmentButton::setSelected(bool selected) {
    // Selection otherwise shows in colour alone; the description lets a screen reader tell it.
    if (fill_->setSelected(selected))
        setAccessibleDescription(selected ? QStringLiteral("seleccionado") : QString());
}

QFont AppSegmentButton::labelFont() const {
    QFont label = font();
    label.setPixelSize(13);
    label.setWeight(QFont::Bold);
    return label;
}

void AppSegmentButton::setCompact(bool compact) {
    if (compact == compact_)
        return;
    compact_ = compact;
    // The layout has to ask for the new sizeHint. The painting does not depend on compact_, as the
    // label is centred in whatever room there is.
    updateGeometry();
}

// A label 50 wide asks for 78, or 70 when compact; minimumSizeHint lets the layout squeeze it to
// 58.
QSize AppSegmentButton::sizeHint() const {
    const QFontMetrics metrics(labelFont());
    return {metrics.horizontalAdvance(text()) + (compact_ ? 20 : 28), 36};
}

QSize AppSegmentButton::minimumSizeHint() const {
    const QFontMetrics metrics(labelFont());
    return {metrics.horizontalAdvance(text()) + kTightPadding, 36};
}

void AppSegmentButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = AppTheme::colors().accent;
    // Any fill at all takes precedence over the hover tint, so the two are not painted on top of
    // each other during a fade.
    if (fill_->value() > 0)
        AppBoxDecoration{accent, std::nullopt, 9, fill_->value()}.paint(painter, rect());
    else if (underMouse())
        AppBoxDecoration{accent, std::nullopt, 9, 0.06}.paint(painter, rect());
    const QColor label = fill_->ink(AppTheme::colors().muted, Qt::white);
    painter.setFont(labelFont());
    painter.setPen(label);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

bool AppSegmentButton::isSelected() const {
    return fill_->isSelected();
}
