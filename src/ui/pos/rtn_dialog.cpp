/*
 * Finds or registers the customer whose RTN goes on an invoice. Page 0 of a stacked widget
 * searches the customers passed in, and page 1 is a form for a new one, which takes over what was
 * typed in the search. Choosing a row and saving the form both set chosen_ and then close the
 * dialog; ask() reads chosen_ once run() returns.
 */
#include "ui/pos/rtn_dialog.h"

#include "data/people/customer_repository.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The length that guia() and refreshRegister() show as complete. It only guides: saveAndUse()
// accepts any number of digits except none.
constexpr int kRtnDigits = 14;

// Searching, counting, comparing and saving all reduce an RTN through this one function, so they
// agree on its form.
QString digitsOf(const QString& text) {
    return CustomerRepository::limpiarRtn(text);
}

}  // namespace

RtnDialog::RtnDialog(QWidget* context, const QList<Customer>& customers, const QString& chosenRtn)
    : AppDialog(context, QStringLiteral("badge"), QStringLiteral("Factura con RTN"),
                QStringLiteral("Buscá al cliente por su RTN o por su nombre. Si no está, lo "
                               "registrás acá mismo."),
                new QWidget, 520),
      customers_(customers),
      chosenRtn_(chosenRtn) {
    setCloseLabel(QStringLiteral("Cancelar"));
    setShowAction(false);
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    modes_ = new QStackedWidget;
    modes_->addWidget(buildSearch());
    modes_->addWidget(buildRegister());
    column->addWidget(modes_);
    // Needs search_ and list_, so it has to come after buildSearch().
    redrawList();
    // The dialog is not on screen yet during construction, so the focus waits for the event loop.
    // With search_ as the context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, search_, [search = search_] { search->setFocus(); });
}

std::optional<Customer> RtnDialog::ask(QWidget* context, const QList<Customer>& customers,
                                       const QString& chosenRtn) {
    RtnDialog dialog(context, customers, chosenRtn);
    dialog.run();
    return dialog.chosen_;
}

// Customers without an RTN are left out even when the search is empty, which otherwise lists
// everyone. Names match on any part, ignoring case, and RTNs on any run of their digits.
QList<Customer> RtnDialog::filtrar(const QList<Customer>& customers, const QString& search) {
    const QString needle = search.trimmed().toLower();
    const QString digits = digitsOf(search);
    QList<Customer> found;
    for (const Customer& customer : customers) {
        if (customer.rtn.trimmed().isEmpty())
            continue;
        // Every string contains the empty one, so without the check on digits a search that has
        // none would match every customer.
        const bool matches = needle.isEmpty() || customer.name.toLower().contains(needle) ||
                             (!digits.isEmpty() && digitsOf(customer.rtn).contains(digits));
        if (matches)
            found.append(customer);
    }
    return found;
}

// Too few and too many digits get the same hint with the current count, so 13 reads "llevás 13".
// None of the answers blocks saving.
QString RtnDialog::guia(int digits) {
    if (digits == kRtnDigits)
        return QStringLiteral("Son 14 dígitos.");
    if (digits == 0)
        return QStringLiteral("Un RTN hondureño tiene 14 dígitos.");
    return QStringLiteral("Un RTN hondureño tiene 14 dígitos; llevás ") + QString::number(digits) +
           QStringLiteral(". Se registra igual.");
}

// The form is index 1 because the constructor adds it second; changing that order breaks this and
// both page switches.
bool RtnDialog::registering() const {
    return modes_->currentIndex() == 1;
}

// Runs whichever page is showing, so buttons_ must already exist: the constructor has to build the
// form even if it is never opened. "Guardar y usar" is second in the box, hence BottomToTop to get
// it on top.
void RtnDialog::resizeEvent(QResizeEvent* event) {
    // On a phone the two buttons go one above the other, "Guardar y usar" on top.
    buttons_->setDirection(ScreenSizeContext::isPhone(width()) ? QBoxLayout::BottomToTop
                                                               : QBoxLayout::LeftToRight);
    AppDialog::resizeEvent(event);
}

