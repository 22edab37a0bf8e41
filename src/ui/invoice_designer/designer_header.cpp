/*
 * Puts the back action and the page header in a row without a parent. The caller must add the
 * returned layout to its own, which then takes over the layout and its widgets.
 */
#include "ui/invoice_designer/designer_header.h"

#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/layout/app_page_header.h"

#include <QHBoxLayout>

QHBoxLayout* designerHeader(const QString& icon, const QString& title, const QString& subtitle,
                            std::function<void()> onBack) {
    auto* back = new AppRowAction(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                                  AppColorRole::text, std::move(onBack));
    auto* top = new QHBoxLayout;
    top->addWidget(back, 0, Qt::AlignTop);
    top->addWidget(new AppPageHeader(icon, title, subtitle), 1);
    return top;
}
