/*
 * Lets the user create, edit, remove and restore the tables of the dining room. Each change goes
 * to the repository through guarded(), and on success load() reads the tables again and
 * rebuildList() redraws them, so the screen follows what is stored instead of being patched by
 * hand. The chips are thrown away and rebuilt each time, and their buttons carry their own copy of
 * the table they act on. Steps that may outlive the widget hold a QPointer to it and stop once it
 * is null.
 */
#include "ui/tables/table_setup_dialog.h"

#include "core/text_format.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace {

constexpr int kWidth = 620;
constexpr int kEditWidth = 420;
constexpr int kNumberWidth = 72;
const QString kZoneHint = QStringLiteral("Terraza, adentro...");

// Gives nothing for text that is not entirely a whole number: " 12 " yields 12, while "" and "3a"
// yield no value. Callers decide what a missing number means.
std::optional<int> wholeNumber(const QLineEdit* field) {
    bool ok = false;
    const int value = field->text().trimmed().toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

QLineEdit* numberField(const QString& text) {
    auto* field = new QLineEdit(text);
    // This is a hint for on-screen keyboards and does not stop other characters from being typed,
    // so the text still has to go through wholeNumber().
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    return field;
}

// Puts the widgets side by side and gives the spare width to the one at index `stretchAt`; the
// others get no stretch. A vertical `align` keeps widgets of different heights level at that edge.
QWidget* hbox(const QList<QWidget*>& widgets, int stretchAt, Qt::Alignment align = {}) {
    auto* row = new QWidget;
    auto* layout = rowLayout(row, 10);
    for (int i = 0; i < widgets.size(); ++i)
        layout->addWidget(widgets.at(i), i == stretchAt ? 1 : 0, align);
    return row;
}

// The fields of one table being changed.
struct TableEdit {
    QLineEdit* name;
    QLineEdit* zone;
    QLineEdit* seats;
};

QWidget* editBody(const DiningTable& table, TableEdit& edit) {
    auto* body = new QWidget;
    auto* layout = columnLayout(body, 12);
    edit.name = new QLineEdit(table.name);
    edit.name->setObjectName(QStringLiteral("nameField"));
    layout->addWidget(appInput(edit.name, QStringLiteral("Nombre o número")));
    edit.zone = new QLineEdit(table.zone);
    edit.zone->setObjectName(QStringLiteral("zoneField"));
    edit.seats = numberField(QString::number(table.seats));
    edit.seats->setObjectName(QStringLiteral("seatsField"));
    AppInput* seats = appInput(edit.seats, QStringLiteral("Puestos"));
    seats->setFixedWidth(kNumberWidth + 20);
    // The zone has a helper text and the seats do not, so the two differ in height; aligning at
    // the top keeps the inputs level.
    layout->addWidget(
        hbox({appInput(edit.zone, QStringLiteral("Zona"),
                       {.helper = QStringLiteral("Para agruparlas"), .hint = kZoneHint}),
              seats},
             0, Qt::AlignTop));
    return body;
}

}  // namespace

void showTableSetupDialog(QWidget* context) {
    auto* body = new TableSetupDialog;
    AppDialog dialog(
        context, QStringLiteral("table_restaurant"), QStringLiteral("Las mesas del salón"),
        QStringLiteral("Creálas de corrido y después ajustá lo que haga falta."), body, kWidth);
    // There is nothing left to confirm at the end, since each change is stored at once, so the
    // dialog offers just a way to close.
    dialog.setShowAction(false);
    dialog.setCloseLabel(QStringLiteral("Listo"));
    dialog.run();
}

TableSetupDialog::TableSetupDialog(QWidget* parent) : QWidget(parent) {
    // The fields come first because creator() places them in its layout, and list_ has to be set
    // before rebuildList() fills it.
    prefix_ = new QLineEdit(QStringLiteral("Mesa"));
    prefix_->setObjectName(QStringLiteral("prefixField"));
    from_ = numberField(QStringLiteral("1"));
    from_->setObjectName(QStringLiteral("fromField"));
    to_ = numberField(QStringLiteral("10"));
    to_->setObjectName(QStringLiteral("toField"));
    zone_ = new QLineEdit;
    zone_->setObjectName(QStringLiteral("zoneField"));
    auto* layout = columnLayout(this, 16);
    layout->addWidget(creator());
    auto* list = new QWidget;
    list_ = columnLayout(list, 10);
    layout->addWidget(list);
    // loading_ is still true here, so this first pass shows the busy bar.
    rebuildList();
    // A zero timer runs load() from the event loop, after the constructor has returned. With
    // `this` as its context, it is dropped if the widget is destroyed before then.
    QTimer::singleShot(0, this, [this] { load(); });
}

