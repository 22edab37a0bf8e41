/*
 * Builds the widgets of one purchase line from the entry, once, in the constructor. The same small
 * builders for texts, quantity, cost, amount and remove button feed either a table row or a card;
 * only their arrangement differs. Every control calls a handed-in action with the line's index and
 * changes nothing here, so a new quantity or cost shows only when the owner builds the view again.
 * The column widths are shared with the static header, which is a separate widget.
 */
#include "ui/purchases/purchase_line_view.h"

#include "core/money.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The fixed columns take 28 + 116 + 112 + 112 = 368 and the row's five gaps 5 x 12 = 60. The
// product column stretches over what is left after these 428 and the remove button. Header and
// rows both use these numbers, so a change here moves both.
constexpr int kNumberWidth = 28;
constexpr int kQuantityWidth = 116;
constexpr int kCostWidth = 112;
constexpr int kAmountWidth = 112;
constexpr int kGap = 12;

// The switch has no default, so a compiler that checks enum cases can point out a tone added
// later. Until it gets a case, such a tone falls through to the muted ink, as plain does.
AppInk inkOf(PurchaseEntry::Tone tone) {
    switch (tone) {
        case PurchaseEntry::Tone::good:
            return AppColorRole::teal;
        case PurchaseEntry::Tone::warning:
            return AppColorRole::warning;
        case PurchaseEntry::Tone::bad:
            return AppColorRole::danger;
        case PurchaseEntry::Tone::plain:
            break;
    }
    return AppColorRole::muted;
}

// Returns the widget it was given, so a cell can be sized inside the addWidget() call.
QWidget* fixed(QWidget* widget, int width) {
    widget->setFixedWidth(width);
    return widget;
}

AppLabel* headerCell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = new AppLabel(text, appTh());
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// The object name sits on the tappable wrapper, not on the pill inside it, so a lookup by name
// finds the widget that holds the action.
QWidget* chip(const QString& name, const QString& text, AppInk ink, const QString& icon,
              std::function<void()> onTap) {
    auto* tappable = new AppTappable(std::move(onTap), new AppPill(text, ink, icon));
    tappable->setObjectName(name);
    tappable->setCursor(Qt::PointingHandCursor);
    return tappable;
}

}  // namespace

// The index must be that of an existing line, because QList::at() does no range recovery. The item
// reference is used only while building and is not kept. Row or card is settled here too, so a
// switch between phone and wide screen needs a new view.
PurchaseLineView::PurchaseLineView(const PurchaseEntry& entry, int index, double target, bool phone,
                                   const Actions& actions, QWidget* parent)
    : QWidget(parent), entry_(entry), index_(index), actions_(actions) {
    const PurchaseItem& item = entry.items().at(index);
    const PurchaseEntry::MarginTag tag = entry.marginTag(item, target);
    if (phone)
        buildCard(item, tag);
    else
        buildRow(item, tag);
}

QWidget* PurchaseLineView::tableHeader() {
    auto* header = new QWidget;
    QHBoxLayout* row = rowLayout(header, kGap);
    row->addWidget(fixed(headerCell(QStringLiteral("#")), kNumberWidth));
    row->addWidget(headerCell(QStringLiteral("Producto")), 1);
    row->addWidget(fixed(headerCell(QStringLiteral("Cantidad"), Qt::AlignHCenter), kQuantityWidth));
    row->addWidget(fixed(headerCell(QStringLiteral("Costo unit."), Qt::AlignRight), kCostWidth));
    row->addWidget(fixed(headerCell(QStringLiteral("Subtotal"), Qt::AlignRight), kAmountWidth));
    // The header has no remove button. Without this space the stretching "Producto" title would
    // take that room and push the fixed titles to the right of their columns.
    row->addSpacing(AppRowAction::kSize);
    return header;
}

void PurchaseLineView::buildRow(const PurchaseItem& item, const PurchaseEntry::MarginTag& tag) {
    QHBoxLayout* row = rowLayout(this, kGap);
    row->setContentsMargins(0, 8, 0, 8);
    // Lines are counted from one for the user: index 0 shows as "1".
    auto* position = new AppLabel(QString::number(index_ + 1), {13, 600, AppColorRole::muted});
    row->addWidget(fixed(position, kNumberWidth), 0, Qt::AlignTop);
    row->addWidget(productTexts(item, 1), 1);
    row->addWidget(fixed(quantity(item), kQuantityWidth), 0, Qt::AlignTop);
    row->addWidget(fixed(cost(item), kCostWidth), 0, Qt::AlignTop);
    row->addWidget(fixed(amount(item, tag), kAmountWidth), 0, Qt::AlignTop);
    row->addWidget(removeAction(), 0, Qt::AlignTop);
}

// The card stacks the same parts in three strips: texts and remove button, quantity and cost, then
// the captioned amount. It leaves out the position number and the fixed widths, and gives the name
// two lines instead of one.
void PurchaseLineView::buildCard(const PurchaseItem& item, const PurchaseEntry::MarginTag& tag) {
    auto* outer = new QVBoxLayout(this);
    // The box inside brings its own padding, so the outer layout adds none.
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new AppBox;
    outer->addWidget(box);
    auto* column = columnLayout(box, 10, QMargins(14, 12, 14, 12));

    auto* top = new QHBoxLayout;
    top->setSpacing(kGap);
    top->addWidget(productTexts(item, 2), 1);
    top->addWidget(removeAction(), 0, Qt::AlignTop);
    column->addLayout(top);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(kGap);
    middle->addWidget(quantity(item));
    middle->addStretch();
    middle->addWidget(cost(item));
    column->addLayout(middle);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new AppLabel(QStringLiteral("Importe"), {13, 600, AppColorRole::muted}), 0,
                      Qt::AlignTop);
    bottom->addStretch();
    bottom->addWidget(amount(item, tag));
    column->addLayout(bottom);
}

