/*
 * Lets the user tick several products, type a quantity and a price for each, and returns them as
 * rows. Products come from a fixed list filtered here or from a lookup asked with the search text;
 * codes already added are left out. The typed texts live in selection_ by product code, so they
 * survive redrawRows(), which rebuilds the visible rows on each search or toggle. updateTotals()
 * puts the total or the first refusal on the main button, and confirm() parses the ticked lines
 * into result_ before closing.
 */
#include "ui/shared/dialogs/multi_item_picker.h"

#include "ui/shared/layout/clear_layout.h"

#include "core/cents_total.h"
#include "core/money.h"
#include "core/text_format.h"
#include "core/typed_number.h"
#include "core/typed_value.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kListHeight = 360;
// Each match becomes a whole row of widgets, so this bounds the work of one redraw. Products past
// the limit are reached by narrowing the search.
constexpr int kMaxMatches = 80;
constexpr int kCheckWidth = 28;
constexpr int kStockWidth = 64;
constexpr int kReferenceWidth = 104;
constexpr int kQuantityWidth = 88;
constexpr int kPriceWidth = 120;

// updateTotals() and confirm() judge the texts by these same two rules, so a line the button
// accepts is also one that confirm() accepts.
const TypedRule kQuantityRule = TypedRule::quantity();
const TypedRule kPriceRule = TypedRule::amount();
const QString kDot = QStringLiteral("  ·  ");

// A row of the list: tinted while selected, toggles on a tap anywhere that is
// not one of its fields.
class PickerRow : public AppBox {
public:
    PickerRow(std::function<void()> onToggle)
        : AppBox(nullptr, {AppColorRole::accent, std::nullopt, 10, 0.0}),
          onToggle_(std::move(onToggle)) {
        setCursor(Qt::PointingHandCursor);
    }

    void setSelected(bool selected) {
        setDecoration({AppColorRole::accent, std::nullopt, 10, selected ? 0.04 : 0.0});
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The release must fall inside the row, so pressing and then dragging off it cancels the
        // toggle.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            onToggle_();
    }
    // Accepting the press makes this row the one that gets the matching release, on which the
    // toggle depends.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

private:
    std::function<void()> onToggle_;
};

QWidget* fixedCell(QWidget* content, int width) {
    content->setFixedWidth(width);
    return content;
}

// The reference must not be zero; the caller checks that it is above zero. A price of 115 against
// 100 gives "+15%" and 90 gives "-10%". The sign follows the unrounded change, so 100.2 against
// 100 reads "+0%".
QString changePercent(double price, double reference) {
    const double change = (price - reference) / reference * 100;
    const QString number = QString::number(std::llround(change)) + QLatin1Char('%');
    return change > 0 ? QLatin1Char('+') + number : number;
}
}  // namespace

MultiItemPicker::MultiItemPicker(QWidget* context, QList<PickerProduct> products,
                                 QSet<QString> codesAdded, Texts texts,
                                 std::function<double(const PickerProduct&)> referencePrice)
    : MultiItemPicker(context, std::move(products), {}, std::move(codesAdded), std::move(texts),
                      std::move(referencePrice)) {}

MultiItemPicker::MultiItemPicker(QWidget* context, ProductLookup lookup, QSet<QString> codesAdded,
                                 Texts texts,
                                 std::function<double(const PickerProduct&)> referencePrice)
    : MultiItemPicker(context, {}, std::move(lookup), std::move(codesAdded), std::move(texts),
                      std::move(referencePrice)) {}

// Both public constructors end here, one with an empty lookup and the other with an empty product
// list. The base class is initialised before the members, so the title and subtitle are read
// before texts is moved from. narrow_ is settled once from the window's width, and a later resize
// doesn't change the layout.
MultiItemPicker::MultiItemPicker(QWidget* context, QList<PickerProduct> products,
                                 ProductLookup lookup, QSet<QString> codesAdded, Texts texts,
                                 std::function<double(const PickerProduct&)> referencePrice)
    : AppDialog(context, QStringLiteral("add_shopping_cart"), texts.title, texts.subtitle,
                new QWidget, 900),
      products_(std::move(products)),
      lookup_(std::move(lookup)),
      codesAdded_(std::move(codesAdded)),
      texts_(std::move(texts)),
      referencePrice_(std::move(referencePrice)),
      narrow_(ScreenSizeContext::isPhone(ScreenSizeContext::windowWidthOf(context))) {
    build();
}

