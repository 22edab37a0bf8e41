/*
 * Builds one picker option as a box holding an optional icon, the texts and the amount, then hands
 * that box with the tap callback to the tappable base class.
 */
#include "ui/pos/choice_row.h"

#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QWidget* rowBox(const QString& title, const QString& detail, const QString& amount, bool selected,
                const ChoiceRow::Look& look) {
    auto* box = new AppBox(
        nullptr, {selected ? AppInk(AppColorRole::accent) : AppInk(AppColorRole::surface),
                  selected ? AppInk(AppColorRole::accent) : AppInk(AppColorRole::line), 12,
                  selected ? 0.10 : 1.0, 1.0});
    auto* line = rowLayout(box, 12, {12, 10, 14, 10});
    // With an empty markOff, an unselected row gets no icon and its texts start at the left
    // margin, while the selected row can still show markOn.
    const QString mark = selected ? look.markOn : look.markOff;
    if (!mark.isEmpty())
        line->addWidget(new AppIconLabel(
            mark, selected ? AppInk(AppColorRole::accent) : AppInk(AppColorRole::muted), 22, box));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new AppLabel(
        title, {14.5, 700, selected ? AppInk(AppColorRole::accent) : AppInk(AppColorRole::text)},
        box);
    name->setMaxLines(1);
    texts->addWidget(name);
    if (!detail.isEmpty())
        texts->addWidget(new AppLabel(detail, {12.5, 400, AppColorRole::muted}, box));
    // The stretch of 1 gives the texts the spare width, which pushes the amount to the right edge.
    line->addLayout(texts, 1);
    line->addWidget(new AppLabel(amount, {15, 800}, box));
    return box;
}

}  // namespace

// Colours and mark are fixed here from the flag, so showing another selection means building new
// rows.
ChoiceRow::ChoiceRow(const QString& title, const QString& detail, const QString& amount,
                     bool selected, Look look, std::function<void()> onTap, QWidget* parent)
    : AppTappable(std::move(onTap), rowBox(title, detail, amount, selected, look), parent),
      selected_(selected) {}
