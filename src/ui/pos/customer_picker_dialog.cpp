/*
 * Shows a searchable list of customers and returns the one tapped. Typing in the search field runs
 * refilter(), which empties the list and builds a row for each customer that matches. A row
 * carries its customer's position in the full list, and a tap closes the dialog with that number.
 * pick() turns the number back into a customer, so the list's order must stay the same while the
 * dialog is open.
 */
#include "ui/pos/customer_picker_dialog.h"

#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// Blank parts are left out before joining, so no stray separators appear: a customer with no RTN,
// a phone of 5555 and 30 credit days gives "5555  ·  Crédito 30 días". The result is empty when
// nothing applies.
QString detailOf(const Customer& customer) {
    QStringList parts;
    if (!customer.rtn.isEmpty())
        parts.append(QStringLiteral("RTN ") + customer.rtn);
    if (!customer.phone.isEmpty())
        parts.append(customer.phone);
    if (customer.creditDays > 0)
        parts.append(QStringLiteral("Crédito ") + QString::number(customer.creditDays) +
                     QStringLiteral(" días"));
    return parts.join(QStringLiteral("  ·  "));
}

}  // namespace

CustomerPickerDialog::CustomerPickerDialog(QWidget* context, const QList<Customer>& customers,
                                           const std::optional<Customer>& current,
                                           const QStringList& priceLabels)
    : AppDialog(context, QStringLiteral("person"), QStringLiteral("Elegí el cliente"),
                QStringLiteral("El cliente define la lista de precios y el plazo de crédito."),
                new QWidget, 520),
      customers_(customers),
      currentId_(current ? current->id : std::nullopt),
      priceLabels_(priceLabels) {
    // Tapping a row is what chooses and closes, so the dialog's action button is hidden.
    setShowAction(false);
    auto* column = columnLayout(body(), 10);
    search_ = new AppSearchField(
        QStringLiteral("Buscar por nombre, RTN o teléfono..."),
        [this](const QString&) { refilter(); }, true, body());
    column->addWidget(search_);
    list_ = new QWidget(body());
    listLayout_ = columnLayout(list_, 0);
    column->addWidget(list_);
    noneMatch_ =
        new AppEmptyState(QStringLiteral("person_search"), QStringLiteral("Sin coincidencias"),
                          QStringLiteral("Probá con otro nombre."), body());
    column->addWidget(noneMatch_);
    column->addStretch();
    // The first fill comes last because refilter() reads the search field, the list's layout and
    // the empty state, which must all exist by then.
    refilter();
}

bool CustomerPickerDialog::matches(const Customer& customer, const QString& search) {
    // Trimming makes a search of only spaces count as blank, which matches everyone.
    const QString typed = search.trimmed().toLower();
    return typed.isEmpty() || customer.name.toLower().contains(typed) ||
           customer.rtn.contains(typed) || customer.phone.contains(typed);
}

void CustomerPickerDialog::refilter() {
    // The row widgets and the pointers to them are dropped together, so rows() doesn't keep
    // entries from the previous search.
    clearLayout(listLayout_);
    rows_.clear();
    const QString typed = search_->text();
    for (qsizetype i = 0; i < customers_.size(); ++i) {
        if (!matches(customers_.at(i), typed))
            continue;
        // row() appends to rows_, so this test must come before that call. It puts a divider
        // between shown rows and none above the first.
        if (!rows_.isEmpty())
            listLayout_->addWidget(new AppDivider(list_));
        // The index passed is the one in the full list, not among the matches: if only the
        // customer at 3 matches, the first visible row still carries 3.
        listLayout_->addWidget(row(customers_.at(i), i));
    }
    list_->setVisible(!rows_.isEmpty());
    noneMatch_->setVisible(rows_.isEmpty());
}

QWidget* CustomerPickerDialog::row(const Customer& customer, qsizetype index) {
    // Without the first test, a customer lacking an id would equal an empty currentId_ and be
    // marked as current when none is chosen.
    const bool current = currentId_ && customer.id == currentId_;
    auto* content = new QWidget;
    auto* line = rowLayout(content, 12, {8, 10, 8, 10});
    line->addWidget(
        new AppIconTile(customer.isDefault ? QStringLiteral("group") : QStringLiteral("person"),
                        AppColorRole::accent, {38, 20, 19, 0.12}, content));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    auto* name = new AppLabel(
        customer.name,
        {14.5, 700, current ? AppInk(AppColorRole::accent) : AppInk(AppColorRole::text)}, content);
    name->setMaxLines(1);
    top->addWidget(name, 1);
    // Price levels count from 1 and labels from 0, so level 2 reads label 1. Level 1 gets no pill,
    // and value() yields an empty text instead of failing when there is no such label.
    if (customer.priceLevel > 1)
        top->addWidget(new AppPill(priceLabels_.value(customer.priceLevel - 1), AppColorRole::teal,
                                   QStringLiteral("sell")));
    texts->addLayout(top);
    if (const QString detail = detailOf(customer); !detail.isEmpty())
        texts->addWidget(new AppLabel(detail, {12.5, 400, AppColorRole::muted}, content));
    line->addLayout(texts, 1);
    if (current)
        line->addWidget(
            new AppIconLabel(QStringLiteral("check_circle"), AppColorRole::accent, 22, content));
    // The index is captured by value because the callback runs long after this method has
    // returned.
    auto* tappable = new AppTappable([this, index] { closeWith(static_cast<qlonglong>(index)); },
                                     content, list_);
    rows_.append(tappable);
    return tappable;
}

std::optional<Customer> CustomerPickerDialog::pick(QWidget* context,
                                                   const QList<Customer>& customers,
                                                   const std::optional<Customer>& current,
                                                   const QStringList& priceLabels) {
    CustomerPickerDialog dialog(context, customers, current, priceLabels);
    // The index was made from the dialog's own copy of this same list, so it is valid here. If
    // run() gives no value, the caller gets none and can keep its current customer.
    if (const std::optional<QVariant> chosen = dialog.run())
        return customers.at(chosen->toLongLong());
    return std::nullopt;
}
