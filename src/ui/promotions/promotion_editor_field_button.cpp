/*
 * Builds and paints a field-like button from ordinary child widgets: an icon, a caption over a
 * value, and a small cross at the right. The constructor makes the children and ends in the state
 * of no choice. After that showValue() and setClearable() each store their own flag and work out
 * the cross's visibility from both, so they can be called in any order. The cross reports through
 * cleared() alone; the shown value stays until the owner calls showValue() again.
 */
#include "ui/promotions/promotion_editor_field_button.h"

#include "ui/shared/layout/app_box_decoration.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kHeight = 58;

}  // namespace

PromotionEditorFieldButton::PromotionEditorFieldButton(const QString& icon, const QString& label,
                                                       QWidget* parent)
    : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = rowLayout(this, 10, QMargins(12, 8, 8, 8));
    auto* mark = new AppIconLabel(icon, AppColorRole::muted, 20);
    // Lets mouse events through to the button below, so a press on the icon counts as a press on
    // the field. The two texts get the same attribute; the cross does not, because it takes its
    // own clicks.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(mark);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* caption = new AppLabel(label, {11.5, 600, AppColorRole::muted});
    value_ = new AppLabel(QString(), {14, 600});
    for (AppLabel* text : {caption, value_}) {
        text->setMaxLines(1);
        // This floor goes into the layout's minimum width, which minimumSizeHint() hands on.
        text->setMinimumWidth(30);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(text);
    }
    row->addLayout(texts, 1);
    auto* clear = new QToolButton;
    clear->setObjectName(QStringLiteral("clearMark"));
    clear->setAutoRaise(true);
    clear->setCursor(Qt::PointingHandCursor);
    clear->setToolTip(QStringLiteral("Quitar"));
    clear->setFixedSize(28, 28);
    AppTheme::follow(clear, [clear] {
        clear->setIcon(
            AppIcon::icon(QStringLiteral("close"), AppTheme::textColor(AppColorRole::muted), 18));
    });
    // The cross is a button of its own, so a click on it emits cleared() and not the field's
    // clicked().
    connect(clear, &QToolButton::clicked, this, &PromotionEditorFieldButton::cleared);
    clear_ = clear;
    row->addWidget(clear_);
    // Has to come after value_ and clear_ are set, since showValue() uses both.
    showValue(QString(), false);
}

void PromotionEditorFieldButton::showValue(const QString& value, bool chosen) {
    chosen_ = chosen;
    value_->setText(value);
    value_->setTextStyle(
        {14, chosen ? 700 : 500, chosen ? AppColorRole::text : AppColorRole::muted});
    clear_->setVisible(chosen && clearable_);
}

void PromotionEditorFieldButton::setClearable(bool clearable) {
    clearable_ = clearable;
    clear_->setVisible(chosen_ && clearable_);
}

QString PromotionEditorFieldButton::valueText() const {
    return value_->fullText();
}

// The width comes from the layout and the height is constant; with the Fixed vertical policy this
// hint is the height the button gets.
QSize PromotionEditorFieldButton::sizeHint() const {
    return {QAbstractButton::sizeHint().width(), kHeight};
}

QSize PromotionEditorFieldButton::minimumSizeHint() const {
    return {layout()->minimumSize().width(), kHeight};
}

void PromotionEditorFieldButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    AppBoxDecoration look = appCard();
    look.radius = 11;
    if (hasFocus() || isDown())
        look.border = AppInk(AppColorRole::accent);
    // The half-pixel inset puts a one-pixel border on pixel centres, so it stays sharp under
    // antialiasing: a 200 x 58 button is framed from 0.5 to 199.5 across.
    look.paint(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
