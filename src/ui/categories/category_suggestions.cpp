/*
 * Offers starter categories as chips, with one button that creates them all. The constructor
 * builds the empty frame; setSuggestions fills in the texts and chips and may be called again with
 * other names. The card changes no data itself: clicks go to the two callbacks it was given,
 * through guarded.
 */
#include "ui/categories/category_suggestions.h"

#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QPushButton>
#include <QVBoxLayout>

CategorySuggestions::CategorySuggestions(std::function<void(const QString&)> onCreateOne,
                                         std::function<void()> onCreateAll, QWidget* parent)
    : ListCard({}, parent), onCreateOne_(std::move(onCreateOne)) {
    QVBoxLayout* layout = column();
    // The button starts without text, because its label carries the number of names and
    // setSuggestions is the one that knows it.
    createAll_ = appOutlinedButton(
        QString(), [this, onCreateAll] { guarded(this, onCreateAll); },
        QStringLiteral("playlist_add"), AppColorRole::accent);
    layout->addWidget(new AppCardTitle(QStringLiteral("auto_awesome"),
                                       QStringLiteral("Para empezar"), AppColorRole::accent,
                                       {createAll_}));
    text_ = everyLineLabel(QString(), {14, 400, AppColorRole::muted});
    layout->addWidget(text_);
    // The chips get a widget of their own, so that they wrap in a flow layout inside the card's
    // column.
    auto* chipsArea = new QWidget;
    flow_ = new FlowLayout(chipsArea, 8);
    layout->addWidget(chipsArea);
}

void CategorySuggestions::setSuggestions(const QStringList& names, const QString& kindTitle) {
    createAll_->setText(QStringLiteral("Crear las ") + QString::number(names.size()));
    // The kind's title is put in lower case because it stands in the middle of a sentence.
    text_->setText(QStringLiteral("Así lo agrupa la mayoría de los negocios como el tuyo (") +
                   kindTitle.toLower() +
                   QStringLiteral("). Tocá las que te sirvan, o creálas todas y después borrás "
                                  "las que no uses."));
    // Deleting a chip also takes it out of the flow layout. The list must be cleared right after,
    // as it would otherwise hold pointers to deleted buttons.
    qDeleteAll(chips_);
    chips_.clear();
    for (const QString& name : names) {
        auto* chip = new QPushButton(name);
        chip->setProperty("chip", true);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setIcon(
            AppIcon::icon(QStringLiteral("add"), AppTheme::color(AppColorRole::accent), 18));
        // Each chip carries its own copy of the name, so the click doesn't depend on `names`,
        // which belongs to the caller.
        connect(chip, &QPushButton::clicked, this,
                [this, name] { guarded(this, [&] { onCreateOne_(name); }); });
        flow_->addWidget(chip);
        chips_.append(chip);
    }
}
