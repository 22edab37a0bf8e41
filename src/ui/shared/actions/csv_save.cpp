/*
 * Asks for a path, writes the text there and reports the result in a toast.
 */
#include "ui/shared/actions/csv_save.h"

#include "core/atomic_file.h"
#include "core/csv_text.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/file_chooser.h"

void saveCsvFile(QWidget* context, const CsvSave& save, const QString& text) {
    const QString chosen =
        FileChooser::saveFile(context, save.title, save.suggestedName, {QStringLiteral("csv")});
    if (chosen.isEmpty())
        return;
    // Settled before the write, so the file written and the reason given for a failure concern the
    // same path.
    const QString path = CsvText::withCsvExtension(chosen);
    if (!AtomicFile::write(path, CsvText::fileBytes(text))) {
        AppToast::error(context,
                        QStringLiteral("No se pudo guardar: ") + AtomicFile::whyUnwritable(path));
        return;
    }
    AppToast::success(context, save.savedMessage);
}
