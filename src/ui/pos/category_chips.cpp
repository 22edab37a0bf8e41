/*
 * Shows a sideways-scrolling row of category buttons and reports the one tapped through a
 * callback. A tap does not record the choice here: the owner passes it back through setCategories,
 * which rebuilds the row when the list or the choice differs. The last values shown are kept so
 * that a theme change can rebuild the same row.
 */
#include "ui/pos/category_chips.h"

#include "core/category_icons.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QPushButton>

CategoryChips::CategoryChips(Choose onChoose, QWidget* parent)
    : QWidget(parent), onChoose_(std::move(onChoose)) {
    auto* content = new QWidget;
    row_ = new QHBoxLayout(content);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(8);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroller = new AppScroller(content, Qt::Horizontal, this);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroller);
    AppTheme::follow(this, [this] {
        // Icon colours are fixed when a chip is built, so a new theme needs new chips; before the
        // first setCategories there is nothing to rebuild.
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

void CategoryChips::build(const QStringList& categories, const QHash<QString, QString>& icons,
                          const std::optional<QString>& chosen) {
    built_ = true;
    shown_ = categories;
    icons_ = icons;
    chosen_ = chosen;
    clearLayout(row_);
    chips_.clear();
    // No value stands for all categories, so this chip is the chosen one when chosen is empty. It
    // also guarantees that chips_.first() below exists.
    chips_.append(chip(QStringLiteral("Todas"), QStringLiteral("grid_view"), std::nullopt, !chosen));
    for (const QString& category : categories)
        chips_.append(chip(category, CategoryIcons::of(icons.value(category)), category,
                           chosen == category));
    row_->addStretch();
    setFixedHeight(chips_.first()->sizeHint().height());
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
    // The value is captured by copy because the chip outlives the loop that made it.
    connect(button, &QPushButton::clicked, this, [this, value] { onChoose_(value); });
    row_->addWidget(button);
    return button;
}
