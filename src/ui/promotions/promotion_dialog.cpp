/*
 * Edits one promotion in a form whose values live in `draft_`, and stores it through the
 * repository. Handlers write the user's input into the draft, `refresh` sets visibility, captions
 * and busy state from it, and `showKind` rebuilds the inputs that depend on the kind of discount.
 * For a stored promotion, its product or combo items are read by a task and merged into the draft
 * when they arrive. `save` refuses bad fields first, then stores a combo directly and sends the
 * other kinds through a preview that has to be confirmed before `store`.
 */
#include "ui/promotions/promotion_dialog.h"

#include "core/clock.h"
#include "core/money.h"
#include "data/catalogue/category_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/promotion_repository.h"
#include "data/company/database_task.h"
#include "data/settings/business_repository.h"
#include "ui/promotions/promotion_combo_section.h"
#include "ui/promotions/promotion_editor_field_button.h"
#include "ui/promotions/promotion_preview_dialog.h"
#include "ui/promotions/promotion_product_dialog.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_pickers.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 580;
// Where the hour picker opens while a bound is unset. Nothing reaches the draft unless the user
// picks an hour.
const QTime kDefaultHour(17, 0);
// In order from Monday, so day n, counted from 1 to 7 as in `QDate::dayOfWeek`, is at position n -
// 1.
const QStringList kDayNames = {QStringLiteral("Lun"), QStringLiteral("Mar"), QStringLiteral("Mié"),
                               QStringLiteral("Jue"), QStringLiteral("Vie"), QStringLiteral("Sáb"),
                               QStringLiteral("Dom")};

// What a stored promotion shows besides its own fields: the product it
// applies to and the products of its combo, none when deleted.
struct StoredReads {
    std::optional<PickerProduct> product;
    ComboSet items;
    QList<PickerProduct> products;
};

AppLabel* sectionTitle(const QString& text) {
    return everyLineLabel(text, {15, 700});
}

AppLabel* smallText(const QString& text) {
    return everyLineLabel(text, {12.5, 500, AppColorRole::muted});
}

QHBoxLayout* sideBySide(QWidget* left, QWidget* right) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(left, 1);
    row->addWidget(right, 1);
    return row;
}

}  // namespace

std::optional<bool> showPromotionDialog(QWidget* context,
                                        const std::optional<Promotion>& existing) {
    PromotionDialog dialog(context, existing);
    // Callers get true or none, never false: a missing answer and a false one are both turned into
    // none.
    const std::optional<QVariant> answer = dialog.run();
    if (!answer || !answer->toBool())
        return std::nullopt;
    return true;
}

