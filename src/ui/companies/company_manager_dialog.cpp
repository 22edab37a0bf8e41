/*
 * Lists the companies in CompanyRegistry, one row each, and lets the user manage them or pick one
 * to enter. The constructor lays out the fixed parts and redraw() fills the rows from the
 * registry, so the dialog keeps no company list of its own. Renaming, choosing the default and
 * deleting go to the registry and then redraw; entering, creating and pairing close the dialog
 * with a company id instead. showCompanyManager() turns that id back into a Company. Whether the
 * new company should hold sample data travels apart from the id, in a flag the caller collects
 * with takeSampleFlag().
 */
#include "ui/companies/company_manager_dialog.h"

#include "ui/shared/dialogs/dialog_answer.h"
#include "ui/shared/layout/clear_layout.h"

#include "data/company/company_registry.h"
#include "ui/companies/connect_dialog.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/dialogs/app_dialogs.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 620;
constexpr int kListMaxHeight = 320;
// Lives outside the dialog because the answer carries just an id and the dialog is already gone
// when the caller asks.
bool gSampleFlag = false;

// A filled button keeps the default style, so just the outlined one sets a property. The icon
// follows the same choice: white on the fill, text colour on the outline.
QPushButton* wideButton(const QString& icon, const QString& text, bool filled, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    if (!filled)
        button->setProperty("variant", "outlined");
    button->setIcon(
        AppIcon::icon(icon, filled ? QColor(Qt::white) : AppTheme::color(AppColorRole::text), 18));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

// Reading resets the flag, so a second call returns false until another sample company is created.
bool CompanyManagerDialog::takeSampleFlag() {
    const bool flag = gSampleFlag;
    gSampleFlag = false;
    return flag;
}

// narrow_ is measured once, from the window of the context, so resizing while the dialog is open
// does not change the arrangement. The base gets an empty body, which is filled here.
CompanyManagerDialog::CompanyManagerDialog(QWidget* context)
    : AppDialog(
          context, QStringLiteral("apartment"), QStringLiteral("Empresas"),
          QStringLiteral("Cada empresa lleva su inventario, sus ventas y sus usuarios aparte."),
          new QWidget(), kWidth),
      narrow_(ScreenSizeContext::isPhone(ScreenSizeContext::windowWidthOf(context))) {
    setCloseLabel(QStringLiteral("Cerrar"));
    // There is no single step to confirm: the rows and the buttons below them act, and close the
    // dialog, by themselves.
    setShowAction(false);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    auto* list = new QWidget();
    rows_ = columnLayout(list, 0);
    auto* scroller = new AppScroller(list, Qt::Vertical, body());
    // Past this height the list scrolls, so a long one does not push the buttons below it away.
    scroller->setMaximumHeight(kListMaxHeight);
    scroller->setObjectName(QStringLiteral("CompanyList"));
    layout->addWidget(scroller);

    // On a phone the two labels do not fit side by side.
    auto* buttons = new QBoxLayout(narrow_ ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    buttons->setSpacing(10);
    create_ = wideButton(QStringLiteral("add"), QStringLiteral("Nueva empresa"), true, body());
    sample_ = wideButton(QStringLiteral("auto_awesome"), QStringLiteral("Empresa de ejemplo"),
                         false, body());
    connect(create_, &QPushButton::clicked, this, [this] { create(false); });
    connect(sample_, &QPushButton::clicked, this, [this] { create(true); });
    // Equal stretch gives both buttons the same share of the width when they sit side by side.
    buttons->addWidget(create_, 1);
    buttons->addWidget(sample_, 1);
    layout->addLayout(buttons);

    connect_ = wideButton(QStringLiteral("lan"), QStringLiteral("Conectar a otra computadora"),
                          false, body());
    QObject::connect(connect_, &QPushButton::clicked, this, [this] { connectToPrincipal(); });
    layout->addWidget(connect_);
    auto* note = wrappedLabel(QStringLiteral("Para cuando esta es una caja más y el inventario "
                                             "está en otra computadora de la tienda."),
                              {12.5, 500, AppColorRole::muted}, body());
    layout->addWidget(note);
    // Comes last because it fills rows_, which must exist by then.
    redraw();
}

// Builds one row from a snapshot of the company. The actions capture the company by value, since
// the list that redraw() reads it from is gone before the user can click.
QWidget* CompanyManagerDialog::row(const Company& company, bool isOpen) {
    auto* row = new QWidget();
    row->setProperty("companyId", company.id);
    // On a phone the badges and the actions take lines of their own under the name.
    auto* lines = columnLayout(row, 8, QMargins(4, 10, 4, 10));
    auto* layout = new QHBoxLayout();
    layout->setSpacing(12);
    lines->addLayout(layout);
    auto* badges = narrow_ ? new QHBoxLayout() : nullptr;
    // On a wide screen this is the main line itself, so the buttons follow the name on it; on a
    // phone it is a separate line, added further down.
    auto* actions = narrow_ ? new QHBoxLayout() : layout;

    // The tile shows the first letter of the name in upper case: "ferretería" gives "F".
    auto* tile = new AppLabel(company.name.left(1).toUpper(), {16, 800, AppColorRole::accent}, row);
    tile->setAlignment(Qt::AlignCenter);
    tile->setFixedSize(38, 38);
    // setStyleSheet() replaces the whole sheet, so the rules the label already has go in front of
    // the new ones. arg() applies to the added literal alone.
    tile->setStyleSheet(
        tile->styleSheet() +
        QStringLiteral("background: %1; border-radius: 10px;")
            .arg(AppTheme::css(AppTheme::tint(AppTheme::color(AppColorRole::accent), 0.12))));
    layout->addWidget(tile);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* top = new QHBoxLayout();
    top->setSpacing(8);
    auto* name = new AppLabel(company.name, {14.5, 700}, row);
    name->setMaxLines(1);
    // The name takes the spare width and is cut to one line, which leaves the pills their natural
    // size.
    top->addWidget(name, 1);
    QHBoxLayout* pills = badges ? badges : top;
    if (isOpen)
        pills->addWidget(new AppPill(QStringLiteral("Abierta"), AppColorRole::teal, {}, true, row));
    if (company.isDefault)
        pills->addWidget(
            new AppPill(QStringLiteral("Predeterminada"), AppColorRole::accent, {}, true, row));
    texts->addLayout(top);
    if (badges && !badges->isEmpty()) {
        badges->addStretch();
        texts->addLayout(badges);
    }
    auto* where = new QHBoxLayout();
    where->setSpacing(6);
    where->addWidget(
        new AppIconLabel(company.isRemote() ? QStringLiteral("lan") : QStringLiteral("computer"),
                         AppColorRole::muted, 14, row));
    where->addWidget(new AppLabel(company.where(), {12.5, 500, AppColorRole::muted}, row), 1);
    texts->addLayout(where);
    layout->addLayout(texts, 1);

    // Adds a button at the end of the actions, so the order of the calls below is the order on
    // screen. The tip is also the object name, by which a button can be found; changing the text
    // changes both.
    const auto action = [&](const QString& icon, const QString& tip, AppInk ink,
                            std::function<void()> tap) {
        auto* button = new AppRowAction(icon, tip, ink, std::move(tap), row);
        button->setObjectName(tip);
        actions->addWidget(button);
    };
    if (narrow_) {
        // Indents the line by the tile and the gap after it, 38 + 12 = 50 pixels, so that it
        // starts no further left than the name.
        actions->setContentsMargins(tile->width() + layout->spacing(), 0, 0, 0);
        // The stretch goes in before the buttons do, which pushes them to the right edge.
        actions->addStretch();
        lines->addLayout(actions);
    }
    // Entering makes sense just for a company that is not open already. It changes nothing here:
    // the id becomes the dialog's answer and the caller does the rest.
    if (!isOpen)
        action(QStringLiteral("login"), QStringLiteral("Entrar a esta empresa"),
               AppColorRole::accent,
               [this, company] { closeWith(QVariant::fromValue(company.id)); });
    action(QStringLiteral("edit"), QStringLiteral("Cambiar el nombre"), AppColorRole::muted,
           [this, company] { rename(company); });
    if (!company.isDefault)
        action(QStringLiteral("star_outline"), QStringLiteral("Que se abra sola al entrar"),
               AppColorRole::warning, [this, company] { makeDefault(company); });
    // Offered neither for the open company nor when one company is left. remove() still handles a
    // refusal by the registry, which has the last word.
    if (!isOpen && CompanyRegistry::all().size() > 1)
        action(QStringLiteral("delete_outline"), QStringLiteral("Borrar"), AppColorRole::danger,
               [this, company] { remove(company); });
    return row;
}

// Discards the rows and builds them again from the registry, so badges and available actions
// follow its current state. A row's own action can lead here, so a reference to the company that
// action holds should not be used afterwards.
void CompanyManagerDialog::redraw() {
    clearLayout(rows_);
    const QString openId = CompanyRegistry::current().id;
    const QList<Company> companies = CompanyRegistry::all();
    for (qsizetype i = 0; i < companies.size(); ++i) {
        // Dividers go between rows only: three companies get two.
        if (i > 0)
            rows_->addWidget(new AppDivider());
        rows_->addWidget(row(companies[i], companies[i].id == openId));
    }
}

// The disabled buttons stop clicks; the flag stops direct calls to create() and
// connectToPrincipal(), which are public.
void CompanyManagerDialog::setBusy(bool busy) {
    busy_ = busy;
    create_->setEnabled(!busy);
    sample_->setEnabled(!busy);
    connect_->setEnabled(!busy);
}

// Asks for a name, creates the company and closes with its id. The registry receives the name
// alone: sample picks the wording of the prompt and sets the flag, and filling in the data is left
// to the caller.
void CompanyManagerDialog::create(bool sample) {
    if (busy_)
        return;
    const std::optional<QString> name =
        sample
            ? promptText(
                  this, QStringLiteral("Crear empresa"), QStringLiteral("Nombre de la empresa"),
                  QStringLiteral("Se crea con productos y datos de muestra, para que veas el "
                                 "sistema lleno antes de cargar lo tuyo."),
                  QStringLiteral("Empresa de ejemplo"), QStringLiteral("Ej. Empresa de prueba"),
                  QStringLiteral("auto_awesome"))
            : promptText(
                  this, QStringLiteral("Crear empresa"), QStringLiteral("Nombre de la empresa"),
                  QStringLiteral("Arranca vacía, con su propio inventario y sus propios usuarios."),
                  QStringLiteral("Nueva empresa"), QStringLiteral("Ej. Ferretería El Tornillo"),
                  QStringLiteral("add_business"));
    // Cancelling gives no value and a name such as "   " trims to nothing; both leave the dialog
    // open and unchanged.
    if (!name || name->trimmed().isEmpty())
        return;
    setBusy(true);
    Company created;
    const bool ok = guarded(this, [&] { created = CompanyRegistry::create(*name); });
    // Comes before the check of ok, so a failed creation leaves the buttons usable for another
    // try.
    setBusy(false);
    if (!ok)
        return;
    // Set only once the company exists. An ordinary creation writes false, which also drops a true
    // that nobody has read.
    gSampleFlag = sample;
    closeWith(QVariant::fromValue(created.id));
}

// Redraws whether or not the registry accepted the name, so the row shows what is really stored.
void CompanyManagerDialog::rename(const Company& company) {
    const std::optional<QString> name =
        promptText(this, QStringLiteral("Guardar"), QStringLiteral("Nombre de la empresa"),
                   QStringLiteral("Sólo cambia cómo se llama acá. No toca nada de su contenido."),
                   QStringLiteral("Cambiar el nombre"), {}, QStringLiteral("edit"), company.name);
    if (!name || name->trimmed().isEmpty())
        return;
    guarded(this, [&] { CompanyRegistry::rename(company, *name); });
    redraw();
}

// The toast reads company.name before redraw() discards the rows, because company may refer to the
// copy held by the clicked row's action.
void CompanyManagerDialog::makeDefault(const Company& company) {
    if (guarded(this, [&] { CompanyRegistry::setDefault(company); }))
        AppToast::success(this, company.name + QStringLiteral(" se abrirá sola al entrar"));
    redraw();
}

void CompanyManagerDialog::remove(const Company& company) {
    const QString message =
        QStringLiteral(
            "Se va a borrar \"%1\" y TODO lo suyo: productos, ventas, clientes e "
            "informes. Esto no se puede deshacer.\n\nSi sólo querés dejar de usarla, "
            "mejor no la borres.")
            .arg(company.name);
    if (!confirmActionDialog(this, message, QStringLiteral("Borrar la empresa"), true))
        return;
    // Two outcomes are kept apart: guarded() returning false means the call itself failed, while
    // removed staying false means the registry ran and refused. Just the second needs the
    // explanation below.
    bool removed = false;
    if (!guarded(this, [&] { removed = CompanyRegistry::remove(company); }))
        return;
    if (removed) {
        redraw();
        AppToast::success(this, QStringLiteral("Empresa borrada"));
    } else {
        AppToast::error(
            this, QStringLiteral("No se puede borrar la empresa abierta ni la única que queda"));
    }
}

// The pairing dialog has already registered the company when it returns one, so this closes as if
// the user had chosen to enter it. Cancelling there leaves this dialog open.
void CompanyManagerDialog::connectToPrincipal() {
    if (busy_)
        return;
    if (const std::optional<Company> paired = showConnectToPrincipal(this))
        closeWith(QVariant::fromValue(paired->id));
}

// Closing without a choice gives nullopt. Otherwise the company is looked up again by id, so the
// caller gets the registry's present data and not a copy taken when the row was drawn.
std::optional<Company> showCompanyManager(QWidget* context) {
    CompanyManagerDialog dialog(context);
    const std::optional<QString> chosen = answerOf<QString>(dialog);
    return chosen ? CompanyRegistry::byId(*chosen) : std::nullopt;
}
