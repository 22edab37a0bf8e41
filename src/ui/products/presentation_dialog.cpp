/*
 * Edits a presentation in a form and hands the result back by value. Each change to the name or
 * factor goes through follow(), which rewrites the explanatory line and turns the save action on
 * or off. The price is checked later, when the action is pressed. After an accepted run, ask()
 * reads the fields through typed() while the dialog still exists.
 */
#include "ui/products/presentation_dialog.h"

#include "core/text_format.h"
#include "core/typed_number.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/text/app_label.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 460;

AppLabel* note(const QString& text) {
    return everyLineLabel(text, {12.5, 400, AppColorRole::muted});
}

QString quantityWhenAboveZero(double value) {
    // Zero becomes an empty field, which is how this form expresses having no price of its own.
    return value > 0 ? exactQuantity(value) : QString();
}

}  // namespace

// Without a presentation to edit, edited_ holds a default one, so the price and code fields can be
// filled without a test. The unit word is lowercased because it is used in the middle of
// sentences.
PresentationDialog::PresentationDialog(QWidget* context, qint64 productId, const QString& baseUnit,
                                       const std::optional<ProductUnit>& edited)
    : AppDialog(
          context, QStringLiteral("inventory_2"),
          edited ? QStringLiteral("Editar presentación") : QStringLiteral("Nueva presentación"),
          QStringLiteral("La existencia sigue siendo una sola"), new QWidget, kWidth),
      productId_(productId),
      unitWord_(baseUnit.toLower()),
      edited_(edited.value_or(ProductUnit{})) {
    setObjectName(QStringLiteral("PresentationDialog"));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    name_ = new QLineEdit(edited ? edited->name : QString());
    layout->addWidget(appInput(name_, QStringLiteral("Cómo se llama"),
                               {.hint = QStringLiteral("Caja, Quintal, Rollo")}));

    // Reads `edited` rather than edited_, so a new presentation starts with a blank factor instead
    // of the default object's value.
    factor_ = new QLineEdit(edited ? exactQuantity(edited->factor) : QString());
    factor_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    layout->addWidget(appInput(
        factor_, QStringLiteral("Cuántas ") + plural(unitWord_, 2) + QStringLiteral(" trae"),
        {.hint = QStringLiteral("100")}));
    factorLine_ = new AppLabel(QString(), {12.5, 500, AppColorRole::muted});
    factorLine_->setObjectName(QStringLiteral("FactorLine"));
    factorLine_->setWordWrap(true);
    factorLine_->setKeepsEveryLine(true);
    layout->addWidget(factorLine_);

    price_ = new QLineEdit(quantityWhenAboveZero(edited_.price));
    priceInput_ = appMoneyInput(price_, QStringLiteral("Precio de la presentación entera"),
                                {.prefix = QStringLiteral("L ")});
    // Empty: the factor times the unit price.
    priceInput_->watch(TypedRule::amount().optional());
    layout->addWidget(priceInput_);
    layout->addWidget(
        note(QStringLiteral("Dejalo en blanco y se cobra el factor por el precio unitario. Casi "
                            "siempre conviene ponerlo: la caja se vende más barata por unidad, y "
                            "para eso se vende por caja.")));

    code_ = new QLineEdit(edited_.code);
    layout->addWidget(appInput(code_, QStringLiteral("Código de barras de la presentación"),
                               {.hint = QStringLiteral("El que trae la caja")}));
    layout->addWidget(note(QStringLiteral(
        "Si lo ponés, pasar la caja por el lector vende la caja y no una unidad suelta.")));

    setCloseLabel(QStringLiteral("Cancelar"));
    // Only these two fields decide valid(), so changes to the price or code need no refresh.
    connect(name_, &QLineEdit::textChanged, this, [this] { follow(); });
    connect(factor_, &QLineEdit::textChanged, this, [this] { follow(); });
    // Sets the line and the action for the initial contents, since filling the fields above
    // happened before the signals were connected.
    follow();
    // Focus waits for the event loop to turn, after the constructor has finished. With name_ as
    // the context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, name_, [this] { name_->setFocus(); });
}

double PresentationDialog::factor() const {
    return readTypedNumber(factor_->text());
}

bool PresentationDialog::valid() const {
    const double f = factor();
    // A name made of spaces counts as blank. A factor of 1 is refused because it would just be the
    // base unit again.
    return !name_->text().trimmed().isEmpty() && f > 0 && f != 1;
}

ProductUnit PresentationDialog::typed() const {
    // Starts from the edited presentation, so any field the form does not show keeps its value.
    ProductUnit unit = edited_;
    unit.productId = productId_;
    unit.name = name_->text().trimmed();
    unit.code = code_->text().trimmed();
    unit.factor = factor();
    unit.price = readTypedNumber(price_->text());
    return unit;
}

void PresentationDialog::follow() {
    const double f = factor();
    // The line depends on the factor alone. With the name Caja and a factor of 100 it starts
    // "Vender 1 caja descuenta 100"; until a name is typed, a general word takes its place.
    if (f > 0 && f != 1) {
        const QString name = name_->text().trimmed().toLower();
        factorLine_->setTextStyle({12.5, 500, AppColorRole::muted});
        factorLine_->setText(QStringLiteral("Vender 1 ") +
                             (name.isEmpty() ? QStringLiteral("presentación") : name) +
                             QStringLiteral(" descuenta ") + exactQuantity(f) + u' ' +
                             plural(unitWord_, f) + QStringLiteral(" del inventario."));
    } else {
        factorLine_->setTextStyle({12.5, 500, AppColorRole::danger});
        factorLine_->setText(QStringLiteral("Tiene que traer más de una ") + unitWord_ +
                             QStringLiteral(": si trae una sola, ya es la unidad base."));
    }
    // Stricter than the test above: a good factor with a blank name shows the muted line but
    // leaves the action without a callback.
    if (valid())
        setAction(QStringLiteral("Guardar"), QStringLiteral("save"), [this] {
            // A price the input does not accept keeps the dialog open with everything typed.
            if (priceInput_->checkedNumber())
                closeWith(true);
        });
    else
        setAction(QStringLiteral("Guardar"), QStringLiteral("save"), {});
}

std::optional<ProductUnit> PresentationDialog::ask(QWidget* context, qint64 productId,
                                                   const QString& baseUnit,
                                                   const std::optional<ProductUnit>& edited) {
    PresentationDialog dialog(context, productId, baseUnit, edited);
    if (!dialog.run())
        return std::nullopt;
    return dialog.typed();
}
