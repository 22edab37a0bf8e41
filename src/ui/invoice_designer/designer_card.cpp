/*
 * Stacks the title, the optional subtitle and the content in one column. With an empty subtitle no
 * label is made, so the column leaves no gap for it. The content becomes a child of the card.
 */
#include "ui/invoice_designer/designer_card.h"

#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QVBoxLayout>

DesignerCard::DesignerCard(QWidget* content, const QString& subtitle, const QString& icon,
                           const QString& title, QWidget* parent)
    : AppBox(parent) {
    auto* column = columnLayout(this, 8, QMargins(16, 14, 16, 16));
    column->addWidget(new AppCardTitle(icon, title));
    if (!subtitle.isEmpty()) {
        auto* line = wrappedLabel(subtitle, {12, 400, AppColorRole::muted});
        column->addWidget(line);
    }
    column->addWidget(content);
}
