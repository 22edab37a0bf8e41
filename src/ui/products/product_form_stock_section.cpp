/*
 * Builds the stock part of the product form on top of a shared ProductFormState and keeps its rows
 * in step with that state. The unit and the stock figures stay in the state until the form is
 * saved, while presentations and serial numbers go straight to their repositories and therefore
 * need a product that already has an id. After such a write the list is read back into the state
 * and its rows are drawn again from there. Drawing is kept apart from loading, so a change of unit
 * or price can refresh the rows without a query. The builders have to run before the reload
 * methods, which fill the layouts those builders create.
 */
#include "ui/products/product_form_stock_section.h"

#include "core/money.h"
#include "core/serial_entry.h"
#include "core/text_format.h"
#include "core/user_error.h"
#include "data/catalogue/product_unit_exception.h"
#include "data/catalogue/product_unit_repository.h"
#include "data/catalogue/serial_repository.h"
#include "data/catalogue/unit_repository.h"
#include "data/settings/optional_modules.h"
#include "db/error_sentence.h"
#include "ui/products/presentation_dialog.h"
#include "ui/products/product_form_field.h"
#include "ui/products/product_form_state.h"
#include "ui/products/serial_entry_dialog.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/remove_confirmed.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Limits the rows drawn, not the serials loaded: the count line is still worked out from the whole
// list.
constexpr int kSerialRowsShown = 12;
const QString kSeriesModule = QStringLiteral("Series");

// Wraps to whatever width its row gives it: a wrapped label otherwise asks
// for the width of its whole text when it is short, wider than a phone.
AppLabel* wrapping(AppLabel* label) {
    label->setWordWrap(true);
    label->setKeepsEveryLine(true);
    // Starts from the label's current policy and changes the horizontal part alone, so its other
    // settings are kept. The edited copy has no effect until it is set back on the label.
    QSizePolicy policy = label->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    label->setSizePolicy(policy);
    return label;
}

AppLabel* note(const QString& text) {
    return wrapping(new AppLabel(text, {12.5, 400, AppColorRole::muted}));
}

// A title with its button at the right end.
QWidget* header(const QString& title, QPushButton* button) {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new AppLabel(title, {14, 700}), 1);
    // buildPresentations makes its button for a saved product only, so a header can come without
    // one.
    if (button)
        row->addWidget(button);
    return line;
}

// Sold is tested before returned, so a serial for which both hold reads as sold. With a saleRef of
// "A-12" the text is "Vendido · A-12"; with an empty one the separator is left out too.
QString statusWord(const Serial& serial) {
    if (serial.sold())
        return QStringLiteral("Vendido") +
               (serial.saleRef.isEmpty() ? QString() : QStringLiteral(" · ") + serial.saleRef);
    return serial.returned() ? QStringLiteral("Devuelto") : QStringLiteral("En existencia");
}

// Tests in the same order as statusWord, so the colour and the word cannot disagree.
AppColorRole statusRole(const Serial& serial) {
    if (serial.sold())
        return AppColorRole::muted;
    return serial.returned() ? AppColorRole::warning : AppColorRole::accent;
}

}  // namespace

// Keeps a reference to `state`, not a copy, so the state must outlive this widget.
ProductFormStockSection::ProductFormStockSection(ProductFormState& state,
                                                 const QStringList& unitNames, QWidget* parent)
    : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("ProductFormStockSection"));
    QVBoxLayout* layout = columnLayout(this, 14);
    layout->addWidget(new AppLabel(QStringLiteral("Inventario"), {15, 800}));
    layout->addWidget(buildCounts(unitNames));
    // Any other type gets the unit field alone. The presentation and serial widgets are then never
    // built, which is why the methods that can still run later, such as showEvent and unitChosen,
    // check their pointers first.
    if (!tracksStock())
        return;
    if (state_.isNew())
        layout->addWidget(note(
            QStringLiteral("Lo que ya tenés en el estante hoy. Queda anotado en el Historial como "
                           "«Carga inicial», con tu nombre y la fecha. De acá en adelante la "
                           "existencia sólo se mueve con una compra o con un ajuste, para que lo "
                           "invertido y la ganancia cuadren.")));
    layout->addWidget(buildPresentations());
    if (OptionalModules::isOn(kSeriesModule))
        layout->addWidget(buildSerials());
    // Loading comes last because it draws into the list layouts made just above.
    reloadPresentations();
    reloadSerials();
}

