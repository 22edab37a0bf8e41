/*
 * Opens a written file and picks the toast by whether that worked; the fallback shows the path
 * with the platform's own separators.
 */
#include "ui/shared/actions/saved_document.h"

#include "invoice/invoice_service.h"
#include "ui/shared/feedback/app_toast.h"

#include <QDir>

void openSavedDocument(QWidget* context, const QString& path, const SavedDocumentTexts& texts) {
    if (InvoiceService::instance().open(path))
        AppToast::success(context, texts.opened);
    else
        AppToast::success(context,
                          texts.saved + QStringLiteral(" en ") + QDir::toNativeSeparators(path));
}