QWidget* PurchaseLineView::productTexts(const PurchaseItem& item, int nameLines) {
    auto* texts = new QWidget;
    auto* column = columnLayout(texts, 3);
    auto* name = new AppLabel(item.name, {14, 700});
    name->setObjectName(QStringLiteral("name"));
    name->setMaxLines(nameLines);
    column->addWidget(name);
    auto* code = new AppLabel(item.code, {12, 400, AppColorRole::muted});
    code->setMaxLines(1);
    column->addWidget(code);
    // A null result means no chips, and then the column gets no third row and no spacing for it.
    if (QWidget* line = chips(item))
        column->addWidget(line);
    return texts;
}

// Asks the entry which chips the line needs and returns null when it needs none. With only one of
// them, the other is simply left out.
QWidget* PurchaseLineView::chips(const PurchaseItem& item) {
    const std::optional<PurchaseEntry::Chip> unit = entry_.unitChip(item);
    const std::optional<PurchaseEntry::Chip> serials = entry_.serialChip(item);
    if (!unit && !serials)
        return nullptr;
    auto* line = new QWidget;
    QHBoxLayout* row = rowLayout(line, 6);
    row->setContentsMargins(0, 3, 0, 0);
    if (unit)
        row->addWidget(chip(QStringLiteral("unitChip"), unit->text, AppColorRole::accent,
                            QStringLiteral("inventory_2"), bound(actions_.pickUnit)));
    // One flag picks colour and icon together: complete gives teal with a check, anything less
    // gives the warning colour with the code icon.
    if (serials)
        row->addWidget(
            chip(QStringLiteral("serialChip"), serials->text,
                 serials->complete ? AppInk(AppColorRole::teal) : AppInk(AppColorRole::warning),
                 serials->complete ? QStringLiteral("check_circle") : QStringLiteral("qr_code"),
                 bound(actions_.pickSerials)));
    // Takes up the spare width, so the chips stay at the left instead of spreading out.
    row->addStretch();
    return line;
}

// Shows the quantity between a minus and a plus button. Tapping the number itself runs editQty,
// for amounts that are tedious to reach one step at a time.
QWidget* PurchaseLineView::quantity(const PurchaseItem& item) {
    auto* box = new QWidget;
    QHBoxLayout* row = rowLayout(box, 4);
    row->addWidget(new AppRowAction(QStringLiteral("remove"), QStringLiteral("Uno menos"),
                                    AppColorRole::accent, bound(actions_.less)));
    auto* text = new AppLabel(PurchaseEntry::qtyText(item.qty), {15, 700});
    text->setAlignment(Qt::AlignCenter);
    // Keeps the tap target from shrinking to the width of a single digit.
    text->setMinimumWidth(44);
    auto* tappable = new AppTappable(bound(actions_.editQty), text);
    tappable->setObjectName(QStringLiteral("qty"));
    tappable->setCursor(Qt::PointingHandCursor);
    row->addWidget(tappable, 1);
    row->addWidget(new AppRowAction(QStringLiteral("add"), QStringLiteral("Uno más"),
                                    AppColorRole::accent, bound(actions_.more)));
    return box;
}

QWidget* PurchaseLineView::cost(const PurchaseItem& item) {
    auto* content = new QWidget;
    QHBoxLayout* row = rowLayout(content, 4);
    // Pushes price and pencil to the right edge, in line with the right-aligned "Costo unit."
    // title. The tappable wraps the whole strip, so the pencil needs no handler of its own.
    row->addStretch();
    row->addWidget(new AppLabel(Money::format(item.cost), {14, 400}));
    row->addWidget(new AppIconLabel(QStringLiteral("edit"), AppColorRole::muted, 14));
    auto* tappable = new AppTappable(bound(actions_.editCost), content);
    tappable->setObjectName(QStringLiteral("cost"));
    tappable->setCursor(Qt::PointingHandCursor);
    return tappable;
}

// Puts the line's value over its margin tag. The tag was worked out once by the constructor
// against the target margin and supplies the text, the weight (700 if bold, otherwise 400) and the
// tone.
QWidget* PurchaseLineView::amount(const PurchaseItem& item, const PurchaseEntry::MarginTag& tag) {
    auto* box = new QWidget;
    auto* column = columnLayout(box, 2);
    auto* value = new AppLabel(Money::format(item.value()), {14, 700});
    value->setObjectName(QStringLiteral("amount"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(value);
    auto* margin = new AppLabel(tag.text, {12, tag.bold ? 700 : 400, inkOf(tag.tone)});
    margin->setObjectName(QStringLiteral("marginTag"));
    margin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(margin);
    return box;
}

QWidget* PurchaseLineView::removeAction() {
    return new AppRowAction(QStringLiteral("close"), QStringLiteral("Quitar"), AppColorRole::danger,
                            bound(actions_.remove));
}

std::function<void()> PurchaseLineView::bound(const std::function<void(int)>& action) const {
    return [action, index = index_] { action(index); };
}