// Decides which widgets are built, and is asked only while the section is being constructed: a
// later change of type does not add or remove fields here.
bool ProductFormStockSection::tracksStock() const {
    return state_.type == Product::kTypeProduct;
}

// Empty for a new item, and also for an opened one that carries no id. Everything that reads or
// writes presentations or serials by product asks this first; a value also guarantees that
// state_.edited() is set.
std::optional<qint64> ProductFormStockSection::savedId() const {
    return state_.edited() ? state_.edited()->id : std::nullopt;
}

QWidget* ProductFormStockSection::buildCounts(const QStringList& unitNames) {
    QWidget* unitField = buildUnitField(unitNames);
    if (!tracksStock())
        return unitField;
    QWidget* stock = nullptr;
    // Only a new item gets an editable stock field. A saved one shows its stock as text, so
    // initialStock_ and lockedStock_ are never both created.
    if (state_.isNew()) {
        // ProductFormState knows its number fields by object name, in ruleOf and in FieldRefusal,
        // so the names given here and for the minimum must match the ones it uses.
        initialStock_ = productFormField(state_.stock, QStringLiteral("InitialStock"), this);
        initialStock_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        stock = productFormWatched(appInput(initialStock_, QStringLiteral("Existencia inicial *")));
    } else {
        stock = buildLockedStock();
    }
    minStock_ = productFormField(state_.minStock, QStringLiteral("MinStock"), this);
    minStock_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    AppInput* minimum = productFormWatched(appInput(minStock_, QStringLiteral("Stock mínimo *")));
    return new AppFieldsRow({stock, minimum, unitField});
}

QWidget* ProductFormStockSection::buildLockedStock() {
    auto* box = new QWidget;
    QVBoxLayout* layout = columnLayout(box, 4);
    layout->addWidget(new AppLabel(QStringLiteral("Existencia"), {13, 600}));
    auto* line = new QWidget;
    auto* row = rowLayout(line, 6);
    row->addWidget(new AppIconLabel(QStringLiteral("lock"), AppColorRole::muted, 16, line));
    // Kept as a member so that unitChosen can rewrite the text when another unit is picked.
    lockedStock_ = new AppLabel(state_.lockedStock(), {16, 800}, line);
    lockedStock_->setObjectName(QStringLiteral("LockedStock"));
    row->addWidget(lockedStock_, 1);
    layout->addWidget(line);
    // A product with variants is sold and counted by variant: its stock is
    // theirs, added up, as the list and the till show it.
    layout->addWidget(
        note(state_.variants.isEmpty()
                 ? QStringLiteral("Entra con una compra. Para corregirla, Historial → Ajustar.")
                 : QStringLiteral("Es la suma de la existencia de sus variantes.")));
    return box;
}

QWidget* ProductFormStockSection::buildUnitField(const QStringList& unitNames) {
    unit_ = new AppComboBox;
    unit_->setObjectName(QStringLiteral("ProductUnit"));
    // The choices include the item's own unit even when it is not among `unitNames`: with "Unidad"
    // and "Caja" on offer and "Rollo" typed, the list ends in "Rollo". The current unit can thus
    // be shown as chosen and is not silently swapped for another.
    const QStringList choices = state_.unitChoices(unitNames);
    unit_->addItems(choices);
    unit_->setCurrentText(state_.chosenUnit(choices));
    // activated is emitted for a choice made by the user, not for setCurrentText, so opening the
    // form leaves state_.unit as it was.
    connect(unit_, &QComboBox::activated, this,
            [this](int index) { unitChosen(unit_->itemText(index)); });
    auto* field = new QWidget;
    QVBoxLayout* layout = columnLayout(field, 4);
    layout->addWidget(appComboInput(unit_, QStringLiteral("Unidad *")));
    layout->addWidget(note(QStringLiteral("Se administran en \"Unidades\"")));
    return field;
}

