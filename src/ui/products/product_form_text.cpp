/*
 * Builds the section titles and help lines for the product form's tabs, fixing their text sizes
 * and colours in one place.
 */
#include "ui/products/product_form_text.h"

#include "ui/shared/text/app_icon_note.h"
#include "ui/shared/text/app_label.h"

AppLabel* productFormSectionTitle(const QString& text) {
    return new AppLabel(text, {15, 800});
}

QWidget* productFormHelpLine(const QString& text) {
    auto* words = everyLineLabel(text, {12.5, 400, AppColorRole::muted});
    return appIconNote(QStringLiteral("info_outline"), words);
}