// confirm() closes with a plain true, so run() only tells whether the dialog was answered; the
// rows come from result().
std::optional<QList<PickedRow>> MultiItemPicker::answer() {
    if (run())
        return result();
    return std::nullopt;
}

void MultiItemPicker::build() {
    // Starts with no handler; updateTotals() installs one once the ticked lines are valid.
    setAction(QStringLiteral("Agregar"), QStringLiteral("check"), {});
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    search_ = new AppSearchField(
        QStringLiteral("Buscar por nombre o código..."), [this](const QString&) { redrawRows(); },
        true, body());
    column->addWidget(search_);

    if (!narrow_)
        column->addLayout(tableHeader());

    auto* rowsArea = new QWidget;
    rowsLayout_ = columnLayout(rowsArea, 0);
    auto* scroller = new AppScroller(rowsArea, Qt::Vertical, body());
    scroller->setFixedHeight(kListHeight);
    column->addWidget(scroller);
    // Needs search_ and rowsLayout_ in place, since it reads the search text and fills the layout.
    redrawRows();
    updateTotals();
}

// The cell widths are the constants the rows use too, so a column changed here must change in
// addFigures() or addFields() as well. The narrow layout has no header and labels its figures and
// fields instead.
QHBoxLayout* MultiItemPicker::tableHeader() {
    auto* header = new QHBoxLayout;
    header->setContentsMargins(10, 4, 10, 0);
    header->setSpacing(10);
    const auto th = [this](const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
        auto* label = new AppLabel(text, appTh(), body());
        label->setAlignment(alignment | Qt::AlignVCenter);
        return label;
    };
    header->addSpacing(kCheckWidth);
    header->addWidget(th(QStringLiteral("Producto")), 1);
    header->addWidget(fixedCell(th(QStringLiteral("Stock")), kStockWidth));
    header->addWidget(fixedCell(th(texts_.referenceLabel, Qt::AlignRight), kReferenceWidth));
    header->addWidget(fixedCell(th(QStringLiteral("Cantidad")), kQuantityWidth));
    header->addWidget(fixedCell(th(texts_.priceLabel), kPriceWidth));
    return header;
}

std::optional<QList<PickedRow>> MultiItemPicker::pick(
    QWidget* context, QList<PickerProduct> products, QSet<QString> codesAdded, Texts texts,
    std::function<double(const PickerProduct&)> referencePrice) {
    MultiItemPicker picker(context, std::move(products), std::move(codesAdded), std::move(texts),
                           std::move(referencePrice));
    return picker.answer();
}

std::optional<QList<PickedRow>> MultiItemPicker::pick(
    QWidget* context, ProductLookup lookup, QSet<QString> codesAdded, Texts texts,
    std::function<double(const PickerProduct&)> referencePrice) {
    MultiItemPicker picker(context, std::move(lookup), std::move(codesAdded), std::move(texts),
                           std::move(referencePrice));
    return picker.answer();
}

// Without a referencePrice function the product's own price serves as the reference.
double MultiItemPicker::reference(const PickerProduct& product) const {
    return referencePrice_ ? referencePrice_(product) : product.price;
}

