#include "ui/datos/reset_card.h"

#include "ui/datos/reset_option_row.h"
#include "ui/shared/buttons/app_primary_button.h"

#include <QVBoxLayout>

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

    auto* products = new ResetOptionRow(
        QStringLiteral("Borrar también los productos"),
        [](bool on) {
            return on ? QStringLiteral("Se van los productos, las categorías y las presentaciones.")
                      : QStringLiteral("Los productos se quedan y su existencia vuelve a cero.");
        },
        options_.borrarProductos, false);
    connect(products, &ResetOptionRow::toggled, this,
            [this](bool on) { setOption(&ResetOpciones::borrarProductos, on); });
    auto* customers = new ResetOptionRow(
        QStringLiteral("Borrar también los clientes y proveedores"),
        [](bool) {
            return QStringLiteral("El «Consumidor Final» se queda: sin él el POS no cobra.");
        },
        options_.borrarClientesYProveedores, false);
    connect(customers, &ResetOptionRow::toggled, this,
            [this](bool on) { setOption(&ResetOpciones::borrarClientesYProveedores, on); });
    auto* numbering = new ResetOptionRow(
        QStringLiteral("Reiniciar el número de las facturas"),
        [](bool) {
            return QStringLiteral(
                "Vuelve al primer número del rango que autorizó el SAR. Si ya "
                "emitiste facturas de verdad con este CAI, dejalo sin marcar.");
        },
        options_.reiniciarNumeracion, true);
    connect(numbering, &ResetOptionRow::toggled, this,
            [this](bool on) { setOption(&ResetOpciones::reiniciarNumeracion, on); });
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

void ResetCard::setOption(bool ResetOpciones::*option, bool on) {
    options_.*option = on;
    Q_EMIT optionsChanged(options_);
}