QWidget* RtnDialog::buildSearch() {
    auto* page = new QWidget;
    auto* column = columnLayout(page, 10);
    search_ = new AppSearchField(QStringLiteral("RTN o nombre del cliente..."),
                                 [this](const QString&) { redrawList(); });
    column->addWidget(search_);
    auto* list = new QWidget;
    list_ = columnLayout(list, 0);
    auto* scroller = new AppScroller(list, Qt::Vertical);
    scroller->setFixedHeight(300);
    column->addWidget(scroller);
    register_ = appOutlinedButton(
        QStringLiteral("Registrar un cliente nuevo"), [this] { showRegister(); },
        QStringLiteral("person_add"));
    column->addWidget(register_);
    return page;
}

// Drops every row and builds the list again from customers_. rows_ holds plain pointers to those
// widgets, so it must be emptied together with the layout.
void RtnDialog::redrawList() {
    clearLayout(list_);
    rows_.clear();
    const QList<Customer> found = filtrar(customers_, search_->text());
    if (found.isEmpty()) {
        const bool searching = !search_->text().trimmed().isEmpty();
        list_->addWidget(new AppEmptyState(
            QStringLiteral("badge"),
            searching ? QStringLiteral("Ninguno coincide")
                      : QStringLiteral("Todavía no hay clientes con RTN"),
            searching ? QStringLiteral("Revisá cómo lo escribiste, o registralo como nuevo.")
                      : QStringLiteral("Registrá al primero con el botón de abajo.")));
        return;
    }
    for (const Customer& customer : found) {
        // rows_ grows at the end of each pass, so it is empty only for the first customer and
        // dividers fall strictly between rows.
        if (!rows_.isEmpty())
            list_->addWidget(new AppDivider);
        auto* content = new QWidget;
        auto* row = rowLayout(content, 10, {6, 8, 6, 8});
        row->addWidget(
            new AppIconTile(QStringLiteral("badge"), AppColorRole::teal, {36, 18, 18, 0.14}));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* name = new AppLabel(customer.name, {14, 700});
        name->setMaxLines(1);
        texts->addWidget(name);
        auto* rtn =
            new AppLabel(QStringLiteral("RTN ") + customer.rtn, {12.5, 400, AppColorRole::muted});
        QFont mono = rtn->font();
        mono.setFamily(QStringLiteral("monospace"));
        rtn->setFont(mono);
        texts->addWidget(rtn);
        row->addLayout(texts, 1);
        // Only the customer's side is reduced to digits here, so chosenRtn has to arrive in that
        // same form to be marked. The emptiness check keeps "nothing chosen" from matching an RTN
        // that reduces to nothing.
        if (!chosenRtn_.isEmpty() && digitsOf(customer.rtn) == chosenRtn_)
            row->addWidget(
                new AppIconLabel(QStringLiteral("check_circle"), AppColorRole::teal, 20));
        // The customer is captured by value because found is local and gone by the time of a tap.
        auto* tappable = new AppTappable(
            [this, customer] {
                chosen_ = customer;
                closeWith(true);
            },
            content);
        rows_.append(tappable);
        list_->addWidget(tappable);
    }
    list_->addStretch(1);
}