PromotionDialog::PromotionDialog(QWidget* context, const std::optional<Promotion>& existing)
    : AppDialog(context, QStringLiteral("local_offer"),
                existing ? QStringLiteral("Editar promoción") : QStringLiteral("Nueva promoción"),
                QStringLiteral("Un precio más bajo con fecha de vencimiento."), new QWidget,
                kWidth),
      draft_(existing ? PromotionDraft(*existing) : PromotionDraft()),
      context_(context),
      reads_(new DatabaseTaskLine(this)),
      previews_(new DatabaseTaskLine(this)) {
    // Has to come before the sections are built, because `scopeSection` and `levelSection` fill
    // their drop-downs from the categories and price labels that this puts into the draft.
    readLists();
    QVBoxLayout* layout = columnLayout(body(), 14);
    name_ = new QLineEdit(draft_.name);
    name_->setObjectName(QStringLiteral("promotionName"));
    connect(name_, &QLineEdit::textChanged, this,
            [this](const QString& text) { draft_.name = text; });
    AppInput* name =
        appInput(name_, QStringLiteral("Nombre de la promoción"),
                 {.helper = QStringLiteral("Lo ve el cajero en la línea del carrito"),
                  .hint = QStringLiteral("Ej. Martes de pollo, Liquidación de verano")});
    name->watchName();
    layout->addWidget(name);
    layout->addWidget(kindSection());
    layout->addWidget(scopeSection());
    layout->addWidget(levelSection());
    layout->addWidget(validitySection());
    layout->addWidget(new AppNoticeBox(
        QStringLiteral("info"), {},
        QStringLiteral("Si dos promociones le pegan al mismo producto, gana la que deja el precio "
                       "más bajo. No se suman."),
        AppColorRole::accent));
    // One bar for each task line, centred between the two stretches.
    auto* busy = new QWidget;
    auto* bars = new QHBoxLayout(busy);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->addStretch();
    bars->addWidget(appBusyBar(*reads_));
    bars->addWidget(appBusyBar(*previews_));
    bars->addStretch();
    layout->addWidget(busy);

    setCloseLabel(QStringLiteral("Cancelar"));
    // Caption and icon start empty because they depend on the kind; `refresh` fills them in.
    setAction(QString(), QString(), [this] { save(); });
    // The button's busy state depends on this task line, so it is brought up to date both when a
    // read begins and when it ends.
    connect(reads_, &DatabaseTaskLine::busyChanged, this, [this] { refresh(); });
    // Ends in `refresh`, which touches widgets of all the sections, both task lines and the action
    // button, so it can run only once all of these exist.
    showKind();
    // Comes after the first drawing: the form opens with the draft's own fields, and the product
    // or combo follows when the task is done.
    readStored();
    QTimer::singleShot(0, name_, [this] { name_->setFocus(); });
}

void PromotionDialog::readLists() {
    // Uses the widget behind the dialog, since the dialog itself is still under construction at
    // this point.
    guarded(context_, [this] {
        for (const Category& category : CategoryRepository().all())
            draft_.categories << category.name;
        draft_.labels = BusinessRepository().get().priceLabels();
    });
}

void PromotionDialog::readStored() {
    const std::optional<Promotion>& existing = draft_.existing();
    if (!existing)
        return;
    const std::optional<qint64> productId = existing->productId();
    const std::optional<qint64> comboId =
        existing->isCombo() ? existing->id() : std::optional<qint64>();
    // With neither a product nor a combo, everything the form shows is already in the draft.
    if (!productId && !comboId)
        return;
    // The first function gets copies of the ids and leaves all it finds in `StoredReads`, without
    // touching the dialog. Only the second one, which receives the result, writes to the draft and
    // the widgets. Keep that split when adding something to read.
    reads_->run<StoredReads>(
        [productId, comboId](AppDb& db, TaskProgress&) {
            const ProductRepository products(&db);
            StoredReads read;
            if (productId) {
                if (const std::optional<Product> product = products.byId(*productId))
                    read.product = PickerProduct::of(*product);
            }
            if (comboId) {
                read.items = PromotionRepository(&db).itemsOf(*comboId);
                // Items whose product no longer exists stay in `items` with their quantity. They
                // only lack an entry in `products`, which is how their rows come to be shown as
                // deleted.
                for (auto entry = read.items.cbegin(); entry != read.items.cend(); ++entry) {
                    if (const std::optional<Product> product = products.byId(entry.key()))
                        read.products << PickerProduct::of(*product);
                }
            }
            return read;
        },
        [this](StoredReads read) {
            draft_.product = read.product;
            // `addStored` skips ids that are already there, so a product the user added while the
            // read was running keeps its quantity.
            draft_.combo.addStored(read.items);
            draft_.combo.know(read.products);
            // The inputs are rebuilt, but they are filled again from the draft, so a value typed
            // during the read is kept.
            showKind();
        },
        [this](const QString& sentence) { AppToast::error(this, sentence); });
}

