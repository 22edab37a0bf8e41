/*
 * Lays out the title and the explanation at the top of a single column, which derived cards then
 * extend through column(), so whatever they add stands below the text, `spacing` pixels apart.
 */
#include "ui/datos/explained_action_card.h"

#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/text/app_label.h"

#include <QVBoxLayout>

ExplainedActionCard::ExplainedActionCard(const QString& icon, const QString& title, AppInk ink,
                                         const QString& explanation, int spacing, QWidget* parent)
    : LongActionCard(parent), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(20, 18, 20, 18);
    column_->setSpacing(spacing);
    column_->addWidget(new AppCardTitle(icon, title, ink));
    auto* text = wrappedLabel(explanation, {13.5, 400, AppColorRole::muted});
    column_->addWidget(text);
}
