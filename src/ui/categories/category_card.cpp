/*
 * Builds one category's card: the icon at the left, and beside it the name, the product count and
 * three action buttons. Everything is set in the constructor and there is no way to update it
 * later, so a changed category or count needs a new card. The category is kept as a copy, and the
 * actions are handed on to the buttons.
 */
#include "ui/categories/category_card.h"

#include "core/category_icons.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

CategoryCard::CategoryCard(const Category& category, qint64 products, Actions actions,
                           QWidget* parent)
    : AppBox(parent), category_(category) {
    auto* row = rowLayout(this, 12, 14);
    // iconName() reads category_, which the initializer list has already filled.
    auto* tile = new AppIconTile(iconName(), AppColorRole::accent, {});
    // The tile and the "Cambiar ícono" button below share one callback, so both open the same
    // choice.
    iconTile_ = new AppTappable(actions.pickIcon, tile);
    iconTile_->setToolTip(QStringLiteral("Cambiar ícono"));
    row->addWidget(iconTile_, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new AppLabel(category.name, {15, 700});
    // Keeps a long name from making its card taller than its neighbours.
    name->setMaxLines(1);
    texts->addWidget(name);
    // An unused category stands out by weight and colour; one product or more gets the muted
    // style.
    count_ = new AppLabel(countText(products), products == 0
                                                   ? AppTextStyle{13, 700, AppColorRole::warning}
                                                   : AppTextStyle{13, 400, AppColorRole::muted});
    texts->addWidget(count_);
    // Under the texts, so that a third of a laptop's page still holds the count whole.
    auto* actionRow = new QHBoxLayout;
    actionRow->setContentsMargins(0, 6, 0, 0);
    actionRow->setSpacing(6);
    actionRow->addWidget(new AppRowAction(QStringLiteral("palette"),
                                          QStringLiteral("Cambiar ícono"), AppColorRole::accent,
                                          actions.pickIcon));
    actionRow->addWidget(new AppRowAction(QStringLiteral("edit"), QStringLiteral("Renombrar"),
                                          AppColorRole::accent, actions.rename));
    actionRow->addWidget(new AppRowAction(QStringLiteral("delete"), QStringLiteral("Eliminar"),
                                          AppColorRole::danger, actions.remove));
    // Takes up the spare width, so the buttons stay together at the left.
    actionRow->addStretch();
    texts->addLayout(actionRow);
    row->addLayout(texts, 1);
}

QString CategoryCard::countText(qint64 products) {
    if (products == 0)
        return QStringLiteral("Sin productos");
    return QString::number(products) +
           (products == 1 ? QStringLiteral(" producto") : QStringLiteral(" productos"));
}

QString CategoryCard::iconName() const {
    // What is stored is a key of the icon catalogue, which is looked up here to get the icon to
    // draw.
    return CategoryIcons::of(category_.icon);
}
