/*
 * Shows one chip for "all" and one per category, and passes a tap on to onChoose_ with the chip's
 * value. setCategories compares its input with what is on show and hands real changes to build(),
 * which empties the row and makes the chips again. The chips go into row_, which is either a
 * wrapping FlowLayout or a single line inside a scroller. In the second case the height is worked
 * out by hand after each build and each resize.
 */
#include "ui/shared/inputs/category_chips.h"

#include "core/category_icons.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

CategoryChips::CategoryChips(Choose onChoose, const QString& allLabel, Overflow overflow,
                             QWidget* parent)
    : QWidget(parent), onChoose_(std::move(onChoose)), allLabel_(allLabel) {
    if (overflow == Overflow::wrap) {
        // Wrapped rather than scrolled sideways: a chip cut at the edge reads as another word.
        row_ = new FlowLayout(this, 8);
    } else {
        // The chips' line needs a widget of its own to scroll, so here row_ belongs to the strip
        // and not to this widget.
        auto* strip = new QWidget;
        auto* line = new QHBoxLayout(strip);
        line->setSpacing(8);
        row_ = line;
        scroller_ = new AppScroller(strip, Qt::Horizontal);
        scroller_->setProperty("scrollsSideways", true);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(scroller_);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    row_->setContentsMargins(0, 0, 0, 0);
    // Each icon is drawn in a fixed colour when its chip is made, so a new theme needs new chips.
    // Before the first build there is nothing to redo.
    AppTheme::follow(this, [this] {
        if (built_)
            build(shown_, icons_, chosen_);
    });
}

void CategoryChips::setCategories(const QStringList& categories,
                                  const QHash<QString, QString>& icons,
                                  const std::optional<QString>& chosen) {
    // Rebuilt only when something it shows changed: a keystroke leaves it be.
    if (built_ && categories == shown_ && chosen == chosen_)
        return;
    build(categories, icons, chosen);
}

// The theme callback passes this object's own members as the arguments, so they must not be
// cleared before they are copied here.
void CategoryChips::build(const QStringList& categories, const QHash<QString, QString>& icons,
                          const std::optional<QString>& chosen) {
    built_ = true;
    shown_ = categories;
    icons_ = icons;
    chosen_ = chosen;
    clearLayout(row_);
    // Emptied together with the row, so that chips() lists the chips of this build alone.
    chips_.clear();
    // The first chip carries no value, which is how onChoose_ learns that the filter is off. It is
    // the chosen one when `chosen` is empty.
    chips_.append(chip(allLabel_, QStringLiteral("grid_view"), std::nullopt, !chosen));
    for (const QString& category : categories)
        chips_.append(
            chip(category, CategoryIcons::of(icons.value(category)), category, chosen == category));
    // A short row keeps to the left instead of spreading its chips.
    if (auto* line = qobject_cast<QBoxLayout*>(row_))
        line->addStretch();
    // New chips can change both the height and whether the bar is needed, and no resize need
    // follow a build.
    fitScrollerHeight();
}

void CategoryChips::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitScrollerHeight();
}

// As high as the chips, plus the scroll bar while they do not all fit. Read
// from the chips themselves: a row not shown yet measures as empty.
void CategoryChips::fitScrollerHeight() {
    // Wrapped chips have no scroller, and the layout sets their height.
    if (!scroller_)
        return;
    // Chips 100, 80 and 90 wide with a gap of 8 count as 108 + 88 + 98 = 294. In a width of 280
    // the bar's height is added, in 300 it is not.
    int height = 0;
    int width = 0;
    for (const QPushButton* chip : std::as_const(chips_)) {
        const QSize size = chip->sizeHint();
        height = std::max(height, size.height());
        width += size.width() + row_->spacing();
    }
    const int bar =
        width > this->width() ? scroller_->horizontalScrollBar()->sizeHint().height() : 0;
    scroller_->setFixedHeight(height + bar);
}

QPushButton* CategoryChips::chip(const QString& text, const QString& icon,
                                 const std::optional<QString>& value, bool chosen) {
    auto* button = new QPushButton(text);
    button->setProperty("chip", true);
    button->setCheckable(true);
    button->setChecked(chosen);
    button->setCursor(Qt::PointingHandCursor);
    const QColor ink = chosen ? QColor(Qt::white) : AppTheme::color(AppColorRole::muted);
    button->setIcon(AppIcon::icon(icon, ink, 18));
    // The value is copied into the lambda, since the reference may not outlive the build while the
    // chip can be tapped long after.
    connect(button, &QPushButton::clicked, this, [this, value] { onChoose_(value); });
    row_->addWidget(button);
    return button;
}