QWidget* PromotionDialog::kindSection() {
    auto* section = new QWidget;
    QVBoxLayout* layout = columnLayout(section, 10);
    layout->addWidget(sectionTitle(QStringLiteral("Cuánto se descuenta")));
    kind_ = new AppSegmented({{QStringLiteral("Un porcentaje"), Promotion::kPercent},
                              {QStringLiteral("Precio de oferta"), Promotion::kPrice},
                              {QStringLiteral("2x1, 3x2..."), Promotion::kNxM},
                              {QStringLiteral("Combo"), Promotion::kCombo}},
                             draft_.kind,
                             [this](const QVariant& kind) { chooseKind(kind.toString()); });
    kind_->setObjectName(QStringLiteral("promotionKind"));
    layout->addWidget(AppScroller::sideways(kind_));
    kindArea_ = new QWidget;
    // Gives the area its empty column now, because `showKind` takes the layout from the widget and
    // expects to find one.
    columnLayout(kindArea_, 10);
    layout->addWidget(kindArea_);
    return section;
}

// Adds the framed input to the layout but returns the bare line edit. Callers get back to the
// frame with `AppInput::of`.
QLineEdit* PromotionDialog::valueInput(QVBoxLayout* into, const QString& label, const QString& hint,
                                       const QString& prefix, const QString& suffix,
                                       const QString& helper) {
    auto* field = new QLineEdit;
    // This only suggests a numeric on-screen keyboard. What counts as a valid value is decided by
    // the rule that `showKind` sets.
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    into->addWidget(appInput(field, label,
                             {.helper = helper, .hint = hint, .prefix = prefix, .suffix = suffix}));
    return field;
}

void PromotionDialog::showKind() {
    // The cast holds because `kindSection` created this layout with `columnLayout`.
    auto* layout = static_cast<QVBoxLayout*>(kindArea_->layout());
    clearLayout(layout);
    // These pointed into the widgets just cleared. `value_` is set again for each kind, `pay_`
    // only for the NxM kind and `comboSection_` only for a combo, so the null tests further down
    // tell which inputs exist.
    value_ = nullptr;
    pay_ = nullptr;
    comboSection_ = nullptr;
    const QString& kind = draft_.kind;
    if (kind == Promotion::kNxM) {
        auto* take = new QWidget;
        auto* give = new QWidget;
        // For this kind the draft's value is the number of units taken and `pay` the number
        // charged: a 3x2 is value 3 and pay 2.
        value_ = valueInput(columnLayout(take, 0), QStringLiteral("Lleva"), QStringLiteral("2"), {},
                            {}, {});
        pay_ = valueInput(columnLayout(give, 0), QStringLiteral("Paga"), QStringLiteral("1"), {},
                          {}, {});
        // A widget, not a layout, so that the next kind clears it whole.
        auto* pair = new QWidget;
        pair->setLayout(sideBySide(take, give));
        layout->addWidget(pair);
        layout->addWidget(new AppNoticeBox(
            QStringLiteral("shopping_basket"), {},
            QStringLiteral("Se cuentan grupos completos: con un 3x2, el que lleva 7 paga 5 (dos "
                           "grupos de tres y una suelta). Llevando menos de lo que dice el rótulo "
                           "no se regala nada, que es lo que el cliente entiende.\n\nNo baja el "
                           "precio unitario: le descuenta a la línea las unidades regaladas, y así "
                           "la cuenta da exacta y el ticket muestra el descuento como lo pide el "
                           "SAR."),
            AppColorRole::accent));
    } else if (kind == Promotion::kCombo) {
        value_ = valueInput(layout, QStringLiteral("Precio del paquete"), QStringLiteral("120.00"),
                            QStringLiteral("L "), {},
                            QStringLiteral("Lo que se cobra llevando todo junto"));
        layout->addWidget(sectionTitle(QStringLiteral("Qué lleva el paquete")));
        // The section asks for the price each time it draws, so it compares with the text being
        // typed. The callback is empty because the section redraws itself after its own changes
        // and `refresh` shows nothing taken from the entries.
        comboSection_ = new PromotionComboSection(
            draft_.combo, [this] { return draft_.value; }, [] {});
        layout->addWidget(comboSection_);
    } else if (kind == Promotion::kPrice) {
        value_ = valueInput(layout, QStringLiteral("Precio de oferta"), QStringLiteral("49.00"),
                            QStringLiteral("L "), {},
                            QStringLiteral("Si queda por encima del precio normal se ignora"));
    } else {
        // Serves the percentage and would also serve a kind that matches none of the branches
        // above, so `value_` is never null from here on.
        value_ = valueInput(layout, QStringLiteral("Descuento"), QStringLiteral("20"), {},
                            QStringLiteral("%"), {});
    }
    value_->setObjectName(QStringLiteral("promotionValue"));
    // Filled in before the handler is connected, so this does not count as typing. All kinds share
    // this one draft text: 20 entered as a percentage is still 20 after a switch to an offer
    // price.
    value_->setText(draft_.value);
    AppInput::of(value_)->watch(draft_.valueRule());
    // The draft is updated before the redraw, because the combo section reads the package price
    // back from it.
    connect(value_, &QLineEdit::textChanged, this, [this](const QString& text) {
        draft_.value = text;
        if (comboSection_)
            comboSection_->redraw();
    });
    if (pay_) {
        pay_->setObjectName(QStringLiteral("promotionPay"));
        pay_->setText(draft_.pay);
        AppInput::of(pay_)->watch(PromotionDraft::payRule());
        connect(pay_, &QLineEdit::textChanged, this,
                [this](const QString& text) { draft_.pay = text; });
    }
    // The kind also decides whether the scope area shows and what the action button says.
    refresh();
}

