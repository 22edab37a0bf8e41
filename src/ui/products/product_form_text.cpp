#include "ui/products/product_form_text.h"

#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>

AppLabel* productFormSectionTitle(const QString& text) {
    return new AppLabel(text, {15, 800});
}

QWidget* productFormHelpLine(const QString& text) {
    auto* line = new QWidget;
    auto* row = rowLayout(line, 8);
    row->addWidget(new AppIconLabel(QStringLiteral("info_outline"), AppColorRole::muted, 16, line),
                   0, Qt::AlignTop);
    auto* words = new AppLabel(text, {12.5, 400, AppColorRole::muted}, line);
    words->setWordWrap(true);
    words->setKeepsEveryLine(true);
    row->addWidget(words, 1);
    return line;
}