// At most kMaxMatches products that can still be added. Those in codesAdded_ are skipped before
// they count, so they don't use up places in the list.
QList<PickerProduct> MultiItemPicker::matches() const {
    QList<PickerProduct> found;
    if (lookup_) {
        // The lookup gets the trimmed text with its case unchanged and does the searching itself;
        // its results are not filtered by text again.
        for (const PickerProduct& product : lookup_(search_->text().trimmed())) {
            if (found.size() >= kMaxMatches)
                break;
            if (!codesAdded_.contains(product.code))
                found << product;
        }
        return found;
    }
    const QString q = search_->text().trimmed().toLower();
    for (const PickerProduct& product : products_) {
        if (found.size() >= kMaxMatches)
            break;
        if (codesAdded_.contains(product.code))
            continue;
        // The search text may be anywhere in the name or the code, ignoring case; a blank search
        // takes every product that isn't already added.
        if (q.isEmpty() || product.name.toLower().contains(q) || product.code.toLower().contains(q))
            found << product;
    }
    return found;
}

QStringList MultiItemPicker::shownCodes() const {
    return rows_.keys();
}

void MultiItemPicker::redrawRows() {
    // A focused row that goes would hand the focus down the chain, and the
    // list would scroll after it to the last row, away from the one tapped.
    if (rowsLayout_->parentWidget()->isAncestorOf(QApplication::focusWidget()))
        search_->setFocus(Qt::OtherFocusReason);
    // rows_ points at the widgets in the layout, so the two are emptied together to leave no
    // pointer to a removed row.
    rows_.clear();
    clearLayout(rowsLayout_);
    const QList<PickerProduct> found = matches();
    if (found.isEmpty())
        rowsLayout_->addWidget(AppEmptyState::noMatches());
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (i > 0)
            rowsLayout_->addWidget(new AppDivider);
        QWidget* row = buildRow(found[i]);
        rows_.insert(found[i].code, row);
        rowsLayout_->addWidget(row);
    }
    rowsLayout_->addStretch();
    // The price badges went with the old rows and must be put into the new ones. The sum itself
    // covers ticked products whether or not the search shows them.
    updateTotals();
}

// The wide layout is one line of cells. The narrow one puts the figures on a second line and, when
// the product is ticked, its fields on a third.
QWidget* MultiItemPicker::buildRow(const PickerProduct& product) {
    const bool selected = selection_.contains(product.code);
    // Toggling rebuilds the rows, so it runs after the tap that asked for it;
    // the catalogue asked again may fail, which is said rather than thrown.
    const auto later = [this, product] {
        // The product is captured by value because the parameter refers to a list local to
        // redrawRows(), gone by the time the timer fires.
        QTimer::singleShot(0, this, [this, product] { guarded(this, [&] { toggle(product); }); });
    };
    auto* row = new PickerRow(later);
    row->setSelected(selected);
    auto* lines = columnLayout(row, 8, QMargins(10, 8, 10, 8));
    auto* layout = new QHBoxLayout;
    layout->setSpacing(10);
    lines->addLayout(layout);

    auto* check = new QCheckBox(row);
    check->setChecked(selected);
    check->setFixedWidth(kCheckWidth);
    // clicked comes from the user's action and not from setChecked(), so drawing a ticked row
    // doesn't toggle it back.
    connect(check, &QCheckBox::clicked, this, later);
    layout->addWidget(check);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new AppLabel(product.name, {14, 700}, row);
    name->setMaxLines(narrow_ ? 2 : 1);
    texts->addWidget(name);
    auto* lineRow = new QHBoxLayout;
    lineRow->setSpacing(8);
    auto* details =
        new AppLabel(product.code + kDot + QStringLiteral("Venta ") + Money::format(product.price),
                     {12.5, 400, AppColorRole::muted}, row);
    details->setMaxLines(1);
    lineRow->addWidget(details, 1);
    auto* badge = new QWidget(row);
    // Left empty here; updateTotals() finds this holder by its name and fills it with the price
    // change, so the two names must match.
    badge->setObjectName(QStringLiteral("badge"));
    auto* badgeLayout = new QHBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    lineRow->addWidget(badge);
    texts->addLayout(lineRow);
    layout->addLayout(texts, 1);

    if (!narrow_) {
        addFigures(layout, product, row);
        // An unticked row keeps 88 + 120 + 10 = 218 pixels free where the two fields would be, so
        // its figures don't slide under those columns.
        if (selected)
            addFields(layout, product.code, row, true);
        else
            layout->addSpacing(kQuantityWidth + kPriceWidth + layout->spacing());
        return row;
    }
    auto* figures = new QHBoxLayout;
    // 28 for the check box plus the gap of 10 makes 38 pixels, which starts the line under the
    // product's name.
    figures->setContentsMargins(kCheckWidth + layout->spacing(), 0, 0, 0);
    figures->setSpacing(10);
    addFigures(figures, product, row);
    figures->addStretch();
    lines->addLayout(figures);
    if (selected) {
        auto* fields = new QHBoxLayout;
        fields->setContentsMargins(figures->contentsMargins());
        fields->setSpacing(10);
        addFields(fields, product.code, row, false);
        lines->addLayout(fields);
    }
    return row;
}