QWidget* PromotionDialog::scopeSection() {
    scopeArea_ = new QWidget;
    QVBoxLayout* layout = columnLayout(scopeArea_, 10);
    layout->addWidget(sectionTitle(QStringLiteral("A qué le aplica")));
    scope_ = new AppSegmented({{QStringLiteral("Todo"), Promotion::kScopeAll},
                               {QStringLiteral("Una categoría"), Promotion::kScopeCategory},
                               {QStringLiteral("Un producto"), Promotion::kScopeProduct}},
                              draft_.scope, [this](const QVariant& scope) {
                                  draft_.scope = scope.toString();
                                  refresh();
                              });
    scope_->setObjectName(QStringLiteral("promotionScope"));
    layout->addWidget(AppScroller::sideways(scope_));

    category_ = new AppComboBox;
    category_->setObjectName(QStringLiteral("promotionCategory"));
    category_->addItems(draft_.categories);
    // `indexOf` gives -1 for a category that is unset or no longer in the list. The box then shows
    // no selection, instead of the first category, which the draft does not hold.
    category_->setCurrentIndex(static_cast<int>(draft_.categories.indexOf(draft_.category)));
    // `activated` reports the user's choices only, so setting the index above does not write to
    // the draft.
    connect(category_, &QComboBox::activated, this,
            [this](int index) { draft_.category = category_->itemText(index); });
    categoryField_ = appComboInput(category_, QStringLiteral("Categoría"));
    layout->addWidget(categoryField_);

    product_ =
        new PromotionEditorFieldButton(QStringLiteral("inventory_2"), QStringLiteral("Producto"));
    product_->setObjectName(QStringLiteral("promotionProduct"));
    // Unlike the date and hour buttons, this one can only be given another product: with the scope
    // on one product, an empty choice would not mean "no limit".
    product_->setClearable(false);
    connect(product_, &QAbstractButton::clicked, this, [this] { pickProduct(); });
    layout->addWidget(product_);
    return scopeArea_;
}

