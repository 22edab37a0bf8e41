#include "ui/support/open_support_report.h"

#include "core/installation_id.h"
#include "data/settings/business_kind.h"
#include "data/settings/business_repository.h"
#include "ui/support/report_dialog.h"
#include "ui/support/report_screenshot.h"

#include <QWidget>

void openSupportReport(QWidget* context, const QString& screen, ReportKind kind) {
    ReportDialog::Details details;
    details.kind = kind;
    details.screen = screen;
    if (kind == ReportKind::problem && context)
        details.screenshot = ReportScreenshot::capture(context->window());
    // A report about a broken database or an unwritable settings file must
    // still be possible: what cannot be read is left empty.
    try {
        const Business business = BusinessRepository().get();
        details.phone = business.phone;
        details.company = business.name;
    } catch (const std::exception&) {
    }
    try {
        details.machine = InstallationId::get();
    } catch (const std::exception&) {
    }
    details.businessKind = BusinessKind::current().key;
    ReportDialog dialog(context, details);
    dialog.run();
}