QWidget* TableSetupDialog::creator() {
    auto* box = new AppBox(nullptr, {AppColorRole::accent, std::nullopt, 14, 0.07});
    auto* layout = columnLayout(box, 12, {16, 14, 16, 16});
    layout->addWidget(hbox({new AppIconLabel(QStringLiteral("add"), AppColorRole::accent, 20),
                            new AppLabel(QStringLiteral("Crear varias de una vez"), {15, 700})},
                           1));
    AppInput* from = appInput(from_, QStringLiteral("De la"));
    AppInput* to = appInput(to_, QStringLiteral("A la"));
    // The two number inputs keep a fixed width, which leaves the rest of the row to the name
    // prefix.
    from->setFixedWidth(kNumberWidth);
    to->setFixedWidth(kNumberWidth);
    layout->addWidget(hbox({appInput(prefix_, QStringLiteral("Cómo se llaman")), from, to}, 0));
    auto* create = new AppPrimaryButton(QStringLiteral("add"), QStringLiteral("Crear"),
                                        [this] { guarded(this, [this] { crearRango(); }); });
    create->setObjectName(QStringLiteral("createButton"));
    layout->addWidget(
        hbox({appInput(zone_, QStringLiteral("Zona (opcional)"), {.hint = kZoneHint}), create}, 0,
             Qt::AlignBottom));
    return box;
}

void TableSetupDialog::load() {
    const QPointer<TableSetupDialog> alive(this);
    QList<DiningTable> tables;
    // The result goes into a local list first, so a failed read leaves tables_ and the chips on
    // screen as they were.
    if (!guarded(this, [&] { tables = repo_.all(true); }) || !alive)
        return;
    tables_ = std::move(tables);
    loading_ = false;
    rebuildList();
}

void TableSetupDialog::crearRango() {
    const std::optional<int> first = wholeNumber(from_);
    const std::optional<int> last = wholeNumber(to_);
    // Both ends are needed, so an empty or non-numeric field stops here before the repository is
    // called.
    if (!first || !last) {
        AppToast::error(this, QStringLiteral("Escribí desde qué número hasta cuál."));
        return;
    }
    // A prefix of nothing but spaces counts as empty and falls back to "Mesa"; the zone, in
    // contrast, may be passed on empty.
    QString prefix = prefix_->text().trimmed();
    if (prefix.isEmpty())
        prefix = QStringLiteral("Mesa");
    const QPointer<TableSetupDialog> alive(this);
    int created = 0;
    if (!guarded(
            this,
            [&] { created = repo_.createRange(*first, *last, zone_->text().trimmed(), prefix); }) ||
        !alive)
        return;
    // The text depends on how many tables were really created, not on the length of the range:
    // asking for 1 to 10 and getting 4 new ones reports 4.
    AppToast::success(this, created == 0
                                ? QStringLiteral("Esas mesas ya existían.")
                                : QStringLiteral("Se crearon ") + QString::number(created) + u' ' +
                                      plural(QStringLiteral("mesa"), created) + u'.');
    load();
}

void TableSetupDialog::editar(const DiningTable& table) {
    const QPointer<TableSetupDialog> alive(this);
    // editBody() fills this in while the dialog is being constructed, so the pointers are set by
    // the time the focus timer below uses them.
    TableEdit edit{};
    AppDialog dialog(this, QStringLiteral("edit"), QStringLiteral("Mesa ") + table.name,
                     QStringLiteral("Cambiá cómo se llama o dónde está."), editBody(table, edit),
                     kEditWidth);
    dialog.setCloseLabel(QStringLiteral("Cancelar"));
    dialog.setAction(QStringLiteral("Guardar"), QStringLiteral("save"),
                     [&dialog] { dialog.closeWith(true); });
    // Focus is asked for from the event loop, which gets its turn once run() has started, rather
    // than on a field not yet shown.
    QTimer::singleShot(0, edit.name, [name = QPointer<QLineEdit>(edit.name)] {
        if (name)
            name->setFocus();
    });
    // Saving closes the dialog with a value; closing it without one leaves the result empty, which
    // counts as a cancel.
    const bool saved = dialog.run().has_value();
    if (!alive || !saved)
        return;
    // Starting from a copy keeps the members that the form does not show, such as the id and the
    // active flag. The fields are still readable because `dialog` lives until the end of this
    // method.
    DiningTable changed = table;
    changed.name = edit.name->text().trimmed();
    changed.zone = edit.zone->text().trimmed();
    // Seats that do not parse keep their old number: "4a" on a table for 6 stays 6.
    changed.seats = wholeNumber(edit.seats).value_or(table.seats);
    // A blank name drops the whole edit, including a changed zone or seats.
    if (changed.name.isEmpty())
        return;
    if (guarded(this, [&] { repo_.update(changed); }) && alive)
        load();
}

void TableSetupDialog::quitar(const DiningTable& table) {
    const QPointer<TableSetupDialog> alive(this);
    const std::optional<bool> yes =
        confirmDialog(this, QStringLiteral("¿Quitar ") + table.name +
                                QStringLiteral(" del salón? No se borra: si tuvo ventas, siguen "
                                               "ahí. Podés volver a ponerla cuando quieras."));
    if (!alive || !yes || !table.id)
        return;
    // The id is optional and is dereferenced here, so the check above must come first.
    if (guarded(this, [&] { repo_.archive(*table.id); }) && alive)
        load();
}

