#include "ui/customers/customer_form.h"

#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 580;
constexpr int kFieldGap = 12;
constexpr int kCreditTerms[] = {0, 8, 15, 30, 45, 60};

QLineEdit* field(const std::optional<Customer>& existing, QString Customer::*text) {
    return new QLineEdit(existing ? (*existing).*text : QString());
}

QString termLabel(int days) {
    return days == 0 ? QStringLiteral("Solo contado")
                     : QString::number(days) + QStringLiteral(" días");
}

}  // namespace

CustomerForm::CustomerForm(QWidget* context, const std::optional<Customer>& existing,
                           const Business& business)
    : AppDialog(context, existing ? QStringLiteral("edit") : QStringLiteral("person_add"),
                existing ? QStringLiteral("Editar cliente") : QStringLiteral("Nuevo cliente"),
                QStringLiteral("Solo el nombre es obligatorio."), new QWidget, kWidth),
      id_(existing ? existing->id : std::nullopt),
      isDefault_(existing && existing->isDefault),
      priceLevel_(existing ? existing->priceLevel : 1),
      creditDays_(existing ? existing->creditDays : 0),
      name_(field(existing, &Customer::name)),
      nameInput_(appInput(name_, QStringLiteral("Nombre *"))),
      company_(field(existing, &Customer::company)),
      phone_(field(existing, &Customer::phone)),
      rtn_(field(existing, &Customer::rtn)),
      address_(field(existing, &Customer::address)) {
    phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    buildChoices(business);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kFieldGap);
    nameInput_->watchName();
    layout->addWidget(nameInput_);
    layout->addWidget(
        new AppFieldsRow({appInput(company_, QStringLiteral("Empresa")),
                          appInput(rtn_, QStringLiteral("RTN"),
                                   {.helper = QStringLiteral("Necesario para factura con RTN")})}));
    layout->addWidget(new AppFieldsRow({appInput(phone_, QStringLiteral("Teléfono / WhatsApp"),
                                                 {.hint = QStringLiteral("9999-9999")}),
                                        appInput(address_, QStringLiteral("Dirección"))}));
    layout->addWidget(new AppDivider);
    layout->addWidget(section(QStringLiteral("sell"), QStringLiteral("Lista de precios"),
                              QStringLiteral("El POS le cobrará automáticamente con esta lista, "
                                             "sin que el cajero tenga que acordarse."),
                              priceLevels_));
    layout->addWidget(section(QStringLiteral("schedule"), QStringLiteral("Plazo de crédito"),
                              QStringLiteral("Define desde cuándo una factura suya se considera "
                                             "vencida en Cuentas por cobrar."),
                              creditTerms_));
    layout->addStretch();
    setAction(QStringLiteral("Guardar cliente"), QStringLiteral("save"), [this] {
        if (nameInput_->checkedName())
            closeWith(true);
    });
    QTimer::singleShot(0, name_, [this] { name_->setFocus(Qt::OtherFocusReason); });
}

// A stored term no choice offers (20 days) shows no choice selected and is
// kept unless one is chosen.
void CustomerForm::buildChoices(const Business& business) {
    const QStringList labels = business.priceLabels();
    QList<AppSegment> levels{{QStringLiteral("Normal"), 1}};
    for (int level = 2; level <= 4; ++level)
        levels.append({labels.value(level - 1), level});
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

QWidget* CustomerForm::section(const QString& icon, const QString& title, const QString& note,
                               QWidget* choices) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(new AppIconLabel(icon, AppColorRole::accent, 18));
    heading->addWidget(new AppLabel(title, {15, 700}), 1);
    layout->addLayout(heading);
    auto* explanation = new AppLabel(note, {13, 400, AppColorRole::muted});
    explanation->setKeepsEveryLine(true);
    layout->addWidget(explanation);
    layout->addSpacing(4);
    // Six terms are wider than a phone: the row scrolls sideways there.
    layout->addWidget(AppScroller::sideways(choices));
    return box;
}

Customer CustomerForm::result() const {
    return {.id = id_,
            .name = name_->text().trimmed(),
            .company = company_->text().trimmed(),
            .phone = phone_->text().trimmed(),
            .rtn = rtn_->text().trimmed(),
            .address = address_->text().trimmed(),
            .isDefault = isDefault_,
            .points = 0,
            .priceLevel = priceLevel_,
            .creditDays = creditDays_};
}

std::optional<Customer> CustomerForm::ask(QWidget* context, const std::optional<Customer>& existing,
                                          const Business& business) {
    CustomerForm form(context, existing, business);
    if (!form.run())
        return std::nullopt;
    return form.result();
}