void MultiItemPicker::addFigures(QBoxLayout* layout, const PickerProduct& product, QWidget* row) {
    const QString stock = formatQuantity(product.stock);
    const QString price = Money::format(reference(product));
    if (narrow_) {
        layout->addWidget(new AppLabel(QStringLiteral("Stock ") + stock, {13, 400}, row));
        layout->addWidget(
            new AppLabel(texts_.referenceLabel + QLatin1Char(' ') + price, {13, 400}, row));
        return;
    }
    layout->addWidget(fixedCell(new AppLabel(stock, {14, 400}, row), kStockWidth));
    auto* referenceLabel = new AppLabel(price, {14, 400}, row);
    referenceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(fixedCell(referenceLabel, kReferenceWidth));
}

void MultiItemPicker::addFields(QBoxLayout* layout, const QString& code, QWidget* row,
                                bool columns) {
    // buildRow() calls this for ticked products only, so operator[] finds an entry here and
    // doesn't create one. The handlers below capture the code and look the entry up again, because
    // this reference needn't stay valid as selection_ changes.
    Selection& typed = selection_[code];
    auto* qty = new QLineEdit(typed.qty, row);
    qty->setObjectName(QStringLiteral("qty"));
    qty->setAlignment(Qt::AlignCenter);
    qty->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(qty, &QLineEdit::textChanged, this, [this, code](const QString& t) {
        // The text is stored as typed, even when it isn't a valid number, so a rebuilt row shows
        // it again and updateTotals() can say what is wrong with it.
        selection_[code].qty = t;
        updateTotals();
    });
    auto* price = new QLineEdit(typed.value, row);
    price->setObjectName(QStringLiteral("price"));
    price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(price, &QLineEdit::textChanged, this, [this, code](const QString& t) {
        selection_[code].value = t;
        updateTotals();
    });
    QWidget* qtyField = appInput(qty, columns ? QString() : QStringLiteral("Cantidad"));
    QWidget* priceField =
        appInput(price, columns ? QString() : texts_.priceLabel, {.prefix = QStringLiteral("L ")});
    if (columns) {
        layout->addWidget(fixedCell(qtyField, kQuantityWidth));
        layout->addWidget(fixedCell(priceField, kPriceWidth));
        return;
    }
    layout->addWidget(qtyField, 1);
    layout->addWidget(priceField, 1);
}

void MultiItemPicker::toggle(const PickerProduct& product) {
    // updateTotals() and confirm() walk products_, so a product that came from the lookup has to
    // be kept there or it would drop out of both once ticked. The check for its code avoids a
    // second copy, which would count the line twice. Unticking leaves the product in products_,
    // where it has no effect without an entry in selection_.
    const bool known = std::any_of(products_.cbegin(), products_.cend(),
                                   [&](const PickerProduct& p) { return p.code == product.code; });
    if (lookup_ && !known)
        products_.append(product);
    // Unticking discards what was typed. Ticking starts again from a quantity of 1 and the
    // reference price with two decimals, so 12.5 is filled in as "12.50".
    if (selection_.contains(product.code))
        selection_.remove(product.code);
    else
        selection_.insert(product.code,
                          {QStringLiteral("1"), QString::number(reference(product), 'f', 2)});
    redrawRows();
    // The row is looked up afresh because redrawRows() has just replaced it. Only a ticked row has
    // a quantity field, so unticking moves no focus from here.
    if (QWidget* row = rowFor(product.code))
        if (auto* qty = row->findChild<QLineEdit*>(QStringLiteral("qty")))
            QTimer::singleShot(0, qty, [qty] {
                qty->setFocus(Qt::OtherFocusReason);
                qty->selectAll();
            });
}