void ProductFormStockSection::unitChosen(const QString& chosen) {
    // An empty entry falls back to the default unit, so picking from the list never leaves the
    // state without one.
    state_.unit = chosen.isEmpty() ? UnitRepository::kDefault : chosen;
    if (lockedStock_)
        lockedStock_->setText(state_.lockedStock());
    // Each pack's detail line and the note above them contain the unit word, so they are drawn
    // again from the state.
    if (presentationList_)
        showPresentations();
}

QWidget* ProductFormStockSection::buildPresentations() {
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("Presentations"));
    QVBoxLayout* layout = columnLayout(section, 8);
    // A presentation is stored against a product id, so the button to add one exists only once
    // there is an id.
    if (savedId()) {
        addPresentation_ = appTextButton(QStringLiteral("Agregar"), QStringLiteral("add"));
        connect(addPresentation_, &QPushButton::clicked, this,
                [this] { guarded(this, [this] { editPresentation(std::nullopt); }); });
    }
    layout->addWidget(header(QStringLiteral("Presentaciones"), addPresentation_));
    // For a saved product the note starts empty and showPresentations writes it, because its
    // sentence names the current unit.
    presentationsNote_ =
        note(savedId() ? QString()
                       : QStringLiteral("Guardá el producto primero y después podés agregarle la "
                                        "caja o el quintal."));
    layout->addWidget(presentationsNote_);
    presentationRows_ = new QWidget;
    presentationList_ = columnLayout(presentationRows_, 6);
    layout->addWidget(presentationRows_);
    return section;
}

void ProductFormStockSection::reloadPresentations() {
    // If the query throws, the assignment does not take place and the state keeps the list it had.
    if (const std::optional<qint64> id = savedId())
        guarded(this, [&] { state_.presentations = ProductUnitRepository().of(*id); });
    showPresentations();
}

// Draws from the state alone, without reading the database, so it is cheap enough to call on each
// change of unit and each time the section is shown.
void ProductFormStockSection::showPresentations() {
    if (!presentationList_)
        return;
    if (savedId())
        presentationsNote_->setText(
            QStringLiteral("La caja, el quintal o el rollo. La existencia sigue siendo una sola, "
                           "en ") +
            state_.unitWord() + QStringLiteral(": vender una caja descuenta lo que la caja trae."));
    // The old rows go first; otherwise every refresh would add the same packs again below them.
    clearLayout(presentationList_);
    for (const ProductUnit& pack : state_.presentations)
        presentationList_->addWidget(presentationRow(pack));
}