QWidget* RtnDialog::buildRegister() {
    auto* page = new QWidget;
    auto* column = columnLayout(page, 10);
    rtn_ = new QLineEdit;
    rtn_->setPlaceholderText(QStringLiteral("14 dígitos"));
    rtn_->setInputMethodHints(Qt::ImhDigitsOnly);
    // textChanged also fires on setText(), so the guide follows an RTN carried over from the
    // search. The handler uses error_ and guide_, which are created further down: the field must
    // not be given a text before then.
    connect(rtn_, &QLineEdit::textChanged, this, [this] {
        error_->clear();
        refreshRegister();
    });
    column->addWidget(appInput(rtn_, QStringLiteral("RTN *")));
    guide_ = wrappedLabel(QString(), {12.5, 400, AppColorRole::muted});
    column->addWidget(guide_);
    name_ = new QLineEdit;
    name_->setPlaceholderText(QStringLiteral("Como aparece en el RTN"));
    // The name goes on the invoice as typed: "S. de R.L." is no "S. De R.L.".
    connect(name_, &QLineEdit::textEdited, this, [this] {
        error_->clear();
        refreshRegister();
    });
    column->addWidget(appInput(name_, QStringLiteral("Nombre o razón social *")));
    error_ = wrappedLabel(QString(), {13, 600, AppColorRole::danger});
    column->addWidget(error_);
    auto* buttons = new QHBoxLayout;
    buttons_ = buttons;
    back_ = appOutlinedButton(
        QStringLiteral("Volver a buscar"), [this] { showSearch(); }, QStringLiteral("search"));
    save_ = new AppPrimaryButton(QStringLiteral("check"), QStringLiteral("Guardar y usar"),
                                 [this] { guarded(this, [this] { saveAndUse(); }); });
    buttons->addWidget(back_);
    buttons->addWidget(save_, 1);
    column->addLayout(buttons);
    column->addStretch(1);
    return page;
}

// Brings the guide and the error label in line with the fields. Changing error_ alone is not
// enough, since its visibility is set only here.
void RtnDialog::refreshRegister() {
    const int digits = digitsOf(rtn_->text()).size();
    guide_->setText(guia(digits));
    guide_->setTextStyle(
        {12.5, digits == kRtnDigits ? 600 : 400,
         digits == kRtnDigits ? AppInk(AppColorRole::teal) : AppInk(AppColorRole::muted)});
    // A hidden label takes no space in the layout, so no gap is left above the buttons when there
    // is no error.
    error_->setVisible(!error_->text().isEmpty());
}

void RtnDialog::showRegister() {
    const QString typed = search_->text().trimmed();
    const QString digits = digitsOf(typed);
    // Eight or more digits are taken for an RTN and anything else for a name: "08011990" goes to
    // the first field, "Bodega 24" to the second. An empty search leaves both as they were.
    if (digits.size() >= 8)
        rtn_->setText(digits);
    else if (!typed.isEmpty())
        name_->setText(typed);
    // Neither setText() is sure to clear an old error: name_ listens to textEdited, which ignores
    // changes made by code, and rtn_ signals nothing when its text stays the same.
    error_->clear();
    modes_->setCurrentIndex(1);
    setTitle(QStringLiteral("Registrar cliente con RTN"));
    setSubtitle(QStringLiteral(
        "Queda guardado en tus clientes. La próxima vez lo buscás y lo seleccionás."));
    refreshRegister();
    rtn_->setFocus();
}

// Repeats the title and subtitle given in the constructor, so the two places must be changed
// together. The search text and the form keep their contents.
void RtnDialog::showSearch() {
    modes_->setCurrentIndex(0);
    setTitle(QStringLiteral("Factura con RTN"));
    setSubtitle(QStringLiteral(
        "Buscá al cliente por su RTN o por su nombre. Si no está, lo registrás acá mismo."));
}

// The RTN is checked before the name, so with both missing only the first message appears.
void RtnDialog::saveAndUse() {
    const QString digits = digitsOf(rtn_->text());
    if (digits.isEmpty())
        error_->setText(QStringLiteral("Falta el RTN."));
    else if (name_->text().trimmed().isEmpty())
        error_->setText(QStringLiteral("Falta el nombre o la razón social."));
    // error_ doubles as the flag that stops the save. That works because an edit in either field
    // clears it, so an old message does not block corrected input.
    if (!error_->text().isEmpty()) {
        refreshRegister();
        return;
    }
    // If registering throws, neither this assignment nor the close below happens, and the form
    // stays open with what was typed.
    chosen_ = CustomerRepository().registerRtn(name_->text().trimmed(), digits);
    closeWith(true);
}
