#include "ui/pos/category_chips.h"

#include "core/category_icons.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QPushButton>

CategoryChips::CategoryChips(Choose onChoose, QWidget* parent)
    : QWidget(parent), onChoose_(std::move(onChoose)) {
    // Wrapped rather than scrolled sideways: a chip cut at the edge reads as another word.
    row_ = new FlowLayout(this, 8);
    row_->setContentsMargins(0, 0, 0, 0);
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

void CategoryChips::build(const QStringList& categories, const QHash<QString, QString>& icons,
                          const std::optional<QString>& chosen) {
    built_ = true;
    shown_ = categories;
    icons_ = icons;
    chosen_ = chosen;
    clearLayout(row_);
    chips_.clear();
    chips_.append(chip(QStringLiteral("Todas"), QStringLiteral("grid_view"), std::nullopt, !chosen));
    for (const QString& category : categories)
        chips_.append(chip(category, CategoryIcons::of(icons.value(category)), category,
                           chosen == category));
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
    connect(button, &QPushButton::clicked, this, [this, value] { onChoose_(value); });
    row_->addWidget(button);
    return button;
}