QWidget* ProductFormStockSection::presentationRow(const ProductUnit& pack) {
    auto* info = new QWidget;
    auto* infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(0, 0, 0, 0);
    auto* words = new QWidget;
    QVBoxLayout* lines = columnLayout(words, 2);
    lines->addWidget(wrapping(new AppLabel(pack.name, {14, 700})));
    // The unit word is put in lower case and given the factor so that it can agree in number; the
    // pack's code follows only when it has one.
    QString detail =
        exactQuantity(pack.factor) + u' ' + plural(state_.unitWord().toLower(), pack.factor);
    if (!pack.code.isEmpty())
        detail += QStringLiteral("  ·  ") + pack.code;
    lines->addWidget(wrapping(new AppLabel(detail, {12.5, 400, AppColorRole::muted})));
    infoRow->addWidget(words, 1);
    // A pack without a price of its own follows the price field as it reads now: with a factor of
    // 24 and 10 in the field it shows the formatted amount of 240.
    auto* price = new AppLabel(Money::format(state_.packPrice(pack)), {14, 700});
    price->setObjectName(QStringLiteral("PackPrice"));
    infoRow->addWidget(price);

    auto* row = new AppBox;
    row->setObjectName(QStringLiteral("PresentationRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 8, 8, 8);
    // The handlers hold their own copy of `pack`, because reloading replaces state_.presentations
    // and a reference into the old list would dangle.
    layout->addWidget(
        new AppTappable([this, pack] { guarded(this, [&] { editPresentation(pack); }); }, info), 1);
    layout->addWidget(new AppRowAction(
        QStringLiteral("delete_outline"), QStringLiteral("Quitar"), AppColorRole::danger,
        [this, pack] { guarded(this, [&] { removePresentation(pack); }); }));
    return row;
}

// Without a `pack` the dialog adds a presentation; with one it edits that presentation.
void ProductFormStockSection::editPresentation(const std::optional<ProductUnit>& pack) {
    const std::optional<qint64> id = savedId();
    if (!id)
        return;
    // The section may be destroyed while the dialog is open. The pointer then turns null, and the
    // method returns before touching any member.
    const QPointer<ProductFormStockSection> stillThere(this);
    const std::optional<ProductUnit> typed =
        PresentationDialog::ask(this, *id, state_.unitWord(), pack);
    if (!typed || !stillThere)
        return;
    // Only the repository's own refusal is handled here, with its message and with the list left
    // as it is. Other exceptions pass on to the guarded call that the buttons wrap around this
    // method.
    try {
        ProductUnitRepository().save(*typed);
    } catch (const ProductUnitException& refused) {
        AppToast::error(this, refused.message());
        return;
    }
    reloadPresentations();
    AppToast::success(this, QStringLiteral("Presentación guardada"));
}

// The removal runs as the action handed to removeConfirmed, and the list is read again only when
// that returns true.
void ProductFormStockSection::removePresentation(const ProductUnit& pack) {
    if (removeConfirmed(
            this, QStringLiteral("¿Quitar la presentación \"") + pack.name + QStringLiteral("\"?"),
            [&] { ProductUnitRepository().remove(pack.id); }))
        reloadPresentations();
}

QWidget* ProductFormStockSection::buildSerials() {
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("Serials"));
    QVBoxLayout* layout = columnLayout(section, 10);
    auto* unsavedNote =
        note(QStringLiteral("Guardá el producto y después podés cargarle los números que ya "
                            "tengas. Los que compres de acá en adelante entran solos con cada "
                            "compra."));
    // The callback is handed over before serialsBox_ is created further down and reaches it
    // through `this`, so it must not run until this method has finished.
    auto* option = new AppSwitchRow(
        QStringLiteral("Lleva número de serie / IMEI"),
        QStringLiteral("Cada unidad se rastrea por separado. Al comprar se piden los números y al "
                       "vender se elige cuál sale. Para celulares, electrodomésticos, motores: lo "
                       "que lleva garantía."),
        state_.hasSerials, [this, unsavedNote](bool on) {
            state_.hasSerials = on;
            const bool saved = savedId().has_value();
            // With the switch on, exactly one of the two shows: the note while the product has no
            // id, the box once it has one. With it off, both are hidden.
            unsavedNote->setVisible(on && !saved);
            serialsBox_->setVisible(on && saved);
        });
    option->setObjectName(QStringLiteral("HasSerials"));
    layout->addWidget(option);
    layout->addWidget(unsavedNote);

    serialsBox_ = new AppBox;
    serialsBox_->setObjectName(QStringLiteral("SerialsBox"));
    QVBoxLayout* box = columnLayout(serialsBox_, 8);
    box->setContentsMargins(14, 12, 14, 12);
    serialsCount_ = wrapping(new AppLabel(QString(), {13, 600}));
    serialsCount_->setObjectName(QStringLiteral("SerialsCount"));
    addSerials_ = appTextButton(QStringLiteral("Agregar"), QStringLiteral("add"));
    connect(addSerials_, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { addSerials(); }); });
    auto* top = new QWidget;
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->addWidget(serialsCount_, 1);
    topRow->addWidget(addSerials_);
    box->addWidget(top);
    serialRows_ = new QWidget;
    serialList_ = columnLayout(serialRows_, 4);
    box->addWidget(serialRows_);
    serialsMore_ = new AppLabel(QString(), {12.5, 500, AppColorRole::muted});
    serialsMore_->setObjectName(QStringLiteral("SerialsMore"));
    box->addWidget(serialsMore_);
    layout->addWidget(serialsBox_);

    const bool saved = savedId().has_value();
    // Applies the callback's rule to the starting value. It is done after both widgets have joined
    // the layout, since showing a widget that has no parent would open it as a window of its own.
    unsavedNote->setVisible(state_.hasSerials && !saved);
    serialsBox_->setVisible(state_.hasSerials && saved);
    return section;
}