QWidget* PromotionDialog::levelSection() {
    auto* section = new QWidget;
    QVBoxLayout* layout = columnLayout(section, 8);
    layout->addWidget(sectionTitle(QStringLiteral("A quién se le hace")));
    level_ = new AppComboBox;
    level_->setObjectName(QStringLiteral("promotionLevel"));
    // Level 0 stands for everyone and level n for the nth price label, so two labels give items
    // with the data 0, 1 and 2. The draft takes the level from that data, not from the row.
    level_->addItem(QStringLiteral("A todo el mundo"), 0);
    for (qsizetype i = 0; i < draft_.labels.size(); ++i)
        level_->addItem(QStringLiteral("Sólo ") + draft_.labels.at(i), static_cast<int>(i + 1));
    // A stored level that has no label any more is not found and leaves the box without a
    // selection. The draft keeps that level until the user picks another.
    level_->setCurrentIndex(level_->findData(draft_.level));
    connect(level_, &QComboBox::activated, this, [this](int index) {
        draft_.level = level_->itemData(index).toInt();
        refresh();
    });
    layout->addWidget(appComboInput(level_, QStringLiteral("Cliente")));
    levelNote_ = smallText({});
    levelNote_->setObjectName(QStringLiteral("levelNote"));
    layout->addWidget(levelNote_);
    return section;
}

// Makes the two buttons of a range and wires them alike for days and hours. `from` and `until` are
// references to the caller's members, which are set here and later read by `refresh`. `pick` and
// `clear` receive true for the start of the range and false for its end.
QHBoxLayout* PromotionDialog::bounds(const QString& icon, const QPair<QString, QString>& labels,
                                     PromotionEditorFieldButton*& from,
                                     PromotionEditorFieldButton*& until,
                                     void (PromotionDialog::*pick)(bool),
                                     const std::function<void(bool)>& clear) {
    from = new PromotionEditorFieldButton(icon, labels.first);
    until = new PromotionEditorFieldButton(icon, labels.second);
    for (const bool start : {true, false}) {
        PromotionEditorFieldButton* button = start ? from : until;
        connect(button, &QAbstractButton::clicked, this,
                [this, pick, start] { (this->*pick)(start); });
        // `clear` is copied into the lambda, because the parameter no longer exists when the
        // signal comes. It only empties the draft's field; the `refresh` after it puts the text
        // for an unset bound on the button.
        connect(button, &PromotionEditorFieldButton::cleared, this, [this, clear, start] {
            clear(start);
            refresh();
        });
    }
    return sideBySide(from, until);
}

QWidget* PromotionDialog::validitySection() {
    auto* section = new QWidget;
    QVBoxLayout* layout = columnLayout(section, 10);
    layout->addWidget(sectionTitle(QStringLiteral("Hasta cuándo vale")));
    layout->addWidget(smallText(QStringLiteral(
        "Es lo que la hace una promoción y no un precio nuevo: se apaga sola. Dejá vacío lo "
        "que no quieras limitar.")));

    // An unset optional means no limit on that side, so clearing resets the field instead of
    // storing some extreme date.
    layout->addLayout(
        bounds(QStringLiteral("calendar_today"), {QStringLiteral("Desde"), QStringLiteral("Hasta")},
               from_, until_, &PromotionDialog::pickDay,
               [this](bool start) { (start ? draft_.startsOn : draft_.endsOn).reset(); }));

    layout->addWidget(new AppLabel(QStringLiteral("Sólo estos días"), {13, 700}));
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(chips, 8);
    for (int day = 1; day <= kDayNames.size(); ++day) {
        auto* chip = new AppChip(kDayNames.at(day - 1), false);
        // The click changes only the set of days in the draft. Whether the chip looks included is
        // decided by `refresh`, so the chips cannot drift from the draft.
        connect(chip, &QAbstractButton::clicked, this, [this, day] {
            draft_.toggleDay(day);
            refresh();
        });
        flow->addWidget(chip);
        // Chips must be appended in day order, because `refresh` looks for day n at index n - 1.
        days_ << chip;
    }
    layout->addWidget(chips);

    layout->addLayout(bounds(
        QStringLiteral("schedule"), {QStringLiteral("Desde las"), QStringLiteral("Hasta las")},
        fromHour_, untilHour_, &PromotionDialog::pickHour,
        [this](bool start) { (start ? draft_.startsAt : draft_.endsAt).reset(); }));
    midnight_ = new AppNoticeBox(
        QStringLiteral("bedtime"), {},
        QStringLiteral("El horario cruza la medianoche. La madrugada cuenta como la noche del día "
                       "anterior: un martes de 22:00 a 02:00 incluye la 1:00 del miércoles."),
        AppColorRole::accent);
    midnight_->setObjectName(QStringLiteral("midnightNote"));
    layout->addWidget(midnight_);
    return section;
}

