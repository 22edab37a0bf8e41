/*
 * Presents the wipe with its options and asks for it, without deleting anything itself. The card
 * works on its own copy of the options: each tap on a row updates one field and emits the whole
 * set. The request to wipe carries no options, so its listener must rely on the set it passed in
 * or on the last one it heard through optionsChanged.
 */
#include "ui/datos/reset_card.h"

#include "ui/datos/reset_option_row.h"
#include "ui/shared/buttons/app_primary_button.h"

#include <QVBoxLayout>

#include <utility>

ResetCard::ResetCard(const ResetOpciones& options, bool phone, QWidget* parent)
    : ExplainedActionCard(
          QStringLiteral("restart_alt"), QStringLiteral("Empezar de cero"), AppColorRole::danger,
          QStringLiteral(
              "Borra todo lo que cargaste probando y deja el negocio vacío, listo para "
              "trabajar de verdad. Conserva el nombre de tu negocio, el RTN, el logo, los "
              "usuarios y toda la configuración."),
          8, parent),
      options_(options) {
    QVBoxLayout* layout = column();

    // The row calls this function again at each change of its tick, so the text describes what the
    // current choice would do to the products.
    ResetOptionRow* products = optionRow(
        QStringLiteral("Borrar también los productos"),
        [](bool on) {
            return on ? QStringLiteral("Se van los productos, las categorías y las presentaciones.")
                      : QStringLiteral("Los productos se quedan y su existencia vuelve a cero.");
        },
        &ResetOpciones::borrarProductos, false);
    ResetOptionRow* customers = optionRow(
        QStringLiteral("Borrar también los clientes y proveedores"),
        [](bool) {
            return QStringLiteral("El «Consumidor Final» se queda: sin él el POS no cobra.");
        },
        &ResetOpciones::borrarClientesYProveedores, false);
    // The only row marked as dangerous: ticked, it turns red instead of the accent colour.
    ResetOptionRow* numbering = optionRow(
        QStringLiteral("Reiniciar el número de las facturas"),
        [](bool) {
            return QStringLiteral(
                "Vuelve al primer número del rango que autorizó el SAR. Si ya "
                "emitiste facturas de verdad con este CAI, dejalo sin marcar.");
        },
        &ResetOpciones::reiniciarNumeracion, true);
    // The rows are registered as busy controls too, so the options cannot change while a long
    // action runs.
    for (ResetOptionRow* row : {products, customers, numbering})
        layout->addWidget(waitingWhileBusy(row));
    // On a phone the whole label only fits without the icon beside it.
    auto* wipe = new AppPrimaryButton(
        phone ? QString() : QStringLiteral("cleaning_services"),
        QStringLiteral("Borrar los datos y empezar de cero"), [this] { Q_EMIT resetRequested(); },
        AppColorRole::danger);
    wipe->setObjectName(QStringLiteral("ResetWipe"));
    layout->addSpacing(4);
    layout->addWidget(waitingWhileBusy(wipe));
}

// `option` points to the field of ResetOpciones that the row edits, so one function serves every
// option. Ticking the products row, for example, sets options_.borrarProductos to true and leaves
// the other fields alone.
ResetOptionRow* ResetCard::optionRow(const QString& title, std::function<QString(bool)> description,
                                     bool ResetOpciones::*option, bool danger) {
    auto* row = new ResetOptionRow(title, std::move(description), options_.*option, danger);
    connect(row, &ResetOptionRow::toggled, this, [this, option](bool on) {
        // Stored before the signal goes out, since the signal carries the whole set and must
        // include this change.
        options_.*option = on;
        Q_EMIT optionsChanged(options_);
    });
    return row;
}
