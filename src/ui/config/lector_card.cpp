/*
 * Lets the user try a barcode reader and see what came of each reading. Enter in the field hands
 * the text to testScanner(), which tries it as a scale label, looks up the resulting code and
 * keeps the outcome in last_. showResult() then draws that outcome in place of the previous one. A
 * change in the draft draws last_ again without decoding or searching anew.
 */
#include "ui/config/lector_card.h"

#include "core/money.h"
#include "data/catalogue/product_repository.h"
#include "scale/scale_decoder.h"
#include "ui/config/settings_controls.h"
#include "ui/config/settings_store.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QWidget* fila(const QString& label, const QString& value) {
    return settingsAboutRow(label, value, true);
}

}  // namespace

LectorCard::LectorCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("qr_code_scanner"), QStringLiteral("Lector de códigos"),
                   QStringLiteral("Probá que lea lo que tiene que leer.")),
      input_(new QLineEdit),
      result_(new QVBoxLayout) {
    body()->addWidget(settingsInfoBox(
        QStringLiteral("info_outline"),
        QStringLiteral("No hay nada que instalar: un lector USB se comporta como un teclado. Lo "
                       "conectás y empieza a escribir el código.")));
    body()->addWidget(
        appInput(input_, QStringLiteral("Pasá un producto con el lector"),
                 {.hint = QStringLiteral("O escribí un código a mano y dale Enter")}));
    connect(input_, &QLineEdit::returnPressed, this, [this] { testScanner(input_->text()); });
    body()->addWidget(settingsHint(QStringLiteral(
        "El lector manda un Enter al final, así que al pasar un producto se analiza solo.")));
    // This layout stays empty until the first completed reading; from then on showResult() swaps
    // its content.
    result_->setContentsMargins(0, 0, 0, 0);
    body()->addLayout(result_);
}

// Spaces around the text are dropped, and a blank entry is ignored, leaving the earlier result on
// screen.
void LectorCard::testScanner(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return;
    // The code starts out equal to the text, so a reading that is not a scale label is looked up
    // exactly as it came. For a label, the code decoded from it takes its place below.
    Lectura lectura{text, std::nullopt, text, std::nullopt};
    lectura.label = ScaleDecoder::decode(text, SettingsStore::scaleConfigOf(draft(), false));
    if (lectura.label)
        lectura.code = lectura.label->code;
    // A search that fails and one that finds nothing are different outcomes. After a failure the
    // method stops, with the typed text and the earlier result kept; a search without a match goes
    // on and is explained as an unknown code.
    const bool looked = guarded(
        this, [&lectura] { lectura.product = ProductRepository().findByCode(lectura.code); });
    if (!looked)
        return;
    last_ = lectura;
    // Emptied so that the next reading starts a new text instead of being appended to this one.
    input_->clear();
    showResult();
}

// A blank currency symbol in the draft falls back to "L", so an amount is not formatted without
// one.
QString LectorCard::plata(double amount) const {
    const QString symbol = draft().currencySymbol.trimmed();
    return Money::format(amount, symbol.isEmpty() ? QStringLiteral("L") : symbol);
}

// The shown amounts and scale prefix come from the draft, so they're redrawn when it changes.
// Before the first reading there is nothing to redraw.
void LectorCard::draftChanged() {
    if (last_)
        showResult();
}

void LectorCard::showResult() {
    clearLayout(result_);
    result_->addWidget(resultado());
}

// Needs last_ to hold a reading, as it's dereferenced without a check; testScanner() sets it first
// and draftChanged() tests it.
QWidget* LectorCard::resultado() const {
    const Lectura& l = *last_;
    const bool found = l.product.has_value();
    const AppInk ink = found ? AppInk(AppColorRole::success) : AppInk(AppColorRole::warning);
    auto* box = new AppBox(nullptr, {ink, std::nullopt, 12, 0.10});
    auto* column = columnLayout(box, 6, QMargins(14, 12, 14, 12));
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new AppIconLabel(
        found ? QStringLiteral("check_circle") : QStringLiteral("help_outline"), ink, 18));
    auto* headline = wrappedLabel(found ? QStringLiteral("Leyó bien y el producto existe.")
                                        : QStringLiteral("Leyó bien, pero ese código no está en "
                                                         "ningún producto."),
                                  {14, 700});
    head->addWidget(headline, 1);
    column->addLayout(head);
    // The length is that of the trimmed text: "7501" is shown with "(4 caracteres)".
    column->addWidget(fila(QStringLiteral("Llegó"), l.text + QStringLiteral("   (") +
                                                        QString::number(l.text.size()) +
                                                        QStringLiteral(" caracteres)")));
    if (l.label) {
        column->addWidget(fila(QStringLiteral("Es etiqueta de balanza"),
                               QStringLiteral("sí, prefijo ") + draft().scalePrefix.trimmed()));
        // A label in "price" mode carries an amount of money; other modes are shown as weight with
        // three decimals, so 1.25 reads "1.250".
        if (l.label->mode == QLatin1String("price"))
            column->addWidget(fila(QStringLiteral("Precio en la etiqueta"), plata(l.label->value)));
        else
            column->addWidget(
                fila(QStringLiteral("Peso"), QString::number(l.label->value, 'f', 3)));
        column->addWidget(fila(QStringLiteral("Código del producto"), l.code));
    }
    if (found) {
        column->addWidget(
            fila(QStringLiteral("Producto"),
                 l.product->name + QStringLiteral("  ·  ") + plata(l.product->price)));
    } else {
        // The advice depends on the kind of code: a decoded label points to the product code set
        // in the scale, a plain code to the product's own record.
        column->addWidget(settingsHint(
            l.label
                ? QStringLiteral("Revisá que el código que tiene ese producto en la balanza sea "
                                 "el mismo que tiene en Tavrin. Es lo que más falla.")
                : QStringLiteral("El lector está bien. Lo que falta es cargarle ese código al "
                                 "producto, en su ficha.")));
    }
    return box;
}
