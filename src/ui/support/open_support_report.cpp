#include "ui/support/abrir_reporte.h"

#include "core/installation_id.h"
#include "data/business_kind.h"
#include "data/business_repository.h"
#include "ui/support/report_dialog.h"
#include "ui/support/report_screenshot.h"

#include <QWidget>

void abrirReporte(QWidget* context, const QString& pantalla, TipoReporte tipo) {
    ReportDialog::Contexto contexto;
    contexto.tipo = tipo;
    contexto.pantalla = pantalla;
    if (tipo == TipoReporte::problema && context)
        contexto.captura = ReportScreenshot::capturar(context->window());
    // A report about a broken database or an unwritable settings file must
    // still be possible: what cannot be read is left empty.
    try {
        const Business business = BusinessRepository().get();
        contexto.telefono = business.phone;
        contexto.empresa = business.name;
    } catch (const std::exception&) {
    }
    try {
        contexto.maquina = InstallationId::get();
    } catch (const std::exception&) {
    }
    contexto.rubro = BusinessKind::current().key;
    ReportDialog dialog(context, contexto);
    dialog.run();
}
