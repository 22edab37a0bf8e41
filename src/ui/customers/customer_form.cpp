/*
 * Adds a price list and a credit term to the contact fields of the base form. Both choices start
 * from the existing customer, or from level 1 and 0 days for a new one, and each selection is kept
 * in a member until result() puts them together. ask() does the whole round: it builds the form,
 * runs it and returns a customer only when the run succeeds.
 */
#include "ui/customers/customer_form.h"

#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Days of credit on offer, in the order shown; 0 is the choice termLabel() words as cash only.
constexpr int kCreditTerms[] = {0, 8, 15, 30, 45, 60};

const PartyForm::Texts kTexts{.newIcon = QStringLiteral("person_add"),
                              .newTitle = QStringLiteral("Nuevo cliente"),
                              .editTitle = QStringLiteral("Editar cliente"),
                              .saveLabel = QStringLiteral("Guardar cliente"),
                              .rtnHelper = QStringLiteral("Necesario para factura con RTN")};

QString termLabel(int days) {
    return days == 0 ? QStringLiteral("Solo contado")
                     : QString::number(days) + QStringLiteral(" días");
}

}  // namespace

CustomerForm::CustomerForm(QWidget* context, const std::optional<Customer>& existing,
                           const Business& business)
    : PartyForm(context, existing.has_value(), kTexts, contactOf(existing)),
      isDefault_(existing && existing->isDefault),
      priceLevel_(existing ? existing->priceLevel : 1),
      creditDays_(existing ? existing->creditDays : 0) {
    // Has to come first, because it creates the two selectors that the sections below wrap.
    buildChoices(business);
    fields()->addWidget(new AppDivider);
    fields()->addWidget(section(QStringLiteral("sell"), QStringLiteral("Lista de precios"),
                                QStringLiteral("El POS le cobrará automáticamente con esta lista, "
                                               "sin que el cajero tenga que acordarse."),
                                priceLevels_));
    fields()->addWidget(section(QStringLiteral("schedule"), QStringLiteral("Plazo de crédito"),
                                QStringLiteral("Define desde cuándo una factura suya se considera "
                                               "vencida en Cuentas por cobrar."),
                                creditTerms_));
    fields()->addStretch();
}

// A stored term no choice offers (20 days) shows no choice selected and is
// kept unless one is chosen.
void CustomerForm::buildChoices(const Business& business) {
    // Level 1 has a fixed name here; levels 2 to 4 take theirs from index level - 1, so level 2
    // reads labels[1]. With a shorter list value() yields an empty label instead of failing.
    const QStringList labels = business.priceLabels();
    QList<AppSegment> levels{{QStringLiteral("Normal"), 1}};
    for (int level = 2; level <= 4; ++level)
        levels.append({labels.value(level - 1), level});
    // The lambda captures `this` and not the selector, since priceLevels_ is assigned only after
    // the constructor of AppSegmented returns.
    priceLevels_ = new AppSegmented(levels, priceLevel_, [this](const QVariant& value) {
        priceLevel_ = value.toInt();
        priceLevels_->setCurrent(value);
    });
    QList<AppSegment> terms;
    for (const int days : kCreditTerms)
        terms.append({termLabel(days), days});
    creditTerms_ = new AppSegmented(terms, creditDays_, [this](const QVariant& value) {
        creditDays_ = value.toInt();
        creditTerms_->setCurrent(value);
    });
}

// Stacks heading, note and choices in a new widget without a parent; the caller must add it to a
// layout, which then takes ownership.
QWidget* CustomerForm::section(const QString& icon, const QString& title, const QString& note,
                               QWidget* choices) {
    auto* box = new QWidget;
    auto* layout = columnLayout(box, 6);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(new AppIconLabel(icon, AppColorRole::accent, 18));
    heading->addWidget(new AppLabel(title, {15, 700}), 1);
    layout->addLayout(heading);
    auto* explanation = everyLineLabel(note, {13, 400, AppColorRole::muted});
    layout->addWidget(explanation);
    layout->addSpacing(4);
    // Six terms are wider than a phone: the row scrolls sideways there.
    layout->addWidget(AppScroller::sideways(choices));
    return box;
}

Customer CustomerForm::result() const {
    // isDefault_ leaves as it came in, because no control of this form changes it. The contact
    // fields are filled in by writeContact() below.
    Customer customer{
        .isDefault = isDefault_, .points = 0, .priceLevel = priceLevel_, .creditDays = creditDays_};
    writeContact(customer);
    return customer;
}

std::optional<Customer> CustomerForm::ask(QWidget* context, const std::optional<Customer>& existing,
                                          const Business& business) {
    CustomerForm form(context, existing, business);
    // A false run() ends here, so the choices made in the form are dropped with it and `existing`
    // stays as it was.
    if (!form.run())
        return std::nullopt;
    return form.result();
}