// Restoring is an ordinary update of a copy with the active flag set; the name, zone and seats
// come back as they were, without a confirmation.
void TableSetupDialog::devolver(const DiningTable& table) {
    DiningTable back = table;
    back.active = true;
    const QPointer<TableSetupDialog> alive(this);
    if (guarded(this, [&] { repo_.update(back); }) && alive)
        load();
}

void TableSetupDialog::rebuildList() {
    // Clearing first is what makes repeated calls harmless; otherwise each load would add a second
    // set of chips below the old ones.
    clearLayout(list_);
    if (loading_) {
        list_->addWidget(appBusyBar(), 0, Qt::AlignHCenter);
        return;
    }
    QList<DiningTable> active;
    QList<DiningTable> removed;
    // One pass splits the tables by their active flag and keeps their order within each group.
    // With 12 tables, 2 of them inactive, the heading counts 10 and the other 2 go to the lower
    // section.
    for (const DiningTable& table : std::as_const(tables_))
        (table.active ? active : removed) << table;
    list_->addWidget(new AppLabel(
        QStringLiteral("En el salón  ·  ") + QString::number(active.size()), {15, 700}));
    if (active.isEmpty()) {
        list_->addWidget(new AppLabel(QStringLiteral("Todavía no hay ninguna."),
                                      {14, 400, AppColorRole::muted}));
    } else {
        list_->addWidget(chipFlow(QStringLiteral("activeTables"), active, &TableSetupDialog::chip));
    }
    if (removed.isEmpty())
        return;
    list_->addWidget(new AppLabel(QStringLiteral("Quitadas del salón"), {15, 700}));
    auto* note = everyLineLabel(QStringLiteral("No se borraron: si tuvieron ventas, siguen ahí. "
                                               "Tocá una para devolverla."),
                                {13, 400, AppColorRole::muted});
    list_->addWidget(note);
    list_->addWidget(
        chipFlow(QStringLiteral("removedTables"), removed, &TableSetupDialog::removedChip));
}

// The chip builder comes in as a member pointer, so both groups share this wrapping row while
// active tables get buttons and removed ones a single tap area.
QWidget* TableSetupDialog::chipFlow(const QString& name, const QList<DiningTable>& tables,
                                    QWidget* (TableSetupDialog::*chipOf)(const DiningTable&)) {
    auto* chips = new QWidget;
    chips->setObjectName(name);
    auto* flow = new FlowLayout(chips, 8);
    for (const DiningTable& table : tables)
        flow->addWidget((this->*chipOf)(table));
    return chips;
}

QWidget* TableSetupDialog::chip(const DiningTable& table) {
    auto* box = new AppBox(nullptr, {AppColorRole::surface, AppInk(AppColorRole::line), 12});
    box->setObjectName(QStringLiteral("chip:") + table.name);
    auto* row = rowLayout(box, 6, {12, 8, 8, 8});
    auto* texts = new QWidget;
    auto* column = columnLayout(texts, 0);
    column->addWidget(new AppLabel(table.name, {14, 700}));
    // With a zone the line reads "Terraza  ·  4 puestos", without one just "4 puestos".
    const QString seats = QString::number(table.seats) + QStringLiteral(" puestos");
    column->addWidget(
        new AppLabel(table.zone.isEmpty() ? seats : table.zone + QStringLiteral("  ·  ") + seats,
                     {12, 400, AppColorRole::muted}));
    row->addWidget(texts);
    // The table is captured by value: the lists in rebuildList() are gone by the time of a click,
    // so a reference would dangle.
    row->addWidget(new AppRowAction(QStringLiteral("edit"), QStringLiteral("Cambiar"),
                                    AppColorRole::accent,
                                    [this, table] { guarded(this, [&] { editar(table); }); }));
    row->addWidget(new AppRowAction(QStringLiteral("close"), QStringLiteral("Quitar del salón"),
                                    AppColorRole::danger,
                                    [this, table] { guarded(this, [&] { quitar(table); }); }));
    return box;
}

QWidget* TableSetupDialog::removedChip(const DiningTable& table) {
    auto* box = new AppBox(nullptr, {AppColorRole::muted, std::nullopt, 10, 0.10});
    auto* row = rowLayout(box, 6, {10, 6, 12, 6});
    row->addWidget(new AppIconLabel(QStringLiteral("undo"), AppColorRole::muted, 16));
    row->addWidget(new AppLabel(table.name, {13, 600, AppColorRole::muted}));
    // The tappable wraps the finished box, so the whole chip answers to a tap, and it is the
    // tappable that is returned for the row.
    auto* tap = new AppTappable([this, table] { guarded(this, [&] { devolver(table); }); }, box);
    tap->setObjectName(QStringLiteral("removed:") + table.name);
    tap->setCursor(Qt::PointingHandCursor);
    return tap;
}
