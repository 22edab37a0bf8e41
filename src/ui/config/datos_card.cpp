/*
 * Ties the business fields to the draft and shows live warnings about the tax rate. The
 * constructor builds the inputs and two notice boxes; draftChanged() then decides from the current
 * draft whether the rate field carries an error and which notices are visible. The rules come from
 * SettingsStore and IsvWarnings, and the card displays their answers.
 */
#include "ui/config/datos_card.h"

#include "ui/config/isv_warnings.h"
#include "ui/config/logo_row.h"
#include "ui/config/settings_controls.h"
#include "ui/config/settings_store.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QVBoxLayout>

DatosCard::DatosCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("storefront"), QStringLiteral("Datos del negocio"),
                   QStringLiteral("Información básica de tu empresa.")),
      sinIsv_(settingsInfoBox(QStringLiteral("warning_amber"), IsvWarnings::avisoSinIsv(),
                              AppColorRole::warning)),
      isvSinSar_(settingsInfoBox(QStringLiteral("warning_amber"), {}, AppColorRole::warning)),
      logo_(new LogoRow) {
    body()->addWidget(new AppFieldsRow({field(draft().name, QStringLiteral("Nombre del negocio")),
                                        field(draft().rtn, QStringLiteral("RTN"))}));
    body()->addWidget(
        new AppFieldsRow({field(draft().phone, QStringLiteral("Teléfono")),
                          field(draft().currencySymbol, QStringLiteral("Símbolo de moneda"))}));
    body()->addWidget(field(draft().address, QStringLiteral("Dirección")));
    taxRate_ = field(draft().taxRate, QStringLiteral("ISV (%)"));
    body()->addWidget(new AppFieldsRow(
        {taxRate_, field(draft().lowStockThreshold, QStringLiteral("Stock mínimo por defecto"))}));
    body()->addWidget(sinIsv_);
    body()->addWidget(isvSinSar_);
    body()->addWidget(
        field(draft().expiryDays, QStringLiteral("Avisar productos por vencer (días antes)")));
    body()->addWidget(logo_);
    // Gives the error and both notices their first state. It has to follow the creation of
    // taxRate_, which draftChanged() dereferences.
    draftChanged();
}

void DatosCard::draftChanged() {
    // setError() runs on each pass, with an empty string when the rate is not refused, so a
    // message about an earlier value is replaced.
    taxRate_->setError(SettingsStore::taxRateRefusal(draft().taxRate).value_or(QString()));
    sinIsv_->setVisible(IsvWarnings::facturaSinIsv(draft()));
    const bool isvSinSar = IsvWarnings::isvSinSar(draft());
    // The text depends on the draft, so it is renewed before the notice is shown; while the
    // condition is false the old text stays, hidden.
    if (isvSinSar)
        isvSinSar_->setText(IsvWarnings::avisoIsvSinSar(draft()));
    isvSinSar_->setVisible(isvSinSar);
}