void PromotionDialog::chooseKind(const QString& kind) {
    // Choosing the current kind again leaves its inputs in place, along with their focus and
    // cursor.
    if (kind == draft_.kind)
        return;
    draft_.kind = kind;
    showKind();
}

void PromotionDialog::pickProduct() {
    // Closing the picker without a choice keeps the product chosen before.
    if (const std::optional<PickerProduct> picked = PromotionProductDialog::pick(
            this, QStringLiteral("Elegí el producto"), productLookupFromRepository())) {
        draft_.product = picked;
        refresh();
    }
}

void PromotionDialog::pickDay(bool start) {
    const QDate today = Clock::today();
    std::optional<QDate>& day = start ? draft_.startsOn : draft_.endsOn;
    // Opens on the day already set, or on today. The range goes from 1 January of last year to 1
    // January three years ahead: in 2025, from 01/01/2024 to 01/01/2028.
    if (const std::optional<QDate> picked = pickDate(
            this, day.value_or(today), QDate(today.year() - 1, 1, 1), QDate(today.year() + 3, 1, 1),
            start ? QStringLiteral("Desde qué día aplica")
                  : QStringLiteral("Último día en que aplica"))) {
        day = picked;
        refresh();
    }
}

void PromotionDialog::pickHour(bool start) {
    // A reference into the draft, so the assignment below changes the right bound without a second
    // test of `start`.
    std::optional<QTime>& hour = start ? draft_.startsAt : draft_.endsAt;
    if (const std::optional<QTime> picked =
            pickTime(this, hour.value_or(kDefaultHour),
                     start ? QStringLiteral("Desde las") : QStringLiteral("Hasta las"))) {
        hour = picked;
        refresh();
    }
}

// Copies the draft into the widgets and can be called as often as needed. Handlers that change
// something visible here must call it themselves, as the draft does not announce its changes.
void PromotionDialog::refresh() {
    const bool combo = draft_.kind == Promotion::kCombo;
    kind_->setCurrent(draft_.kind);
    // A combo names its own products, so the scope does not apply to it. The draft keeps the scope
    // meanwhile, and it is back when the user returns to another kind.
    scopeArea_->setVisible(!combo);
    scope_->setCurrent(draft_.scope);
    categoryField_->setVisible(draft_.scope == Promotion::kScopeCategory);
    product_->setVisible(draft_.scope == Promotion::kScopeProduct);
    if (draft_.product)
        product_->showValue(
            draft_.product->name + QStringLiteral("  ·  ") + Money::format(draft_.product->price),
            true);
    else
        product_->showValue(QStringLiteral("Elegí el producto"), false);

    // Level 1 has a sentence of its own and the rest share the second one. That includes level 0,
    // for which the line is hidden just below.
    levelNote_->setText(draft_.level == 1
                            ? QStringLiteral("Al mayorista NO se le hace: ya le sale barato por "
                                             "volumen.")
                            : QStringLiteral("Sólo a ese tipo de cliente. Al de mostrador se le "
                                             "cobra el precio normal."));
    levelNote_->setVisible(draft_.level > 0);

    for (const bool start : {true, false}) {
        const std::optional<QDate>& day = start ? draft_.startsOn : draft_.endsOn;
        dateButton(start)->showValue(
            day ? day->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("Sin límite"),
            day.has_value());
        const std::optional<QTime>& hour = start ? draft_.startsAt : draft_.endsAt;
        timeButton(start)->showValue(
            hour ? hour->toString(QStringLiteral("HH:mm")) : QStringLiteral("Todo el día"),
            hour.has_value());
    }
    for (int day = 1; day <= days_.size(); ++day)
        days_.at(day - 1)->setIncluded(draft_.weekdays.contains(day));
    // Asks the assembled promotion, so the form needs no second version of the midnight rule. A
    // range from 22:00 to 02:00 brings up the note.
    midnight_->setVisible(draft_.assembled().crossesMidnight());

    // The caption tells what the press leads to: a combo is stored at once, the other kinds open
    // the preview first.
    if (combo)
        actionButton()->setText(QStringLiteral("Guardar combo"));
    else
        actionButton()->setText(QStringLiteral("Ver cómo queda"));
    actionButton()->setIconName(combo ? QStringLiteral("local_offer") : QStringLiteral("preview"));
    actionButton()->setBusy(working());
}

