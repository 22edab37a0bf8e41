/*
 * Shows a cart line's quantity between a minus and a plus button and passes the taps on to its
 * callbacks. It does no arithmetic and does not update its label after a tap: there is no setter,
 * so a new quantity needs a new stepper. Both buttons come from end(), which also wires their
 * actions.
 */
#include "ui/pos/qty_stepper.h"

#include "core/text_format.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Side of a button in pixels. Half of it, 14, is the corner radius in end(), which makes the
// buttons round.
constexpr int kEnd = 28;
}  // namespace

QtyStepper::QtyStepper(double qty, Actions actions, QWidget* parent) : QWidget(parent) {
    auto* row = rowLayout(this, 2);
    minus_ = end(QStringLiteral("remove"), actions.onMinus, false);
    row->addWidget(minus_);

    auto* middle = new QWidget;
    auto* stack = columnLayout(middle, 0, {2, 0, 2, 0});
    qtyLabel_ = new AppLabel(formatQuantity(qty), {15, 800}, middle);
    qtyLabel_->setAlignment(Qt::AlignCenter);
    stack->addWidget(qtyLabel_);
    if (actions.onEdit)
        stack->addWidget(new AppIconLabel(QStringLiteral("edit"), AppColorRole::muted, 11, middle),
                         0, Qt::AlignHCenter);
    // A fixed width keeps the buttons in place under the finger when the quantity gains or loses a
    // digit.
    middle->setFixedWidth(40);
    quantity_ = new AppTappable(actions.onEdit, middle, this);
    row->addWidget(quantity_);

    plus_ = end(QStringLiteral("add"), actions.onPlus, true);
    row->addWidget(plus_);
}

QString QtyStepper::text() const {
    return qtyLabel_->text();
}

QPushButton* QtyStepper::end(const QString& icon, const std::function<void()>& action,
                             bool highlighted) {
    auto* button = new QPushButton(this);
    button->setFixedSize(kEnd, kEnd);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    // The colours end up inside the icon and the style sheet, so both are made in the function
    // given to AppTheme::follow() and not once here.
    AppTheme::follow(button, [button, icon, highlighted] {
        const QColor accent = AppTheme::color(AppColorRole::accent);
        const QColor ink = highlighted ? accent : AppTheme::textColor(AppColorRole::text);
        button->setIcon(AppIcon::icon(icon, ink, 18));
        button->setStyleSheet(
            QStringLiteral(
                "QPushButton { background: %1; border: 1px solid %2; border-radius: %3px;"
                " padding: 0; }"
                "QPushButton:pressed { background: %4; }")
                .arg(AppTheme::css(highlighted ? AppTheme::tint(accent, 0.12)
                                               : AppTheme::color(AppColorRole::surface)),
                     AppTheme::css(highlighted ? AppTheme::tint(accent, 0.4)
                                               : AppTheme::color(AppColorRole::line)),
                     QString::number(kEnd / 2), AppTheme::css(AppTheme::tint(accent, 0.22))));
    });
    // Unlike onEdit, these actions must be set: a click calls them unchecked, and an empty
    // std::function throws.
    connect(button, &QPushButton::clicked, this, action);
    return button;
}