// Runs after each edit and each redraw. It goes through products_ rather than the visible rows, so
// ticked products hidden by the search still count, can still block the button, and keep the order
// of products_.
void MultiItemPicker::updateTotals() {
    // Each line to the cent, as the document it goes into adds them.
    CentsTotal total;
    int count = 0;
    std::optional<QString> refusal;
    for (const PickerProduct& product : std::as_const(products_)) {
        const auto typed = selection_.constFind(product.code);
        if (typed == selection_.cend())
            continue;
        ++count;
        // The first refusal in product order is the one shown, but the loop goes on so that the
        // remaining rows get their badges too.
        if (!refusal)
            refusal = refusalOf(*typed);
        const double price = readTypedNumber(typed->value);
        // A refused line is added as well, which doesn't matter because the total is shown only
        // when no line was refused.
        total.add(readTypedNumber(typed->qty) * price);
        // A ticked product that the current search hides has no row, and so no badge to update;
        // its line is already counted above.
        QWidget* row = rowFor(product.code);
        auto* badge = row ? row->findChild<QWidget*>(QStringLiteral("badge")) : nullptr;
        if (!badge)
            continue;
        // Without this, each keystroke would add another pill beside the last one. The deletion is
        // immediate, so the old pill is gone before a new one is added.
        qDeleteAll(badge->findChildren<AppPill*>(Qt::FindDirectChildrenOnly));
        const double ref = reference(product);
        // A reference of zero or less gives no percentage, which also keeps changePercent() from
        // dividing by zero. Differences within the tolerance show no pill.
        if (ref > 0 && std::abs(price - ref) > Money::kPaidTolerance) {
            const bool higher = price > ref;
            badge->layout()->addWidget(new AppPill(
                changePercent(price, ref), higher ? AppColorRole::danger : AppColorRole::success,
                higher ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"), true,
                badge));
        }
    }
    if (count == 0 || refusal) {
        // The cells are too narrow for the sentence: the button says it.
        actionButton()->setText(refusal.value_or(QStringLiteral("Agregar")));
        // Also drops the handler left from an earlier valid state, so the button can't confirm
        // lines that have since become invalid.
        setOnAction({});
        return;
    }
    actionButton()->setText(
        QStringLiteral("Agregar %1 %2  ·  %3")
            .arg(count)
            .arg(count == 1 ? QStringLiteral("producto") : QStringLiteral("productos"))
            .arg(Money::format(total.value())));
    setOnAction([this] { confirm(); });
}

// Starts from an empty result_, since an earlier call that stopped at a refused line may have left
// part of the rows in it.
void MultiItemPicker::confirm() {
    result_.clear();
    for (const PickerProduct& product : std::as_const(products_)) {
        const auto typed = selection_.constFind(product.code);
        if (typed == selection_.cend())
            continue;
        // Checked again before require() reads the texts. One refused line stops the whole answer
        // and leaves the dialog open, so a partial list is not returned.
        if (refusalOf(*typed))
            return;
        result_.append({product.id, product.code, product.name,
                        TypedValue::require(typed->qty, kQuantityRule),
                        TypedValue::require(typed->value, kPriceRule)});
    }
    // Closes only after the last line is in, because answer() reads the rows as soon as run()
    // returns.
    closeWith(true);
}

// The quantity is judged first, so when both texts are wrong its reason is the one the button
// shows, and the price's follows once the quantity is right.
std::optional<QString> MultiItemPicker::refusalOf(const Selection& typed) {
    if (const std::optional<QString> refusal = TypedValue::refusalOf(typed.qty, kQuantityRule))
        return refusal;
    return TypedValue::refusalOf(typed.value, kPriceRule);
}