// Busy for any of three reasons: the preview is open or a store is running, the stored product or
// combo is still being read, or a preview is being worked out. The second matters for the data:
// `store` takes the combo items from the draft, so saving before they have arrived would store an
// incomplete package.
bool PromotionDialog::working() const {
    return saving_ || reads_->busy() || previews_->busy();
}

void PromotionDialog::setWorking(bool working) {
    // Set before the refresh, which reads it through `working` to update the button.
    saving_ = working;
    refresh();
}

void PromotionDialog::save() {
    // Keeps a second press from starting another save while one is under way.
    if (working())
        return;
    if (const std::optional<PromotionDraft::FieldRefusal> refusal = draft_.refusal()) {
        // A refusal for neither the name nor the value goes to `pay_`, which exists for the NxM
        // kind alone. The draft may therefore refuse that field only for this kind.
        QLineEdit* field = refusal->field == PromotionDraft::Field::name    ? name_
                           : refusal->field == PromotionDraft::Field::value ? value_
                                                                            : pay_;
        AppInput::of(field)->refuse(refusal->sentence);
        return;
    }
    // From here on this copy is passed along, so what the user confirms in the preview is what
    // gets stored, even if the draft changes in between.
    const Promotion promotion = draft_.assembled();
    if (promotion.isCombo()) {
        store(promotion);
        return;
    }
    previews_->run<QList<PromotionPreview>>(
        [promotion](AppDb& db, TaskProgress&) {
            return PromotionRepository(&db).preview(promotion);
        },
        [this, promotion](QList<PromotionPreview> rows) { previewed(promotion, std::move(rows)); },
        [this](const QString& sentence) {
            refresh();
            AppToast::error(this, sentence);
        });
    // Only `reads_` is connected to `refresh`, so the busy state of `previews_` has to be shown by
    // hand: here when the task starts, and in both callbacks when it ends.
    refresh();
}

void PromotionDialog::previewed(const Promotion& promotion, QList<PromotionPreview> rows) {
    // Comes before the visibility test, so the button is brought up to date on either path.
    refresh();
    // The user may have closed the dialog while the preview was being worked out; it is then
    // dropped without asking anything.
    if (!isVisible())
        return;
    // The button stays off while the preview is open: one save per press.
    setWorking(true);
    const bool confirmed = PromotionPreviewDialog::confirm(this, promotion, std::move(rows));
    setWorking(false);
    // Visibility is tested again because `confirm` returns only after an answer, and the dialog
    // may have been closed by then.
    if (confirmed && isVisible())
        store(promotion);
}

void PromotionDialog::store(const Promotion& promotion) {
    setWorking(true);
    // A save that did not go through gives false. The dialog then stays open with the draft as it
    // was, so the user can try again.
    const bool stored = guarded(
        this, [this, &promotion] { PromotionRepository().save(promotion, draft_.combo.items()); });
    // Reset before the result is looked at, so that a failed save does not leave the button busy.
    setWorking(false);
    if (!stored)
        return;
    // The message has to appear on the widget behind the dialog, which is closing. The `QPointer`
    // becomes null if that widget is destroyed in the meantime, where a plain pointer would
    // dangle.
    const QPointer<QWidget> context = context_;
    closeWith(true);
    AppToast::success(
        context, QStringLiteral("Promoción \"") + promotion.name() + QStringLiteral("\" guardada"));
}