void ProductFormStockSection::reloadSerials() {
    // The list layout is missing when the optional module is off, and then there is nothing to
    // load or show.
    if (!serialList_)
        return;
    if (const std::optional<qint64> id = savedId())
        guarded(this, [&] { state_.serials = SerialRepository().allOf(*id); });
    showSerials();
}

void ProductFormStockSection::showSerials() {
    serialsCount_->setText(state_.serialsCountLine());
    clearLayout(serialList_);
    // mid() stops at the end of the list, so fewer than twelve serials need no special case.
    for (const Serial& serial : state_.serials.mid(0, kSerialRowsShown))
        serialList_->addWidget(serialRow(serial));
    // With 15 serials this is 3 and the line reads "y 3 más"; with 5 it is -7 and the line stays
    // hidden. It has to be a signed type for that test to work.
    const qsizetype hidden = state_.serials.size() - kSerialRowsShown;
    serialsMore_->setVisible(hidden > 0);
    if (hidden > 0)
        serialsMore_->setText(QStringLiteral("y ") + QString::number(hidden) +
                              QStringLiteral(" más"));
}

QWidget* ProductFormStockSection::serialRow(const Serial& serial) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("SerialRow"));
    auto* layout = rowLayout(row, 10);
    const AppColorRole role = statusRole(serial);
    layout->addWidget(new AppIconLabel(
        serial.sold() ? QStringLiteral("outbox") : QStringLiteral("inventory_2"), role, 18, row));
    // The status under the number: both fit a phone's width.
    auto* words = new QWidget(row);
    QVBoxLayout* lines = columnLayout(words, 0);
    auto* number = new AppLabel(serial.serial, {13.5, 600, role}, words);
    number->setFont(appMonospace(13, true));
    number->setMaxLines(1);
    lines->addWidget(number);
    auto* status = new AppLabel(statusWord(serial), {12, 500, role}, words);
    status->setMaxLines(1);
    lines->addWidget(status);
    layout->addWidget(words, 1);
    // A sold serial gets no remove action; one in stock or returned does.
    if (!serial.sold())
        layout->addWidget(new AppRowAction(
            QStringLiteral("delete_outline"), QStringLiteral("Quitar"), AppColorRole::danger,
            [this, serial] { guarded(this, [&] { removeSerial(serial); }); }, row));
    return row;
}

void ProductFormStockSection::addSerials() {
    if (!savedId())
        return;
    const QPointer<ProductFormStockSection> stillThere(this);
    // Uses the name the product had when the form opened, not one typed since and still unsaved.
    const std::optional<QString> typed = SerialEntryDialog::ask(this, state_.edited()->name);
    if (!typed || !stillThere)
        return;
    // Text that yields no numbers ends here quietly, without a write or a message.
    const QStringList numbers = SerialEntry::split(*typed);
    if (numbers.isEmpty())
        return;
    try {
        // The code is likewise the one from the opened product, because state_.code may hold an
        // edit that is not stored yet. The message reports the count the repository returns, not
        // how many numbers were typed.
        const int added = SerialRepository().addToStock(state_.edited()->code, *savedId(), numbers);
        reloadSerials();
        // Catches everything, the reload included, so that any failure appears under this action's
        // own title instead of reaching the guarded call around it.
        AppToast::success(this, ProductFormState::serialsAddedMessage(added));
    } catch (...) {
        AppToast::error(this, errorSentence(std::current_exception()),
                        QStringLiteral("No se pudieron agregar"));
    }
}

// A serial without an id cannot be addressed in the repository, so the request is dropped.
void ProductFormStockSection::removeSerial(const Serial& serial) {
    if (!serial.id)
        return;
    try {
        SerialRepository().remove(*serial.id);
    } catch (const UserError& refused) {
        AppToast::error(this, refused.message());
    }
    // Runs after a refusal as well, so the rows go back to what is stored. An exception other than
    // UserError leaves the method before this point.
    reloadSerials();
}

// The price field can change while this section is hidden, and packs without their own price
// depend on it, so the rows are drawn again each time the section appears.
void ProductFormStockSection::showEvent(QShowEvent* event) {
    showPresentations();
    QWidget::showEvent(event);
}
