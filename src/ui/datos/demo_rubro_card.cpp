/*
 * Draws one sample business as a tappable card and keeps its look in step with its enabled state.
 * The framed content is built once from the rubro and passed to AppTappable together with the tap
 * callback; later changes touch only the opacity effect laid over the whole card.
 */
#include "ui/datos/demo_rubro_card.h"

#include "core/category_icons.h"
#include "core/text_format.h"
#include "data/demo/demo_rubro.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QWidget* framedBody(const DemoRubro& rubro) {
    auto* box = new AppBox(nullptr, {AppColorRole::surface, AppInk(AppColorRole::line), 14});
    auto* column = columnLayout(box, 6, QMargins(14, 12, 14, 12));

    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(
        new AppIconTile(CategoryIcons::of(rubro.icon), AppColorRole::accent, {36, 20, 10, 0.14}), 0,
        Qt::AlignTop);
    auto* title = wrappedLabel(rubro.title, {14, 700});
    title->setMaxLines(2);
    heading->addWidget(title, 1);
    column->addLayout(heading);

    auto* description = everyLineLabel(rubro.description, {12, 400, AppColorRole::muted});
    column->addWidget(description);
    // The stretch takes the spare height, so the product count stays at the bottom edge however
    // short the description is.
    column->addStretch();

    auto* count = new AppLabel(wholeNumber(rubro.products.size()) + QStringLiteral(" productos"),
                               {12, 700, AppColorRole::accent});
    count->setObjectName(QStringLiteral("demoProductCount"));
    column->addWidget(count);
    return box;
}

}  // namespace

DemoRubroCard::DemoRubroCard(const DemoRubro& rubro, std::function<void()> onTap, QWidget* parent)
    : AppTappable(std::move(onTap), framedBody(rubro), parent) {
    setObjectName(QStringLiteral("demoRubro-") + rubro.key);
}

// Qt also sends EnabledChange when an ancestor is enabled or disabled, so the card fades even if
// only the page around it was switched.
void DemoRubroCard::changeEvent(QEvent* event) {
    AppTappable::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
        return;
    if (isEnabled()) {
        // The widget owns its effect: setting null deletes the installed one and brings back full
        // opacity.
        setGraphicsEffect(nullptr);
        return;
    }
    auto* faded = new QGraphicsOpacityEffect(this);
    faded->setOpacity(0.5);
    setGraphicsEffect(faded);
}
